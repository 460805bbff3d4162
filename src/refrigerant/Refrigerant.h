// Refrigerant<Fluid>: implements every operation of RefrigerantInterface from the static
// tables and constants of Fluid. The class-level evaluators (static members) are the engine;
// the virtual operations are thin compositions over them, and the solvers call the virtual
// operations, so a class derived from Refrigerant<Fluid> that replaces one operation changes
// every solver built on it.
#pragma once

#include <typeinfo>

#include <cmath>
#include <cstddef>

#include "zizO1234zi/ErrorFlagNum.h"
#include "zizO1234zi/RefrigerantInterface.h"
#include "zizO1234zi/iteration.h"

extern "C" bool Use_bilinear;

// For the few building blocks of the hot point and bulk paths.
#define ZIZ_ALWAYS_INLINE __attribute__((always_inline)) inline

namespace RefrigerantProperties::detail {
// Asks for the cache line holding *at. A prefetch never faults and changes no result; written
// as an instruction the optimiser keeps (it drops some __builtin_prefetch calls in unrolled
// loops over table addresses).
ZIZ_ALWAYS_INLINE void prefetchLine(const void* at) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(at)));
#else
    __builtin_prefetch(at);
#endif
}
}  // namespace RefrigerantProperties::detail

// A single-value operation in (p, x) defined by the expression it returns.
#define ZIZ_PX_OPERATION(name, expression)                      \
    template <class Fluid>                                      \
    double Refrigerant<Fluid>::name(double p, double x) const { \
        return expression;                                      \
    }

namespace RefrigerantProperties {

// Field positions of the entries of the tables: GEN (general grid), SAT (saturated states)
// and CON (composition).
struct GenField {
    enum : int { p, x, T, Ts, v, h, s, dTglide, Cp, mu, lambda, CpCv, n_is, c, hp, hx, vp, vx };
};
struct SatField {
    enum : int { p, x, vsl, vsv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, csl, csv, sigma };
};
struct ConField {
    enum : int { p, x, liquid, vapour };
};

namespace detail {
// SAT as one entry a row and one quality a column, where the table is of that form: every
// entry of a row equal to the row's first but for its quality, and every entry of a column
// holding the column's quality (so for a fluid whose saturated states depend on the pressure
// only). The same floats in 59 KB instead of 3 MB, so that a random state's cell is read from
// cache. Checked bit for bit when the library is loaded; until then, and for a table of any
// other form, compact stays false and the table itself is read.
template <class R>
struct SatRows {
    bool compact = false;
    // Also every float finite, and the pressures and qualities strictly increasing: then every
    // stencil's quality derivatives are +0 (the bicubic lanes' PressureRows).
    bool pressureRows = false;
    float x[R::NXSAT] = {};
    alignas(64) float row[R::NPSAT][R::NFSAT] = {};
    SatRows() noexcept {
        static_assert(SatField::x == 1, "the quality follows the pressure");
        constexpr std::size_t after = (R::NFSAT - 2) * sizeof(float);
        const auto entry = [](int ip, int ix) { return &R::SAT[(ip * R::NXSAT + ix) * R::NFSAT]; };
        for (int ip = 0; ip < R::NPSAT; ++ip)
            for (int ix = 0; ix < R::NXSAT; ++ix) {
                const float *e = entry(ip, ix), *first = entry(ip, 0), *top = entry(0, ix);
                if (__builtin_memcmp(e, first, sizeof(float)) != 0 || __builtin_memcmp(e + 2, first + 2, after) != 0 ||
                    __builtin_memcmp(e + 1, top + 1, sizeof(float)) != 0)
                    return;
            }
        for (int ix = 0; ix < R::NXSAT; ++ix) x[ix] = R::SAT[ix * R::NFSAT + SatField::x];
        for (int ip = 0; ip < R::NPSAT; ++ip)
            for (int k = 0; k < R::NFSAT; ++k) row[ip][k] = R::SAT[ip * R::NXSAT * R::NFSAT + k];
        compact = true;
        bool finite = true, increasing = true;
        for (int ip = 0; ip < R::NPSAT; ++ip) {
            for (int k = 0; k < R::NFSAT; ++k) finite = finite && std::isfinite(row[ip][k]);
            increasing = increasing && (ip == 0 || row[ip][SatField::p] > row[ip - 1][SatField::p]);
        }
        for (int ix = 0; ix < R::NXSAT; ++ix)
            finite = finite && std::isfinite(x[ix]), increasing = increasing && (ix == 0 || x[ix] > x[ix - 1]);
        pressureRows = finite && increasing;
    }
};
template <class R>
inline const SatRows<R> kSatRows;
}  // namespace detail

template <class Fluid>
class Refrigerant : public RefrigerantInterface, public Fluid {
public:
#define ZIZ_OP(ret, name, params, cv) ret name params cv override;
#include "zizO1234zi/operations.def"
#undef ZIZ_OP

