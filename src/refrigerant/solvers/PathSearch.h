// Completion of a plane solver's search. Where a solver's own path reports a failure or ends
// on a state that does not reproduce its inputs, the state is looked for along the curve of
// one input (isotherm, isenthalp, isentrope, constant superheat or quality), with the other
// input as residual, bracketed over the table's pressures; a temperature pair also tries the
// saturation line of its temperature, where the isotherm lies inside the dome. Answers the
// solver's path gives are left untouched.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "../Refrigerant.h"
#include "PlaneShapes.h"

namespace RefrigerantProperties {
namespace planeSolver {

// How closely a state reproduces an input: temperatures (T, Ts) and superheat in kelvin, enthalpy
// relative to the latent heat and entropy relative to the entropy of vaporisation at the
// state's pressure (at most PSEUDO), volume relative to itself.
enum class Quantity { temperature, superheat, enthalpy, entropy, volume, quality };

constexpr double temperatureMatch = 0.01;  // K
constexpr double enthalpyMatch = 1e-4;
constexpr double entropyMatch = 1e-3;
constexpr double volumeMatch = 1e-4;
constexpr double qualityMatch = 1e-12;  // a quality input is the path itself
constexpr double distinctSpan = 0.05;
constexpr double insideDome = 0.05;  // quality margin of a saturation-line answer that needs no scan
// Grid of the path search: fine enough that the extrapolated ends of a path, where a
// residual can turn back, stay out of the interval of the crossing next to them.
constexpr int pathSamples = 256;  // relative pressure distance of two states the inputs do not tell apart

template <class Fluid>
double tolerance(const RefrigerantInterface& r, Quantity q, double p, double target) {
    const double pe = p > Fluid::PSEUDO ? Fluid::PSEUDO : p;
    switch (q) {
        case Quantity::temperature:
        case Quantity::superheat:
            return temperatureMatch;
        case Quantity::enthalpy:
            return enthalpyMatch * std::fabs(r.h_px(pe, 1.0) - r.h_px(pe, 0.0));
        case Quantity::entropy:
            return entropyMatch * std::fabs(r.s_px(pe, 1.0) - r.s_px(pe, 0.0));
        case Quantity::quality:
            return qualityMatch;
        case Quantity::volume:
            break;
    }
    return volumeMatch * std::fabs(target);
}

// One input: its value at (p, x), its kind and the given value.
template <class Value>
struct Input {
    Value value;
    Quantity kind;
    double target;
};

template <class V>
Input(V, Quantity, double) -> Input<V>;

// A pair's search: path(p) is the quality on the curve of the first input at p (NaN where the
// curve has no state); saturation(p) the quality of the second input on the saturation line,
// tried at the pressure saturationPressure (NaN when the pair has no such line).
// beyondBand: the search also runs where no state of the band can have the inputs, for the
// state beyond it that the pair's outcome keeps.
template <class Path, class First, class Second, class Saturation>
struct PathSearch {
    Path path;
    Input<First> first;
    Input<Second> second;
    Saturation saturation;
    double saturationPressure;
    bool beyondBand = false;
};

template <class P, class A, class B, class S>
PathSearch(P, Input<A>, Input<B>, S, double) -> PathSearch<P, A, B, S>;
template <class P, class A, class B, class S>
PathSearch(P, Input<A>, Input<B>, S, double, bool) -> PathSearch<P, A, B, S>;

// Whether the values at (p, x) reproduce both inputs, inside the band of the table or not;
// false for NaN and for pressures outside the table.
template <class Fluid, class Search>
bool valuesMatch(const RefrigerantInterface& r, const Search& d, double p, double x) {
    if (!(std::isfinite(p) && std::isfinite(x) && p >= Fluid::PLGEN && p <= Fluid::PUGEN)) return false;
    const auto near = [&](const auto& in) {
        return std::fabs(in.value(p, x) - in.target) <= tolerance<Fluid>(r, in.kind, p, in.target);
    };
    return near(d.first) && near(d.second);
}

template <class Fluid>
bool insideBand(double p, double x) {
    const int band = detail::genStatus<Refrigerant<Fluid>>(p, x);
    return band == 0 || band == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
}

// Whether the table state (p, x) reproduces both inputs.
template <class Fluid, class Search>
bool reproduces(const RefrigerantInterface& r, const Search& d, double p, double x) {
    return valuesMatch<Fluid>(r, d, p, x) && insideBand<Fluid>(p, x);
}

// Envelope of the values a state of the table can have: the range of each quantity over the
// table, widened by rangeMargin of its span for the bicubic surface between the entries and
// held within wide physical limits (the extrapolated columns reach values no state has, such
// as negative temperatures). An input outside it names no state and is rejected before any
// search.
constexpr double lowestTemperature = 50.0, highestTemperature = 700.0;  // K
constexpr double lowestSuperheat = -700.0, highestSuperheat = 500.0;     // K
constexpr double lowestEnthalpy = -2e6, highestEnthalpy = 1e6;           // J/kg
constexpr double lowestEntropy = -1e4, highestEntropy = 4000.0;          // J/(kg K)
constexpr double lowestVolume = 4e-4, highestVolume = 2.0;               // m3/kg
constexpr double rangeMargin = 0.02;

constexpr int rangeKinds = static_cast<int>(Quantity::quality);

// The value of quantity k (indexed by Quantity, quality excluded) at entry (ip, ix).
template <class Fluid>
double entryValue(int k, int ip, int ix) {
    using R = Refrigerant<Fluid>;
    switch (static_cast<Quantity>(k)) {
        case Quantity::temperature:
            return R::gen(ip, ix, GenField::T);
        case Quantity::superheat:
            return R::gen(ip, ix, GenField::T) - R::gen(ip, ix, GenField::Ts);
        case Quantity::enthalpy:
            return R::gen(ip, ix, GenField::h);
        case Quantity::entropy:
            return R::gen(ip, ix, GenField::s);
        default:
            return R::gen(ip, ix, GenField::v);
    }
}

// Widens lo[k], hi[k] to take in every quantity's value at entry (ip, ix).
template <class Fluid>
void takeEntry(int ip, int ix, double* lo, double* hi) {
    for (int k = 0; k < rangeKinds; ++k) {
        const double y = entryValue<Fluid>(k, ip, ix);
        lo[k] = std::fmin(lo[k], y);
        hi[k] = std::fmax(hi[k], y);
    }
}

inline void emptyRanges(double* lo, double* hi) {
    for (int k = 0; k < rangeKinds; ++k) {
        lo[k] = std::numeric_limits<double>::infinity();
        hi[k] = -lo[k];
    }
}

// The range of each quantity over the first and last column of the rows first to last,
// widened by rangeMargin of its span.
template <class Fluid>
void endColumnRanges(int first, int last, double* lo, double* hi) {
    double a[rangeKinds], b[rangeKinds];
    emptyRanges(a, b);
    for (int ip = first; ip <= last; ++ip)
        for (const int ix : {0, Fluid::NXGEN - 1}) takeEntry<Fluid>(ip, ix, a, b);
    for (int k = 0; k < rangeKinds; ++k) {
        const double m = rangeMargin * (b[k] - a[k]);
        lo[k] = a[k] - m;
        hi[k] = b[k] + m;
    }
}

// The envelope per quantity. Along a row every field is monotone in x, so the table's
// extremes lie in its first and last columns; built from those at load.
template <class Fluid>
struct Envelope {
    static constexpr int kinds = rangeKinds;
    double lo[kinds], hi[kinds];
    Envelope() noexcept {
        const double limitLo[kinds] = {lowestTemperature, lowestSuperheat, lowestEnthalpy, lowestEntropy,
                                       lowestVolume};
        const double limitHi[kinds] = {highestTemperature, highestSuperheat, highestEnthalpy, highestEntropy,
                                       highestVolume};
        endColumnRanges<Fluid>(0, Fluid::NPGEN - 1, lo, hi);
        for (int k = 0; k < kinds; ++k) {
            lo[k] = std::fmax(limitLo[k], lo[k]);
            hi[k] = std::fmin(limitHi[k], hi[k]);
        }
        // Volume, entropy and superheat grow without bound as the pressure falls: above the
        // table's they belong to vapour below its lowest pressure, which the searches name (302).
        hi[static_cast<int>(Quantity::volume)] = highestVolume;
        hi[static_cast<int>(Quantity::entropy)] = highestEntropy;
        hi[static_cast<int>(Quantity::superheat)] = highestSuperheat;
    }
};
template <class Fluid>
inline const Envelope<Fluid> kEnvelope;

// The range of each quantity over the band of one mode: the corners of the cells inside it, each
// cell judged by its mode's status rule, widened by rangeMargin of its span, and of its own value
// for the volume, whose span is the vapour's. A state of the band lies between its cell's
// corners, or beyond them by less than the bicubic surface overshoots. Along a cell row the
// cells inside the band are contiguous (those before fail on the band's lower ends, those after
// on its upper ones), and every field rises along a row, so the ends of each row's band columns
// hold its extremes: built from those at load.
template <class Fluid>
struct BandRange {
    static constexpr int kinds = rangeKinds;
    double lo[kinds], hi[kinds];
    // Per row, the first and last column that a cell inside the band has as a corner (first
    // above last where none has).
    int first[Fluid::NPGEN], last[Fluid::NPGEN];
    explicit BandRange(bool bicubic) noexcept {
        for (int ip = 0; ip < Fluid::NPGEN; ++ip) {
            first[ip] = Fluid::NXGEN;
            last[ip] = -1;
        }
        for (int ip = 0; ip + 1 < Fluid::NPGEN; ++ip) {
            // The first cell that passes the lower ends and the last that passes the upper ones.
            int l = 0, h = Fluid::NXGEN - 1;
            while (l < h) {
                const int m = (l + h) / 2;
                if (beyondSide(bicubic, ip, m, R::bandBelow))
                    l = m + 1;
                else
                    h = m;
            }
            const int c0 = l;
            l = -1;
            h = Fluid::NXGEN - 2;
            while (l < h) {
                const int m = (l + h + 1) / 2;
                if (beyondSide(bicubic, ip, m, R::bandAbove))
                    h = m - 1;
                else
                    l = m;
            }
            const int c1 = l;
            if (c0 > c1) continue;
            for (const int i : {ip, ip + 1}) {
                first[i] = std::min(first[i], c0);
                last[i] = std::max(last[i], c1 + 1);
            }
        }
        emptyRanges(lo, hi);
        for (int ip = 0; ip < Fluid::NPGEN; ++ip) {
            if (first[ip] > last[ip]) continue;
            takeEntry<Fluid>(ip, first[ip], lo, hi);
            takeEntry<Fluid>(ip, last[ip], lo, hi);
        }
        for (int k = 0; k < kinds; ++k) {
            const double m = rangeMargin * (hi[k] - lo[k]);
            lo[k] -= k == static_cast<int>(Quantity::volume) ? rangeMargin * lo[k] : m;
            hi[k] += m;
        }
    }

private:
    using R = Refrigerant<Fluid>;
    // Whether cell (ip, ix) lies beyond the band on side by its mode's status rule; cells at or
    // above PSEUDO are inside it.
    static bool beyondSide(bool bicubic, int ip, int ix, unsigned side) {
        if (R::gen(ip, ix, GenField::p) >= Fluid::PSEUDO) return false;
        return ((bicubic ? R::genStencilBandSides(ip, ix) : R::genCellBandSides(ip, ix)) & side) != 0;
    }
};
template <class Fluid>
inline const BandRange<Fluid> kBilinearBand{false};
template <class Fluid>
inline const BandRange<Fluid> kBicubicBand{true};
template <class Fluid>
const BandRange<Fluid>& modeBand() {
    return Use_bilinear ? kBilinearBand<Fluid> : kBicubicBand<Fluid>;
}

// Whether no state of the band, at any pressure of the table, has the value y: below the band's
// range of any quantity (liquid colder, denser or lower in enthalpy, entropy or superheat than
// the band reaches), or above it in temperature or enthalpy. Volume, entropy and superheat above
// the band's belong to vapour below the table's lowest pressure, which the searches name (302).
template <class Fluid>
bool beyondBand(Quantity q, double y) {
    if (q == Quantity::quality) return false;
    const BandRange<Fluid>& band = modeBand<Fluid>();
    const int k = static_cast<int>(q);
    const bool above = q == Quantity::temperature || q == Quantity::enthalpy;
    return y < band.lo[k] || (above && y > band.hi[k]);
}

template <class Fluid>
bool withinEnvelope(Quantity q, double y) {
    if (q == Quantity::quality) return std::isfinite(y);
    const int k = static_cast<int>(q);
    return y >= kEnvelope<Fluid>.lo[k] && y <= kEnvelope<Fluid>.hi[k];
}

template <class Fluid, class Search>
double misfit(const RefrigerantInterface& r, const Search& d, double p, double x) {
    const auto off = [&](const auto& in) {
        return std::fabs(in.value(p, x) - in.target) / tolerance<Fluid>(r, in.kind, p, in.target);
    };
    return off(d.first) + off(d.second);
}

// Per cell row, the range of each quantity over its stencil's rows (the row below it to two
// above) in the first and last column, widened by rangeMargin of its span. Along a row every
// value lies between those of its first and last column (the envelope's premise), and the
// surface between two rows stays within its stencil's range, so a value outside it belongs
// to no state of the cell row within the columns. Built from the table at load.
template <class Fluid>
struct RowRanges {
    static constexpr int kinds = rangeKinds;
    double lo[Fluid::NPGEN][kinds], hi[Fluid::NPGEN][kinds];
    RowRanges() noexcept {
        for (int ip = 0; ip < Fluid::NPGEN; ++ip)
            endColumnRanges<Fluid>(std::max(ip - 1, 0), std::min(ip + 2, Fluid::NPGEN - 1), lo[ip], hi[ip]);
    }
};
template <class Fluid>
inline const RowRanges<Fluid> kRowRanges;

// Whether a state of the table's rows (of the band, where band is given) can have value a of
// quantity ka and b of kb, judged on the entries: along each row, the columns next to those where
// ka passes a (every field rises along a row; the end columns where a lies just beyond them),
// within the row's band columns where band is given, and b within the range of kb over them.
// Both are widened by rangeMargin of their span (of the value for the volume) for the surface
// between and just beyond the entries. Coarse, and so generous. The column where ka passes a
// moves little from row to row: each row's search starts from the last row's.
template <class Fluid>
bool columnsReach(Quantity ka, double a, Quantity kb, double b, const BandRange<Fluid>* band = nullptr) {
    const int ia = static_cast<int>(ka), ib = static_cast<int>(kb);
    const auto margin = [](Quantity k, double y, double span) {
        return rangeMargin * (k == Quantity::volume ? std::fabs(y) : span);
    };
    const RowRanges<Fluid>& rows = kRowRanges<Fluid>;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    int j = 0;  // the last column at or below a (the first where none is)
    for (int ip = 0; ip < Fluid::NPGEN; ++ip) {
        // The row's stencil ranges, compact, pass over the rows that cannot hold both.
        if (!(a >= rows.lo[ip][ia] && a <= rows.hi[ip][ia] && b >= rows.lo[ip][ib] && b <= rows.hi[ip][ib])) continue;
        const int c0 = band != nullptr ? band->first[ip] : 0;
        const int c1 = band != nullptr ? band->last[ip] : Fluid::NXGEN - 1;
        if (c0 > c1) continue;
        const auto at = [ia, ip](int ix) { return entryValue<Fluid>(ia, ip, ix); };
        const double m = margin(ka, a, at(c1) - at(c0));
        if (!(a >= at(c0) - m && a <= at(c1) + m)) continue;
        j = std::min(std::max(j, c0), c1);
        while (j > c0 && at(j) > a) --j;
        while (j < c1 && at(j + 1) <= a) ++j;
        int first = j;  // back over the columns equal to a (T across the dome)
        while (first > c0 && at(first - 1) == a) --first;
        for (int ix = std::max(first - 1, c0); ix <= std::min(j + 1, c1); ++ix) {
            const double y = entryValue<Fluid>(ib, ip, ix);
            lo = std::fmin(lo, y);
            hi = std::fmax(hi, y);
        }
    }
    const double m = margin(kb, b, hi - lo);
    return lo <= hi && b >= lo - m && b <= hi + m;
}

// Whether a state of the band can have both inputs, by columnsReach over the band of the mode;
// true where an input is a quality or is not read from the class's own table operations.
template <class Fluid, class A, class B>
bool bandReaches(const RefrigerantInterface& r, const Input<A>& a, const Input<B>& b) {
    if (a.kind == Quantity::quality || b.kind == Quantity::quality || !ownOperations<Fluid>(r)) return true;
    return columnsReach<Fluid>(a.kind, a.target, b.kind, b.target, &modeBand<Fluid>());
}

// The failure pair for inputs that only states beyond the band can have: 303 where the table's
// columns reach them, else 407.
template <class Fluid>
void storeBeyondBand(Quantity ka, double a, Quantity kb, double b, pxProperties* px, int& status) {
    using namespace ErrorFlagNum;
    storeFailure(px, status, columnsReach<Fluid>(ka, a, kb, b) ? outRange::outUpper::xout : NonConvergence::noSolution);
}

// Stores the failure pair with 407 when an input lies outside the envelope; returns true then.
template <class Fluid>
bool rejectOutsideEnvelope(Quantity ka, double a, Quantity kb, double b, pxProperties* px, int& status) {
    if (withinEnvelope<Fluid>(ka, a) && withinEnvelope<Fluid>(kb, b)) return false;
    storeFailure(px, status, ErrorFlagNum::NonConvergence::noSolution);
    return true;
}

// rejectOutsideEnvelope, and storeBeyondBand where only states beyond the band can have an
// input. Returns true when it stored a failure; no search runs then.
template <class Fluid>
bool rejectBeyondBand(Quantity ka, double a, Quantity kb, double b, pxProperties* px, int& status) {
    if (rejectOutsideEnvelope<Fluid>(ka, a, kb, b, px, status)) return true;
    if (!beyondBand<Fluid>(ka, a) && !beyondBand<Fluid>(kb, b)) return false;
    storeBeyondBand<Fluid>(ka, a, kb, b, px, status);
    return true;
}

// Whether the cell row of pressure p can hold the input's value within its columns; true where
// the input is not read from the class's own table operations.
template <class Fluid, class In>
bool rowReaches(const RefrigerantInterface& r, const In& in, double p) {
    if (in.kind == Quantity::quality || !ownOperations<Fluid>(r)) return true;
    const int ip = Refrigerant<Fluid>::computeGenRow(p);
    if (!(ip >= 0 && ip < Fluid::NPGEN)) return true;
    const int k = static_cast<int>(in.kind);
    return in.target >= kRowRanges<Fluid>.lo[ip][k] && in.target <= kRowRanges<Fluid>.hi[ip][k];
}

// Along an isotherm volume and entropy fall as the pressure rises: where the isotherm reaches
// PLGEN and beyond(xL) says the input lies beyond its value there (xL the isotherm's quality
// at PLGEN), the state needs a pressure below the table. Stores the failure pair with 302
// then and returns true.
template <class Fluid, class Beyond>
bool belowTableOnIsotherm(const RefrigerantInterface& r, double T, Beyond&& beyond, pxProperties* px, int& status) {
    const double xL = r.x_pT(Fluid::PLGEN, T);
    if (!(std::fabs(r.T_px(Fluid::PLGEN, xL) - T) <= temperatureMatch && beyond(xL))) return false;
    storeFailure(px, status, ErrorFlagNum::outRange::outUpper::pout);
    return true;
}

struct PathAnswer {
    double p = failure;
    double x = failure;
    bool found = false;
    bool outsideBand = false;  // not found, but (p, x) outside the band reproduces the values
    bool several = false;  // states distinctSpan or more apart in pressure reproduce the inputs
    int cause = ErrorFlagNum::NonConvergence::noSolution;  // of a search that found nothing
};

// Where the path has no state at each point of the path grid (Y NaN), as its crossing search met it.
using GridGaps = std::array<bool, pathSamples + 1>;

// The crossings of y inside the sample intervals of the path grid where the path leaves the
// table's columns (Y is NaN on one side): the grid's crossing search brackets nothing there,
// although the part of the interval the path still covers can hold the state (near the
// critical point an isentrope's quality runs past the last column just below PUGEN). The edge
// is narrowed by bisection on where Y is a number, and that part searched.
template <class Fluid, class Y, class Visit>
void crossingsNearEdges(Y&& Yp, double y, const GridGaps& gap, Visit&& visit) {
    const double ratio = std::pow(Fluid::PUGEN / Fluid::PLGEN, 1.0 / pathSamples);
    double pa = Fluid::PLGEN;
    bool aNaN = gap[0];
    for (int i = 1; i <= pathSamples; ++i) {
        const double pb = i == pathSamples ? Fluid::PUGEN : pa * ratio;
        const bool bNaN = gap[i];
        if (aNaN != bNaN) {
            double in = aNaN ? pb : pa, out = aNaN ? pa : pb;
            for (int n = 0; n < bracketPasses; ++n) {
                const double m = 0.5 * (in + out);
                (std::isnan(Yp(m)) ? out : in) = m;
            }
            if (aNaN)
                forEachCrossing(Yp, y, in, pb, 1, visit);
            else
                forEachCrossing(Yp, y, pa, in, 1, visit);
        }
        pa = pb;
        aNaN = bNaN;
    }
}

// Whether the path between its qualities xa at pa and xb at pb lies beyond the band on one
// side: both qualities below the lowest lower end (or above the highest upper end) of the
// bands of the rows from pa to pb, by more than 0.01 plus the path's change between them.
// Cells at or above PSEUDO are all inside the band.
template <class Fluid>
bool pathBeyondBand(double pa, double xa, double pb, double xb) {
    using R = Refrigerant<Fluid>;
    if (!(std::isfinite(xa) && std::isfinite(xb)) || !(pb < Fluid::PSEUDO)) return false;
    const int first = std::max(R::computeGenRow(std::max(pa, Fluid::PLGEN)), 0);
    const int last = std::min(R::computeGenRow(std::min(pb, Fluid::PUGEN)) + 1, Fluid::NPGEN - 1);
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (int i = first; i <= last; ++i) {
        lo = std::fmin(lo, R::errXmin(i));
        hi = std::fmax(hi, R::errXmax(i));
    }
    const double m = 0.01 + std::fabs(xb - xa);
    return (xa < lo - m && xb < lo - m) || (xa > hi + m && xb > hi + m);
}

// Every crossing of the second input along the path that reproduces both inputs; the best
// fitting one is the answer. Where none does (nor the closest point), the crossings in the
// stretches where the path leaves the columns are tried. Where the residual keeps one sign over
// the table and its size still falls towards an end of the table, the state lies beyond it: 302;
// else 407.
template <class Fluid, class Search>
PathAnswer alongPath(const RefrigerantInterface& r, const Search& d) {
    PathAnswer a;
    double best = std::numeric_limits<double>::infinity();
    double lowest = std::numeric_limits<double>::infinity();
    double highest = 0.0;
    const auto consider = [&](double q, double x) {
        if (!valuesMatch<Fluid>(r, d, q, x)) return;
        if (!insideBand<Fluid>(q, x)) {
            if (!a.found && !a.outsideBand) {
                a.outsideBand = true;
                a.p = q;
                a.x = x;
            }
            return;
        }
        a.outsideBand = false;
        const double m = misfit<Fluid>(r, d, q, x);
        lowest = std::fmin(lowest, q);
        highest = std::fmax(highest, q);
        if (m < best) {
            best = m;
            a.p = q;
            a.x = x;
            a.found = true;
        }
    };
    if (std::isfinite(d.saturationPressure)) {
        consider(d.saturationPressure, d.saturation(d.saturationPressure));
        // Well inside the dome the saturation line is the only place of the inputs: along the
        // isotherm outside it the second input lies beyond its saturated values.
        if (a.found && a.x >= insideDome && a.x <= 1.0 - insideDome) return a;
    }
    // The closest point met on the way stands in where the residual meets the input without
    // changing sign (a flat path within the tolerance).
    double closest = std::numeric_limits<double>::infinity();
    double closestP = failure;
    // A path quality beyond the table's columns is no state: the residual is NaN there, which
    // brackets nothing. So it is where the row of q does not reach the first input.
    double lastX = failure;  // the path's quality at the last pressure the residual took
    const auto residual = [&r, &d, &closest, &closestP, &lastX](double q) {
        if (!rowReaches<Fluid>(r, d.first, q)) return std::numeric_limits<double>::quiet_NaN();
        const double x = d.path(q);
        lastX = x;
        if (!(x >= Fluid::XLGEN_EXTEND && x <= Fluid::XUGEN_EXTEND)) return std::numeric_limits<double>::quiet_NaN();
        const double y = d.second.value(q, x);
        if (std::fabs(y - d.second.target) < closest) {
            closest = std::fabs(y - d.second.target);
            closestP = q;
        }
        return y;
    };
    GridGaps gap{};
    // Once a state is found (or one beyond the band), a crossing beyond the band changes nothing:
    // an interval whose two ends lie beyond the band on one side, far enough that the path
    // cannot cross into it between them, is not narrowed (a flat liquid path crosses the input
    // many times).
    std::array<double, pathSamples + 1> xs{};
    forEachCrossing(
        residual, d.second.target, Fluid::PLGEN, Fluid::PUGEN, pathSamples,
        [&](double q) {
            consider(q, d.path(q));
            return false;
        },
        [&gap, &xs, &lastX](int i, double f) {
            gap[i] = std::isnan(f);
            xs[i] = lastX;
        },
        [&](int i, double pa, double pb) {
            return (!a.found && !a.outsideBand) || !pathBeyondBand<Fluid>(pa, xs[i - 1], pb, xs[i]);
        });
    // Such a point meets the input over a stretch of the path, not at one state.
    if (!a.found && !a.outsideBand && closestP != failure) {
        consider(closestP, d.path(closestP));
        if (a.found) {
            a.several = true;
            return a;
        }
    }
    if (!a.found && !a.outsideBand) {
        crossingsNearEdges<Fluid>(residual, d.second.target, gap, [&](double q) {
            consider(q, d.path(q));
            return false;
        });
    }
    if (a.outsideBand) {
        a.cause = ErrorFlagNum::outRange::outUpper::xout;
        return a;
    }
    if (a.found) {
        const auto alsoMet = [&](double q) {
            return q >= Fluid::PLGEN && q <= Fluid::PUGEN && reproduces<Fluid>(r, d, q, d.path(q));
        };
        a.several = highest > lowest * (1.0 + distinctSpan) || alsoMet(a.p * (1.0 - distinctSpan)) ||
                    alsoMet(a.p * (1.0 + distinctSpan));
        return a;
    }
    const double inner = std::pow(Fluid::PUGEN / Fluid::PLGEN, 1.0 / pathSamples);
    const double lo = residual(Fluid::PLGEN) - d.second.target;
    const double lo2 = residual(Fluid::PLGEN * inner) - d.second.target;
    const double hi = residual(Fluid::PUGEN) - d.second.target;
    const double hi2 = residual(Fluid::PUGEN / inner) - d.second.target;
    if (std::fabs(lo) < std::fabs(lo2) || std::fabs(hi) < std::fabs(hi2))
        a.cause = ErrorFlagNum::outRange::outUpper::pout;
    return a;
}

// Whether a solver's outcome stands: an answering code with a state that reproduces the inputs.
template <class Fluid, class Search>
bool answerStands(const RefrigerantInterface& r, const Search& d, const pxProperties* px, int status) {
    return solver::answering(status) && reproduces<Fluid>(r, d, px->p, px->x);
}

// What a completion does where the path search finds no state either.
enum class OnMiss {
    cause,     // the failure pair with the cause of the miss
    keepCode,  // the solver's state and code where its code tells several states (401-405)
};

// The solver's outcome, completed: where it does not stand, the path search's state with
// status 0 (severalCode where the inputs fit states apart in pressure), or as onMiss says.
// Returns true when it replaced the outcome by a state. known: the path search's answer where
// the solver ran it already.
template <class Fluid, class Search>
bool completeSearch(const RefrigerantInterface& r, const Search& d, int severalCode, pxProperties* px, int& status,
                    OnMiss onMiss = OnMiss::cause, const PathAnswer* known = nullptr) {
    using namespace ErrorFlagNum::NonConvergence;
    if (answerStands<Fluid>(r, d, px, status)) return false;
    // A solver's state outside the band that reproduces the inputs keeps its outcome (the
    // record's band code names it, or the solver's several-solutions code) unless, with no such
    // code, a state inside the band has the inputs too: the extrapolated patches beyond the band
    // can turn back and meet them a second time.
    const bool outside = valuesMatch<Fluid>(r, d, px->p, px->x) && !insideBand<Fluid>(px->p, px->x);
    if (outside && solver::severalStatesCode(status)) return false;
    if (!withinEnvelope<Fluid>(d.first.kind, d.first.target) || !withinEnvelope<Fluid>(d.second.kind, d.second.target)) {
        if (outside) return false;
        storeFailure(px, status, noSolution);
        return false;
    }
    // Where no state of the band can have both inputs, the search could find only one beyond it:
    // the failure it ends on then (303 where the table's columns reach the inputs) without it. A
    // several-states code the solver keeps on a miss still gets the search.
    const bool keepsCode = onMiss == OnMiss::keepCode && solver::severalStatesCode(status);
    if (known == nullptr && !d.beyondBand && !keepsCode && !bandReaches<Fluid>(r, d.first, d.second)) {
        if (!outside) storeBeyondBand<Fluid>(d.first.kind, d.first.target, d.second.kind, d.second.target, px, status);
        return false;
    }
    const PathAnswer a = known != nullptr ? *known : alongPath<Fluid>(r, d);
    if (outside && !a.found) return false;
    if (a.outsideBand) {
        status = a.cause;
        store(px, a.p, a.x, status);
        return false;
    }
    if (!a.found) {
        if (!keepsCode) storeFailure(px, status, a.cause);
        return false;
    }
    status = a.several ? severalCode : 0;
    store(px, a.p, a.x, status);
    return true;
}

inline double noSaturation(double) { return std::numeric_limits<double>::quiet_NaN(); }
constexpr double noSaturationPressure = std::numeric_limits<double>::quiet_NaN();

// The saturation pressure of T where it lies in the table, else NaN (no saturation line).
template <class Fluid>
double saturationPressureOf(const RefrigerantInterface& r, double T) {
    const double p = r.p_Tx(T, 0.0);
    return p >= Fluid::PLGEN && p <= Fluid::PSEUDO ? p : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace planeSolver
}  // namespace RefrigerantProperties
