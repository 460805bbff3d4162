// General region: cell location, bilinear evaluation and status of a (p, x) state in GEN.
#pragma once

#include "Bicubic.h"
#include "Refrigerant.h"

namespace RefrigerantProperties {

namespace detail {
// Truncation toward zero, clamped to a valid cell index; a NaN lands on lo, so no
// input can index outside the table.
inline int truncIndex(double v, int lo, int hi) {
    const double low = lo, high = hi;
    v = v > low ? v : low;  // a NaN takes the second operand: lo
    v = v < high ? v : high;
    return static_cast<int>(v);
}
// Field prop at the four corners of cell (ip, ix) of a table, in the cell-array order.
template <double (*Table)(int, int, int)>
ZIZ_ALWAYS_INLINE void cornerValues(int prop, int ip, int ix, double* cell) {
    cell[0] = Table(ip, ix, prop);
    cell[1] = Table(ip, ix + 1, prop);
    cell[2] = Table(ip + 1, ix, prop);
    cell[3] = Table(ip + 1, ix + 1, prop);
}
// Corner x in hundredths: the grid x are whole hundredths, rounding removes the float error.
inline double hundredths(double xc) {
    if (xc == 0.0) return 0.0;
    // Round half away from zero of a non-negative value, without a library call.
    const double r = static_cast<double>(static_cast<long long>(std::fabs(xc) * 100.0 + 0.5));
    return xc < 0.0 ? -r : r;
}
}  // namespace detail

namespace detail {
// Pressure row of p in GEN, ln p given by lnOf(p): the locators pass std::log, callers that
// know ln p already pass it.
template <class Fluid, class Ln>
ZIZ_ALWAYS_INLINE int genRowBy(double p, Ln&& lnOf) {
    constexpr int last = Fluid::NPGEN - 2;
    double v;
    if (p < Fluid::PLGEN) return 0;
    if (p >= Fluid::PUGEN) return last;
    if (p < Fluid::PSEUDO)
        v = (lnOf(p) - Fluid::logPLGEN) * Fluid::logP_RE;
    else if (p < Fluid::PC)
        v = Fluid::N_SUB_LOW + static_cast<double>(truncIndex((lnOf(p) - Fluid::logPSEUDO) * Fluid::logPSUB_RE, 0, last));
    else if (p < Fluid::PC_NEAR)
        v = Fluid::N_SUB_LOW + Fluid::N_SUB + static_cast<double>(truncIndex((p - Fluid::PC) * Fluid::DELTAP_RE, 0, last));
    else
        v = Fluid::N_SUB_LOW + Fluid::N_SUB + Fluid::N_SUP_NEAR +
            static_cast<double>(truncIndex((lnOf(p) - Fluid::logPC_NEAR) * Fluid::logPSUP_RE, 0, last));
    return truncIndex(v, 0, last);
}
inline double naturalLog(double p) { return std::log(p); }
}  // namespace detail

// Pressure row of the cell, shared by both locators and the bicubic locator.
template <class Fluid>
ZIZ_ALWAYS_INLINE int Refrigerant<Fluid>::computeGenRow(double p) {
    return detail::genRowBy<Fluid>(p, detail::naturalLog);
}

// Quality column of the cell and the reciprocal of its zone's x step.
template <class Fluid>
ZIZ_ALWAYS_INLINE int Refrigerant<Fluid>::computeGenColumn(double x, double& xstepRe) {
    constexpr int last = Fluid::NXGEN - 2;
    const double n = std::trunc(std::fabs(Fluid::XLGEN) * 100.0 + 0.5);
    const double base = (Fluid::XLGEN / std::fabs(Fluid::XLGEN)) * n;
    if (x < Fluid::XLGEN_EXTEND) {
        xstepRe = Fluid::XINCGEN_EXTENDSUB_RE;
        return 0;
    }
    if (x < Fluid::XLGEN) {
        xstepRe = Fluid::XINCGEN_EXTENDSUB_RE;
        return detail::truncIndex((x - Fluid::XLGEN_EXTEND) * xstepRe, 0, last);
    }
    if (x < Fluid::XUGEN) {
        xstepRe = Fluid::XINCGEN_RE;
        return Fluid::NX_SUB_EXTEND + detail::truncIndex((100.0 * x - base) * xstepRe * 0.01, 0, last - Fluid::NX_SUB_EXTEND);
    }
    xstepRe = Fluid::XINCGEN_EXTENDSUP_RE;
    if (x >= Fluid::XUGEN_EXTEND - Fluid::XINCGEN_EXTENDSUP) return last;
    if (x >= Fluid::XUGEN)
        return Fluid::NX_SUB_EXTEND + Fluid::NX_NORMAL +
               detail::truncIndex((x - Fluid::XUGEN) * xstepRe, 0, last - Fluid::NX_SUB_EXTEND - Fluid::NX_NORMAL);
    return 0;  // NaN
}

template <class Fluid>
ZIZ_ALWAYS_INLINE void Refrigerant<Fluid>::computeGenIndex(double p, double x, int& ip, int& ix, double& xstepRe) {
    ip = computeGenRow(p);
    ix = computeGenColumn(x, xstepRe);
}

namespace detail {
// A state's GEN cell: row, column and the reciprocal of the column's x step.
struct GenCell {
    int ip, ix;
    double xstepRe;
};
template <class R>
ZIZ_ALWAYS_INLINE GenCell genCellAtRow(int ip, double x) {
    GenCell c;
    c.ip = ip;
    c.ix = R::computeGenColumn(x, c.xstepRe);
    return c;
}

// The point-path cell of field prop in a located cell: corner values, row pressures and the
// corner x in hundredths.
template <class R>
ZIZ_ALWAYS_INLINE void genPointCell(int prop, int ip, int ix, double* cell) {
    R::getGenGridPointValues(prop, ip, ix, cell);
    cell[4] = R::gen(ip, ix, GenField::p);
    cell[5] = hundredths(R::gen(ip, ix, GenField::x));
    cell[6] = R::gen(ip + 1, ix, GenField::p);
}
template <class R>
ZIZ_ALWAYS_INLINE void genPointCellAtRow(int prop, int ip, double x, double* cell, double& xstepRe) {
    genPointCell<R>(prop, ip, R::computeGenColumn(x, xstepRe), cell);
}

// A stencil's bicubic patch evaluated at (p, x): the cell's steps from the (possibly moved)
// edges, the coefficient solve, then the value or one of the two derivatives.
template <class R, class Coords>
void solvePatch(double* F, const Coords& c, double* Fp, double* Fx, double* Fpx, Patch& out) {
    out.p0 = c.p(0, 0);
    out.x0 = c.x(0, 0);
    out.dp = c.p(1, 0) - c.p(0, 0);
    out.dx = c.x(0, 1) - c.x(0, 0);
    R::bicubicCoefficient(F, Fp, Fx, Fpx, out.dp, out.dx, out.coef);
}
template <class R, Eval E>
double evalSolvedPatch(Patch& s, double p, double x) {
    if (E == Eval::value) return R::bicubicResults(s.p0, s.x0, s.dp, s.dx, s.coef, p, x);
    if (E == Eval::dx) return R::bcubicDxResults(s.p0, s.x0, s.dp, s.dx, s.coef, p, x);
    return R::bcubicDpResults(s.p0, s.x0, s.dp, s.dx, s.coef, p, x);
}
template <class R, Eval E>
double evalPatch(double* F, double* P, double* X, double* Fp, double* Fx, double* Fpx, double p, double x) {
    Patch s;
    solvePatch<R>(F, ArrayCoords{P, X}, Fp, Fx, Fpx, s);
    return evalSolvedPatch<R, E>(s, p, x);
}

// Solved patches side by side, kFieldLanes to a set (the spare lanes of a last partial set
// repeat its last patch), for evaluating many of them at one state: each lane performs the
// operations of evalSolvedPatch in their order, so each value keeps its bits at states that
// laneState admits.
template <int N>
struct PatchLanes {
    static constexpr int sets = (N + kFieldLanes - 1) / kFieldLanes;
    FieldLanes p0[sets], x0[sets], dp[sets], dx[sets], coef[sets][16];

