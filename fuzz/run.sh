#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each from its committed corpus, as many at once as
# there are cores.
#   fuzz/run.sh [SECONDS] [TARGET...]   SECONDS per target (default 30); all targets by default
# New inputs go to build-fuzz/corpus/TARGET, never into the committed corpus; a crash leaves its
# input in build-fuzz/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(fuzz_reader fuzz_draw fuzz_settings fuzz_pagelayout fuzz_helptext)
fi

scripts/install-deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVA_BUILD_TESTS=OFF \
  -DORVA_FUZZ=ON >/dev/null
cmake --build build-fuzz --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The targets run side by side, one per core, each for SECONDS of its own.
fuzz_one() {
  local target=$1 name=${1#fuzz_} status=0
  local scratch=build-fuzz/corpus/$name
  mkdir -p "$scratch" build-fuzz/crashes
  # The reader's inputs go past the 64 KiB pieces it reads a file in.
  local max_len=65536
  [[ $target == fuzz_reader ]] && max_len=200000
  build-fuzz/bin/"$target" "$scratch" "fuzz/corpus/$name" -dict=fuzz/quiz.dict -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 -artifact_prefix=build-fuzz/crashes/ \
    >"build-fuzz/$name.log" 2>&1 || status=$?
  echo "$status" >"build-fuzz/$name.status"
}
rm -f build-fuzz/*.status
cores=$(nproc)
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= cores)); do
    wait -n || true
  done
  fuzz_one "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  echo "== $target: $seconds s"
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)" "build-fuzz/$name.log" || true
  if [[ "$(cat "build-fuzz/$name.status" 2>/dev/null)" != 0 ]]; then
    tail -n 40 "build-fuzz/$name.log" >&2
    echo "$target failed; its input is in build-fuzz/crashes/" >&2
    failed=1
  fi
done
exit "$failed"
