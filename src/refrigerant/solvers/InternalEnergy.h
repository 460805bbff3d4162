// Internal energy u = h - p v as an input, for hosts that carry mass and energy (finite-volume
// pipe and vessel models): the pairs (p, u) and (u, v). Both rest on one search, the root of a
// residual that rises along a grid of the table (its quality columns at fixed p, or its pressure
// rows along an isochore): bisection on the grid's nodes to the interval holding the sign
// change, then a bracketed secant (Illinois) inside it.
//
// At fixed p the table's u and v rise with x in every row (h rises by the latent heat per unit
// x, p v by less), so (p, u) has one state. Along an isochore u rises with p, except where the
// table's own u has bumps larger than its change with p: the liquid at low pressure, and the
// coarse columns below x = -3.26 in the top rows. There an isochore can meet u at several
// pressures, and (u, v) reports several states. In bilinear mode both residuals are linear
// inside a cell at fixed p, so the secant ends on the cell's exact root. In bicubic mode the
// bilinear answer names the cell, and the search moves from there over the bicubic surfaces.
// Where that search ends on no state, a completion scans every row of the isochore and the
// pairs of roots that hide between two rows.
//
// The record at the answer is computeGenValues_px's at the solved (p, x), bit for bit; its u is
// internalEnergy(record).
#pragma once

#include "GridRoot.h"
#include "Shapes.h"

