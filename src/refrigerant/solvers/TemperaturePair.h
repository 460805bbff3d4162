#pragma once

#include "../Refrigerant.h"

#include <limits>

namespace RefrigerantProperties {

// Not implemented yet: quiet NaN and status 406.
template <class Fluid>
void Refrigerant<Fluid>::px_TTs(double T, double Ts, pxProperties* px, int& status) const {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_TTs(double T, double Ts, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_TTs(double T, double Ts, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::px_Th(double T, double h, pxProperties* px, int& status) const {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Th(double T, double h, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Th(double T, double h, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::px_TdTsh(double T, double dTsh, pxProperties* px, int& status) const {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_TdTsh(double T, double dTsh, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_TdTsh(double T, double dTsh, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::px_Ts(double T, double s, pxProperties* px, int& status) const {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Ts(double T, double s, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Ts(double T, double s, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::px_Tsh(double Ts, double h, pxProperties* px, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tsh(double Ts, double h, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tsh(double Ts, double h, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::px_Tsv(double Ts, double v, pxProperties* px, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tsv(double Ts, double v, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tsv(double Ts, double v, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_TsdTsh(double Ts, double dTsh, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_TsdTsh(double Ts, double dTsh, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::px_Tss(double Ts, double s, pxProperties* px, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tss(double Ts, double s, GenRefPropertiesAll* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tss(double Ts, double s, SatRefProperties* rec, int& status)  {
    status = ErrorFlagNum::NonConvergence::maximumIterations;
}

}  // namespace RefrigerantProperties
