#!/usr/bin/env bash
# Installs what is missing, builds ORVA with its tests (assertions on) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVA_BUILD_TESTS=ON -DORVA_BUILD_BENCH=ON >/dev/null
cmake --build build-test

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
