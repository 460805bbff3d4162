// Bicubic evaluation on the general grid. GEN has slope kinks at the saturation lines and
// treats PSEUDO as a pressure boundary, so around those the stencil is partly replaced and
// some corner differences become one-sided before the patch is built.
#pragma once

#include "Bicubic.h"
#include "GenLookup.h"

#include <cstdint>
#include <limits>

namespace RefrigerantProperties {

namespace detail {

// How a field is treated next to the saturation lines x = 0 and x = 1:
// split:   the cell at the line is cut eps off it, the slope at the line is the two-phase one;
// liquid:  the two-phase cell at x = 0 is cut at eps, the slope at x = 0 is the liquid one;
// oneSide: no cut, the single-phase cell next to a line takes its slope there from its own side.
enum class LineTreatment : unsigned char { none, split, liquid, oneSide };

constexpr LineTreatment kNone = LineTreatment::none, kSplit = LineTreatment::split,
                        kLiquid = LineTreatment::liquid, kOneSide = LineTreatment::oneSide;
// By GEN field: p x T Ts v h s dTglide Cp mu lambda CpCv n_is c hp hx vp vx.
// n_is and c jump by orders of magnitude across the dome (n_is from about 1 to 1e4), so a
// central x-slope at a line would reach into the other phase: both take theirs from their own
// side in both paths.
constexpr LineTreatment kPointLineTreatment[18] = {kNone,    kNone,    kSplit,   kNone,    kLiquid, kNone,
                                                   kNone,    kNone,    kOneSide, kOneSide, kOneSide, kOneSide,
                                                   kOneSide, kOneSide, kNone,    kNone,    kNone,   kNone};
constexpr LineTreatment kBulkLineTreatment[18] = {kNone,    kNone,    kSplit, kNone, kLiquid, kNone,
                                                  kNone,    kNone,    kSplit, kSplit, kSplit, kSplit,
                                                  kOneSide, kOneSide, kNone,  kNone, kNone,   kNone};

constexpr double kLineCutEps = 0.0001;
constexpr int kLowColumn = 0;   // corners 0 and 1
constexpr int kHighColumn = 1;  // corners 2 and 3
constexpr int kNoColumn = -1;

// Low cut: column -1 takes column 0, which becomes the split (the cell starts at the cut);
// high cut: column 2 takes column 1, which becomes the split (the cell ends at the cut).
struct LineOutcome {
    int cutColumn;
    int column;  // corner column whose x differences become one-sided
    Side side;
};
struct LineRule {
    LineTreatment treatment;
    bool vapourLine;  // the cell is placed relative to the column of x = 1 instead of x = 0
    int dcol;         // cell column minus the line's column
    bool cut;         // the cell is cut at cutAt: atOrAbove applies for x >= cutAt
    double cutAt;
    LineOutcome atOrAbove, below;
};
constexpr int kNoCut = StencilPlan::none;
constexpr LineOutcome kCentral{kNoCut, kNoColumn, Side::central};
constexpr LineRule kLineRules[] = {
    {kSplit, false, -1, true, -kLineCutEps, {0, kHighColumn, Side::forward}, {1, kNoColumn, Side::central}},
    {kSplit, false, 0, false, 0.0, {kNoCut, kLowColumn, Side::forward}, kCentral},
    {kSplit, true, 0, true, 1.0 + kLineCutEps, {0, kNoColumn, Side::central}, {1, kLowColumn, Side::backward}},
    {kSplit, true, -1, false, 0.0, {kNoCut, kHighColumn, Side::backward}, kCentral},
    {kLiquid, false, 0, true, kLineCutEps, {0, kNoColumn, Side::central}, {1, kLowColumn, Side::backward}},
    {kLiquid, false, -1, false, 0.0, {kNoCut, kHighColumn, Side::backward}, kCentral},
    {kOneSide, false, -1, false, 0.0, {kNoCut, kHighColumn, Side::backward}, kCentral},
    {kOneSide, true, 0, false, 0.0, {kNoCut, kLowColumn, Side::forward}, kCentral},
};

// Cells at the boundary PSEUDO of the low pressure zone, by N_SUB_LOW - ip; the boundary is
// represented by the pressure d = PSEUDO - 100.
struct PressureRule {
    int takeRow, fromRow, lineRow, lineFirst;
    bool forwardHighCorners;  // Fp and Fpx at corners 1 and 2 over rows 1 and 2
};
constexpr int kNoRow = StencilPlan::none;
constexpr PressureRule kAtBoundary{-1, 0, kNoRow, 0, false};       // the cell starts at the boundary row
constexpr PressureRule kBelowBoundaryAbove{-1, 0, 0, 0, true};     // last low cell, p >= d: d down to row 1
constexpr PressureRule kBelowBoundaryBelow{2, 1, 1, 0, false};     // last low cell, p < d: row 0 up to d
constexpr PressureRule kTwoBelowBoundary{kNoRow, 0, 2, 1, false};  // row 2 moved down to d

// Column of a quality given in hundredths, by the locator's normal-zone rule.
template <class R>
constexpr int normalZoneColumn(double hundredths) {
    const double magnitude = R::XLGEN < 0.0 ? -R::XLGEN : R::XLGEN;
    const double base = (R::XLGEN / magnitude) * static_cast<int>(magnitude * 100.0 + 0.5);
    return R::NX_SUB_EXTEND + static_cast<int>((hundredths - base) * R::XINCGEN_RE * 0.01);
}

// The pressure d standing for the boundary PSEUDO.
template <class R>
constexpr double boundaryPressure() {
    return R::PSEUDO - 100.0;
}

// The rules of a cell for one field: the pressure boundary rule by N_SUB_LOW - ip (applies
// for 0 .. 2) and the saturation-line rule, if any.
struct CellRules {
    int below;
    const LineRule* line;
};
// Which side of its rule's split the state lies on: bit 0 for p >= d in the last low cell,
// bit 1 for x >= cutAt in a cut cell. A field's plan in one cell is fixed by these two bits.
enum : unsigned { kAboveBoundary = 1u, kAtOrAboveCut = 2u };

// Whether a saturation-line rule can apply in column ix: every rule's cell is the line's
// column or the one below it.
template <class R>
constexpr bool lineRuleColumn(int ix) {
    constexpr int ix0 = normalZoneColumn<R>(0.0), ix1 = normalZoneColumn<R>(100.0);
    return (ix0 - 1 <= ix && ix <= ix0) || (ix1 - 1 <= ix && ix <= ix1);
}

template <class R>
CellRules genCellRules(const LineTreatment* treatment, int prop, int ip, int ix) {
    CellRules c{R::N_SUB_LOW - ip, nullptr};
    const LineTreatment t = 0 <= prop && prop < 18 ? treatment[prop] : kNone;
    constexpr int ix0 = normalZoneColumn<R>(0.0), ix1 = normalZoneColumn<R>(100.0);
    if (t == kNone || !lineRuleColumn<R>(ix)) return c;
    for (const LineRule& rule : kLineRules)
        if (rule.treatment == t && ix == (rule.vapourLine ? ix1 : ix0) + rule.dcol) {
            c.line = &rule;
            break;
        }
    return c;
}

template <class R>
unsigned genPlanSides(const CellRules& c, double p, double x) {
    unsigned sides = 0;
    if (c.below == 1 && p >= boundaryPressure<R>()) sides |= kAboveBoundary;
    if (c.line && c.line->cut && x >= c.line->cutAt) sides |= kAtOrAboveCut;
    return sides;
}

template <class R>
StencilPlan genStencilPlanOf(const CellRules& c, unsigned sides, int ip, int ix) {
    StencilPlan plan;
    plan.rows = existingLines(ip, R::NPGEN);
    plan.cols = existingLines(ix, R::NXGEN);

    if (0 <= c.below && c.below <= 2) {
        const PressureRule& rule = c.below == 0                ? kAtBoundary
                                   : c.below == 2              ? kTwoBelowBoundary
                                   : sides & kAboveBoundary    ? kBelowBoundaryAbove
                                                               : kBelowBoundaryBelow;
        plan.takeRow = rule.takeRow;
        plan.fromRow = rule.fromRow;
        plan.lineRow = rule.lineRow;
        plan.lineFirst = rule.lineFirst;
        plan.lineAt = boundaryPressure<R>();
        if (rule.forwardHighCorners) plan.p[1] = Side::forward;
    }

    if (c.line) {
        const LineRule& rule = *c.line;
        const LineOutcome& o = !rule.cut || (sides & kAtOrAboveCut) ? rule.atOrAbove : rule.below;
        // The split and liquid rules recompute every derivative centrally, which drops the
        // one-sided pressure differences of the boundary rule; the one-side rule changes
        // only the x differences it names.
        if (rule.treatment != kOneSide)
            for (Side& s : plan.p) s = Side::central;
        plan.cutColumn = o.cutColumn;
        plan.cutAt = rule.cutAt;
        if (o.column != kNoColumn) plan.x[o.column] = o.side;
    }

    // Last in line: at the top row of the table this also turns the boundary rule's forward
    // differences over rows 1 and 2 (row 2 does not exist there) into the cell's own step.
    oneSidedAtTableEdges(plan);
    return plan;
}

template <class R>
StencilPlan genStencilPlan(const LineTreatment* treatment, int prop, double p, double x, int ip, int ix) {
    const CellRules c = genCellRules<R>(treatment, prop, ip, ix);
    return genStencilPlanOf<R>(c, genPlanSides<R>(c, p, x), ip, ix);
}

// The bulk path's values (or derivatives along x or p) of the listed fields at (p, x) in the
// cell (ip, ix), each with the bits of its single-field patch. The fields of one saturation-line
// rule share their stencil plan, and a set of lanes of them at a time their stencil reads, corner
// derivatives and coefficient solve. With keep, each field's solved patch goes to keep[field].
template <class R, Eval E>
__attribute__((noinline)) void genBicubicFieldsAt(double p, double x, int ip, int ix, const int* fields, int n, double* value,
                                                  Patch* keep = nullptr) {
    // The fields of one rule (none: nullptr), over their plan.
    const auto solve = [&](const LineRule* line, const int* group, int g) {
        const CellRules rules{R::N_SUB_LOW - ip, line};
        const StencilPlan plan = genStencilPlanOf<R>(rules, genPlanSides<R>(rules, p, x), ip, ix);
        fieldLanesOver<&R::gen, E>(plan, ip, ix, LaneFields::of(R::GEN, R::NXGEN, R::NFGEN), group, g, p, x, value,
                                   keep);
    };
    if (!lineRuleColumn<R>(ix)) return solve(nullptr, fields, n);  // the common cell: no field has a rule
    const LineRule* line[18];
    for (int i = 0; i < n; ++i) line[i] = genCellRules<R>(kBulkLineTreatment, fields[i], ip, ix).line;
    unsigned left = (1u << n) - 1;  // fields not yet evaluated
    while (left) {
        const int first = __builtin_ctz(left);
        int group[18], g = 0;
        for (int i = first; i < n; ++i)
            if ((left >> i & 1u) && line[i] == line[first]) {
                group[g++] = fields[i];
                left &= ~(1u << i);
            }
        solve(line[first], group, g);
    }
}

// The point path's cell and stencil plan of field prop at (p, x).
struct GenPointStencil {
    int ip, ix;
    StencilPlan plan;
};
template <class R>
GenPointStencil genPointStencil(int prop, double p, double x) {
    double r;
    const int ip = R::computeGenRow(p), ix = R::computeGenColumn(x, r);
    return GenPointStencil{ip, ix, genStencilPlan<R>(kPointLineTreatment, prop, p, x, ip, ix)};
}
template <class R>
void genPointStencilValues(int prop, const GenPointStencil& s, double* F, double* P, double* X, double* Fp,
                           double* Fx, double* Fpx) {
    stencilCoordinates<&R::gen>(s.plan, s.ip, s.ix, P, X);
    stencilField<&R::gen>(s.plan, prop, s.ip, s.ix, P, X, F, Fp, Fx, Fpx);
}
// The patch of field prop over the point path's stencil, its coordinates read as axes.
template <class R>
void solveGenPointPatch(int prop, const GenPointStencil& s, Patch& out) {
    StencilAxes a;
    stencilAxes<&R::gen>(s.plan, s.ip, s.ix, a);
    double F[16], Fp[4], Fx[4], Fpx[4];
    stencilField<&R::gen>(s.plan, prop, s.ip, s.ix, AxesCoords{a}, F, Fp, Fx, Fpx);
    solvePatch<R>(F, AxesCoords{a}, Fp, Fx, Fpx, out);
}

// ---- one field of several states side by side ----

// Whether the point plan of field prop in cell (ip, ix) is the plain one: every stencil line
// inside the table, no rule replacing a line or moving a difference; the plan then depends
// on nothing else, and every difference is central.
template <class R>
bool plainPointPlan(int prop, int ip, int ix) {
    const CellRules c = genCellRules<R>(kPointLineTreatment, prop, ip, ix);
    return !(0 <= c.below && c.below <= 2) && c.line == nullptr && ip >= 1 && ip + 2 <= R::NPGEN - 1 && ix >= 1 &&
           ix + 2 <= R::NXGEN - 1;
}

// The temperature of GEN on its own, row by row, with each row's pressure and each column's
// quality (the stencils read the coordinates so already): the plain stencil of a state then
// lies in four short runs of floats (four or five cache lines) instead of sixteen entries of
// eighteen fields (about twenty lines), so an array of random states waits for a quarter of the
// memory traffic. The same floats as GEN, copied from it at load (about 1 MB).
template <class R>
struct CompactTemperature {
    static constexpr int field = GenField::T;
    float rowP[R::NPGEN];
    float colX[R::NXGEN];
    float value[R::NPGEN * R::NXGEN];
    CompactTemperature() noexcept {
        for (int ix = 0; ix < R::NXGEN; ++ix) colX[ix] = R::GEN[ix * R::NFGEN + GenField::x];
        for (int ip = 0; ip < R::NPGEN; ++ip) {
            rowP[ip] = R::GEN[ip * R::NXGEN * R::NFGEN + GenField::p];
            for (int ix = 0; ix < R::NXGEN; ++ix)
                value[ip * R::NXGEN + ix] = R::GEN[(ip * R::NXGEN + ix) * R::NFGEN + field];
        }
    }
    const float* at(int ip, int ix) const { return &value[ip * R::NXGEN + ix]; }
};
template <class R>
inline const CompactTemperature<R> kCompactTemperature;

// Whether the lanes read field prop of a plain stencil from kCompactTemperature.
template <class R>
constexpr bool compactField(int prop) {
    return prop == CompactTemperature<R>::field;
}

// Coordinates of W stencils, lane i those of state i.
template <int W>
struct LaneAxes {
    LanesOf<W> p[4], x[4];
};
template <int W>
struct LaneAxesCoords {
    const LaneAxes<W>& a;
    LanesOf<W> p(int m, int) const { return a.p[m + 1]; }
    LanesOf<W> x(int, int n) const { return a.x[n + 1]; }
};

// FGenPro_PX(prop, p[i], x[i]) in bicubic mode for W states in cells (ip[i], ix[i]) whose
// point plans are plain: lane i performs the scalar path's operations in its order (the
// stencil, the central corner differences, the coefficient solve and the Horner scheme), so each
// value has the bits of the single call for states that laneState admits. Compact: the
// stencil's floats are read from kCompactTemperature, which holds the same ones.
template <class R, int W, bool Compact>
ZIZ_LANE_INLINE void genPointLanesBody(int prop, const int* ip, const int* ix, const double* p, const double* x,
                                       double* value) {
    using L = LanesOf<W>;
    L F[16];
    LaneAxes<W> a;
    for (int i = 0; i < W; ++i) {
        if constexpr (Compact) {
            const CompactTemperature<R>& t = kCompactTemperature<R>;
            for (int m = -1; m <= 2; ++m) {
                const float* row = t.at(ip[i] + m, ix[i]);
                a.p[m + 1][i] = t.rowP[ip[i] + m];
                for (int n = -1; n <= 2; ++n) F[slot(m, n)][i] = row[n];
            }
            for (int n = -1; n <= 2; ++n) a.x[n + 1][i] = t.colX[ix[i] + n];
        } else {
            const float* e = &R::GEN[(ip[i] * R::NXGEN + ix[i]) * R::NFGEN];
            for (int m = -1; m <= 2; ++m) {
                const float* row = e + m * R::NXGEN * R::NFGEN;
                a.p[m + 1][i] = row[GenField::p];
                for (int n = -1; n <= 2; ++n) F[slot(m, n)][i] = row[n * R::NFGEN + prop];
            }
            for (int n = -1; n <= 2; ++n) a.x[n + 1][i] = e[n * R::NFGEN + GenField::x];
        }
    }
    const LaneAxesCoords<W> c{a};
    L Fp[4], Fx[4], Fpx[4];
    cornerDerivativesWith(CentralSides{}, F, c, Fp, Fx, Fpx);
    const L p0 = c.p(0, 0), x0 = c.x(0, 0);
    const L dp = c.p(1, 0) - c.p(0, 0), dx = c.x(0, 1) - c.x(0, 0);
    L coef[16];
    laneCoefficients(F, Fp, Fx, Fpx, dp, dx, coef);
    L P, X;
    for (int i = 0; i < W; ++i) {
        P[i] = p[i];
        X[i] = x[i];
    }
    const L r = hornerValue(coef, (P - p0) / dp, (X - x0) / dx);
    for (int i = 0; i < W; ++i) value[i] = r[i];
}
// kWideLanes states: in one set of 512-bit lanes, or in sets of kFieldLanes.
template <class R, int W>
ZIZ_LANE_INLINE void genPointSets(int prop, const int* ip, const int* ix, const double* p, const double* x,
                                  double* value) {
    if (compactField<R>(prop)) {
        for (int k = 0; k < kWideLanes; k += W)
            genPointLanesBody<R, W, true>(prop, ip + k, ix + k, p + k, x + k, value + k);
    } else {
        for (int k = 0; k < kWideLanes; k += W)
            genPointLanesBody<R, W, false>(prop, ip + k, ix + k, p + k, x + k, value + k);
    }
}
#if defined(ZIZ_LANES_AVX2)
template <class R>
ZIZ_TARGET_AVX512 void genPointLanesAvx512(int prop, const int* ip, const int* ix, const double* p, const double* x,
                                           double* value) {
    genPointSets<R, kWideLanes>(prop, ip, ix, p, x, value);
}
template <class R>
ZIZ_TARGET_AVX2 void genPointLanesAvx2(int prop, const int* ip, const int* ix, const double* p, const double* x,
                                       double* value) {
    genPointSets<R, kFieldLanes>(prop, ip, ix, p, x, value);
}
#endif
// The values of kWideLanes states.
template <class R>
__attribute__((noinline)) void genPointLanes(int prop, const int* ip, const int* ix, const double* p, const double* x,
                                             double* value) {
#if defined(ZIZ_LANES_AVX2)
    if (hasAvx512()) return genPointLanesAvx512<R>(prop, ip, ix, p, x, value);
    if (hasAvx2()) return genPointLanesAvx2<R>(prop, ip, ix, p, x, value);
#endif
    genPointSets<R, kFieldLanes>(prop, ip, ix, p, x, value);
}

// Patches a search keeps on its own stack between the evaluations of its fields. A patch's
// coefficients depend only on the field, the cell and its stencil plan, and the plan only on
// the field, the cell and the sides of its rules' splits, so a later point with the same four reuses them and gets
// the bits of a fresh evaluation; the plan itself is built only for a new patch. The slots form
// Sets sets of Ways, a key always going to the set its hash names; within a set slots are
// replaced in turn. Two slots keep both cells of a search that steps across a cell line (a
// difference step, or Newton estimates on either side of a root); more keep the cells of a
// path that repeated searches of one solver walk again.
struct GenPatchKey {
    int prop, ip, ix;
    unsigned sides;
    // One word per key, 16 bits a part: field, row and column are table indices.
    std::uint64_t packed() const {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(prop)) << 48 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(ip)) << 32 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(ix)) << 16 | static_cast<std::uint16_t>(sides);
    }
    // Spreads the cells of one column over the sets by row.
    unsigned hash() const {
        return static_cast<unsigned>(ip) + 5u * static_cast<unsigned>(ix) + 11u * static_cast<unsigned>(prop) +
               3u * sides;
    }
};
// The keys of a set lie together, apart from the patches, so a lookup reads one or two
// cache lines of keys and the patch it takes.
template <int Ways, int Sets = 1>
struct GenPatchMemo {
    static_assert(Sets > 0 && (Sets & (Sets - 1)) == 0, "the set count is a power of two");
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};  // no field has index 0xFFFF
    GenPatchMemo() {
        for (auto& set : key)
            for (std::uint64_t& k : set) k = kEmpty;
    }
    std::uint64_t key[Sets][Ways];
    Patch patch[Sets][Ways];
    int next[Sets] = {};
    double rowP = std::numeric_limits<double>::quiet_NaN();  // the row of the last pressure
    int row = 0;
};
using PairPatches = GenPatchMemo<2>;
using PathPatches = GenPatchMemo<16>;
// The walks of the (T, v) fallback: each climbs the rows of a few columns from the table's
// bottom again, visiting far more cells than sixteen slots hold between two repeats; a
// chaotic walk out of the columns visits hundreds.
using IsothermPatches = GenPatchMemo<8, 64>;

