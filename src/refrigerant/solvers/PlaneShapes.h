// Search shapes shared by the plane solvers, which find both p and x from two other
// properties: the record wrappers, the pressure Newton of Shapes.h as these solvers set it
// up, and the chord walk. Every property reaches them as a callable built on the object
// interface, so a derived fluid class that replaces an operation changes the searches too.
// Every loop is bounded by its pass limit; a NaN estimate ends a loop at its next
// convergence test, which then compares false.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "../Refrigerant.h"
#include "Shapes.h"
#include "zizO1234zi/ErrorFlagNum.h"
#include "zizO1234zi/iteration.h"

namespace RefrigerantProperties {
namespace planeSolver {

constexpr double failure = solver::failurePressure;  // both fields of a failed search
constexpr double farStart = 999999999.0;   // first estimate, far above every table pressure
constexpr double lowStart = 1.0;           // first estimate or curve point, far below the table
constexpr double zeroStart = 0.0;          // first estimate that fires a restart rule at once
constexpr double pressureStep = 1000.0;    // forward-difference step and restart spacing [Pa]
constexpr double pressureTol = 1e-6;       // relative change that ends a pressure search
constexpr double verifyTol = 1e-6;         // relative match of a recomputed input

// Specific volume, read from the table's field directly (the volume of these solvers is the table's).
template <class Fluid>
double volume(double p, double x) {
    return Refrigerant<Fluid>::FGenPro_PX(GenField::v, p, x);
}

// Relative agreement |value - target| <= tol * |target|; false for NaN, and for a target that
// is not finite (its tolerance would admit every finite value).
inline bool matches(double value, double target, double tol) {
    return std::isfinite(target) && std::fabs(value - target) <= std::fabs(tol * target);
}

// Writes the solved pair. A pair that is not finite, or a pressure that is not positive (a
// walk that followed the extrapolated table below zero), is no state: it becomes the failure
// pair, and a search that set no code of its own reports noSolution.
inline void store(pxProperties* px, double p, double x, int& status) {
    if (std::isfinite(p) && std::isfinite(x) && p > 0.0) {
        px->p = p;
        px->x = x;
        return;
    }
    px->p = failure;
    px->x = failure;
    if (status == 0) status = ErrorFlagNum::NonConvergence::noSolution;
}

inline void storeFailure(pxProperties* px, int& status, int code) {
    px->p = failure;
    px->x = failure;
    status = code;
}

// An input that is not a finite number names no state: the failure pair with noSolution.
// Returns true when it stored that failure.
inline bool rejectNonFinite(double a, double b, pxProperties* px, int& status) {
    if (std::isfinite(a) && std::isfinite(b)) return false;
    storeFailure(px, status, ErrorFlagNum::NonConvergence::noSolution);
    return true;
}

// The codes with which the chord walks report that they found no state.
inline bool walkFailed(int status) {
    using namespace ErrorFlagNum::NonConvergence;
    return status == multipleSolution_MulPhase || status == maximumIterations || status == noSolution;
}

// ---- bulk operations: solve, then evaluate the record at the solved pair ----

// General record: the solver's code wins over the range code of the lookup.
template <class Fluid, class Solve>
void genRecord(Refrigerant<Fluid>& r, Solve solve, double a, double b, GenRefPropertiesAll* rec, int& status) {
    pxProperties px;
    (r.*solve)(a, b, &px, status);
    solver::storeGenState(r, px.p, px.x, rec, status);
}

// Whether a saturation record moves a solved pressure above PSEUDO down to PSEUDO first.
enum class SatCap { atPseudo, none };

template <class Fluid, class Solve>
void satRecord(Refrigerant<Fluid>& r, Solve solve, double a, double b, SatRefProperties* rec, int& status,
               SatCap cap) {
    pxProperties px;
    (r.*solve)(a, b, &px, status);
    solver::storeSatState(r, px.p, px.x, rec, status, cap == SatCap::atPseudo ? Fluid::PSEUDO : solver::unbounded);
}

// ---- Newton in pressure (the branch of Shapes.h) as the plane solvers set it up ----

// Forward differences over one pressure step; open while |pN - p| > |tol * p|.
inline solver::PressureNewton newtonSettings(int passLimit, double flatSlope) {
    solver::PressureNewton c;
    c.passLimit = passLimit;
    c.step = pressureStep;
    c.flatSlope = flatSlope;
    c.absTolerance = true;
    return c;
}

// An estimate outside [lo, hi] moves to base + k * delta, k counting the moves.
inline solver::PressureRestart restartOutside(double lo, double hi, double base, double delta) {
    solver::PressureRestart r;
    r.active = true;
    r.lo = lo;
    r.hi = hi;
    r.base = base;
    r.delta = delta;
    return r;
}

// From PLGEN with a far first estimate; an estimate outside [PLGEN, PUGEN] restarts at
// PUGEN - k * step (px_Ts, px_hs; the far first estimate consumes k = 0). The result's value
// is the property at the last estimate, or at PLGEN when no step was taken.
template <class Fluid, class Y>
solver::PressureResult newtonRestartFromTop(Y&& Yp, double y, int passLimit, double flatSlope) {
    return solver::newtonPressure(Yp, y, Fluid::PLGEN, farStart, newtonSettings(passLimit, flatSlope),
                                  restartOutside(Fluid::PLGEN, Fluid::PUGEN, Fluid::PUGEN, -pressureStep));
}

// ---- entropy along the path of a first input, from the top (px_hs, px_Ts) ----

// What distinguishes the pair: the entropy S(p) and the quality x(p) along the path of the
// first input y, that input's saturated-liquid value yl(p), and the search's settings.
template <class Entropy, class Quality, class Liquid>
struct EntropyPath {
    Entropy entropy;
    Quality quality;
    Liquid liquidValue;
    int passLimit;
    double flatSlope;
    double accept;    // relative to s
    int failureCode;  // of an entropy that the search does not reach
};

template <class E, class Q, class L>
EntropyPath(E, Q, L, int, double, double, int) -> EntropyPath<E, Q, L>;

// Whether the first input lies below its saturated liquid (at most at PSEUDO) at p.
template <class Fluid, class Path>
bool belowLiquid(const Path& path, double y, double p) {
    return y < path.liquidValue(p > Fluid::PSEUDO ? Fluid::PSEUDO : p);
}

// Newton in pressure on S(p) = s from the top; a first input below its saturated liquid
// (at most at PSEUDO) of the solved pressure marks a liquid, which other states share.
template <class Fluid, class Path>
void entropyFromTop(const Path& path, double y, double s, pxProperties* px, int& status) {
    status = 0;
    const solver::PressureResult r = newtonRestartFromTop<Fluid>(path.entropy, s, path.passLimit, path.flatSlope);
    const double p = r.p;
    const double x = path.quality(p);
    if (belowLiquid<Fluid>(path, y, p)) status = ErrorFlagNum::NonConvergence::multipleSolution_MulPhase;
    if (!(std::fabs(r.value - s) <= std::fabs(path.accept * s)))
        storeFailure(px, status, path.failureCode);
    else
        store(px, p, x, status);
}

// ---- low and high searches of the superheat solvers (px_hdTsh, px_sdTsh) ----

constexpr double flatSuperheatSlope = 1e-6;  // K/Pa
constexpr double superheatAccept = 0.001;    // relative to dTsh

inline bool superheatAccepted(double D, double dTsh) {
    return std::fabs(D - dTsh) < std::fabs(superheatAccept * dTsh);
}

// Newton on D(p) = dTsh from p0 with first estimate pN0. Where the slope is flat the search
// ends if D already matches (status 405: a solution on a flat stretch) and otherwise goes
// on from restart(). The result's value is D at the last estimate.
template <class D, class Restart>
solver::PressureResult superheatNewton(D&& Dp, double dTsh, double p0, double pN0, int passLimit,
                                       const solver::PressureRestart& rule, Restart&& restart, int& status) {
    const auto onFlat = [&](double p, double Dflat, double& pN) {
        pN = p;
        if (superheatAccepted(Dflat, dTsh)) {
            status = ErrorFlagNum::NonConvergence::multipleSolution_MulPhase;
            return true;
        }
        pN = restart();
        return false;
    };
    return solver::newtonPressure(Dp, dTsh, p0, pN0, newtonSettings(passLimit, flatSuperheatSlope), rule, onFlat);
}

// ---- bracketed retry of a failed pressure search ----

constexpr int bracketSamples = 64;  // geometric pressure grid
constexpr int bracketPasses = 60;   // bisection passes

struct NoSamples {
    void operator()(int, double) const {}
};
struct EveryInterval {
    bool operator()(int, double, double) const { return true; }
};

// Y(p) - y on a geometric grid of samples intervals from lo to hi; each sign change (or exact
// zero) is narrowed by bisection and handed to visit(p), which returns true to end the grid
// there. sampled(i, f) sees the residual at grid point i; a sign change between points i - 1
// and i, at pa and pb, is narrowed and visited only where wanted(i, pa, pb) (a caller's proof
// that its visit would change nothing skips the bisection). Returns the pressure at which visit ended it, or failure.
template <class Y, class Visit, class Sampled = NoSamples, class Wanted = EveryInterval>
double forEachCrossing(Y&& Yp, double y, double lo, double hi, int samples, Visit&& visit,
                       Sampled&& sampled = Sampled{}, Wanted&& wanted = Wanted{}) {
    const double ratio = std::pow(hi / lo, 1.0 / samples);
    double pa = lo;
    double fa = Yp(pa) - y;
    sampled(0, fa);
    if (fa == 0.0 && visit(pa)) return pa;
    for (int i = 1; i <= samples; ++i) {
        const double pb = i == samples ? hi : pa * ratio;
        const double fb = Yp(pb) - y;
        sampled(i, fb);
        if (fb == 0.0) {
            if (visit(pb)) return pb;
        } else if (fa * fb < 0.0 && wanted(i, pa, pb)) {
            double a = pa;
            double b = pb;
            double fA = fa;
            for (int n = 0; n < bracketPasses && b - a > pressureTol * a * 1e-3; ++n) {
                const double m = 0.5 * (a + b);
                const double fm = Yp(m) - y;
                if ((fm < 0.0) == (fA < 0.0)) {
                    a = m;
                    fA = fm;
                } else {
                    b = m;
                }
            }
            const double p = 0.5 * (a + b);
            if (visit(p)) return p;
        }
        pa = pb;
        fa = fb;
    }
    return failure;
}

// The first crossing that accepted(p) takes, or failure.
template <class Y, class Accept>
double bracketedRoot(Y&& Yp, double y, double lo, double hi, Accept&& accepted) {
    return forEachCrossing(Yp, y, lo, hi, bracketSamples, accepted);
}

// ---- paths of the bicubic retries ----

constexpr double pinnedSpan = 0.01;  // relative pressure span within which the inputs must fix a retried state
constexpr int pathPasses = 29;       // a path's quality refined on the input's own operation

// Where the states pinnedSpan away along the path meet the inputs too (the liquid at low
// pressure), the inputs do not fix the pressure of the state at q.
template <class Path, class Verified>
bool pinnedAlongPath(const Path& path, const Verified& verified, double q) {
    const double below = q * (1.0 - pinnedSpan);
    const double above = q * (1.0 + pinnedSpan);
    return !verified(below, path(below)) && !verified(above, path(above));
}

// A path's quality at one pressure: the estimate x0 refined on prop(x) = y within [lo, hi],
// the search's status dropped.
template <class Prop>
double refinedQuality(Prop&& prop, double y, double x0, double lo, double hi) {
    int local = 0;
    return solver::forwardQualityNewton(prop, y, x0, pathPasses, lo, hi, local);
}

// The isenthalp's quality at p. x_ph comes from the saturated enthalpies and misses h by up
// to about 1e-6 in the liquid, as much as a verification admits: it is refined on h_px.
template <class Fluid>
double enthalpyPath(const Refrigerant<Fluid>& r, double p, double h) {
    const bool own = ownOperations<Fluid>(r);
    detail::PairPatches memo;
    const auto enthalpy = [&](double x) {
        return solver::ownPoint<detail::pointFields::h_px, Refrigerant<Fluid>>(own, memo, r, &Refrigerant<Fluid>::h_px, p, x);
    };
    return refinedQuality(enthalpy, h, r.x_ph(p, h), -solver::unbounded, solver::unbounded);
}

// ---- chord-intersection walk between two curves of the (x, p) plane ----

struct ChordResult {
    double p;       // last chord crossing, or pB after a verified exact stop
    double x;
    double pB;      // last curve-2 point
    double xA;      // last curve-1 quality
    int passes;
    bool fallback;  // an exact stop failed to verify
};

constexpr double parallelChords = 1e-10;

// A pass depends on nothing but the pressure it starts from, so a walk whose pressure
// repeats exactly is periodic and runs to its pass limit. Brent's test finds the period
// with one saved pressure; the walk then skips whole periods, which ends it on the state
// the remaining passes would have reached, bit for bit.
class WalkCycle {
public:
    explicit WalkCycle(double p0) : saved_(p0) {}

