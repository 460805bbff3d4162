#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs (skips what is present).
#   install-deps.sh        everything: the tests, the examples, the Python package, the sanitizer
#                          and fuzz builds
#   install-deps.sh demo   only what the library and the zizprops tool need
# Another package manager holding the lock (an unattended upgrade) is waited for, up to
# ZIZ_APT_WAIT seconds (default 600).
set -euo pipefail
demo=(g++ cmake make pkg-config binutils libcli11-dev)
packages=("${demo[@]}" gfortran python3 libgtest-dev libbenchmark-dev
  python3-dev pybind11-dev python3-numpy python3-pytest python3-hypothesis python3-matplotlib python3-dask
  python3-distributed clang libclang-rt-14-dev llvm universal-ctags)
[ "${1:-}" = demo ] && packages=("${demo[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
wait_s=${ZIZ_APT_WAIT:-600}
# apt-get update has no lock timeout of its own: retry it while the lists are locked.
deadline=$((SECONDS + wait_s))
until $sudo_cmd apt-get -o DPkg::Lock::Timeout="$wait_s" update; do
  if [ $SECONDS -ge $deadline ]; then
    echo "install-deps: apt-get update still fails after ${wait_s} s" >&2
    exit 1
  fi
  echo "install-deps: apt is busy (another package manager?); retrying in 10 s" >&2
  sleep 10
done
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout="$wait_s" install -y --no-install-recommends \
  "${missing[@]}"
