// General region: derivatives of the interpolating surface with the out-of-range guard,
// and the shortcuts that read the tabulated derivatives hp, hx, vp, vx.
#pragma once

#include "GenLookup.h"

namespace RefrigerantProperties {

namespace detail {

// The unguarded derivative of GEN field prop at (p, x), along x or p.
template <class R, Eval E>
double genSurfaceDerivative(int prop, double p, double x) {
    if (Use_bilinear) {
        double e[7];
        double r;
        R::FGenIndex_PX(prop, p, x, e, r);
        if (E == Eval::dx) {
            const double fp = (p - e[4]) / (e[6] - e[4]);
            return ((-e[0]) * (1.0 - fp) + (1.0 - fp) * e[1] - e[2] * fp + e[3] * fp) * r;
        }
        const double fx = (100.0 * x - e[5]) * r * 0.01;
        return ((1.0 - fx) * (-e[0]) - e[1] * fx + (1.0 - fx) * e[2] + e[3] * fx) / (e[6] - e[4]);
    }
    return genBicubic<R, E>(prop, p, x);
}

// Outside the valid data a derivative keeps the sign of the derivative d2 at the moved point
// and at least a thousandth of its magnitude; 1e-6 when d2 is exactly 0.
inline double boundDerivative(double d, double d2) {
    const double e = 0.001 * d2;
    if (d2 < 0.0) return e < d ? e : d;  // min(d, e); a NaN d stays NaN
    if (d2 > 0.0) return d < e ? e : d;  // max(d, e)
    return 0.000001;
}

// Guard shared by the general and the saturation derivatives: the status of the state in the
// cell (ip, ix) decides whether the derivative is re-evaluated at the moved point.
template <class R, class Eval>
double guardDerivative(double d, double p, double x, int ip, int ix, Eval eval) {
    if (std::isnan(d) || std::isnan(p) || std::isnan(x)) return std::nan("");
    double pm = p, xm = x;
    const int status = R::computeGenErrorFlagUpdate(pm, xm, ip, ix);
    if (!ErrorFlagNum::isOutOfRange(status)) return d;
    return boundDerivative(d, eval(pm, xm));
}

// surface(p, x): the unguarded derivative, also at the moved point.
template <class R, class Surface>
double guardedGenDerivativeBy(Surface surface, double p, double x) {
    int ip, ix;
    double r;
    R::computeGenIndex(p, x, ip, ix, r);
    return guardDerivative<R>(surface(p, x), p, x, ip, ix, surface);
}

template <class R, Eval E>
double guardedGenDerivative(int prop, double p, double x) {
    return guardedGenDerivativeBy<R>([prop](double pm, double xm) { return genSurfaceDerivative<R, E>(prop, pm, xm); },
                                     p, x);
}

}  // namespace detail

template <class Fluid>
double Refrigerant<Fluid>::DxFGenPro_PX(int prop, double p, double x) {
    return detail::guardedGenDerivative<Refrigerant, detail::Eval::dx>(prop, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::DpFGenPro_PX(int prop, double p, double x) {
    return detail::guardedGenDerivative<Refrigerant, detail::Eval::dp>(prop, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::rho_px2(double p, double x) {
    return 1.0 / FGenPro_PX(GenField::v, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::hp_px2(double p, double x) {
    return FGenPro_PX(GenField::hp, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::vp_px2(double p, double x) {
    return FGenPro_PX(GenField::vp, p, x);
}

namespace detail {
// Away from the saturation lines the tabulated x-derivative; within one x step of them
// (both ends included) the central difference of the value over x +- 0.005.
template <class R>
double tabulatedOrCentralDx(int tabulated, int value, double p, double x) {
    constexpr double step = R::XINCGEN;
    if (x < -step || x > 1.0 + step || (step < x && x < 1.0 - step)) return R::FGenPro_PX(tabulated, p, x);
    const int props[] = {value, value};
    const double xs[] = {x + 0.005, x - 0.005};
    double f[2];
    genPointsAtPressure<R>(p, props, xs, 2, f);
    return (f[0] - f[1]) * 100.0;
}

// The tabulated shortcuts inside the table, the guarded evaluator derivatives outside it.
template <class R>
bool insideTable(double p, double x) {
    return R::XLGEN_EXTEND <= x && x <= R::XUGEN_EXTEND && R::PLGEN <= p && p <= R::PUGEN;
}
}  // namespace detail

template <class Fluid>
double Refrigerant<Fluid>::hx_px2(double p, double x) {
    return detail::tabulatedOrCentralDx<Refrigerant>(15, 5, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::vx_px2(double p, double x) {
    return detail::tabulatedOrCentralDx<Refrigerant>(17, 4, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::drhodp_px2(double p, double x) {
    const double rho = rho_px2(p, x);
    double vx, hx, vp, hp;
    if (detail::insideTable<Refrigerant>(p, x)) {
        vx = vx_px2(p, x);
        hx = hx_px2(p, x);
        vp = vp_px2(p, x);
        hp = hp_px2(p, x);
    } else {
        vx = DxFGenPro_PX(GenField::v, p, x);
        hx = DxFGenPro_PX(GenField::h, p, x);
        vp = DpFGenPro_PX(GenField::v, p, x);
        hp = DpFGenPro_PX(GenField::h, p, x);
    }
    return (vp - (vx / hx) * hp) * ((-rho) * rho);
}

template <class Fluid>
double Refrigerant<Fluid>::drhodh_px2(double p, double x) {
    const double rho = rho_px2(p, x);
    double vx, hx;
    if (detail::insideTable<Refrigerant>(p, x)) {
        vx = vx_px2(p, x);
        hx = hx_px2(p, x);
    } else {
        vx = DxFGenPro_PX(GenField::v, p, x);
        hx = DxFGenPro_PX(GenField::h, p, x);
    }
    return ((-rho) * rho * vx) / hx;
}

}  // namespace RefrigerantProperties
