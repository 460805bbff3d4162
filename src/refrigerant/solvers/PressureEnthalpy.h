#pragma once

#include "../Refrigerant.h"

#include <limits>

namespace RefrigerantProperties {

// Not implemented yet: quiet NaN and status 406.
template <class Fluid>
double Refrigerant<Fluid>::x_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::T_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::Ts_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::dTsh_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::rho_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::s_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::Cp_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::lambda_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::mu_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::nu_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::Pr_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::CpCv_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::n_is_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::c_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::drhodp_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
double Refrigerant<Fluid>::drhodh_ph(double p, double h) const {
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_ph(double p, double h, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_ph(double p, double h, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

}  // namespace RefrigerantProperties
