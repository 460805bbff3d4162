#pragma once

#include "Bicubic.h"

namespace RefrigerantProperties {

// Placeholder bodies until the general-grid bicubic evaluation lands.
template <class Fluid>
void Refrigerant<Fluid>::FGenIndexBicubic_PX(int, double, double, double* F, double* P, double* X, double* Fp,
                                             double* Fx, double* Fpx) {
    for (int i = 0; i < 16; ++i) F[i] = P[i] = X[i] = 0.0;
    for (int i = 0; i < 4; ++i) Fp[i] = Fx[i] = Fpx[i] = 0.0;
}
template <class Fluid>
void Refrigerant<Fluid>::getGenCornerPXValueBicubic(int, double, double, int, int, double* P, double* X) {
    for (int i = 0; i < 16; ++i) P[i] = X[i] = 0.0;
}
template <class Fluid>
void Refrigerant<Fluid>::ComputeGenCornerDerivativeBicubic(int, double, double, int, int, double*, double*,
                                                           double* F, double* Fp, double* Fx, double* Fpx) {
    for (int i = 0; i < 16; ++i) F[i] = 0.0;
    for (int i = 0; i < 4; ++i) Fp[i] = Fx[i] = Fpx[i] = 0.0;
}
template <class Fluid>
int Refrigerant<Fluid>::computeGenErrorFlagBicubic(double, double, int, int) {
    return ErrorFlagNum::NonConvergence::maximumIterations;
}

}  // namespace RefrigerantProperties