// The memo's solved patch of field prop for the point (p, x), solved and kept on a miss.
template <class R, int Ways, int Sets>
Patch& memoPatch(GenPatchMemo<Ways, Sets>& m, int prop, double p, double x) {
    if (!(p == m.rowP)) {
        m.rowP = p;
        m.row = R::computeGenRow(p);
    }
    double r;
    const int ix = R::computeGenColumn(x, r);
    const CellRules rules = genCellRules<R>(kPointLineTreatment, prop, m.row, ix);
    const GenPatchKey key{prop, m.row, ix, genPlanSides<R>(rules, p, x)};
    const unsigned set = Sets == 1 ? 0u : key.hash() & static_cast<unsigned>(Sets - 1);
    std::uint64_t* const keys = m.key[set];
    const std::uint64_t word = key.packed();
    for (int w = 0; w < Ways; ++w)
        if (keys[w] == word) return m.patch[set][w];
    int& next = m.next[set];
    const int w = next;
    next = next + 1 == Ways ? 0 : next + 1;
    solveGenPointPatch<R>(prop, GenPointStencil{key.ip, key.ix, genStencilPlanOf<R>(rules, key.sides, key.ip, key.ix)},
                          m.patch[set][w]);
    keys[w] = word;
    return m.patch[set][w];
}

