// Records of the solvers for input pairs other than (p, x).
#pragma once

namespace RefrigerantProperties {

// Solved state followed by the twelve values of GenRefProperties, in that record's order.
struct GenRefPropertiesAll {
    double p;
    double x;
    double T;
    double Ts;
    double v;
    double h;
    double s;
    double Cp;
    double mu;
    double lambda;
    double CpCv;
    double n_is;
    double c;
    double dTglide;
};

// A point of the (p, x) plane; both fields are 777777777.0 after a failed search.
struct pxProperties {
    double p;
    double x;
};

static_assert(sizeof(GenRefPropertiesAll) == 14 * sizeof(double), "plain sequence of doubles");
static_assert(sizeof(pxProperties) == 2 * sizeof(double), "plain sequence of doubles");

}  // namespace RefrigerantProperties