namespace RefrigerantProperties {

// u of a state from its p, h and v, and of a solved record.
inline double internalEnergy(double p, double h, double v) { return h - p * v; }
inline double internalEnergy(const GenRefPropertiesAll& rec) { return internalEnergy(rec.p, rec.h, rec.v); }

namespace solver {

constexpr int localSteps = 6;             // widening steps of a search from a start
constexpr double localFirstStep = 1e-6;   // its first step without a usable slope, of [lo, hi]
constexpr int scanStride = 16;            // rows between the nodes of an isochore's scan
constexpr int bicubicWindow = 48;         // rows either side of the bilinear state, bicubic retry
constexpr double distinctStates = 0.05;   // relative pressure between two distinct states
constexpr double nearZero = 0.05;         // share of the latent heat: a scan's residual that close
                                          // to zero may hide a pair of roots between its rows
constexpr double energyAccept = 1e-6;     // u: share of the latent heat at the answer's pressure
constexpr double volumeAccept = 1e-6;     // v: relative
constexpr double beyondRowsFactor = 2.0;  // a 302 answer lies at most this factor beyond the rows


// Root of f near x0, where f rises by about slope per unit: f at x0 +- d, the first d half as
// much again as the secant step, the side the secant points to first, d growing fourfold, all
// within [lo, hi], until f changes sign; then the bracketed secant. NaN when none is found.
template <class F>
double localRoot(F&& f, double x0, double slope, double lo, double hi) {
    const double f0 = f(x0);
    if (f0 == 0.0) return x0;
    double d = 1.5 * std::fabs(f0 / slope);
    if (!(d > 0.0 && d < hi - lo)) d = localFirstStep * (hi - lo);
    const double toward = -f0 * slope > 0.0 ? 1.0 : -1.0;
    for (int k = 0; k < localSteps; ++k, d *= 4.0) {
        for (const double side : {toward, -toward}) {
            const double b = limit(x0 + side * d, lo, hi);
            if (b == x0) continue;
            const double fb = f(b);
            if (!sameSide(f0, fb) || fb == 0.0) return bracketedSecant(f, x0, f0, b, fb);
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The fields h and v at one pressure, read from the bilinear surface directly (the guide of
// both modes), through a search's patches (the class's own operations), or through the virtual
// operations of an object that replaced some.
template <class R>
struct FieldsAtPressure {
    enum Source { bilinear, patches, operations };
    const RefrigerantInterface& r;
    Source source;
    detail::PathPatches* memo;
    double p = 0.0;
    int row = 0;

    void at(double pe) {
        p = pe;
        if (source == bilinear) row = R::computeGenRow(pe);
    }
    double field(int k, double x) const {
        if (source == bilinear) return detail::genPointAtRow<R>(k, row, p, x);
        if (source == patches) return detail::genPointMemo<R>(*memo, k, p, x);
        return k == GenField::h ? r.h_px(p, x) : r.v_px(p, x);
    }
    double energy(double x) const { return internalEnergy(p, field(GenField::h, x), field(GenField::v, x)); }
};


// x at the fields' pressure where field k (u for k < 0) takes y.
template <class R>
GridRoot qualityOf(const FieldsAtPressure<R>& f, int k, double y, int hint = -1) {
    const auto residual = [&](double x) { return (k < 0 ? f.energy(x) : f.field(k, x)) - y; };
    return gridRoot(columnQuality<R>, R::NXGEN, residual, hint);
}

// The latent heat at p, the scale of the energy test (h rises by it per unit x).
template <class R>
double latentHeat(double p) {
    const int row = R::computeGenRow(p);
    return detail::genPointAtRow<R>(GenField::h, row, p, 1.0) - detail::genPointAtRow<R>(GenField::h, row, p, 0.0);
}

// The record at (p, x) and its status: the search's code first, then the lookup's; a valid
// lookup whose u or v (where given) misses the inputs is a search that ran out: 406.
template <class R>
void storeEnergyState(RefrigerantInterface& r, double p, double x, double u, double v, GenRefPropertiesAll* rec,
                      int& status) {
    storeGenState(r, p, x, rec, status);
    if (status != 0 && status != ErrorFlagNum::NoDefinition::twoPhaseNoDefinition) return;
    const bool energyMet = std::fabs(internalEnergy(*rec) - u) <= energyAccept * std::fabs(latentHeat<R>(rec->p));
    const bool volumeMet = std::isnan(v) || std::fabs(rec->v - v) <= volumeAccept * std::fabs(v);
    if (!(energyMet && volumeMet)) status = ErrorFlagNum::NonConvergence::maximumIterations;
}

// The quality where u is met at p, searched over the bilinear surface first (and over the
// bicubic one from its cell); beyond the columns the search ends on the end cell's chord, so
// the record reports 303.
template <class Fluid>
double qualityOfEnergy(const RefrigerantInterface& r, double p, double u) {
    using R = Refrigerant<Fluid>;
    const bool own = ownOperations<Fluid>(r);
    detail::PathPatches memo;
    using F = FieldsAtPressure<R>;
    F guide{r, own ? F::bilinear : F::operations, &memo};
    guide.at(p);
    const GridRoot g = qualityOf(guide, -1, u);
    if (!own || Use_bilinear || g.side != 0) return g.at;
    F fine{r, F::patches, &memo};
    fine.at(p);
    return qualityOf(fine, -1, u, g.interval).at;
}

}  // namespace solver

// (p, u): x from the search at p, limited to the table's pressures (the record reports a p
// outside them as 302). A p or u that is not a number gives x = NaN, a state the lookup reports
// as 302; an infinite u (or one so large that x overflows), x one column step beyond the grid
// (303 at a valid p).
template <class Fluid>
void computeGenValues_pu(RefrigerantInterface& r, double p, double u, GenRefPropertiesAll* rec, int& status) {
    using R = Refrigerant<Fluid>;
    status = 0;
    double x = std::numeric_limits<double>::quiet_NaN();
    if (std::isfinite(p) && std::isfinite(u))
        x = solver::qualityOfEnergy<Fluid>(r, limit(p, Fluid::PLGEN, Fluid::PUGEN), u);
    else if (!std::isnan(p) && std::isinf(u))
        x = u;  // beyond every column
    if (std::isinf(x))
        x = x > 0.0 ? Fluid::XUGEN_EXTEND + Fluid::XINCGEN_EXTENDSUP : Fluid::XLGEN_EXTEND - Fluid::XINCGEN_EXTENDSUB;
    solver::storeEnergyState<R>(r, p, x, u, std::numeric_limits<double>::quiet_NaN(), rec, status);
}

namespace solver {

// The residual of u along the isochore v at p, the state there found by the quality search for
// v, which starts from the column of the previous pressure's state.
template <class R>
struct Isochore {
    FieldsAtPressure<R>& fields;
    double u, v;
    double x = 0.0;
    int column = -1;

    double operator()(double p) {
        fields.at(p);
        const GridRoot q = qualityOf(fields, GenField::v, v, column);
        x = q.at;
        column = q.interval;
        return fields.energy(x) - u;
    }
    // Whether the last state, at p, lies in a band of its row (not beyond the columns or rows).
    bool inBand(double p) const {
        const int st = detail::genStatus<R>(p, x);
        return st != ErrorFlagNum::outRange::outUpper::xout && st != ErrorFlagNum::outRange::outUpper::pout;
    }
};

// The code of several states at the qualities a and b: both liquid, both inside the dome, both
// vapour, or of different phases.
inline int severalStates(double a, double b) {
    namespace N = ErrorFlagNum::NonConvergence;
    if (a <= 0.0 && b <= 0.0) return N::multipleSolution_Liquid;
    if (a >= 1.0 && b >= 1.0) return N::multipleSolution_Vapor;
    if (a >= 0.0 && a <= 1.0 && b >= 0.0 && b <= 1.0) return N::multipleSolution_2ph;
    return N::multipleSolution_MulPhase;
}

// The pressure on the isochore where u is met, over the rows top to bottom (all by default).
// Where the residual changes sign between them, bisection answers if it ends in a band.
// Otherwise a scan of every scanStride-th row collects the sign changes, and where it finds
// none in a band while the residual at some row in a band comes within nearZero of zero (a
// pair of roots may hide between its rows), a scan of every row. Of the roots found, the first
// whose state lies in its row's band answers, and a second one in a band further away than
// distinctStates makes them several states (their code in status). Without one in a band, a
// row in a band whose state meets u all the same (the residual touches zero: the isochore's u
// hardly changes with p there, so the inputs fit a spread of pressures) answers as several
// states; else the first root out of the band (its record reports 303), or, without any, the
// chord beyond the rows (302).
template <class R>
GridRoot isochorePressure(Isochore<R>& iso, int& status, int top = 0, int bottom = R::NPGEN - 1) {
    const auto node = rowPressure<R>;
    const auto inBand = [&](const GridRoot& root) {
        iso(root.at);
        return iso.inBand(root.at);
    };
    // The residual at row k; the row in a band where it comes closest to zero is kept.
    int best = -1;
    double fBest = unbounded;
    const auto residual = [&](int k) {
        const double f = iso(node(k));
        if (std::fabs(f) < fBest && iso.inBand(node(k))) {
            fBest = std::fabs(f);
            best = k;
        }
        return f;
    };
    const double f0 = residual(top), fn = residual(bottom);
    bool anyRoot = false;
    GridRoot first{};
    if (!sameSide(f0, fn)) {
        first = intervalRoot(node, top, f0, bottom, fn, iso);
        if (inBand(first)) return first;
        anyRoot = true;
    }
    // The first root, the first one in a band, and another in a band distinctly away from it.
    bool banded = false, another = false;
    GridRoot answer{};
    double answerX = 0.0, otherX = 0.0;
    const auto nearlyMet = [&](double share) { return best >= 0 && fBest <= share * std::fabs(latentHeat<R>(node(best))); };
    for (const int stride : {scanStride, 1}) {
        if (stride == 1 && !nearlyMet(nearZero)) break;
        double fPrev = f0;
        for (int lo = top; lo < bottom && !another;) {
            const int hi = lo + stride < bottom ? lo + stride : bottom;
            const double fHi = hi == bottom ? fn : residual(hi);
            if (!sameSide(fPrev, fHi)) {
                const GridRoot root = intervalRoot(node, lo, fPrev, hi, fHi, iso);
                if (!anyRoot) first = root;
                anyRoot = true;
                if (inBand(root)) {
                    if (!banded) {
                        answer = root;
                        answerX = iso.x;
                        banded = true;
                    } else if (std::fabs(root.at - answer.at) > distinctStates * answer.at) {
                        otherX = iso.x;
                        another = true;
                    }
                }
            }
            lo = hi;
            fPrev = fHi;
        }
        if (banded) break;
    }
    if (banded) {
        if (another) status = severalStates(answerX, otherX);
        return answer;
    }
    if (nearlyMet(energyAccept)) {
        iso(node(best));
        status = severalStates(iso.x, iso.x);
        return GridRoot{node(best), best < bottom ? best : bottom - 1, 0, 0.0};
    }
    if (anyRoot) return first;
    status = ErrorFlagNum::outRange::outUpper::pout;
    return f0 <= 0.0 ? beyondGrid(node, bottom, fn, bottom - 1, 1, iso) : beyondGrid(node, top, f0, top + 1, -1, iso);
}

// Whether the fields at their pressure meet u and v at x.
template <class R>
bool meetsEnergyAndVolume(const FieldsAtPressure<R>& f, double x, double u, double v) {
    return std::fabs(f.field(GenField::v, x) - v) <= volumeAccept * v &&
           std::fabs(f.energy(x) - u) <= energyAccept * std::fabs(latentHeat<R>(f.p));
}

// ---- completion of an isochore search that ended on no state ----

constexpr int extremumPasses = 16;  // golden-section passes on a bump between two samples
constexpr double pairShare = 0.01;  // share of the latent heat: a row's residual within it of zero
                                    // may hide a pair of roots next to the row
constexpr double endProbe = 1e-3;   // share of a stretch: the step into it from a row

// The states in a band where the isochore meets u between rows top and bottom, in rising
// pressure, each handed to visit(p) with the isochore at p, which returns true to end the scan:
// the roots of every row interval whose ends differ in sign, and a pair of roots hidden between
// two rows whose residuals agree in sign, where one of them comes nearer zero than its
// neighbouring rows (within pairShare) and one state lies in a band. The bilinear surface bends at the columns, so
// such a pair shows at a pressure where the isochore crosses a column (where the coarse columns
// below the table's lowest regular column begin, say); the bicubic surfaces bend smoothly, so
// where no sign changes between those pressures, the residual's extremum between the neighbours
// of the one nearest zero is searched (golden section) and splits the pair.
template <class R, class Visit>
void isochoreRoots(Isochore<R>& iso, int top, int bottom, Visit&& visit) {
    const auto node = rowPressure<R>;
    // A root between a and b (residuals fa, fb of opposite signs): visited where its state lies
    // in a band.
    const auto rootBetween = [&](double a, double fa, double b, double fb) {
        const double p = bracketedSecant(iso, a, fa, b, fb);
        iso(p);
        return iso.inBand(p) && visit(p);
    };
    // The pair of roots inside [a, c], whose residuals share their sign with f(b) nearer zero,
    // where the residual's extremum there crosses zero.
    const auto pairAround = [&](double a, double fa, double b, double fb, double c, double fc) {
        const double towards = fa > 0.0 ? -1.0 : 1.0;  // the residual rises this way towards zero
        const double golden = 0.5 * (3.0 - std::sqrt(5.0));
        for (int n = 0; n < extremumPasses; ++n) {
            const bool right = c - b > b - a;
            const double t = right ? b + golden * (c - b) : b - golden * (b - a);
            const double ft = iso(t);
            if (!sameSide(ft, fb)) return rootBetween(a, fa, t, ft) || rootBetween(t, ft, c, fc);
            if (towards * ft > towards * fb) {
                (right ? a : c) = b;
                (right ? fa : fc) = fb;
                b = t;
                fb = ft;
            } else {
                (right ? c : a) = t;
                (right ? fc : fa) = ft;
            }
        }
        return false;
    };
    // A row's pressure, residual, quality and whether its state lies in a band.
    struct Row {
        double p, f, x;
        bool band;
    };
    const auto rowAt = [&](int k) {
        const double p = node(k);
        const double f = iso(p);
        return Row{p, f, iso.x, iso.inBand(p)};
    };
    // Whether row r comes nearer zero than its neighbours (nullptr: none).
    const auto nearest = [](const Row& r, const Row* left, const Row* right) {
        return (left == nullptr || std::fabs(r.f) <= std::fabs(left->f)) &&
               (right == nullptr || std::fabs(r.f) <= std::fabs(right->f));
    };
    if (top >= bottom) return;
    Row before{}, a = rowAt(top), b = rowAt(top + 1), after{};
    for (int k = top; k < bottom; ++k) {
        const bool hasAfter = k + 2 <= bottom;
        if (hasAfter) after = rowAt(k + 2);
        const Row* left = k > top ? &before : nullptr;
        const Row* right = hasAfter ? &after : nullptr;
        if (!sameSide(a.f, b.f)) {
            if (rootBetween(a.p, a.f, b.p, b.f)) return;
        } else if ((a.band || b.band) && (nearest(a, left, &b) || nearest(b, &a, right)) &&
                   std::fmin(std::fabs(a.f), std::fabs(b.f)) <= pairShare * std::fabs(latentHeat<R>(a.p))) {
            // The columns strictly between the qualities of the two rows, in the order the
            // isochore meets them; at column xj the volume is linear in p between the rows. The
            // sample nearest zero and its neighbours are kept.
            const double xLow = std::fmin(a.x, b.x), xHigh = std::fmax(a.x, b.x);
            const int step = b.x < a.x ? -1 : 1;
            int j = step < 0 ? R::NXGEN - 1 : 0;
            while (j >= 0 && j < R::NXGEN && !(columnQuality<R>(j) > xLow && columnQuality<R>(j) < xHigh)) j += step;
            double pPrev = a.p, fPrev = a.f;
            double pl = a.p, fl = a.f, pm = a.p, fm = a.f, pr = b.p, fr = b.f;
            bool rightPending = true, crossed = false;
            // The next sample q: a root where the sign changes, else kept if nearest zero.
            const auto sample = [&](double q, double fq) {
                if (!sameSide(fPrev, fq)) {
                    crossed = true;
                    if (rootBetween(pPrev, fPrev, q, fq)) return true;
                }
                if (rightPending) {
                    pr = q;
                    fr = fq;
                    rightPending = false;
                }
                if (std::fabs(fq) < std::fabs(fm)) {
                    pl = pPrev;
                    fl = fPrev;
                    pm = q;
                    fm = fq;
                    rightPending = true;
                }
                pPrev = q;
                fPrev = fq;
                return false;
            };
            for (; j >= 0 && j < R::NXGEN; j += step) {
                const double xj = columnQuality<R>(j);
                if (!(xj > xLow && xj < xHigh)) break;
                iso.fields.at(a.p);
                const double va = iso.fields.field(GenField::v, xj);
                iso.fields.at(b.p);
                const double vb = iso.fields.field(GenField::v, xj);
                const double pj = a.p + (iso.v - va) / (vb - va) * (b.p - a.p);
                if (pj > pPrev && pj < b.p && sample(pj, iso(pj))) return;
            }
            if (sample(b.p, b.f)) return;
            // Nearest zero at a row: a step into the stretch to the next sample tells whether the
            // residual turns towards zero inside it.
            if (!crossed && (pm == a.p || pm == b.p)) {
                const double q = pm == a.p ? a.p + endProbe * (pr - a.p) : b.p - endProbe * (b.p - pl);
                const double fq = iso(q);
                if (!sameSide(fq, fm)) {
                    crossed = true;
                    if (pm == a.p ? rootBetween(a.p, a.f, q, fq) : rootBetween(q, fq, b.p, b.f)) return;
                } else if (std::fabs(fq) < std::fabs(fm)) {
                    (pm == a.p ? pl : pr) = pm;
                    (pm == a.p ? fl : fr) = fm;
                    pm = q;
                    fm = fq;
                }
            }
            if (!crossed && pm > a.p && pm < b.p && pairAround(pl, fl, pm, fm, pr, fr)) return;
        }
        before = a;
        a = b;
        b = after;
    }
}

constexpr int windowRows = 2;  // rows either side of a guide's candidate row, bicubic completion

// Where the isochore search ends on no state (a pair of roots between its scan's rows, or
// hidden from its stride): the rows of the isochore on the mode's surfaces. In bicubic mode the
// bilinear guide's rows pick the stretches worth the bicubic surfaces' cost, windowRows either
// side of a row interval with a state in a band whose residual changes sign or comes within
// nearZero of zero at a row nearer zero than its neighbours. The first state in a band that meets
// u and v answers, a second one distinctStates or more away makes them several states (their
// code in status). Returns whether a state was found; p, x and status are left alone otherwise.
template <class R>
bool isochoreCompletion(Isochore<R>& iso, Isochore<R>* guide, double& p, double& x, int& status) {
    bool found = false;
    double foundP = 0.0, foundX = 0.0;
    int code = 0;
    const auto take = [&](double q) {
        if (!meetsEnergyAndVolume(iso.fields, iso.x, iso.u, iso.v)) return false;
        if (!found) {
            found = true;
            foundP = q;
            foundX = iso.x;
            return false;
        }
        if (!(std::fabs(q - foundP) > distinctStates * foundP)) return false;
        code = severalStates(foundX, iso.x);
        return true;
    };
    if (guide == nullptr) {
        isochoreRoots(iso, 0, R::NPGEN - 1, take);
    } else {
        const auto node = rowPressure<R>;
        const auto near = [](double f, double neighbour) { return std::fabs(f) <= std::fabs(neighbour); };
        double fBefore = unbounded, fa = (*guide)(node(0));
        bool bandA = guide->inBand(node(0));
        double fb = (*guide)(node(1));
        bool bandB = guide->inBand(node(1));
        int scanned = 0;  // rows below this one are scanned
        for (int k = 0; k < R::NPGEN - 1; ++k) {
            double fAfter = unbounded;
            bool bandAfter = false;
            if (k + 2 < R::NPGEN) {
                fAfter = (*guide)(node(k + 2));
                bandAfter = guide->inBand(node(k + 2));
            }
            const double small = nearZero * std::fabs(latentHeat<R>(node(k)));
            const bool nearA = std::fabs(fa) <= small && near(fa, fBefore) && near(fa, fb);
            const bool nearB = std::fabs(fb) <= small && near(fb, fa) && near(fb, fAfter);
            const bool candidate = (bandA || bandB) && (!sameSide(fa, fb) || nearA || nearB);
            if (candidate && k + 1 + windowRows > scanned) {
                const int top = k - windowRows > scanned ? k - windowRows : scanned;
                const int bottom = k + 1 + windowRows < R::NPGEN - 1 ? k + 1 + windowRows : R::NPGEN - 1;
                bool ended = false;
                isochoreRoots(iso, top, bottom, [&](double q) { return ended = take(q); });
                if (ended) break;
                scanned = bottom;
            }
            fBefore = fa;
            fa = fb;
            bandA = bandB;
            fb = fAfter;
            bandB = bandAfter;
        }
    }
    if (!found) return false;
    p = foundP;
    x = foundX;
    status = code;
    return true;
}

}  // namespace solver

// (u, v): the pressure along the isochore where u is met, each pressure's state on the isochore
// from the quality search for v. Inputs no state can have (not finite numbers, v <= 0) report
// 407 before any search, with the failure pair in the record; an isochore that meets u only
// below or above the table's rows reports 302, its record on the isochore beyond the rows (at
// most beyondRowsFactor beyond). Bicubic: from the bilinear answer, a local search over the
// bicubic surfaces (over the rows from its row where that finds no sign change).
template <class Fluid>
void computeGenValues_uv(RefrigerantInterface& r, double u, double v, GenRefPropertiesAll* rec, int& status) {
    using R = Refrigerant<Fluid>;
    using F = solver::FieldsAtPressure<R>;
    status = 0;
    if (!(std::isfinite(u) && std::isfinite(v) && v > 0.0)) {
        status = ErrorFlagNum::NonConvergence::noSolution;
        solver::storeGenState(r, solver::failurePressure, solver::failurePressure, rec, status);
        return;
    }
    const bool own = ownOperations<Fluid>(r);
    detail::PathPatches memo;
    F guide{r, own ? F::bilinear : F::operations, &memo};
    solver::Isochore<R> along{guide, u, v};
    solver::GridRoot g = solver::isochorePressure(along, status);
    along(g.at);
    double p = g.at, x = along.x;
    // Bicubic: from the bilinear state (also where it lies beyond the edge row or the band), over
    // the rows near it where that ends on no state in a band that meets the inputs.
    if (own && !Use_bilinear) {
        F fine{r, F::patches, &memo};
        solver::Isochore<R> bicubic{fine, u, v, x, along.column};
        const double pc = solver::localRoot(bicubic, limit(g.at, Fluid::PLGEN, Fluid::PUGEN), g.slope, Fluid::PLGEN,
                                            Fluid::PUGEN);
        if (!std::isnan(pc) && (bicubic(pc), solver::meetsEnergyAndVolume(fine, bicubic.x, u, v)) &&
            detail::genStatus<R>(pc, bicubic.x) != ErrorFlagNum::outRange::outUpper::xout) {
            status = status == ErrorFlagNum::outRange::outUpper::pout ? 0 : status;
            g.side = 0;
            p = pc;
        } else {
            // Within bicubicWindow rows of the bilinear state: each row costs patches.
            int st = 0;
            const int top = g.interval > solver::bicubicWindow ? g.interval - solver::bicubicWindow : 0;
            const int bottom = g.interval + 1 + solver::bicubicWindow < R::NPGEN - 1 ? g.interval + 1 + solver::bicubicWindow
                                                                                   : R::NPGEN - 1;
            const solver::GridRoot c = solver::isochorePressure(bicubic, st, top, bottom);
            if (c.side == 0) {
                status = st;
                g = c;
                p = c.at;
            }
        }
        if (g.side == 0) {
            bicubic(p);
            x = bicubic.x;
        }
    }
    if (g.side != 0) {
        const double bound = g.side < 0 ? Fluid::PLGEN / solver::beyondRowsFactor : Fluid::PUGEN * solver::beyondRowsFactor;
        if (g.side < 0 ? !(p > bound) : !(p < bound)) p = bound;
        along(p);
        x = along.x;
    }
    solver::storeEnergyState<R>(r, p, x, u, v, rec, status);
    if (solver::answering(status)) return;
    // The search ended on no state: the completion's, where it finds one.
    F surface{r, !own ? F::operations : Use_bilinear ? F::bilinear : F::patches, &memo};
    F guideSurface{r, F::bilinear, &memo};
    solver::Isochore<R> iso{surface, u, v};
    solver::Isochore<R> guideIso{guideSurface, u, v};
    int st = 0;
    if (solver::isochoreCompletion(iso, surface.source == F::patches ? &guideIso : nullptr, p, x, st)) {
        status = st;
        solver::storeEnergyState<R>(r, p, x, u, v, rec, status);
    }
}

}  // namespace RefrigerantProperties