    void set(const Patch* patch, int n) {
        for (int k = 0; k < sets; ++k)
            for (int i = 0; i < kFieldLanes; ++i) {
                const int j = kFieldLanes * k + i;
                const Patch& s = patch[j < n ? j : n - 1];
                p0[k][i] = s.p0;
                x0[k][i] = s.x0;
                dp[k][i] = s.dp;
                dx[k][i] = s.dx;
                for (int c = 0; c < 16; ++c) coef[k][c][i] = s.coef[c];
            }
    }
    // value[fields[i]] for the first n patches at (p, x).
    ZIZ_LANE_INLINE void valuesBody(double p, double x, const int* fields, int n, double* value) const {
        for (int k = 0; k * kFieldLanes < n; ++k) {
            const FieldLanes r = evalCoefficients<Eval::value>(p0[k], x0[k], dp[k], dx[k], coef[k], p, x);
            for (int i = 0; i < kFieldLanes && kFieldLanes * k + i < n; ++i) value[fields[kFieldLanes * k + i]] = r[i];
        }
    }
#if defined(ZIZ_LANES_AVX2)
    ZIZ_TARGET_AVX2 void valuesAvx2(double p, double x, const int* fields, int n, double* value) const {
        valuesBody(p, x, fields, n, value);
    }
#endif
    void values(double p, double x, const int* fields, int n, double* value) const {
#if defined(ZIZ_LANES_AVX2)
        if (hasAvx2()) return valuesAvx2(p, x, fields, n, value);
#endif
        valuesBody(p, x, fields, n, value);
    }
};

// The point path's cell and plan, and the patch they build (GenBicubic.h).
struct GenPointStencil;
template <class R>
GenPointStencil genPointStencil(int prop, double p, double x);
template <class R>
void solveGenPointPatch(int prop, const GenPointStencil& s, Patch& out);

// The bicubic point path of GEN, kept out of line so the bilinear path stays small.
template <class R, Eval E = Eval::value>
__attribute__((noinline)) double genBicubic(int prop, double p, double x) {
    Patch s;
    solveGenPointPatch<R>(prop, genPointStencil<R>(prop, p, x), s);
    return evalSolvedPatch<R, E>(s, p, x);
}

// The bilinear point path of field prop at a located cell.
template <class R>
ZIZ_ALWAYS_INLINE double genPointAt(int prop, const GenCell& c, double p, double x) {
    double cell[7];
    genPointCell<R>(prop, c.ip, c.ix, cell);
    const double fp = (p - cell[4]) / (cell[6] - cell[4]);
    const double fx = (100.0 * x - cell[5]) * c.xstepRe * 0.01;
    return R::bilinear(cell, fx, fp);
}

// The bilinear point path for a pressure whose row ip is already located.
template <class R>
ZIZ_ALWAYS_INLINE double genPointAtRow(int prop, int ip, double p, double x) {
    return genPointAt<R>(prop, genCellAtRow<R>(ip, x), p, x);
}

// FGenPro_PX(props[i], p, xs[i]) for n pairs at one pressure, locating the row once; every
// value has the bits of the single call.
template <class R>
void genPointsAtPressure(double p, const int* props, const double* xs, int n, double* out) {
    if (!Use_bilinear) {
        for (int i = 0; i < n; ++i) out[i] = R::FGenPro_PX(props[i], p, xs[i]);
        return;
    }
    const int ip = R::computeGenRow(p);
    for (int i = 0; i < n; ++i) out[i] = genPointAtRow<R>(props[i], ip, p, xs[i]);
}
}  // namespace detail

template <class Fluid>
ZIZ_ALWAYS_INLINE void Refrigerant<Fluid>::FGenIndex_PX(int prop, double p, double x, double* cell, double& xstepRe) {
    detail::genPointCellAtRow<Refrigerant>(prop, computeGenRow(p), x, cell, xstepRe);
}

template <class Fluid>
double Refrigerant<Fluid>::FGenPro_PX(int prop, double p, double x) {
    if (!Use_bilinear) return detail::genBicubic<Refrigerant>(prop, p, x);
    return detail::genPointAtRow<Refrigerant>(prop, computeGenRow(p), p, x);
}

template <class Fluid>
ZIZ_ALWAYS_INLINE void Refrigerant<Fluid>::getGenSWCornerPXValue(int ip, int ix, double* cell) {
    cell[4] = gen(ip, ix, GenField::p);
    cell[5] = gen(ip, ix, GenField::x);
    cell[6] = gen(ip + 1, ix, GenField::p);
}

template <class Fluid>
ZIZ_ALWAYS_INLINE void Refrigerant<Fluid>::computeGenFrac(double* cell, double p, double x, double xstepRe, double& fx, double& fp) {
    fp = (p - cell[4]) / (cell[6] - cell[4]);
    fx = (x - cell[5]) * xstepRe;
}

template <class Fluid>
ZIZ_ALWAYS_INLINE void Refrigerant<Fluid>::getGenGridPointValues(int prop, int ip, int ix, double* cell) {
    detail::cornerValues<&Refrigerant::gen>(prop, ip, ix, cell);
}

template <class Fluid>
ZIZ_ALWAYS_INLINE double Refrigerant<Fluid>::bilinear(double* cell, double fx, double fp) {
    return cell[0] * ((1.0 - fp) * (1.0 - fx)) + ((1.0 - fp) * fx) * cell[1] + ((1.0 - fx) * fp) * cell[2] +
           (fx * fp) * cell[3];
}

// A state whose p or x is not a finite number reports 302; an x outside the grid's columns
// reports 303 in every row (the band of the top rows reaches the first and last column, so the
// cell test alone passes any x beyond them).
template <class Fluid>
int Refrigerant<Fluid>::computeGenErrorFlag(double p, double x, int ip, int ix) {
    if (!(p >= Fluid::PLGEN && p <= Fluid::PUGEN) || !std::isfinite(x)) return ErrorFlagNum::outRange::outUpper::pout;
    if (outsideGenColumns(x)) return ErrorFlagNum::outRange::outUpper::xout;
    if (p < Fluid::PSEUDO && genCellBandSides(ip, ix) != 0) return ErrorFlagNum::outRange::outUpper::xout;
    if (x > 0.0 && x < 1.0) return ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
    return 0;
}

template <class Fluid>
unsigned Refrigerant<Fluid>::genCellBandSides(int ip, int ix) {
    const double xa = gen(ip, ix, GenField::x);
    const double xb = gen(ip, ix + 1, GenField::x);
    const bool below = xa < errXmin(ip) || xb < errXmin(ip + 1);
    const bool above = xa > errXmax(ip) || xb > errXmax(ip + 1);
    return (below ? bandBelow : 0u) | (above ? bandAbove : 0u);
}

// Moves an out-of-range p onto [PLGEN, PUGEN] or x onto the valid band (one variable per call).
// A NaN p is moved to PLGEN and a NaN x is left as it is; both report 302.
template <class Fluid>
int Refrigerant<Fluid>::computeGenErrorFlagUpdate(double& p, double& x, int ip, int ix) {
    const double p0 = gen(ip, ix, GenField::p);
    const double p1 = gen(ip + 1, ix, GenField::p);
    const double lo = (errXmin(ip) - errXmin(ip + 1)) / (p0 - p1) * (p - p1) + errXmin(ip + 1);
    const double hi = (errXmax(ip) - errXmax(ip + 1)) / (p0 - p1) * (p - p1) + errXmax(ip + 1);
    if (p < Fluid::PLGEN || std::isnan(p)) {
        p = Fluid::PLGEN;
        return ErrorFlagNum::outRange::outUpper::pout;
    }
    if (p > Fluid::PUGEN) {
        p = Fluid::PUGEN;
        return ErrorFlagNum::outRange::outUpper::pout;
    }
    if (std::isnan(x)) return ErrorFlagNum::outRange::outUpper::pout;
    if (p < Fluid::PSEUDO && x < lo) {
        x = lo;
        return ErrorFlagNum::outRange::outUpper::xout;
    }
    if (p < Fluid::PSEUDO && x > hi) {
        x = hi;
        return ErrorFlagNum::outRange::outUpper::xout;
    }
    if (p >= Fluid::PSEUDO && x < Fluid::XLGEN) {
        x = Fluid::XLGEN;
        return ErrorFlagNum::outRange::outUpper::xout;
    }
    if (p >= Fluid::PSEUDO && x > Fluid::XUGEN) {
        x = Fluid::XUGEN;
        return ErrorFlagNum::outRange::outUpper::xout;
    }
    if (x > 0.0 && x < 1.0) return ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
    return 0;
}

}  // namespace RefrigerantProperties