    // ---- table access: single-precision entries widened to double ----
    static double gen(int ip, int ix, int prop) {
        return static_cast<double>(Fluid::GEN[(ip * Fluid::NXGEN + ix) * Fluid::NFGEN + prop]);
    }
    static double sat(int ip, int ix, int prop) {
        const detail::SatRows<Refrigerant>& c = detail::kSatRows<Refrigerant>;
        if (c.compact) return static_cast<double>(prop == SatField::x ? c.x[ix] : c.row[ip][prop]);
        return static_cast<double>(Fluid::SAT[(ip * Fluid::NXSAT + ix) * Fluid::NFSAT + prop]);
    }
    static double con(int ip, int ix, int prop) {
        return static_cast<double>(Fluid::CON[(ip * Fluid::NXSAT + ix) * Fluid::NFCON + prop]);
    }
    static double errXmin(int ip) { return static_cast<double>(Fluid::ERR[ip * 3 + 1]); }
    static double errXmax(int ip) { return static_cast<double>(Fluid::ERR[ip * 3 + 2]); }
    // x beyond the first or last column of GEN, where no row holds data.
    static bool outsideGenColumns(double x) { return x < Fluid::XLGEN_EXTEND || x > Fluid::XUGEN_EXTEND; }

    // ---- general region: cell location, status, bilinear evaluation ----
    static int computeGenRow(double p);
    static int computeGenColumn(double x, double& xstepRe);
    static double FGenPro_PX(int prop, double p, double x);
    static void FGenIndex_PX(int prop, double p, double x, double* cell, double& xstepRe);
    static void computeGenIndex(double p, double x, int& ip, int& ix, double& xstepRe);
    static void getGenSWCornerPXValue(int ip, int ix, double* cell);
    static void computeGenFrac(double* cell, double p, double x, double xstepRe, double& fx, double& fp);
    static void getGenGridPointValues(int prop, int ip, int ix, double* cell);
    static double bilinear(double* cell, double fx, double fp);
    static int computeGenErrorFlag(double p, double x, int ip, int ix);
    static int computeGenErrorFlagUpdate(double& p, double& x, int ip, int ix);
    // The sides of the valid band that GEN cell (ip, ix) lies beyond: bandBelow, some of its
    // columns below the lower ends of its rows' bands, bandAbove, above their upper ends. The
    // bilinear status judges the cell's own columns against its two rows (genCellBandSides), the
    // bicubic one the stencil's outer columns against every stencil row (genStencilBandSides).
    static constexpr unsigned bandBelow = 1, bandAbove = 2;
    static unsigned genCellBandSides(int ip, int ix);
    static unsigned genStencilBandSides(int ip, int ix);

    // ---- general region: derivatives and tabulated shortcuts ----
    static double DxFGenPro_PX(int prop, double p, double x);
    static double DpFGenPro_PX(int prop, double p, double x);
    static double rho_px2(double p, double x);
    static double hp_px2(double p, double x);
    static double vp_px2(double p, double x);
    static double hx_px2(double p, double x);
    static double vx_px2(double p, double x);
    static double drhodp_px2(double p, double x);
    static double drhodh_px2(double p, double x);

