#!/usr/bin/env bash
# Installs what is needed, then runs the CI workflows (CMake presets), each to its test summary:
#   release  every test suite, with the C, Fortran and Python hosts and an install check
#   asan     every library suite under the address and undefined-behaviour sanitizers (gcc)
#   tsan     the concurrency test under the thread sanitizer
#   clang    the clang build under its sanitizers: library suites, the fuzz target's self-test
#            and a fixed-length fuzz run over every flat export
# Arguments name a subset of the workflows (scripts/test.sh release).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
workflows=("$@")
[ ${#workflows[@]} -gt 0 ] || workflows=(release asan tsan clang)
for w in "${workflows[@]}"; do
  echo "=== workflow $w"
  cmake --workflow --preset "$w"
done
