#!/usr/bin/env bash
# Installs what is needed, builds the library and runs the demo host.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
./build/release/examples/demo
