#pragma once

#include "../Refrigerant.h"

#include <limits>

namespace RefrigerantProperties {

// Not implemented yet: quiet NaN and status 406.
template <class Fluid>
void Refrigerant<Fluid>::px_hs(double h, double s, pxProperties* px, int& status) const {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_hs(double h, double s, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_hs(double h, double s, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::px_hdTsh(double h, double dTsh, pxProperties* px, int& status) const {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_hdTsh(double h, double dTsh, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_hdTsh(double h, double dTsh, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::px_sdTsh(double s, double dTsh, pxProperties* px, int& status) const {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_sdTsh(double s, double dTsh, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_sdTsh(double s, double dTsh, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

}  // namespace RefrigerantProperties
