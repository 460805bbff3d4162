#!/usr/bin/env bash
# Installs what is needed, then configures, builds and runs every test suite (release preset).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --workflow --preset release
