// Bicubic patch over one table cell: coefficients from the corner values and derivatives,
// and evaluation of the surface and of its two first derivatives by nested Horner schemes.
// t is the pressure fraction, u the quality fraction; coef[4i + j] multiplies t^i u^j.
#pragma once

#include "Refrigerant.h"

#include <cstring>
#include <type_traits>
#include <utility>

// The lane pipeline is forced inline into one function per table and evaluation, so that its
// AVX2 copy is AVX2 throughout and no lane vector is passed between functions built for
// different targets. Sanitizer builds check the pipeline rather than time it: they leave the
// inlining to the compiler (forced, their instrumented functions take many minutes to build)
// and run the SSE2 lanes only.
#if defined(ZIZ_SANITIZED_BUILD)
#define ZIZ_LANE_INLINE inline
#define ZIZ_LANE_LAMBDA
#else
#define ZIZ_LANE_INLINE ZIZ_ALWAYS_INLINE
#define ZIZ_LANE_LAMBDA __attribute__((always_inline))
#endif

namespace RefrigerantProperties {

namespace detail {
// What an evaluation returns: the value, or its derivative along x or along p.
enum class Eval { value, dx, dp };

// Fields of one cell side by side: lane i holds field i of a set, and every operation on lanes
// is the scalar operation in each lane, so each field keeps the bits of its single-field
// evaluation. The stencil, derivative, solve and Horner steps below take a value type L:
// double for one field, LanesOf<W> for W fields at once (a vector wider than the machine's is
// split by the compiler into the machine's own, lane by lane), with the table's floats read as
// W floats. kFieldLanes is the width of 256-bit registers, kWideLanes that of 512-bit ones,
// used where the processor has them.
template <int W>
struct LaneTypes {
    typedef double Doubles __attribute__((vector_size(8 * W)));
    typedef float Floats __attribute__((vector_size(4 * W)));
};
template <int W>
using LanesOf = typename LaneTypes<W>::Doubles;
constexpr int kFieldLanes = 4;
constexpr int kWideLanes = 8;
using FieldLanes = LanesOf<kFieldLanes>;

// Row n holds the weights of coef[n] over v = (F, Fp dp, Fx dx, Fpx dp dx), each by corner
// (0,0), (1,0), (1,1), (0,1) in (t, u).
constexpr int kBicubicWeights[256] = {
    1,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  0,  0,  0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0,  0,
    -3, 0,  0,  3,  0,  0,  0,  0,  -2, 0,  0,  -1, 0,  0,  0,  0,
    2,  0,  0,  -2, 0,  0,  0,  0,  1,  0,  0,  1,  0,  0,  0,  0,
    0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  0,  0,  0,
    0,  0,  0,  0,  -3, 0,  0,  3,  0,  0,  0,  0,  -2, 0,  0,  -1,
    0,  0,  0,  0,  2,  0,  0,  -2, 0,  0,  0,  0,  1,  0,  0,  1,
    -3, 3,  0,  0,  -2, -1, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  0,  0,  0,  0,  0,  0,  -3, 3,  0,  0,  -2, -1, 0,  0,
    9,  -9, 9,  -9, 6,  3,  -3, -6, 6,  -6, -3, 3,  4,  2,  1,  2,
    -6, 6,  -6, 6,  -4, -2, 2,  4,  -3, 3,  3,  -3, -2, -1, -1, -2,
    2,  -2, 0,  0,  1,  1,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  0,  0,  0,  0,  0,  0,  2,  -2, 0,  0,  1,  1,  0,  0,
    -6, 6,  -6, 6,  -3, -3, 3,  3,  -4, 4,  2,  -2, -2, -2, -1, -1,
    4,  -4, 4,  -4, 2,  2,  -2, -2, 2,  -2, -2, 2,  1,  1,  1,  1,
};

// The non-zero weights of each row in ascending m. A zero weight adds a signed zero to a sum
// that started at +0 and so never changes it: summing only these gives the same bits as the
// full product for finite data, at well under half the work.
struct SparseBicubicWeights {
    int begin[17] = {};
    int m[256] = {};
    double w[256] = {};
};
constexpr SparseBicubicWeights sparseBicubicWeights(int terms = 16) {
    SparseBicubicWeights s;
    int k = 0;
    for (int n = 0; n < 16; ++n) {
        s.begin[n] = k;
        for (int m = 0; m < terms; ++m)
            if (kBicubicWeights[16 * n + m] != 0) {
                s.m[k] = m;
                s.w[k] = kBicubicWeights[16 * n + m];
                ++k;
            }
    }
    s.begin[16] = k;
    return s;
}
constexpr SparseBicubicWeights kSparseBicubicWeights = sparseBicubicWeights();
// The same weights of the values and pressure derivatives alone (m < 8): for fields whose
// quality derivatives are all +0, whose terms are signed zeros that leave every sum as it is.
constexpr SparseBicubicWeights kPressureBicubicWeights = sparseBicubicWeights(8);

// Two sums side by side in the lanes of one vector. Rows n and n + 4 (n < 4), 8 and 9, 12 and
// 13 carry the same weights over the same pattern of terms, and 10, 11, 14, 15 each have all
// sixteen, so every pair below has equally many terms, and each lane adds its own row's terms in
// ascending m from +0, the order of a single sum. A weight of 1 or -1 multiplies exactly and
// s + (-v) is s - v, so taking the product for those too keeps each lane's bits.
typedef double LanePair __attribute__((vector_size(16)));
constexpr int kPairedRows[8][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {8, 9}, {12, 13}, {10, 11}, {14, 15}};

template <int A, int B, int... T>
ZIZ_ALWAYS_INLINE LanePair pairedSum(const double* v, std::integer_sequence<int, T...>) {
    constexpr const SparseBicubicWeights& W = kSparseBicubicWeights;
    static_assert(W.begin[A + 1] - W.begin[A] == W.begin[B + 1] - W.begin[B], "paired rows have equal terms");
    LanePair sum = {0.0, 0.0};
    ((sum += LanePair{W.w[W.begin[A] + T], W.w[W.begin[B] + T]} *
             LanePair{v[W.m[W.begin[A] + T]], v[W.m[W.begin[B] + T]]}),
     ...);
    return sum;
}
template <int... K>
void weightedSums(const double* in, double* coef, std::integer_sequence<int, K...>) {
    constexpr const SparseBicubicWeights& W = kSparseBicubicWeights;
    double v[16];
    for (int m = 0; m < 16; ++m) v[m] = in[m];  // a local copy: the sums need not reload it after each store
    LanePair sums[8];
    ((sums[K] = pairedSum<kPairedRows[K][0], kPairedRows[K][1]>(
          v, std::make_integer_sequence<int, W.begin[kPairedRows[K][0] + 1] - W.begin[kPairedRows[K][0]]>{})),
     ...);
    for (int k = 0; k < 8; ++k) {
        coef[kPairedRows[k][0]] = sums[k][0];
        coef[kPairedRows[k][1]] = sums[k][1];
    }
}

// The sums of row N for a set of fields in lanes: the row's non-zero terms in ascending m from
// +0, as in a single sum (a row may have none: +0).
template <const SparseBicubicWeights& W, int N, class L, int... T>
ZIZ_LANE_INLINE L laneRowSum([[maybe_unused]] const L* v, std::integer_sequence<int, T...>) {
    L sum = L{};
    ((sum += W.w[W.begin[N] + T] * v[W.m[W.begin[N] + T]]), ...);
    return sum;
}
template <const SparseBicubicWeights& W, class L, int... N>
ZIZ_LANE_INLINE void laneWeightedSums(const L* v, L* coef, std::integer_sequence<int, N...>) {
    ((coef[N] = laneRowSum<W, N>(v, std::make_integer_sequence<int, W.begin[N + 1] - W.begin[N]>{})), ...);
}

// The sixteen terms the coefficient solve weighs: the corner values, and the corner
// derivatives scaled by the cell's steps (one for all lanes, or a lane's own).
template <class L, class S>
ZIZ_LANE_INLINE void cornerTerms(const L* F, const L* Fp, const L* Fx, const L* Fpx, S dp, S dx, L* v) {
    const S dpdx = dp * dx;
    for (int k = 0; k < 4; ++k) {
        v[k] = F[k];
        v[4 + k] = Fp[k] * dp;
        v[8 + k] = Fx[k] * dx;
        v[12 + k] = Fpx[k] * dpdx;
    }
}

// The sixteen coefficients of bicubicCoefficient in lanes. PressureOnly: for fields whose Fx
// and Fpx are all +0, which are then not read. Their terms Fx dx and Fpx dp dx are +0 (the
// steps are positive), each weighted term a signed zero; a sum that starts at +0 is never -0
// (in round-to-nearest only -0 + -0 gives -0), and a signed zero added to any other value
// leaves it as it is, so the sums without those terms have the same bits.
template <bool PressureOnly = false, class L, class S>
ZIZ_LANE_INLINE void laneCoefficients(const L* F, const L* Fp, const L* Fx, const L* Fpx, S dp, S dx, L* coef) {
    L v[16];
    if (PressureOnly) {
        for (int k = 0; k < 4; ++k) {
            v[k] = F[k];
            v[4 + k] = Fp[k] * dp;
        }
        laneWeightedSums<kPressureBicubicWeights>(v, coef, std::make_integer_sequence<int, 16>{});
    } else {
        cornerTerms(F, Fp, Fx, Fpx, dp, dx, v);
        laneWeightedSums<kSparseBicubicWeights>(v, coef, std::make_integer_sequence<int, 16>{});
    }
}

// ---- the 4 x 4 stencil of a cell (ip, ix) and its corner derivatives ----
// Slot of the point at row offset m and column offset n (m, n = -1 .. 2) relative to (ip, ix).
constexpr int kStencilSlot[4][4] = {{7, 9, 11, 15}, {6, 0, 3, 14}, {5, 1, 2, 13}, {4, 8, 10, 12}};
// The same map packed into one word, four bits a point, so that a slot is found without a load.
constexpr unsigned long long packSlots() {
    unsigned long long w = 0;
    for (int m = 0; m < 4; ++m)
        for (int n = 0; n < 4; ++n) w |= static_cast<unsigned long long>(kStencilSlot[m][n]) << (4 * (4 * m + n));
    return w;
}
constexpr unsigned long long kPackedSlots = packSlots();
constexpr int slot(int m, int n) { return static_cast<int>((kPackedSlots >> (4 * (4 * (m + 1) + n + 1))) & 0xF); }
constexpr unsigned lineBit(int m) { return 1u << (m + 1); }
// First and last stencil line of a mask of existing lines (they are always contiguous).
constexpr int firstLine(unsigned mask) { return mask & lineBit(-1) ? -1 : 0; }
constexpr int lastLine(unsigned mask) { return mask & lineBit(2) ? 2 : 1; }
// Corner at stencil row i and column j (0 or 1): counter-clockwise from the low-pressure,
// low-quality corner, first along pressure.
constexpr int corner(int i, int j) { return j == 0 ? i : 3 - i; }

// Neighbours of a corner difference along one axis: central over two steps, or one-sided.
enum class Side : unsigned char { central, forward, backward };
constexpr int upper(Side s, int c) { return s == Side::backward ? c : c + 1; }
constexpr int lower(Side s, int c) { return s == Side::forward ? c : c - 1; }

// Stencil lines (rows or columns) that exist in a table of n lines, as a mask of lineBit.
constexpr unsigned existingLines(int cell, int n) {
    return lineBit(0) | lineBit(1) | (cell >= 1 ? lineBit(-1) : 0u) | (cell + 2 <= n - 1 ? lineBit(2) : 0u);
}

// How one cell's stencil is built: which points exist, which rows and columns are replaced,
// and which neighbours the corner differences span. The pressure differences (Fp, and the
// step of Fpx) are chosen per corner row, the quality differences (Fx, and the slopes of Fpx)
// per corner column.
struct StencilPlan {
    static constexpr int none = -9;
    unsigned rows = 0, cols = 0;       // stencil rows / columns inside the table
    int takeRow = none, fromRow = 0;   // row takeRow takes row fromRow
    int lineRow = none, lineFirst = 0; // row lineRow becomes the line of rows lineFirst, lineFirst + 1
    double lineAt = 0.0;               //   at this pressure
    int cutColumn = none;              // the outer column takes cutColumn, which becomes
    double cutAt = 0.0;                //   the split of columns 0 and 1 at this quality
    Side p[2] = {Side::central, Side::central};  // by corner row
    Side x[2] = {Side::central, Side::central};  // by corner column
};

// A difference that would reach past the table edge spans the cell's own step instead, so
// that no point outside the table is ever used.
inline void oneSidedAtTableEdges(StencilPlan& plan) {
    if (!(plan.rows & lineBit(-1))) plan.p[0] = Side::forward;
    if (!(plan.rows & lineBit(2))) plan.p[1] = Side::backward;
    if (!(plan.cols & lineBit(-1))) plan.x[0] = Side::forward;
    if (!(plan.cols & lineBit(2))) plan.x[1] = Side::backward;
}

inline StencilPlan edgePlan(int ip, int ix, int nRows, int nCols) {
    StencilPlan plan;
    plan.rows = existingLines(ip, nRows);
    plan.cols = existingLines(ix, nCols);
    oneSidedAtTableEdges(plan);
    return plan;
}

// Calls f with the stencil's row and column masks as compile-time constants for the cells
// inside the table and those at one table edge in either direction, so that the loops over
// the existing lines unroll; any other mask (a table of fewer than four lines) takes f(rows, cols).
template <class F>
ZIZ_ALWAYS_INLINE void withFixedLines(unsigned rows, unsigned cols, F f) {
    using All = std::integral_constant<unsigned, 0xF>;
    using NoLow = std::integral_constant<unsigned, 0xE>;
    using NoHigh = std::integral_constant<unsigned, 0x7>;
    const auto byCols = [&](auto r) ZIZ_LANE_LAMBDA {
        switch (cols) {
            case All::value: return f(r, All{});
            case NoLow::value: return f(r, NoLow{});
            case NoHigh::value: return f(r, NoHigh{});
            default: return f(static_cast<unsigned>(r), cols);
        }
    };
    switch (rows) {
        case All::value: return byCols(All{});
        case NoLow::value: return byCols(NoLow{});
        case NoHigh::value: return byCols(NoHigh{});
        default: return f(rows, cols);
    }
}

// Reads read(row, column) at every stencil point inside the table, each point once; the other
// slots are left unset.
template <class L, class Read>
ZIZ_LANE_INLINE void gatherStencilBy(const StencilPlan& plan, int ip, int ix, const Read& read, L* out) {
    withFixedLines(plan.rows, plan.cols, [&](auto rows, auto cols) ZIZ_LANE_LAMBDA {
        const int m0 = firstLine(rows), m1 = lastLine(rows);
        const int n0 = firstLine(cols), n1 = lastLine(cols);
#pragma GCC unroll 4
        for (int m = m0; m <= m1; ++m)
#pragma GCC unroll 4
            for (int n = n0; n <= n1; ++n) out[slot(m, n)] = read(ip + m, ix + n);
    });
}

// Reads one field at every stencil point inside the table; the other slots are left unset.
template <double (*Table)(int, int, int)>
void gatherStencil(const StencilPlan& plan, int ip, int ix, int field, double* out) {
    gatherStencilBy(plan, ip, ix, [field](int i, int j) { return Table(i, j, field); }, out);
}

// The lanes of a set of fields in the float entries of a table: lane i of W reads field[i]; a
// run of consecutive fields is read as one block. Widening a float to double is exact.
struct LaneFields {
    const float* table;
    int rowStep, columnStep, entry;  // floats from a row to the next, from a column to the next, of an entry
    int field[kWideLanes];
    // The float entries of a table of the given columns and fields.
    static LaneFields of(const float* table, int columns, int entry) {
        return {table, columns * entry, entry, entry, {}};
    }
    const float* at(int ip, int ix) const {
        return table + static_cast<long>(ip) * rowStep + static_cast<long>(ix) * columnStep;
    }
    template <int W, bool Run>
    ZIZ_LANE_INLINE LanesOf<W> read(int ip, int ix) const {
        const float* e = at(ip, ix);
        typename LaneTypes<W>::Floats f;
        if (Run) {
            std::memcpy(&f, e + field[0], sizeof f);
        } else {
            for (int i = 0; i < W; ++i) f[i] = e[field[i]];
        }
        return __builtin_convertvector(f, LanesOf<W>);
    }
    template <int W>
    bool run() const {
        for (int i = 1; i < W; ++i)
            if (field[i] != field[0] + i) return false;
        return field[0] + W <= entry;
    }
};

// The coordinates of a stencil by line + 1: the pressure of each row and the quality of each
// column. Every entry of a table row holds the row's pressure and every entry of a column the
// column's quality, and the plan's replacements move whole rows and columns, so these eight
// values are every stencil point's coordinates. Lines outside the table are left unset.
struct StencilAxes {
    double p[4], x[4];
};

template <double (*Table)(int, int, int)>
void stencilAxes(const StencilPlan& plan, int ip, int ix, StencilAxes& a) {
    withFixedLines(plan.rows, plan.cols, [&](auto rows, auto cols) {
        const int m0 = firstLine(rows), m1 = lastLine(rows);
        const int n0 = firstLine(cols), n1 = lastLine(cols);
#pragma GCC unroll 4
        for (int m = m0; m <= m1; ++m) a.p[m + 1] = Table(ip + m, ix, 0);
#pragma GCC unroll 4
        for (int n = n0; n <= n1; ++n) a.x[n + 1] = Table(ip, ix + n, 1);
    });
    if (plan.takeRow != StencilPlan::none) a.p[plan.takeRow + 1] = a.p[plan.fromRow + 1];
    if (plan.lineRow != StencilPlan::none) a.p[plan.lineRow + 1] = plan.lineAt;
    if (plan.cutColumn != StencilPlan::none) {
        const int n = plan.cutColumn;
        const int outer = n == 0 ? -1 : 2;
        a.x[outer + 1] = a.x[n + 1];
        a.x[n + 1] = plan.cutAt;
    }
}

// Where a derivative reads the coordinates of stencil point (m, n): the sixteen-slot arrays of
// the table interface, or the axes.
struct ArrayCoords {
    const double* P;
    const double* X;
    double p(int m, int n) const { return P[slot(m, n)]; }
    double x(int m, int n) const { return X[slot(m, n)]; }
};
struct AxesCoords {
    const StencilAxes& a;
    double p(int m, int) const { return a.p[m + 1]; }
    double x(int, int n) const { return a.x[n + 1]; }
};

// Applies the row and column replacements of the plan to the field values F. Line and split
// values come from the table coordinates of the two rows or columns.
template <double (*Table)(int, int, int), class L>
ZIZ_LANE_INLINE void replaceStencilLines(const StencilPlan& plan, int ip, int ix, L* F) {
    unsigned rows = plan.rows;
    if (plan.takeRow != StencilPlan::none) {
        for (int n = -1; n <= 2; ++n) {
            if (!(plan.cols & lineBit(n))) continue;
            F[slot(plan.takeRow, n)] = F[slot(plan.fromRow, n)];
        }
        rows |= lineBit(plan.takeRow);
    }
    if (plan.lineRow != StencilPlan::none) {
        const int a = plan.lineFirst;
        const double pa = Table(ip + a, ix, 0);
        const double f = (plan.lineAt - pa) / (Table(ip + a + 1, ix, 0) - pa);
        for (int n = -1; n <= 2; ++n) {
            if (!(plan.cols & lineBit(n))) continue;
            F[slot(plan.lineRow, n)] = F[slot(a, n)] + (F[slot(a + 1, n)] - F[slot(a, n)]) * f;
        }
    }
    if (plan.cutColumn != StencilPlan::none) {
        const int n = plan.cutColumn;
        const int outer = n == 0 ? -1 : 2;
        const double xa = Table(ip, ix, 1);
        const double f = (plan.cutAt - xa) / (Table(ip, ix + 1, 1) - xa);
        for (int m = -1; m <= 2; ++m) {
            if (!(rows & lineBit(m))) continue;
            const int to = slot(m, outer), cut = slot(m, n);
            F[to] = F[cut];
            F[cut] = F[slot(m, 0)] + (F[slot(m, 1)] - F[slot(m, 0)]) * f;
        }
    }
}

// Fp, Fx and Fpx at the four corners, each difference over the neighbours Sides names
// (sides p(i) by corner row, x(j) by corner column). The quality slopes of a column are
// formed once per row and shared by its two corners.
// PressureOnly: Fp alone, for fields whose Fx and Fpx are known to be +0 (left unset).
template <bool PressureOnly = false, class Sides, class Coords, class L>
ZIZ_LANE_INLINE void cornerDerivativesWith(const Sides& sides, const L* F, const Coords& c, L* Fp, L* Fx, L* Fpx) {
    const int lo = lower(sides.p(0), 0), hi = upper(sides.p(1), 1);
#pragma GCC unroll 2
    for (int j = 0; j < 2; ++j) {
        const int ju = upper(sides.x(j), j), jd = lower(sides.x(j), j);
        L slope[4];  // by row offset + 1; rows the differences do not reach repeat an edge row
        if (!PressureOnly) {
#pragma GCC unroll 4
            for (int m = -1; m <= 2; ++m) {
                const int r = m < lo ? lo : (m > hi ? hi : m);
                slope[m + 1] = (F[slot(r, ju)] - F[slot(r, jd)]) / (c.x(r, ju) - c.x(r, jd));
            }
        }
#pragma GCC unroll 2
        for (int i = 0; i < 2; ++i) {
            const int k = corner(i, j);
            const int iu = upper(sides.p(i), i), id = lower(sides.p(i), i);
            const auto dP = c.p(iu, j) - c.p(id, j);  // a vector where each lane has its own cell
            Fp[k] = (F[slot(iu, j)] - F[slot(id, j)]) / dP;
            if (!PressureOnly) {
                Fx[k] = slope[i + 1];
                Fpx[k] = (slope[iu + 1] - slope[id + 1]) / dP;
            }
        }
    }
}

struct PlanSides {
    const StencilPlan& plan;
    Side p(int i) const { return plan.p[i]; }
    Side x(int j) const { return plan.x[j]; }
};
// Most cells: central everywhere, with every stencil slot known at compile time.
struct CentralSides {
    static constexpr Side p(int) { return Side::central; }
    static constexpr Side x(int) { return Side::central; }
};

template <bool PressureOnly = false, class Coords, class L>
ZIZ_LANE_INLINE void cornerDerivatives(const StencilPlan& plan, const L* F, const Coords& c, L* Fp, L* Fx, L* Fpx) {
    const bool central = plan.p[0] == Side::central && plan.p[1] == Side::central && plan.x[0] == Side::central &&
                         plan.x[1] == Side::central;
    if (central)
        cornerDerivativesWith<PressureOnly>(CentralSides{}, F, c, Fp, Fx, Fpx);
    else
        cornerDerivativesWith<PressureOnly>(PlanSides{plan}, F, c, Fp, Fx, Fpx);
}

inline void cornerDerivatives(const StencilPlan& plan, const double* F, const double* P, const double* X,
                              double* Fp, double* Fx, double* Fpx) {
    cornerDerivatives(plan, F, ArrayCoords{P, X}, Fp, Fx, Fpx);
}

// The two halves of a stencil evaluation: coordinates once per cell, then one field.
// The sixteen-slot form sets the points inside the table and the rows the plan replaces.
template <double (*Table)(int, int, int)>
void stencilCoordinates(const StencilPlan& plan, int ip, int ix, double* P, double* X) {
    StencilAxes a{};  // zeros where no line exists: the fill below copies only the existing ones
    stencilAxes<Table>(plan, ip, ix, a);
    if (plan.rows == 0xF && plan.cols == 0xF) {  // inside the table: a fixed, unrolled fill
#pragma GCC unroll 4
        for (int m = -1; m <= 2; ++m)
#pragma GCC unroll 4
            for (int n = -1; n <= 2; ++n) {
                P[slot(m, n)] = a.p[m + 1];
                X[slot(m, n)] = a.x[n + 1];
            }
    } else {
        const int m0 = firstLine(plan.rows), m1 = lastLine(plan.rows);
        const int n0 = firstLine(plan.cols), n1 = lastLine(plan.cols);
        for (int m = m0; m <= m1; ++m)
            for (int n = n0; n <= n1; ++n) {
                P[slot(m, n)] = a.p[m + 1];
                X[slot(m, n)] = a.x[n + 1];
            }
    }
    unsigned rows = plan.rows;
    for (int m : {plan.takeRow, plan.lineRow}) {
        if (m == StencilPlan::none) continue;
        for (int n = -1; n <= 2; ++n)
            if (plan.cols & lineBit(n)) P[slot(m, n)] = a.p[m + 1];
    }
    if (plan.takeRow != StencilPlan::none) rows |= lineBit(plan.takeRow);
    if (plan.cutColumn != StencilPlan::none) {
        const int n = plan.cutColumn;
        const int outer = n == 0 ? -1 : 2;
        for (int m = -1; m <= 2; ++m) {
            if (!(rows & lineBit(m))) continue;
            X[slot(m, outer)] = a.x[outer + 1];
            X[slot(m, n)] = a.x[n + 1];
        }
    }
}

template <double (*Table)(int, int, int), class Coords>
void stencilField(const StencilPlan& plan, int prop, int ip, int ix, const Coords& c, double* F, double* Fp,
                  double* Fx, double* Fpx) {
    gatherStencil<Table>(plan, ip, ix, prop, F);
    replaceStencilLines<Table>(plan, ip, ix, F);
    cornerDerivatives(plan, F, c, Fp, Fx, Fpx);
}
template <double (*Table)(int, int, int)>
void stencilField(const StencilPlan& plan, int prop, int ip, int ix, const double* P, const double* X, double* F,
                  double* Fp, double* Fx, double* Fpx) {
    stencilField<Table>(plan, prop, ip, ix, ArrayCoords{P, X}, F, Fp, Fx, Fpx);
}

// A solved patch: the cell's low corner and steps, and the sixteen coefficients.
struct Patch {
    double p0, x0, dp, dx;
    double coef[16];
};

// The patches of W fields over one stencil: the cell's low corner and steps, and the sixteen
// coefficients of each field in its lane.
template <int W>
struct LanePatch {
    double p0, x0, dp, dx;
    LanesOf<W> coef[16];
};

// Asks for every cache line of the stencil's entries inside the table at once, so that the
// misses of its four rows overlap. A prefetch never faults and changes no result.
ZIZ_LANE_INLINE void prefetchStencil(const LaneFields& lanes, const StencilPlan& plan, int ip, int ix) {
    const int m0 = firstLine(plan.rows), m1 = lastLine(plan.rows);
    const int n0 = firstLine(plan.cols), n1 = lastLine(plan.cols);
    const std::size_t bytes = (static_cast<std::size_t>(n1 - n0) * lanes.columnStep + lanes.entry) * sizeof(float);
    for (int m = m0; m <= m1; ++m) {
        const char* row = reinterpret_cast<const char*>(lanes.at(ip + m, ix + n0));
        for (std::size_t offset = 0; offset < bytes + 63; offset += 64) prefetchLine(row + offset);
    }
}

// Solves the patches of the fields of `lanes` over the stencil of plan: the steps of the
// single-field path (the stencil read, the line replacements, the corner derivatives, the
// coefficients of bicubicCoefficient) in every lane.
// PressureOnly: the fields of a table whose rows hold one value at every column (PressureRows),
// over a plan that replaces no line: every quality difference is then a - a = +0 over a
// positive step, so Fx and Fpx are +0, and neither they nor their terms are formed.
template <double (*Table)(int, int, int), int W, bool Run, bool PressureOnly>
ZIZ_LANE_INLINE void solveLanePatchOf(const StencilPlan& plan, int ip, int ix, const LaneFields& lanes,
                                        const StencilAxes& a, LanePatch<W>& out) {
    const AxesCoords c{a};
    LanesOf<W> F[16], Fp[4], Fx[4], Fpx[4];
    gatherStencilBy(plan, ip, ix, [&lanes](int i, int j) ZIZ_LANE_LAMBDA { return lanes.read<W, Run>(i, j); }, F);
    if (!PressureOnly) replaceStencilLines<Table>(plan, ip, ix, F);
    cornerDerivatives<PressureOnly>(plan, F, c, Fp, Fx, Fpx);
    out.p0 = c.p(0, 0);
    out.x0 = c.x(0, 0);
    out.dp = c.p(1, 0) - c.p(0, 0);
    out.dx = c.x(0, 1) - c.x(0, 0);
    laneCoefficients<PressureOnly>(F, Fp, Fx, Fpx, out.dp, out.dx, out.coef);
}
template <double (*Table)(int, int, int), int W, bool PressureRows>
ZIZ_LANE_INLINE void solveLanePatch(const StencilPlan& plan, int ip, int ix, const LaneFields& lanes, const StencilAxes& a,
                    LanePatch<W>& out) {
    const bool pressureOnly = PressureRows && plan.takeRow == StencilPlan::none && plan.lineRow == StencilPlan::none &&
                              plan.cutColumn == StencilPlan::none;
    if (pressureOnly) {
        if (lanes.run<W>())
            solveLanePatchOf<Table, W, true, PressureRows>(plan, ip, ix, lanes, a, out);
        else
            solveLanePatchOf<Table, W, false, PressureRows>(plan, ip, ix, lanes, a, out);
    } else if (lanes.run<W>()) {
        solveLanePatchOf<Table, W, true, false>(plan, ip, ix, lanes, a, out);
    } else {
        solveLanePatchOf<Table, W, false, false>(plan, ip, ix, lanes, a, out);
    }
}
}  // namespace detail

template <class Fluid>
void Refrigerant<Fluid>::bicubicCoefficient(double* F, double* Fp, double* Fx, double* Fpx, double dp, double dx,
                                            double* coef) {
    double v[16];
    detail::cornerTerms<double, double>(F, Fp, Fx, Fpx, dp, dx, v);
    detail::weightedSums(v, coef, std::make_integer_sequence<int, 8>{});
}

namespace detail {
// Nested Horner scheme over the patch: t and u are the fractions of (p, x) in the cell, not
// limited, so outside the cell the cubic is extrapolated; step(k, t, u, a) folds in term k = 3 .. 0.
template <class Step>
double hornerOverPatch(double p0, double x0, double dp, double dx, double p, double x, Step step) {
    const double t = (p - p0) / dp;
    const double u = (x - x0) / dx;
    double a = 0.0;
    for (int k = 3; k >= 0; --k) a = step(k, t, u, a);
    return a;
}
}  // namespace detail

template <class Fluid>
double Refrigerant<Fluid>::bicubicResults(double p0, double x0, double dp, double dx, double* coef, double p,
                                          double x) {
    return detail::hornerOverPatch(p0, x0, dp, dx, p, x, [coef](int i, double t, double u, double a) {
        const double* c = coef + 4 * i;
        return ((((c[3] * u + c[2]) * u + c[1]) * u) + t * a) + c[0];
    });
}

template <class Fluid>
double Refrigerant<Fluid>::bcubicDxResults(double p0, double x0, double dp, double dx, double* coef, double p,
                                           double x) {
    return detail::hornerOverPatch(p0, x0, dp, dx, p, x, [coef](int i, double t, double u, double a) {
               const double* c = coef + 4 * i;
               return (((2.0 * c[2] + 3.0 * c[3] * u) * u) + t * a) + c[1];
           }) /
           dx;
}

template <class Fluid>
double Refrigerant<Fluid>::bcubicDpResults(double p0, double x0, double dp, double dx, double* coef, double p,
                                           double x) {
    return detail::hornerOverPatch(p0, x0, dp, dx, p, x, [coef](int j, double t, double u, double a) {
               return (((2.0 * coef[8 + j] + 3.0 * coef[12 + j] * t) * t) + u * a) + coef[4 + j];
           }) /
           dp;
}

namespace detail {
// Nested Horner schemes over the patch: t and u are the fractions of (p, x) in the cell, not
// limited, so outside the cell the cubic is extrapolated; each folds in term k = 3 .. 0 from
// a = 0. The value and the x derivative run over the rows of coef, the p derivative over its
// columns; the derivatives are divided by the cell's step afterwards.
template <class L, class S>
ZIZ_LANE_INLINE L hornerValue(const L* coef, S t, S u) {
    L a = L{};
    for (int i = 3; i >= 0; --i) {
        const L* c = coef + 4 * i;
        a = ((((c[3] * u + c[2]) * u + c[1]) * u) + t * a) + c[0];
    }
    return a;
}
template <class L>
ZIZ_LANE_INLINE L hornerDx(const L* coef, double t, double u) {
    L a = L{};
    for (int i = 3; i >= 0; --i) {
        const L* c = coef + 4 * i;
        a = (((2.0 * c[2] + 3.0 * c[3] * u) * u) + t * a) + c[1];
    }
    return a;
}
template <class L>
ZIZ_LANE_INLINE L hornerDp(const L* coef, double t, double u) {
    L a = L{};
    for (int j = 3; j >= 0; --j) a = (((2.0 * coef[8 + j] + 3.0 * coef[12 + j] * t) * t) + u * a) + coef[4 + j];
    return a;
}
// The value, or its derivative along x or p, of the patch with corner (p0, x0) and steps dp, dx
// (one for all lanes, or for values a lane's own).
template <Eval E, class L, class S>
ZIZ_LANE_INLINE L evalCoefficients(S p0, S x0, S dp, S dx, const L* coef, double p, double x) {
    const S t = (p - p0) / dp;
    const S u = (x - x0) / dx;
    if constexpr (E == Eval::value) return hornerValue(coef, t, u);
    else if constexpr (E == Eval::dx) return hornerDx(coef, t, u) / dx;
    else return hornerDp(coef, t, u) / dp;
}

// The lanes' fields at (p, x) into value[fields[i]] for the first n lanes.
template <Eval E, int W>
ZIZ_LANE_INLINE void evalLanePatch(const LanePatch<W>& s, double p, double x, const int* fields, int n,
                                     double* value) {
    const LanesOf<W> r = evalCoefficients<E>(s.p0, s.x0, s.dp, s.dx, s.coef, p, x);
    for (int i = 0; i < n; ++i) value[fields[i]] = r[i];
}

// Finite table data give finite coefficients, and a state with |p| and |x| at most this gives
// finite Horner terms, so that every lane operation has the bits of the scalar one whatever
// the order of its operands. Other states may meet infinities and NaNs, whose propagation
// follows the operand order the compiler picks for each instruction: the records evaluate
// them field by field as the single-field path does.
constexpr double kLaneStateBound = 1e12;
inline bool laneState(double p, double x) { return std::fabs(p) <= kLaneStateBound && std::fabs(x) <= kLaneStateBound; }

// value[fields[i]] for n fields of one stencil plan, evaluated at (p, x): the axes once, then
// the patches W fields at a time, a last set of at most kFieldLanes in kFieldLanes lanes; the
// spare lanes of a last partial set repeat its last field. lanes names the table; its fields
// are set here. With keep, the solved patch of each field also goes to keep[field].
template <double (*Table)(int, int, int), Eval E, int G, bool PressureRows>
ZIZ_LANE_INLINE void fieldLaneSet(const StencilPlan& plan, int ip, int ix, LaneFields& lanes, const StencilAxes& a,
                                  const int* fields, int m, double p, double x, double* value, Patch* keep) {
    for (int i = 0; i < G; ++i) lanes.field[i] = fields[i < m ? i : m - 1];
    LanePatch<G> s;
    solveLanePatch<Table, G, PressureRows>(plan, ip, ix, lanes, a, s);
    evalLanePatch<E>(s, p, x, fields, m, value);
    if (keep)
        for (int i = 0; i < m; ++i) {
            Patch& k = keep[fields[i]];
            k.p0 = s.p0;
            k.x0 = s.x0;
            k.dp = s.dp;
            k.dx = s.dx;
            for (int c = 0; c < 16; ++c) k.coef[c] = s.coef[c][i];
        }
}
template <double (*Table)(int, int, int), Eval E, int W, bool PressureRows>
ZIZ_LANE_INLINE void fieldLanesBody(const StencilPlan& plan, int ip, int ix, LaneFields lanes, const int* fields,
                                      int n, double p, double x, double* value, Patch* keep) {
    prefetchStencil(lanes, plan, ip, ix);
    StencilAxes a;
    stencilAxes<Table>(plan, ip, ix, a);
    for (int k = 0; k < n;) {
        const int m = n - k < W ? n - k : W;
        if (W > kFieldLanes && m <= kFieldLanes)
            fieldLaneSet<Table, E, kFieldLanes, PressureRows>(plan, ip, ix, lanes, a, fields + k, m, p, x, value, keep);
        else
            fieldLaneSet<Table, E, W, PressureRows>(plan, ip, ix, lanes, a, fields + k, m, p, x, value, keep);
        k += m;
    }
}

// The same lanes eight at a time in 512-bit registers where the processor has them, four at a
// time in 256-bit ones (AVX2) otherwise, in SSE2 pairs where it has neither; none uses fused
// multiply-add, so every lane performs the same operations whatever the width.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(ZIZ_SANITIZED_BUILD)
#define ZIZ_LANES_AVX2 1
// AVX-512 has multiply-add instructions of its own: with GCC, contraction stays off in these
// functions whatever the including unit sets (the library itself is built without it).
#if defined(__clang__)
#define ZIZ_TARGET_AVX512 __attribute__((target("avx512f,avx512vl,avx512dq"), noinline))
#else
#define ZIZ_TARGET_AVX512 __attribute__((target("avx512f,avx512vl,avx512dq"), optimize("fp-contract=off"), noinline))
#endif
#define ZIZ_TARGET_AVX2 __attribute__((target("avx2"), noinline))
inline bool hasAvx512() { return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq"); }
inline bool hasAvx2() { return __builtin_cpu_supports("avx2"); }
template <double (*Table)(int, int, int), Eval E, bool PressureRows>
ZIZ_TARGET_AVX512 void fieldLanesAvx512(const StencilPlan& plan, int ip, int ix, const LaneFields& lanes,
                                        const int* fields, int n, double p, double x, double* value, Patch* keep) {
    fieldLanesBody<Table, E, kWideLanes, PressureRows>(plan, ip, ix, lanes, fields, n, p, x, value, keep);
}
template <double (*Table)(int, int, int), Eval E, bool PressureRows>
ZIZ_TARGET_AVX2 void fieldLanesAvx2(const StencilPlan& plan, int ip, int ix, const LaneFields& lanes,
                                    const int* fields, int n, double p, double x, double* value, Patch* keep) {
    fieldLanesBody<Table, E, kFieldLanes, PressureRows>(plan, ip, ix, lanes, fields, n, p, x, value, keep);
}
#endif
// PressureRows: every row of the table holds one value of each field at every column, each
// finite, and the stencil's coordinates increase along both axes (see solveLanePatchOf).
template <double (*Table)(int, int, int), Eval E, bool PressureRows = false>
void fieldLanesOver(const StencilPlan& plan, int ip, int ix, const LaneFields& lanes, const int* fields, int n,
                    double p, double x, double* value, Patch* keep = nullptr) {
#if defined(ZIZ_LANES_AVX2)
    if (hasAvx512()) return fieldLanesAvx512<Table, E, PressureRows>(plan, ip, ix, lanes, fields, n, p, x, value, keep);
    if (hasAvx2()) return fieldLanesAvx2<Table, E, PressureRows>(plan, ip, ix, lanes, fields, n, p, x, value, keep);
#endif
    fieldLanesBody<Table, E, kFieldLanes, PressureRows>(plan, ip, ix, lanes, fields, n, p, x, value, keep);
}
}  // namespace detail


}  // namespace RefrigerantProperties
