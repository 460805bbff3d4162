// Transport properties and surface tension of R1234ze(E), evaluated at the
// (T, rho) of the equation of state.
#pragma once

#include "eos.hpp"

namespace tablegen {

// Viscosity, Pa s (Huber & Assael 2016).
double viscosity(double T, double rho);

// Thermal conductivity, W/(m K) (Perkins & Huber 2011) split into its
// dilute-gas, residual and critical-enhancement parts.
struct Conductivity {
    double dilute = 0, residual = 0, critical = 0;
    double total() const { return dilute + residual + critical; }
};
// `state` is evaluate(T, rho); `eta` the viscosity in Pa s.
Conductivity conductivityParts(const State& state, double eta);
double conductivity(const State& state, double eta);
double conductivity(double T, double rho);

// Surface tension, N/m (Tanaka & Higashi), from the saturation temperature.
double surfaceTension(double Ts);

}  // namespace tablegen
