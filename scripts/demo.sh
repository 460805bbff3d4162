#!/usr/bin/env bash
# Installs what the library and the zizprops tool need, builds them (build/demo, no tests), and
# asks the tool a few questions about real states of R1234ze(E).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh demo
cmake --preset demo > /dev/null
cmake --build --preset demo -j"$(nproc)"
zizprops=build/demo/cli/zizprops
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
echo
echo "The tool is $zizprops (cmake --install build/demo --prefix DIR puts it in DIR/bin)."
