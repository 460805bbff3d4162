#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the examples need (skips what is present).
set -euo pipefail
packages=(g++ gfortran cmake make pkg-config python3 libgtest-dev libbenchmark-dev binutils
  python3-dev pybind11-dev python3-numpy python3-pytest python3-matplotlib python3-dask python3-distributed python3-hypothesis
  libcli11-dev clang libclang-rt-14-dev llvm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