// FGenPro_PX(prop, p, x) with the bits of that call, reusing the memo's patches in bicubic mode.
template <class R, int Ways, int Sets>
double genPointMemo(GenPatchMemo<Ways, Sets>& m, int prop, double p, double x) {
    if (Use_bilinear) return R::FGenPro_PX(prop, p, x);
    return evalSolvedPatch<R, Eval::value>(memoPatch<R>(m, prop, p, x), p, x);
}
}  // namespace detail

template <class Fluid>
void Refrigerant<Fluid>::FGenIndexBicubic_PX(int prop, double p, double x, double* F, double* P, double* X,
                                             double* Fp, double* Fx, double* Fpx) {
    detail::genPointStencilValues<Refrigerant>(prop, detail::genPointStencil<Refrigerant>(prop, p, x), F, P, X, Fp,
                                               Fx, Fpx);
}

template <class Fluid>
void Refrigerant<Fluid>::getGenCornerPXValueBicubic(int prop, double p, double x, int ip, int ix, double* P,
                                                    double* X) {
    const detail::StencilPlan plan =
        detail::genStencilPlan<Refrigerant>(detail::kBulkLineTreatment, prop, p, x, ip, ix);
    detail::stencilCoordinates<&Refrigerant::gen>(plan, ip, ix, P, X);
}

