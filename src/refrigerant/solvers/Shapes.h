// Building blocks of the inverse solvers: a bounded Newton search on x at fixed p, a bounded
// Newton search on p at fixed x, the choice among several pressure branches, and the wrappers
// that turn a solved (p, x) into a bulk record.
//
// Every search here is bounded by its pass limit whatever the inputs: NaN or infinite values
// end a loop at its next convergence test (a comparison with NaN is false) or at the limit,
// and no step is taken on a slope that is exactly zero. The property and slope arguments are
// callables, so the solvers pass lambdas that call the virtual operations of the object.
//
// This header is shared by the solver families; keep the API below stable.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "../PointProperties.h"
#include "../Refrigerant.h"

namespace RefrigerantProperties {
namespace solver {

// ---- sentinel results and shared bounds ----
constexpr double failurePressure = 777777777.0;   // no accepted solution
constexpr double multiplePressure = 999999999.0;  // every pressure, or disagreeing branches
constexpr double noStatePressure = 88888888.0;    // the requested state cannot exist
constexpr double qualityMin = -10.0;               // clamp bounds and failure values in x
constexpr double qualityMax = 10.0;
constexpr double unbounded = std::numeric_limits<double>::infinity();
constexpr double tempAcceptance = 0.001;           // K: a temperature search counts as solved

// ---- Newton on x at fixed pressure ----

// Settings of one quality search.
struct QualityNewton {
    int passLimit = 0;                 // at most this many passes
    double tol = iterationTol::tolX;   // open while |x1 - x0| > tol (tol * |x0| when relative)
    bool relative = false;
    double lo = -unbounded;            // every new estimate is clamped to [lo, hi]
    double hi = unbounded;
    double flatSlope = 0.0;            // a slope of exactly 0 or of magnitude below this is flat
    bool flatRestores = false;         // a flat slope leaves with x1 = x0 (else x1 stays)
    bool track = false;                // report P(x1) in QualityResult::value
};

// Restart of an estimate that fell strictly inside the dome (0 < x1 < 1), checked at the top of
// every pass: the liquid side moves it to -k * liquidStep, the vapour side to 1 + k * vapourStep,
// and k counts every check that fired, also with side none.
struct DomeRestart {
    enum Side { none, liquid, vapour };
    bool active = false;
    Side side = none;
    double liquidStep = 0.0;
    double vapourStep = 0.0;
};

struct QualityResult {
    double x;        // last estimate x1
    double value;    // P(x) when QualityNewton::track is set, else NaN
    int passes;      // passes made
    bool flat;       // left on a flat slope
    bool exhausted;  // stopped by the pass limit while still open
};

// Newton iteration x1 = limit(x0 - (P(x0) - y) / slope(x0, P(x0)), lo, hi) from the pair
// (x0, x1); x1 only has to differ from x0 to open the loop (and is seen by the dome restart on
// the first pass). On passes after the first, x0 = x1 before the evaluation. With tracking,
// P at each new estimate is evaluated once and reused as P(x0) of the next pass.
template <class Prop, class Slope>
QualityResult newtonQuality(Prop&& prop, Slope&& slope, double y, double x0, double x1, const QualityNewton& c,
                            const DomeRestart& restart = DomeRestart{}) {
    auto open = [&c](double a, double b) {
        return std::fabs(b - a) > (c.relative ? std::fabs(c.tol * a) : c.tol);
    };
    double y1 = 0.0;
    bool y1Known = false;
    bool flat = false;
    int n = 0;
    int k = 0;
    while (open(x0, x1) && n < c.passLimit) {
        ++n;
        if (restart.active && x1 > 0.0 && x1 < 1.0) {
            if (restart.side == DomeRestart::liquid) {
                x1 = -k * restart.liquidStep;
                y1Known = false;
            } else if (restart.side == DomeRestart::vapour) {
                x1 = 1.0 + k * restart.vapourStep;
                y1Known = false;
            }
            ++k;
        }
        if (n != 1) x0 = x1;
        const double y0 = (n != 1 && y1Known) ? y1 : prop(x0);
        if (n != 1) {
            y1 = y0;
            y1Known = true;
        }
        const double s = slope(x0, y0);
        if (s == 0.0 || std::fabs(s) < c.flatSlope) {
            flat = true;
            if (c.flatRestores) {
                x1 = x0;
                y1 = y0;
                y1Known = true;
            }
            break;
        }
        x1 = limit(x0 - (y0 - y) / s, c.lo, c.hi);
        y1Known = false;
        if (c.track) {
            y1 = prop(x1);
            y1Known = true;
        }
    }
    double value = std::numeric_limits<double>::quiet_NaN();
    if (c.track) value = y1Known ? y1 : prop(x1);
    return QualityResult{x1, value, n, flat, !flat && open(x0, x1)};
}

// The forward-difference search of the volume, superheat and entropy solvers: start pair
// (x0, x0 + xstep), slope (P(x + xstep) - P(x)) * xstep_re, estimates clamped to [lo, hi].
// Sets status to 406 when passLimit passes leave it open, and for an infinite target (the
// estimate then ends at a clamp bound or wherever the passes left it, never on the target);
// a zero slope returns the current estimate and leaves the status alone.
template <class Prop>
double forwardQualityNewton(Prop&& prop, double y, double x0, int passLimit, double lo, double hi, int& status) {
    QualityNewton c;
    c.passLimit = passLimit;
    c.lo = lo;
    c.hi = hi;
    auto slope = [&prop](double x, double px) { return (prop(x + iteration::xstep) - px) * iteration::xstep_re; };
    const QualityResult r = newtonQuality(prop, slope, y, x0, x0 + iteration::xstep, c);
    if (r.exhausted || std::isinf(y)) status = ErrorFlagNum::NonConvergence::maximumIterations;
    return r.x;
}

// ---- Newton on p at fixed quality ----

// Settings of one pressure branch.
struct PressureNewton {
    int passLimit = iterationTol::iterNumber;
    double step = 1000.0;        // forward-difference step [Pa]
    bool multiply = false;       // slope = difference * stepRe instead of difference / step
    double stepRe = 0.001;
    double flatSlope = 0.0;      // a slope of exactly 0 or of magnitude below this is flat
    bool absTolerance = false;   // open while |pN - p| > |tolP * p| instead of tolP * p
};

// Restart of an estimate outside [lo, hi], checked at the top of every pass before the estimate
// is taken: pN = base + k * delta, then k = k + 1 (the first firing uses k = 0).
struct PressureRestart {
    bool active = false;
    double lo = 0.0;
    double hi = 0.0;
    double base = 0.0;
    double delta = 0.0;
};

// Flat-slope policy: called with the current point, P there and the estimate; it may move the
// estimate and returns true to leave the loop. The default leaves with the estimate unchanged.
struct LeaveOnFlat {
    bool operator()(double, double, double&) const { return true; }
};

struct PressureResult {
    double p;      // last estimate pN
    double value;  // P at the last estimate a step (or a flat policy) produced, P(p0) before any;
                   // a restart moves pN without changing it
    int passes;
    bool flat;     // left on a flat slope
    bool stepped;  // some step produced value (false: value is P(p0), p is pN0 or a restart)
};

// Newton branch from p0 with the initial estimate pN0:
//   while |pN - p| > tolP * p and n < passLimit: n++; [restart]; if n != 1, p = pN;
//   slope = (P(p + step) - P(p)) / step; flat -> policy; pN = p - (P(p) - y) / slope.
// P at each new estimate is evaluated once and reused as P(p) on the next pass.
template <class Prop, class OnFlat = LeaveOnFlat>
PressureResult newtonPressure(Prop&& prop, double y, double p0, double pN0, const PressureNewton& c,
                              const PressureRestart& restart = PressureRestart{}, OnFlat&& onFlat = OnFlat{}) {
    double p = p0;
    double pN = pN0;
    const double yStart = prop(p0);
    double yN = yStart;
    bool atN = false;  // yN belongs to the current pN
    bool stepped = false;
    bool flat = false;
    int n = 0;
    int k = 0;
    auto open = [&c](double est, double cur) {
        const double bound = iterationTol::tolP * cur;
        return std::fabs(est - cur) > (c.absTolerance ? std::fabs(bound) : bound);
    };
    while (open(pN, p) && n < c.passLimit) {
        ++n;
        if (restart.active && (pN < restart.lo || pN > restart.hi)) {
            pN = restart.base + k * restart.delta;
            ++k;
            atN = false;
        }
        double yp = yStart;
        if (n != 1) {
            p = pN;
            yp = atN ? yN : prop(p);
        }
        const double diff = prop(p + c.step) - yp;
        const double s = c.multiply ? diff * c.stepRe : diff / c.step;
        if (s == 0.0 || std::fabs(s) < c.flatSlope) {
            const double before = pN;
            const bool leave = onFlat(p, yp, pN);
            if (!(pN == before)) {
                yN = pN == p ? yp : prop(pN);
                atN = true;
                stepped = true;
            }
            if (leave) {
                flat = true;
                break;
            }
            continue;
        }
        pN = p - (yp - y) / s;
        yN = prop(pN);
        atN = true;
        stepped = true;
    }
    return PressureResult{pN, yN, n, flat, stepped};
}

// ---- choice among pressure branches ----

struct Branch {
    double p;
    bool accepted;
};

struct Choice {
    int index;      // first accepted branch, -1 when none
    int accepted;   // number of accepted branches among those run
    bool disagree;  // some pair of accepted branches differs by differ(earlier, later, accepted)
};

// Runs the branches run(0), run(1), ... in order. With all false it stops at the first accepted
// branch (no disagreement test); with all true it runs every branch and compares each pair of
// accepted ones, the earlier branch first.
template <std::size_t N, class Run, class Differ>
Choice chooseBranch(Branch (&b)[N], Run&& run, bool all, Differ&& differ) {
    Choice c{-1, 0, false};
    for (std::size_t i = 0; i < N; ++i) {
        b[i] = run(static_cast<int>(i));
        if (!b[i].accepted) continue;
        if (c.index < 0) c.index = static_cast<int>(i);
        ++c.accepted;
        if (!all) return c;
    }
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (b[i].accepted && b[j].accepted && differ(b[i].p, b[j].p, c.accepted)) c.disagree = true;
    return c;
}

// The usual disagreement test: |a - b| > rel * a.
inline bool differsRelative(double a, double b, double rel) { return std::fabs(a - b) > rel * a; }

// Whether a status names several states (401-405), and whether it answers: valid, inside the
// dome, or several states.
constexpr bool severalStatesCode(int status) {
    return status >= ErrorFlagNum::NonConvergence::multipleSolution_Liquid &&
           status <= ErrorFlagNum::NonConvergence::multipleSolution_MulPhase;
}
constexpr bool answering(int status) {
    return status == 0 || status == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition || severalStatesCode(status);
}

// Operation Op of r at (p, x): the class's own read through the patches a search keeps (the
// same bits), a derived class's own operation otherwise.
template <class Op, class R, class Memo, class Object, class Call>
double ownPoint(bool own, Memo& memo, const Object& r, Call call, double p, double x) {
    return own ? detail::pointFieldMemo<Op, R>(memo, p, x) : (r.*call)(p, x);
}

// ---- bulk records of a solved state ----

// Fields T to dTglide of GenRefPropertiesAll are GenRefProperties, in that record's order.
static_assert(offsetof(GenRefPropertiesAll, dTglide) - offsetof(GenRefPropertiesAll, T) ==
                      offsetof(GenRefProperties, dTglide) - offsetof(GenRefProperties, T) &&
                  offsetof(GenRefProperties, T) == 0 && sizeof(GenRefPropertiesAll) == 2 * sizeof(double) + sizeof(GenRefProperties),
              "the twelve values follow p and x");

// Evaluates (p, x) with computeGenValues_px into a local record and a local status, keeps the
// caller's status when it is not 0, and stores p, x and the twelve values.
// px(p, x, &g, local) stands for computeGenValues_px.
template <class Px>
ZIZ_ALWAYS_INLINE void storeGenStateBy(Px&& px, double p, double x, GenRefPropertiesAll* rec, int& status) {
    GenRefProperties g;
    int local = 0;
    px(p, x, &g, local);
    status = iteration::GetErrorCode(status, local);
    rec->p = p;
    rec->x = x;
    std::memcpy(reinterpret_cast<unsigned char*>(rec) + offsetof(GenRefPropertiesAll, T), &g, sizeof g);
}
inline void storeGenState(RefrigerantInterface& r, double p, double x, GenRefPropertiesAll* rec, int& status) {
    storeGenStateBy([&r](double pe, double xe, GenRefProperties* g, int& st) { r.computeGenValues_px(pe, xe, g, st); },
                    p, x, rec, status);
}

// Evaluates computeSatValues_px into the caller's record at p, replaced by cap when above it
// (pass unbounded for none), and merges the status the same way.
inline void storeSatState(RefrigerantInterface& r, double p, double x, SatRefProperties* rec, int& status,
                          double cap) {
    int local = 0;
    r.computeSatValues_px(p > cap ? cap : p, x, rec, local);
    status = iteration::GetErrorCode(status, local);
}

inline void storeState(RefrigerantInterface& r, const pxProperties& s, GenRefPropertiesAll* rec, int& status,
                       double) {
    storeGenState(r, s.p, s.x, rec, status);
}
inline void storeState(RefrigerantInterface& r, const pxProperties& s, SatRefProperties* rec, int& status,
                       double cap) {
    storeSatState(r, s.p, s.x, rec, status, cap);
}

// Bulk operation of a solver: status 0, solve(status) -> pxProperties, then the general or the
// saturation record of that state (a saturation record at most at cap).
template <class Record, class Solve>
void solveRecord(RefrigerantInterface& r, Record* rec, int& status, Solve&& solve, double cap = unbounded) {
    status = 0;
    const pxProperties s = solve(status);
    storeState(r, s, rec, status, cap);
}

}  // namespace solver
}  // namespace RefrigerantProperties
