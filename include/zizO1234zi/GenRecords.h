// General-region records filled from one (p, x) cell location.
#pragma once

namespace RefrigerantProperties {

// Values, or their x- or p-derivatives when filled by the derivative records.
struct GenRefProperties {
    double T;        // K
    double Ts;       // K
    double v;        // m3/kg
    double h;        // J/kg
    double s;        // J/(kg K)
    double Cp;       // J/(kg K)
    double mu;       // Pa s
    double lambda;   // W/(m K)
    double CpCv;     // -
    double n_is;     // -
    double c;        // m/s
    double dTglide;  // K
};

struct GenThermalPro {
    double h;
    double s;
    double T;
    double Ts;
    double rho;   // kg/m3
    double dTsh;  // T - Ts
};

struct GenTransportPro {
    double Cp;
    double mu;
    double lambda;
    double CpCv;
    double n_is;
    double c;
    double dTglide;
};

static_assert(sizeof(GenRefProperties) == 12 * sizeof(double), "plain sequence of doubles");
static_assert(sizeof(GenThermalPro) == 6 * sizeof(double), "plain sequence of doubles");
static_assert(sizeof(GenTransportPro) == 7 * sizeof(double), "plain sequence of doubles");

}  // namespace RefrigerantProperties
