#!/usr/bin/env bash
# Installs what is missing, builds ORVA and starts it on the given quiz (or the bundled sample).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVA_BUILD_TESTS=OFF >/dev/null
cmake --build build

quiz=${1:-examples/sample.oqt}
if [[ -e "$quiz" ]]; then
  quiz=$(realpath "$quiz")
fi
exec build/bin/orva "$quiz"
