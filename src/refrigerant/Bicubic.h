#pragma once

#include "Refrigerant.h"

#include <limits>

namespace RefrigerantProperties {

// Placeholder bodies until the bicubic patch lands.
template <class Fluid>
void Refrigerant<Fluid>::bicubicCoefficient(double*, double*, double*, double*, double, double, double* coef) {
    for (int i = 0; i < 16; ++i) coef[i] = std::numeric_limits<double>::quiet_NaN();
}
template <class Fluid>
double Refrigerant<Fluid>::bicubicResults(double, double, double, double, double*, double, double) {
    return std::numeric_limits<double>::quiet_NaN();
}
template <class Fluid>
double Refrigerant<Fluid>::bcubicDxResults(double, double, double, double, double*, double, double) {
    return std::numeric_limits<double>::quiet_NaN();
}
template <class Fluid>
double Refrigerant<Fluid>::bcubicDpResults(double, double, double, double, double*, double, double) {
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace RefrigerantProperties
