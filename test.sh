#!/usr/bin/env bash
# Installs what is missing, builds ORVA with its tests (assertions on) and runs every test.
#   --sanitize   the same under AddressSanitizer and UndefinedBehaviorSanitizer (in build-sanitize/)
set -euo pipefail
cd "$(dirname "$0")"

build=build-test
options=(-DORVA_BUILD_BENCH=ON)
if [[ "${1:-}" == "--sanitize" ]]; then
  build=build-sanitize
  options=(-DORVA_SANITIZE=ON)
  # Full stacks for every allocation, so a leak is told apart by where it was made.
  export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:fast_unwind_on_malloc=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
elif [[ $# -gt 0 ]]; then
  echo "usage: $0 [--sanitize]" >&2
  exit 2
fi

scripts/install-deps.sh --tests
# clang compiles the tests in a third of GCC's time. CC and CXX choose another compiler; a build
# folder made before keeps the one it was made with.
export CC=${CC:-clang} CXX=${CXX:-clang++}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVA_BUILD_TESTS=ON "${options[@]}" >/dev/null
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
