// Root of a residual that rises along a grid of the table (its quality columns at fixed p, or
// its pressure rows along a path): bisection on the grid's nodes to the interval holding the
// sign change, then a bracketed secant (Illinois) inside it.
#pragma once

#include <cmath>

#include "Shapes.h"

namespace RefrigerantProperties {
namespace solver {

constexpr int rootPasses = 60;            // Illinois passes inside one grid interval
constexpr double rootResidual = 1e-13;    // stop: |f| at most this share of the interval's rise
constexpr double rootWidth = 1e-14;       // stop: bracket at most this share of the interval

// Where a grid search ended: inside the grid (side 0, in the node interval [k, k + 1], over
// which f rises by slope per unit) or beyond its first (side -1) or last node (side +1), at the
// chord of the end interval.
struct GridRoot {
    double at;
    int interval;
    int side;
    double slope;
};

inline bool sameSide(double a, double b) { return (a <= 0.0) == (b <= 0.0); }

// Illinois on [a, b], f(a) and f(b) of opposite signs (either way round): the estimate of the
// last pass.
template <class F>
double bracketedSecant(F&& f, double a, double fa, double b, double fb) {
    if (fa == 0.0) return a;
    if (fb == 0.0) return b;
    const double small = rootResidual * (std::fabs(fa) + std::fabs(fb));
    const double narrow = rootWidth * std::fabs(b - a);
    double c = a;
    int kept = 0;  // which end stayed on the last pass: -1 a, +1 b
    for (int n = 0; n < rootPasses; ++n) {
        c = a - fa * (b - a) / (fb - fa);
        if (!((a < c && c < b) || (b < c && c < a))) c = 0.5 * (a + b);
        const double fc = f(c);
        if (!(std::fabs(fc) > small)) return c;  // met, or not a number
        if (sameSide(fc, fa)) {
            a = c;
            fa = fc;
            if (kept == 1) fb *= 0.5;
            kept = 1;
        } else {
            b = c;
            fb = fc;
            if (kept == -1) fa *= 0.5;
            kept = -1;
        }
        if (!(std::fabs(b - a) > narrow)) break;
    }
    return c;
}

// Root inside the node interval [lo, hi] whose ends f takes with opposite signs: bisection on
// the node indices to one interval, then the bracketed secant.
template <class Node, class F>
GridRoot intervalRoot(Node&& node, int lo, double flo, int hi, double fhi, F&& f) {
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        const double fm = f(node(mid));
        if (sameSide(fm, flo)) {
            lo = mid;
            flo = fm;
        } else {
            hi = mid;
            fhi = fm;
        }
    }
    const double a = node(lo), b = node(hi);
    return GridRoot{bracketedSecant(f, a, flo, b, fhi), lo, 0, (fhi - flo) / (b - a)};
}

// Beyond the grid's end node k (side -1 or +1): the root of the chord through the end
// interval, or one interval beyond the end where the chord gives none on that side.
template <class Node, class F>
GridRoot beyondGrid(Node&& node, int k, double fk, int other, int side, F&& f) {
    const double xk = node(k), xo = node(other);
    const double slope = (fk - f(xo)) / (xk - xo);
    const double at = xk - fk / slope;
    const bool onSide = side < 0 ? at < xk : at > xk;
    return GridRoot{onSide ? at : xk + side * std::fabs(xk - xo), side < 0 ? 0 : k - 1, side, slope};
}

// Root of a rising residual f over the grid nodes node(0) < ... < node(n - 1). Without a hint,
// from the whole grid; with one (an interval index), the bracket grows from that interval by
// doubling steps. Passes are bounded whatever f returns: a NaN residual counts as above zero.
template <class Node, class F>
GridRoot gridRoot(Node&& node, int n, F&& f, int hint = -1) {
    int lo = 0, hi = n - 1;
    if (hint >= 0 && hint < n - 1) {
        lo = hint;
        hi = hint + 1;
    }
    double flo = f(node(lo)), fhi = f(node(hi));
    for (int step = 1; !(flo <= 0.0 && fhi >= 0.0); step *= 2) {
        if (!(flo <= 0.0)) {
            if (lo == 0) break;
            hi = lo;
            fhi = flo;
            lo = lo - step > 0 ? lo - step : 0;
            flo = f(node(lo));
        } else {
            if (hi == n - 1) break;
            lo = hi;
            flo = fhi;
            hi = hi + step < n - 1 ? hi + step : n - 1;
            fhi = f(node(hi));
        }
    }
    if (!(flo <= 0.0)) return beyondGrid(node, 0, flo, 1, -1, f);
    if (!(fhi >= 0.0)) return beyondGrid(node, n - 1, fhi, n - 2, 1, f);
    return intervalRoot(node, lo, flo, hi, fhi, f);
}

// The table's grid lines: the quality of column j, the pressure of row k.
template <class R>
double columnQuality(int j) {
    return detail::hundredths(R::gen(0, j, GenField::x)) * 0.01;
}
template <class R>
double rowPressure(int k) {
    return R::gen(k, 0, GenField::p);
}

}  // namespace solver
}  // namespace RefrigerantProperties
