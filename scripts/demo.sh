#!/usr/bin/env bash
# Installs what is needed, builds the library and the zizprops tool (no tests), and asks it a
# few questions about real states of R1234ze(E).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release > /dev/null
cmake --build build/release -j"$(nproc)" --target zizprops
zizprops=build/release/cli/zizprops
show() {
  echo
  echo "\$ zizprops $*"
  "$zizprops" "$@"
}
echo
echo "== Boiling at 1 atm: saturated liquid at 101.325 kPa"
show --props T,Ts,h,rho p=101.325kPa x=0
echo
echo "== Superheated vapour leaving a compressor at 10 bar and 60 C"
show p=10bar T=60C
echo
echo "== A state given by pressure and enthalpy (an expansion valve outlet), in US units"
show --units ip --props T,x,h,rho p=50psi h=40Btu/lbm
echo
echo "== Saturation table from -20 C to 40 C"
show sat T=-20C:40C:10
