#pragma once

#include "Bicubic.h"

namespace RefrigerantProperties {

// Placeholder bodies until the saturation bicubic evaluation lands.
template <class Fluid>
void Refrigerant<Fluid>::FSatIndexBicubic_PX(int, double, double, double* F, double* P, double* X, double* Fp,
                                             double* Fx, double* Fpx) {
    for (int i = 0; i < 16; ++i) F[i] = P[i] = X[i] = 0.0;
    for (int i = 0; i < 4; ++i) Fp[i] = Fx[i] = Fpx[i] = 0.0;
}
template <class Fluid>
void Refrigerant<Fluid>::getSatCornerPXValueBicubic(double, double, int, int, double* P, double* X) {
    for (int i = 0; i < 16; ++i) P[i] = X[i] = 0.0;
}
template <class Fluid>
void Refrigerant<Fluid>::ComputeSatCornerDerivativeBicubic(int, double, double, int, int, double*, double*,
                                                           double* F, double* Fp, double* Fx, double* Fpx) {
    for (int i = 0; i < 16; ++i) F[i] = 0.0;
    for (int i = 0; i < 4; ++i) Fp[i] = Fx[i] = Fpx[i] = 0.0;
}
template <class Fluid>
void Refrigerant<Fluid>::FConIndexBicubic_PX(int, double, double, double* F, double* P, double* X, double* Fp,
                                             double* Fx, double* Fpx) {
    for (int i = 0; i < 16; ++i) F[i] = P[i] = X[i] = 0.0;
    for (int i = 0; i < 4; ++i) Fp[i] = Fx[i] = Fpx[i] = 0.0;
}
template <class Fluid>
void Refrigerant<Fluid>::ComputeConCornerDerivativeBicubic(int, double, double, int, int, double*, double*,
                                                           double* F, double* Fp, double* Fx, double* Fpx) {
    for (int i = 0; i < 16; ++i) F[i] = 0.0;
    for (int i = 0; i < 4; ++i) Fp[i] = Fx[i] = Fpx[i] = 0.0;
}

}  // namespace RefrigerantProperties
