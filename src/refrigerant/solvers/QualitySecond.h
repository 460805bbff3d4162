#pragma once

#include "../Refrigerant.h"

#include <limits>

namespace RefrigerantProperties {

// Not implemented yet: quiet NaN and status 406.
template <class Fluid>
double Refrigerant<Fluid>::p_hx(double h, double x) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_hx(double h, double x, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_hx(double h, double x, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
double Refrigerant<Fluid>::p_vx(double v, double x) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_vx(double v, double x, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_vx(double v, double x, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
double Refrigerant<Fluid>::p_dTshx(double dTsh, double x) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_dTshx(double dTsh, double x, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_dTshx(double dTsh, double x, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
double Refrigerant<Fluid>::p_sx(double s, double x) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_sx(double s, double x, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_sx(double s, double x, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

}  // namespace RefrigerantProperties
