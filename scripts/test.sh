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
# A compiler cache, when installed, turns a build of sources already built
# (another clone, an earlier CI run) into copies: in ~/.cache/ccache unless
# CCACHE_DIR says otherwise, with paths taken relative to the clone so that a
# clone elsewhere finds the same entries.
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
else
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
fi
cmake -S . -B "$folder" "${options[@]}"
cmake --build "$folder" -j"$(nproc)"
ctest --test-dir "$folder" --output-on-failure -j"$(nproc)"
