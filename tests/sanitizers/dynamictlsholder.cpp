// A library loaded with dlopen: its thread-local variable lives in each thread's dynamic TLS.
extern "C" {

__thread int counter;

int *counterOfThisThread()
{
    return &counter;
}
}