    // Called after each pass that leaves the walk open, with the pass count and the
    // pressure it produced; returns the pass count from which the remaining passes are
    // fewer than one period.
    int skip(int passes, double p, int passLimit) {
        if (p == saved_) {
            const int period = passes - savedPass_;
            saved_ = std::numeric_limits<double>::quiet_NaN();
            return passLimit - (passLimit - passes) % period;
        }
        if (passes - savedPass_ == power_) {
            saved_ = p;
            savedPass_ = passes;
            power_ *= 2;
        }
        return passes;
    }

private:
    double saved_;
    int savedPass_ = 0;
    int power_ = 1;
};

// The answers of one curve's solve within one walk, by the bits of its input. A solve is a
// function of its input (and of the walk's fixed inputs) alone, its status included, so an
// answer read back is the one the solve would give again. A long fallback walk that wanders
// off the table meets the same curve points again and again: a flat-slope exit returns one
// pressure for a whole range of qualities, and the quality at that pressure follows.
class CurveMemo {
public:
    CurveMemo() { std::fill(std::begin(used_), std::end(used_), false); }

    // solve(in), and the value it leaves in *status where the solve writes one.
    template <class Solve>
    double operator()(double in, const Solve& solve, int* status = nullptr) {
        std::uint64_t bits;
        std::memcpy(&bits, &in, sizeof bits);
        unsigned i = static_cast<unsigned>((bits * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
        for (; used_[i]; i = (i + 1) & (kSlots - 1)) {
            if (key_[i] == bits) {
                if (status) *status = status_[i];
                return out_[i];
            }
        }
        const double out = solve(in);
        if (count_ < kSlots / 2) {  // probes stay short; a walk has far fewer distinct points
            used_[i] = true;
            key_[i] = bits;
            out_[i] = out;
            status_[i] = status ? *status : 0;
            ++count_;
        }
        return out;
    }

private:
    static constexpr int kBits = 9;
    static constexpr unsigned kSlots = 1u << kBits;
    bool used_[kSlots];
    std::uint64_t key_[kSlots];
    double out_[kSlots];
    int status_[kSlots];
    unsigned count_ = 0;
};

// qual(p): quality of the curve-1 property at p; pres(x): pressure of the curve-2 property
// at x; verified(p, x): both inputs reproduced. Walks from p0 until the chord crossing and
// the last curve point agree in pressure.
template <class Fluid, class Qual, class Pres, class Verified>
ChordResult chordSearch(Qual qual, Pres pres, Verified verified, double p0, double pBStart, int passLimit,
                        int& status) {
    ChordResult r{p0, std::numeric_limits<double>::quiet_NaN(), pBStart,
                  std::numeric_limits<double>::quiet_NaN(), 0, false};
    WalkCycle cycle(p0);
    const auto open = [&r] { return std::fabs(r.pB - r.p) > pressureTol * r.p; };
    while (open() && r.passes < passLimit) {
        ++r.passes;
        r.xA = qual(r.p);
        r.pB = pres(r.xA);
        const double xC = qual(r.pB);
        const double pD = pres(xC);
        if (xC == r.xA) {
            r.x = r.xA;
            if (verified(r.pB, r.xA)) {
                r.p = r.pB;
            } else {
                status = ErrorFlagNum::NonConvergence::multipleSolution_MulPhase;
                r.fallback = true;
            }
            break;
        }
        pxProperties crossing;
        Refrigerant<Fluid>::px_4px(&crossing, {r.p, r.xA}, {r.pB, r.xA}, {r.pB, xC}, {pD, xC});
        r.p = crossing.p;
        r.x = crossing.x;
        // A walk that has just converged keeps its pass count, which its caller reads.
        if (open()) r.passes = cycle.skip(r.passes, r.p, passLimit);
    }
    return r;
}

}  // namespace planeSolver
// The two record operations of a plane-solver pair (a, b): solve, then the general record or
// the saturation record follows; cap says whether a solved pressure above PSEUDO is replaced by
// PSEUDO for the saturation record. The call ends with a semicolon like a declaration.
#define ZIZ_PLANE_RECORDS(genName, satName, solve, a, b, cap)                                            \
    template <class Fluid>                                                                               \
    void Refrigerant<Fluid>::genName(double a, double b, GenRefPropertiesAll* rec, int& status) {        \
        planeSolver::genRecord(*this, &Refrigerant::solve, a, b, rec, status);                           \
    }                                                                                                    \
    template <class Fluid>                                                                               \
    void Refrigerant<Fluid>::satName(double a, double b, SatRefProperties* rec, int& status) {           \
        planeSolver::satRecord(*this, &Refrigerant::solve, a, b, rec, status, planeSolver::SatCap::cap); \
    }                                                                                                    \
    static_assert(true, "")

}  // namespace RefrigerantProperties
