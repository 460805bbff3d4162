#pragma once

#include "../Refrigerant.h"

#include <limits>

namespace RefrigerantProperties {

// Not implemented yet: quiet NaN and status 406.
template <class Fluid>
double Refrigerant<Fluid>::h_pT(double p, double T) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::h_ps(double p, double s) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::x_pT(double p, double T) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_pT(double p, double T, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_pT(double p, double T, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
double Refrigerant<Fluid>::x_pv(double p, double v, int& status) const {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_pv(double p, double v, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_pv(double p, double v, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
double Refrigerant<Fluid>::x_pdTsh(double p, double dTsh, int& status) const {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_pdTsh(double p, double dTsh, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_pdTsh(double p, double dTsh, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
double Refrigerant<Fluid>::x_ps(double p, double s, int& status) const {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_ps(double p, double s, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_ps(double p, double s, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

}  // namespace RefrigerantProperties