    // ---- bicubic patch ----
    static void bicubicCoefficient(double* F, double* Fp, double* Fx, double* Fpx, double dp, double dx,
                                   double* coef);
    static double bicubicResults(double p0, double x0, double dp, double dx, double* coef, double p, double x);
    static double bcubicDxResults(double p0, double x0, double dp, double dx, double* coef, double p, double x);
    static double bcubicDpResults(double p0, double x0, double dp, double dx, double* coef, double p, double x);

    // ---- bicubic evaluation on the general grid ----
    static void FGenIndexBicubic_PX(int prop, double p, double x, double* F, double* P, double* X, double* Fp,
                                    double* Fx, double* Fpx);
    static void getGenCornerPXValueBicubic(int prop, double p, double x, int ip, int ix, double* P, double* X);
    static void ComputeGenCornerDerivativeBicubic(int prop, double p, double x, int ip, int ix, double* P,
                                                  double* X, double* F, double* Fp, double* Fx, double* Fpx);
    static int computeGenErrorFlagBicubic(double p, double x, int ip, int ix);

    // ---- saturation table ----
    static void computeSatIndex(double p, double x, int& ip, int& ix);
    static int computeSatErrorFlag(double p, double x);
    static void getSatSWCornerPXValue(int ip, int ix, double* cell);
    static void computeSatFrac(double* cell, double p, double x, double& fx, double& fp);
    static void getSatGridPointValues(int prop, int ip, int ix, double* cell);
    static void FSatIndex_PX(int prop, double p, double x, double* cell);
    static double FSatPro_PX(int prop, double p, double x);
    static double DxFSatPro_PX(int prop, double p, double x);
    static double DpFSatPro_PX(int prop, double p, double x);

    // ---- saturation and composition bicubic ----
    static void FSatIndexBicubic_PX(int prop, double p, double x, double* F, double* P, double* X, double* Fp,
                                    double* Fx, double* Fpx);
    static void getSatCornerPXValueBicubic(double p, double x, int ip, int ix, double* P, double* X);
    static void ComputeSatCornerDerivativeBicubic(int prop, double p, double x, int ip, int ix, double* P,
                                                  double* X, double* F, double* Fp, double* Fx, double* Fpx);
    static void getConGridPointValues(int prop, int ip, int ix, double* cell);
    static void FConIndex_PX(int prop, double p, double x, double* cell);
    static void FConIndexBicubic_PX(int prop, double p, double x, double* F, double* P, double* X, double* Fp,
                                    double* Fx, double* Fpx);
    static void ComputeConCornerDerivativeBicubic(int prop, double p, double x, int ip, int ix, double* P,
                                                  double* X, double* F, double* Fp, double* Fx, double* Fpx);

    // ---- solver internals outside the object interface ----
    double x_ph(double p, double h, Int2Type<1>) const;
    // memo: the patches a solver keeps over its repeated seed searches (bicubic mode).
    template <class Memo>
    double p_Tx_InitialV(double pRef, double T, double x, Memo& memo) const;
    template <class Memo>
    double x_pT(double p, double T, Memo& memo) const;
    template <class Memo>
    double x_ps(double p, double s, int& status, Memo& memo) const;
    template <class Memo>
    double x_pdTsh(double p, double dTsh, int& status, Memo& memo) const;
    template <class Memo>
    double x_pv(double p, double v, int& status, Memo& memo) const;
    static void px_4px(pxProperties* out, pxProperties P1, pxProperties P2, pxProperties P3, pxProperties P4);
};

// No derived class replaced an operation of r: a search may read the fields of the class's own
// operations directly, through patches it keeps between its steps.
template <class Fluid>
bool ownOperations(const RefrigerantInterface& r) {
    return typeid(r) == typeid(Refrigerant<Fluid>);
}

}  // namespace RefrigerantProperties
