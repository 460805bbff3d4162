// Prints a few properties of real states through the flat interface.
#include <cstdio>

#include "zizO1234zi/zizO1234zi.h"

namespace {

// One line per state: the record in (p, x) and the saturation temperature it lies at.
void show(double p, double x) {
    double T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide;
    int status = 0;
    computeGenValues_px(&p, &x, &T, &Ts, &h, &rho, &s, &Cp, &mu, &lambda, &CpCv, &n_is, &c, &dTglide, &status);
    std::printf(
        "p = %9.1f Pa  x = %5.2f  T = %8.4f K  Ts = %8.4f K  h = %9.1f J/kg  rho = %8.4f kg/m3  "
        "s = %7.2f J/(kg K)  c = %6.1f m/s  status %d\n",
        p, x, T, Ts, h, rho, s, c, status);
}

}  // namespace

int main() {
    InitialDll();
    char name[200];
    getName(name);
    std::printf("%s: critical point %.0f Pa, %.3f K\n", name, pc(), Tc());
    show(101546.2265625, 0.5);  // boiling at about 1 atm
    show(500000.0, -0.4);       // subcooled liquid
    show(1000000.0, 1.3);       // superheated vapour
    ReleaseDll();
    return 0;
}
