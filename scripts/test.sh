#!/usr/bin/env bash
# Installs what is missing, builds Balise with its tests and runs them all.
#   bash scripts/test.sh             the normal build, in build/
#   bash scripts/test.sh --sanitize  with AddressSanitizer and
#                                    UndefinedBehaviorSanitizer, in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
folder=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  folder=build-asan
  options+=(-DBALISE_SANITIZE=ON)
  # Qt's own libraries are not instrumented: leaks inside them are not ours.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
fi
cmake -S . -B "$folder" "${options[@]}"
cmake --build "$folder" -j"$(nproc)"
ctest --test-dir "$folder" --output-on-failure -j"$(nproc)"