template <class Fluid>
void Refrigerant<Fluid>::ComputeGenCornerDerivativeBicubic(int prop, double p, double x, int ip, int ix, double* P,
                                                           double* X, double* F, double* Fp, double* Fx,
                                                           double* Fpx) {
    const detail::StencilPlan plan =
        detail::genStencilPlan<Refrigerant>(detail::kBulkLineTreatment, prop, p, x, ip, ix);
    detail::stencilField<&Refrigerant::gen>(plan, prop, ip, ix, P, X, F, Fp, Fx, Fpx);
}

// The band test covers the whole stencil: both outer stencil columns against the bands of all
// stencil rows. At the table edges only the stencil rows and columns that exist take part.
// A state whose p or x is not a finite number reports 302, as in the bilinear status.
template <class Fluid>
int Refrigerant<Fluid>::computeGenErrorFlagBicubic(double p, double x, int ip, int ix) {
    if (!(p >= Fluid::PLGEN && p <= Fluid::PUGEN) || !std::isfinite(x)) return ErrorFlagNum::outRange::outUpper::pout;
    if (outsideGenColumns(x)) return ErrorFlagNum::outRange::outUpper::xout;
    if (p < Fluid::PSEUDO && genStencilBandSides(ip, ix) != 0) return ErrorFlagNum::outRange::outUpper::xout;
    if (x > 0.0 && x < 1.0) return ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
    return 0;
}

// Every row of GEN holds the same column qualities (the grid's), so the outer columns' are read
// from row 0, whose entries stay in cache: a status asked without the stencil's fields then
// waits for no entry of the state's own rows.
template <class Fluid>
unsigned Refrigerant<Fluid>::genStencilBandSides(int ip, int ix) {
    const double xa = gen(0, ix > 0 ? ix - 1 : ix, GenField::x);
    const double xb = gen(0, ix + 2 < Fluid::NXGEN ? ix + 2 : Fluid::NXGEN - 1, GenField::x);
    const int last = ip + 2 < Fluid::NPGEN ? ip + 2 : Fluid::NPGEN - 1;
    unsigned sides = 0;
    for (int i = ip > 0 ? ip - 1 : ip; i <= last; ++i)
        sides |= (xa < errXmin(i) ? bandBelow : 0u) | (xb > errXmax(i) ? bandAbove : 0u);
    return sides;
}

}  // namespace RefrigerantProperties
