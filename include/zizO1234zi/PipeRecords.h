// Lean records for pipe-flow models.
#pragma once

namespace RefrigerantProperties {

struct GenRefPropertiesPipeph {
    double T;
    double Ts;
    double rho;     // kg/m3
    double Cp;
    double mu;
    double lambda;
    double drhodp;  // d rho/d p at constant h, kg/(m3 Pa)
    double drhodh;  // d rho/d h at constant p, kg2/(m3 J)
};

struct GenRefPropertiesPipepx {
    double T;
    double Ts;
    double rho;
    double h;
    double Cp;
    double mu;
    double lambda;
    double hp;  // dh/dp at constant x
    double hx;  // dh/dx at constant p
    double vp;  // dv/dp at constant x
    double vx;  // dv/dx at constant p
};

// Values, or their p- or x-derivatives when filled by the derivative records.
struct GenRefPropertiesPipev2 {
    double T;
    double Ts;
    double rho;
    double Cp;
    double mu;
    double lambda;
};

struct SatRefPropertiesPipe {
    double rhosl;
    double rhosv;
    double hsl;
    double hsv;
    double Cpsl;
    double Cpsv;
    double musl;
    double musv;
    double lambdasl;
    double lambdasv;
    double sigma;
};

static_assert(sizeof(GenRefPropertiesPipeph) == 8 * sizeof(double), "plain sequence of doubles");
static_assert(sizeof(GenRefPropertiesPipepx) == 11 * sizeof(double), "plain sequence of doubles");
static_assert(sizeof(GenRefPropertiesPipev2) == 6 * sizeof(double), "plain sequence of doubles");
static_assert(sizeof(SatRefPropertiesPipe) == 11 * sizeof(double), "plain sequence of doubles");

}  // namespace RefrigerantProperties
