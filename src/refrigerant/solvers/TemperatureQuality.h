#pragma once

#include "../Refrigerant.h"

#include <limits>

namespace RefrigerantProperties {

// Not implemented yet: quiet NaN and status 406.
template <class Fluid>
double Refrigerant<Fluid>::p_Tx(double T, double x) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tx(double T, double x, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tx(double T, double x, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
double Refrigerant<Fluid>::p_Tsx(double Ts, double x) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tsx(double Ts, double x, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tsx(double Ts, double x, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

}  // namespace RefrigerantProperties
