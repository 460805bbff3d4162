// Bicubic patch, the general-grid stencil rules and the saturation / composition stencils.
#include "TestSupport.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace ziztest {
namespace {

namespace E = RefrigerantProperties::ErrorFlagNum;
namespace D = RefrigerantProperties::detail;

constexpr double kD = R1234ze::PSEUDO - 100.0;  // the pressure standing for the low-zone boundary

// ---------------------------------------------------------------- patch

// Value and derivatives of sum coef[4i + j] t^i u^j, evaluated term by term.
struct Poly {
    double v, dt, du, dtu;
};
Poly polynomialAt(const double* c, double t, double u) {
    Poly r{0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const double a = c[4 * i + j];
            r.v += a * std::pow(t, i) * std::pow(u, j);
            if (i > 0) r.dt += a * i * std::pow(t, i - 1) * std::pow(u, j);
            if (j > 0) r.du += a * j * std::pow(t, i) * std::pow(u, j - 1);
            if (i > 0 && j > 0) r.dtu += a * i * j * std::pow(t, i - 1) * std::pow(u, j - 1);
        }
    return r;
}

constexpr double kCornerT[4] = {0, 1, 1, 0};
constexpr double kCornerU[4] = {0, 0, 1, 1};

// The weight table is the matrix whose polynomial has, at the corners, the values v[0..3],
// t-derivatives v[4..7], u-derivatives v[8..11] and mixed derivatives v[12..15]:
// checked column by column with unit vectors, where every number involved is an integer.
class BicubicWeights : public ::testing::TestWithParam<int> {};

TEST_P(BicubicWeights, UnitInputReappearsAtItsCorner) {
    double v[16] = {};
    v[GetParam()] = 1.0;
    double coef[16];
    Ref::bicubicCoefficient(v, v + 4, v + 8, v + 12, 1.0, 1.0, coef);
    for (int k = 0; k < 4; ++k) {
        const Poly r = polynomialAt(coef, kCornerT[k], kCornerU[k]);
        EXPECT_EQ(r.v, v[k]) << "corner " << k;
        EXPECT_EQ(r.dt, v[4 + k]) << "corner " << k;
        EXPECT_EQ(r.du, v[8 + k]) << "corner " << k;
        EXPECT_EQ(r.dtu, v[12 + k]) << "corner " << k;
    }
}
INSTANTIATE_TEST_SUITE_P(AllInputs, BicubicWeights, ::testing::Range(0, 16));

// Only non-zero weights are summed: for finite data that gives the bits of the full product.
TEST(BicubicSolve, SparseSumMatchesTheFullProduct) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int trial = 0; trial < 200; ++trial) {
        double F[4], Fp[4], Fx[4], Fpx[4];
        for (int k = 0; k < 4; ++k) {
            F[k] = 300.0 * u(gen);
            Fp[k] = 1e-4 * u(gen);
            Fx[k] = 50.0 * u(gen);
            Fpx[k] = 1e-5 * u(gen);
        }
        const double dp = 1500.0 * (1.0 + u(gen)), dx = trial % 2 ? 0.02 : 1.0;
        double coef[16];
        Ref::bicubicCoefficient(F, Fp, Fx, Fpx, dp, dx, coef);
        double v[16];
        for (int k = 0; k < 4; ++k) {
            v[k] = F[k];
            v[4 + k] = Fp[k] * dp;
            v[8 + k] = Fx[k] * dx;
            v[12 + k] = Fpx[k] * (dp * dx);
        }
        for (int n = 0; n < 16; ++n) {
            double sum = 0.0;
            for (int m = 0; m < 16; ++m) sum += D::kBicubicWeights[16 * n + m] * v[m];
            EXPECT_TRUE(sameBits(coef[n], sum)) << "trial " << trial << " coef " << n;
        }
    }
}

// The stencil reads coordinates once per row and column, and the bicubic band status the column
// qualities of row 0, which relies on every entry of a row holding the row's pressure and every
// entry of a column the column's quality.
TEST(BicubicStencil, TableCoordinatesDependOnRowAndColumnOnly) {
    int mismatches = 0;
    for (int i = 0; i < R1234ze::NPGEN; ++i)
        for (int j = 0; j < R1234ze::NXGEN; ++j)
            mismatches += Ref::gen(i, j, 0) != Ref::gen(i, 0, 0) || Ref::gen(i, j, 1) != Ref::gen(0, j, 1);
    for (int i = 0; i < R1234ze::NPSAT; ++i)
        for (int j = 0; j < R1234ze::NXSAT; ++j)
            mismatches += Ref::sat(i, j, 0) != Ref::sat(i, 0, 0) || Ref::sat(i, j, 1) != Ref::sat(0, j, 1) ||
                          Ref::con(i, j, 0) != Ref::sat(i, j, 0) || Ref::con(i, j, 1) != Ref::sat(i, j, 1);
    EXPECT_EQ(mismatches, 0);
}

// The lanes read the temperature of plain stencils from a compact copy: it must hold GEN's
// floats bit for bit, with the rows' pressures and the columns' qualities.
TEST(BicubicStencil, CompactTemperatureHoldsTheTablesFloats) {
    const auto& c = RefrigerantProperties::detail::kCompactTemperature<Ref>;
    const auto bits = [](float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    int mismatches = 0;
    for (int i = 0; i < R1234ze::NPGEN; ++i) {
        const float* row = &R1234ze::GEN[i * R1234ze::NXGEN * R1234ze::NFGEN];
        mismatches += bits(c.rowP[i]) != bits(row[0]);
        for (int j = 0; j < R1234ze::NXGEN; ++j) mismatches += bits(*c.at(i, j)) != bits(row[j * R1234ze::NFGEN + 2]);
    }
    for (int j = 0; j < R1234ze::NXGEN; ++j)
        mismatches += bits(c.colX[j]) != bits(R1234ze::GEN[j * R1234ze::NFGEN + 1]);
    EXPECT_EQ(mismatches, 0);
}

// A cell with uneven steps and arbitrary corner data, as the evaluators see it.
struct Patch {
    double p0 = 250000.0, x0 = -0.42, dp = 1470.5, dx = 0.02;
    double F[4] = {3.5, -1.25, 7.0, 2.0};
    double Fp[4] = {2e-3, -4e-3, 1e-3, 5e-4};
    double Fx[4] = {12.0, -30.0, 4.5, 9.0};
    double Fpx[4] = {0.01, -0.02, 0.03, 0.004};
    double coef[16];
    Patch() { Ref::bicubicCoefficient(F, Fp, Fx, Fpx, dp, dx, coef); }
    double p(int k) const { return p0 + kCornerT[k] * dp; }
    double x(int k) const { return x0 + kCornerU[k] * dx; }
};

TEST(BicubicPatch, CornersReproduceValuesAndDerivatives) {
    Patch c;
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(Ref::bicubicResults(c.p0, c.x0, c.dp, c.dx, c.coef, c.p(k), c.x(k)), c.F[k], 1e-12) << k;
        EXPECT_NEAR(Ref::bcubicDpResults(c.p0, c.x0, c.dp, c.dx, c.coef, c.p(k), c.x(k)), c.Fp[k], 1e-14) << k;
        EXPECT_NEAR(Ref::bcubicDxResults(c.p0, c.x0, c.dp, c.dx, c.coef, c.p(k), c.x(k)), c.Fx[k], 1e-9) << k;
    }
}

TEST(BicubicPatch, DerivativesMatchDifferencesOfTheValue) {
    Patch c;
    // Inside the cell and outside it (no limiting of the fractions).
    for (double t : {0.3, 1.7, -0.6})
        for (double u : {0.45, -1.2, 2.5}) {
            const double p = c.p0 + t * c.dp, x = c.x0 + u * c.dx;
            const auto f = [&](double pp, double xx) { return Ref::bicubicResults(c.p0, c.x0, c.dp, c.dx, c.coef, pp, xx); };
            // Richardson's combination of two central differences is exact for a cubic.
            const auto slope = [&](double hp, double hx) {
                const auto central = [&](double k) {
                    return (f(p + k * hp, x + k * hx) - f(p - k * hp, x - k * hx)) / (2 * k);
                };
                return (4 * central(0.5) - central(1.0)) / 3;
            };
            const double dp = Ref::bcubicDpResults(c.p0, c.x0, c.dp, c.dx, c.coef, p, x);
            const double dx = Ref::bcubicDxResults(c.p0, c.x0, c.dp, c.dx, c.coef, p, x);
            EXPECT_NEAR(dp, slope(0.01 * c.dp, 0.0) / (0.01 * c.dp), 1e-7 * (std::fabs(dp) + 1e-3));
            EXPECT_NEAR(dx, slope(0.0, 0.01 * c.dx) / (0.01 * c.dx), 1e-7 * (std::fabs(dx) + 1.0));
        }
}

// Synthetic stencil over an uneven pressure grid: F bilinear or constant in (p, x).
struct Synthetic {
    double P[16], X[16], F[16], Fp[4], Fx[4], Fpx[4], coef[16];
    template <class Fn>
    explicit Synthetic(Fn fn) {
        const double rows[4] = {1.0e5, 1.03e5, 1.07e5, 1.08e5};  // offsets -1 .. 2
        const double cols[4] = {0.1, 0.12, 0.14, 0.16};
        for (int m = -1; m <= 2; ++m)
            for (int n = -1; n <= 2; ++n) {
                const int s = D::slot(m, n);
                P[s] = rows[m + 1];
                X[s] = cols[n + 1];
                F[s] = fn(P[s], X[s]);
            }
        D::cornerDerivatives(D::StencilPlan{}, F, P, X, Fp, Fx, Fpx);
        Ref::bicubicCoefficient(F, Fp, Fx, Fpx, dp(), dx(), coef);
    }
    double dp() const { return P[1] - P[0]; }
    double dx() const { return X[3] - X[0]; }
    double value(double p, double x) { return Ref::bicubicResults(P[0], X[0], dp(), dx(), coef, p, x); }
    double ddx(double p, double x) { return Ref::bcubicDxResults(P[0], X[0], dp(), dx(), coef, p, x); }
    double ddp(double p, double x) { return Ref::bcubicDpResults(P[0], X[0], dp(), dx(), coef, p, x); }
};

TEST(BicubicPatch, BilinearDataIsReproducedWithBasicRuleDerivatives) {
    const double a = 12.0, b = 3e-4, c = -250.0, e = 2e-3;
    Synthetic s([&](double p, double x) { return a + b * p + c * x + e * p * x; });
    for (double t : {0.0, 0.25, 0.5, 0.9, 1.0})
        for (double u : {0.0, 0.1, 0.5, 0.75, 1.0}) {
            const double p = s.P[0] + t * s.dp(), x = s.X[0] + u * s.dx();
            EXPECT_NEAR(s.value(p, x), a + b * p + c * x + e * p * x, 1e-9) << t << " " << u;
            EXPECT_NEAR(s.ddx(p, x), c + e * p, 1e-7) << t << " " << u;
            EXPECT_NEAR(s.ddp(p, x), b + e * x, 1e-10) << t << " " << u;
        }
}

TEST(BicubicPatch, ConstantDataGivesAConstantSurface) {
    Synthetic s([](double, double) { return 41.5; });
    for (double t : {-0.5, 0.0, 0.3, 1.0, 2.0})
        for (double u : {-1.0, 0.6, 1.0, 3.0}) {
            const double p = s.P[0] + t * s.dp(), x = s.X[0] + u * s.dx();
            EXPECT_EQ(s.value(p, x), 41.5);
            EXPECT_EQ(s.ddx(p, x), 0.0);
            EXPECT_EQ(s.ddp(p, x), 0.0);
        }
}

// ---------------------------------------------------------------- general-grid stencil rules

// Stencil arrays whose slots start as NaN, so a slot the gather leaves unset is visible, and
// a derivative that used one would be NaN.
struct StencilArrays {
    double F[16], P[16], X[16], Fp[4], Fx[4], Fpx[4];
    StencilArrays() {
        std::fill(F, F + 16, kNaN);
        std::fill(P, P + 16, kNaN);
        std::fill(X, X + 16, kNaN);
    }
};

struct GenStencil : StencilArrays {
    static GenStencil point(int prop, double p, double x) {
        GenStencil s;
        Ref::FGenIndexBicubic_PX(prop, p, x, s.F, s.P, s.X, s.Fp, s.Fx, s.Fpx);
        return s;
    }
    static GenStencil bulk(int prop, double p, double x) {
        int ip, ix;
        double r;
        Ref::computeGenIndex(p, x, ip, ix, r);
        GenStencil s;
        Ref::getGenCornerPXValueBicubic(prop, p, x, ip, ix, s.P, s.X);
        Ref::ComputeGenCornerDerivativeBicubic(prop, p, x, ip, ix, s.P, s.X, s.F, s.Fp, s.Fx, s.Fpx);
        return s;
    }
    double f(int m, int n) const { return F[D::slot(m, n)]; }
    double x(int n) const { return X[D::slot(0, n)]; }
    double p(int m) const { return P[D::slot(m, 0)]; }
    bool derivativesFinite() const {
        for (int k = 0; k < 4; ++k)
            if (!std::isfinite(Fp[k]) || !std::isfinite(Fx[k]) || !std::isfinite(Fpx[k])) return false;
        return true;
    }
};

int row(double p) {
    int ip, ix;
    double r;
    Ref::computeGenIndex(p, 0.5, ip, ix, r);
    return ip;
}

// Saturation-line rules: the quality span of the cell each one builds.
struct SpanCase {
    const char* name;
    int prop;
    double x;
    double x0, x3;  // X[0], X[3] after the rules
};

class GenLineRules : public ::testing::TestWithParam<SpanCase> {};

TEST_P(GenLineRules, CellSpan) {
    const SpanCase& c = GetParam();
    for (double p : {20000.0, 101546.2265625, 1.0e6, 3310000.0}) {
        const GenStencil s = GenStencil::point(c.prop, p, c.x);
        EXPECT_EQ(s.X[0], c.x0) << c.name << " p " << p;
        EXPECT_EQ(s.X[3], c.x3) << c.name << " p " << p;
        EXPECT_TRUE(s.derivativesFinite()) << c.name << " p " << p;
    }
}

const double f002 = static_cast<double>(-0.02f), f098 = static_cast<double>(0.98f), f102 = static_cast<double>(1.02f);
INSTANTIATE_TEST_SUITE_P(
    Cases, GenLineRules,
    ::testing::Values(SpanCase{"A1 T just below x = 0", 2, -0.00005, -0.0001, 0.0},
                      SpanCase{"A2 T below the slice", 2, -0.0002, f002, -0.0001},
                      SpanCase{"A3 T two-phase cell at x = 0", 2, 0.01, 0.0, static_cast<double>(0.02f)},
                      SpanCase{"A4 T above the slice at x = 1", 2, 1.0002, 1.0001, f102},
                      SpanCase{"A5 T just above x = 1", 2, 1.00005, 1.0, 1.0001},
                      SpanCase{"A6 T two-phase cell at x = 1", 2, 0.99, f098, 1.0},
                      SpanCase{"B1 v above the slice", 4, 0.0002, 0.0001, static_cast<double>(0.02f)},
                      SpanCase{"B2 v just above x = 0", 4, 0.00005, 0.0, 0.0001},
                      SpanCase{"C Cp keeps its cell", 8, -0.00005, f002, 0.0},
                      SpanCase{"none for h", 5, -0.00005, f002, 0.0}),
    [](const auto& info) { return std::string(1, info.param.name[0]) + std::to_string(info.index); });

TEST(GenLineRules, TemperatureSlopeAtTheLineIsTheTwoPhaseOne) {
    const double p = 101546.2265625;
    // A1: the line x = 0 is the cell's right column; T is flat across the dome.
    const GenStencil a1 = GenStencil::point(2, p, -0.00005);
    EXPECT_NEAR(a1.Fx[2], 0.0, 1e-9);
    EXPECT_NEAR(a1.Fx[3], 0.0, 1e-9);
    EXPECT_GT(std::fabs(a1.Fx[0]), 1.0);  // subcooled side, central over the slice
    // The stored slot of the old column 0 moved to column -1; column 0 is the split.
    EXPECT_EQ(a1.x(-1), f002);
    EXPECT_NEAR(a1.f(0, 0), a1.f(0, -1) + (a1.f(0, 1) - a1.f(0, -1)) * ((-0.0001 - f002) / (0.0 - f002)), 1e-9);
    // A2: the cell ends at the slice; column 2 holds x = 0.
    const GenStencil a2 = GenStencil::point(2, p, -0.0002);
    EXPECT_EQ(a2.x(2), 0.0);
    // A5: the line x = 1 is the cell's left column.
    const GenStencil a5 = GenStencil::point(2, p, 1.00005);
    EXPECT_NEAR(a5.Fx[0], 0.0, 1e-9);
    EXPECT_NEAR(a5.Fx[1], 0.0, 1e-9);
    EXPECT_EQ(a5.x(-1), f098);
}

TEST(GenLineRules, VolumeSlopeAtTheLiquidLineIsTheSubcooledOne) {
    const double p = 101546.2265625;
    const int ip = row(p);
    const GenStencil b2 = GenStencil::point(4, p, 0.00005);
    const double liquid = (Ref::gen(ip, 165, 4) - Ref::gen(ip, 164, 4)) / (0.0 - f002);
    EXPECT_DOUBLE_EQ(b2.Fx[0], liquid);
    const double twoPhase = (Ref::gen(ip, 166, 4) - Ref::gen(ip, 165, 4)) / static_cast<double>(0.02f);
    EXPECT_GT(std::fabs(b2.Fx[0] - twoPhase), 0.1 * std::fabs(twoPhase));
}

// Pressure-boundary rules: the pressure span of the cell and where row 2 went.
TEST(GenPressureRules, LastCellStretchedToTheBoundary) {
    // Case c: p below d in the last cell; the cell runs from row 870 up to d.
    const GenStencil s = GenStencil::point(2, 3310000.0, 0.5);
    EXPECT_EQ(s.P[0], rowPressure(870));
    EXPECT_EQ(s.P[1], kD);
    EXPECT_EQ(s.p(2), rowPressure(871));  // row 2 takes row 1
    const double slope = (Ref::gen(871, 190, 2) - Ref::gen(870, 190, 2)) / (rowPressure(871) - rowPressure(870));
    EXPECT_NEAR(s.f(1, 0), Ref::gen(870, 190, 2) + slope * (kD - rowPressure(870)), 1e-9);
    EXPECT_TRUE(s.derivativesFinite());
}

TEST(GenPressureRules, AboveTheBoundaryTheCellRunsDownward) {
    // Case b: the cell runs from d down to the last row: a negative pressure step.
    for (double x : {-2.0, -0.00005, 0.5, 1.00005, 2.0}) {
        const GenStencil s = GenStencil::point(2, 3340000.0, x);
        EXPECT_EQ(s.P[0], kD) << x;
        EXPECT_EQ(s.P[1], rowPressure(871)) << x;
        EXPECT_LT(s.P[1] - s.P[0], 0.0) << x;
        EXPECT_EQ(s.p(-1), rowPressure(870)) << x;  // row -1 takes row 0
        EXPECT_TRUE(std::isnan(s.p(2))) << x;       // row 872 does not exist
        // The forward differences at corners 1 and 2 would need row 2; they span the cell.
        EXPECT_DOUBLE_EQ(s.Fp[1], (s.f(1, 0) - s.f(0, 0)) / (s.p(1) - s.p(0))) << x;
        EXPECT_DOUBLE_EQ(s.Fp[2], (s.f(1, 1) - s.f(0, 1)) / (s.p(1) - s.p(0))) << x;
        EXPECT_TRUE(s.derivativesFinite()) << x;
    }
}

TEST(GenPressureRules, RowTwoMovesDownToTheBoundary) {
    // Case d: the cell below the last one keeps its rows; its row 2 is moved to d.
    const double p = 3280000.0;
    ASSERT_EQ(row(p), 869);
    const GenStencil s = GenStencil::point(8, p, 1.5);
    EXPECT_EQ(s.P[0], rowPressure(869));
    EXPECT_EQ(s.P[1], rowPressure(870));
    EXPECT_EQ(s.p(2), kD);
    EXPECT_TRUE(s.derivativesFinite());
}

TEST(GenPressureRules, LowerRowsAreUntouched) {
    const GenStencil s = GenStencil::point(8, 3200000.0, 1.5);
    EXPECT_EQ(s.p(2), rowPressure(row(3200000.0) + 2));
}

// Table edges: slots outside the table stay unset and no derivative needs them.
struct EdgeCase {
    double p, x;
    int unsetRow, unsetCol;  // stencil offsets outside the table, or 9 for none
};

TEST(GenTableEdges, OutsideSlotsAreNeverRead) {
    const EdgeCase cases[] = {
        {20000.0, -5.0, -1, -1}, {10000.0, -7.0, -1, -1}, {20000.0, 0.5, -1, 9},   {1e6, -5.0, 9, -1},
        {3300000.0, 2.21, 9, 2}, {3340000.0, 3.0, 2, 2},  {1e6, 2.215, 9, 2},     {20000.0, 2.3, -1, 2},
        {3340000.0, -6.0, 2, -1},
    };
    for (const auto& c : cases)
        for (int prop : {2, 4, 5, 8, 13, 17}) {
            for (const GenStencil& s : {GenStencil::point(prop, c.p, c.x), GenStencil::bulk(prop, c.p, c.x)}) {
                EXPECT_TRUE(s.derivativesFinite()) << c.p << " " << c.x << " field " << prop;
                for (int m = -1; m <= 2; ++m)
                    for (int n = -1; n <= 2; ++n) {
                        if (m == c.unsetRow || n == c.unsetCol) {
                            EXPECT_TRUE(std::isnan(s.P[D::slot(m, n)])) << c.p << " " << c.x << " " << m << "," << n;
                        }
                    }
            }
        }
}

TEST(GenTableEdges, EdgeDifferencesAreOneSidedOverTheCell) {
    const GenStencil s = GenStencil::point(5, 20000.0, -5.0);  // cell (0, 0)
    EXPECT_DOUBLE_EQ(s.Fp[0], (s.f(1, 0) - s.f(0, 0)) / (s.p(1) - s.p(0)));
    EXPECT_DOUBLE_EQ(s.Fx[0], (s.f(0, 1) - s.f(0, 0)) / (s.x(1) - s.x(0)));
    EXPECT_DOUBLE_EQ(s.Fx[2], (s.f(1, 2) - s.f(1, 0)) / (s.x(2) - s.x(0)));  // inner corner stays central
}

// The bulk halves build the same stencil as the point path wherever both use the same rules.
TEST(GenBulkPath, SameStencilAsThePointPathForSharedRules) {
    for (const auto& st : randomStates(300, -5.2, 2.2, 77))
        for (int prop : {2, 4, 5, 6, 12}) {
            const GenStencil a = GenStencil::point(prop, st.p, st.x), b = GenStencil::bulk(prop, st.p, st.x);
            for (int i = 0; i < 16; ++i) {
                EXPECT_TRUE(sameBits(a.P[i], b.P[i]) && sameBits(a.X[i], b.X[i]) && sameBits(a.F[i], b.F[i]))
                    << st.p << " " << st.x << " field " << prop << " slot " << i;
            }
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(sameBits(a.Fp[k], b.Fp[k]) && sameBits(a.Fx[k], b.Fx[k]) && sameBits(a.Fpx[k], b.Fpx[k]));
        }
}

// A search's patch memo keys a patch by field, cell and the sides of the cell's splits: a walk
// over the pressure boundary, the cut qualities and the table edges, revisiting its cells in
// both directions, reads the bits of the single evaluation at every point.
TEST(GenPatchMemo, ReusedPatchesGiveTheBitsOfTheSingleEvaluation) {
    const bool saved = Use_bilinear;
    Use_bilinear = false;
    const double ps[] = {kD - 250.0, kD - 1.0, kD, kD + 1.0, R1234ze::PSEUDO + 500.0, 20000.0, 3.3e6, 1e6};
    const double xs[] = {-0.0002, -0.0001, -0.00005, 0.0, 0.00005, 0.0001, 0.00015, 0.5,
                         0.9999, 1.0, 1.00005, 1.0001, 1.0002, -5.26, 2.215, -0.3};
    D::PairPatches pair;
    D::PathPatches path;
    for (int pass = 0; pass < 2; ++pass)
        for (double p : ps)
            for (int i = 0; i < 16; ++i) {
                const double x = xs[pass == 0 ? i : 15 - i];
                for (int prop : {2, 4, 5, 8, 12}) {
                    const double single = Ref::FGenPro_PX(prop, p, x);
                    EXPECT_TRUE(sameBits(D::genPointMemo<Ref>(pair, prop, p, x), single)) << p << " " << x << " " << prop;
                    EXPECT_TRUE(sameBits(D::genPointMemo<Ref>(path, prop, p, x), single)) << p << " " << x << " " << prop;
                }
            }
    Use_bilinear = saved;
}

// The same data in ordinary (instrumented) arrays, so that an address sanitizer build reports
// any read outside them; the compiled-in tables themselves carry no guard zones.
struct GuardedFluid : R1234ze {
    static float GEN[NPGEN * NXGEN * NFGEN];
    static float SAT[NPSAT * NXSAT * NFSAT];
    static float CON[NPSAT * NXSAT * NFCON];
    static float ERR[NPGEN * 3];
};
float GuardedFluid::GEN[NPGEN * NXGEN * NFGEN];
// One pressure unlike its row's others before the copy, when the library's compact view of SAT
// is checked: so this fluid's lookups read its table itself, the form any other table takes.
float GuardedFluid::SAT[NPSAT * NXSAT * NFSAT] = {1.0f};
float GuardedFluid::CON[NPSAT * NXSAT * NFCON];
float GuardedFluid::ERR[NPGEN * 3];
using Guarded = RefrigerantProperties::Refrigerant<GuardedFluid>;

class GuardedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::copy(std::begin(R1234ze::GEN), std::end(R1234ze::GEN), GuardedFluid::GEN);
        std::copy(std::begin(R1234ze::SAT), std::end(R1234ze::SAT), GuardedFluid::SAT);
        std::copy(std::begin(R1234ze::CON), std::end(R1234ze::CON), GuardedFluid::CON);
        std::copy(std::begin(R1234ze::ERR), std::end(R1234ze::ERR), GuardedFluid::ERR);
    }
};

TEST_F(GuardedTables, EveryLookupStaysInsideAtEdgesAndForNonFiniteInputs) {
    const double inf = std::numeric_limits<double>::infinity();
    const double ps[] = {-inf, 0.0, 20000.0, 20050.0, 3.3e6, 3310000.0, kD, 3340000.0, 1e9, inf, kNaN};
    const double xs[] = {-inf, -7.0, -5.26, -0.00005, 0.00005, 0.99, 1.00005, 2.215, 2.22, 3.0, inf, kNaN};
    for (double p : ps)
        for (double x : xs) {
            double F[16], P[16], X[16], Fp[4], Fx[4], Fpx[4];
            int ip, ix;
            double r;
            Guarded::computeGenIndex(p, x, ip, ix, r);
            for (int prop = 0; prop < 18; ++prop) {
                Guarded::FGenIndexBicubic_PX(prop, p, x, F, P, X, Fp, Fx, Fpx);
                Guarded::getGenCornerPXValueBicubic(prop, p, x, ip, ix, P, X);
                Guarded::ComputeGenCornerDerivativeBicubic(prop, p, x, ip, ix, P, X, F, Fp, Fx, Fpx);
            }
            (void)Guarded::computeGenErrorFlagBicubic(p, x, ip, ix);
            Guarded::computeSatIndex(p, x, ip, ix);
            for (int prop = 2; prop < 17; ++prop) {
                Guarded::FSatIndexBicubic_PX(prop, p, x, F, P, X, Fp, Fx, Fpx);
                Guarded::getSatCornerPXValueBicubic(p, x, ip, ix, P, X);
                Guarded::ComputeSatCornerDerivativeBicubic(prop, p, x, ip, ix, P, X, F, Fp, Fx, Fpx);
            }
            for (int prop = 2; prop < 4; ++prop) {
                Guarded::FConIndexBicubic_PX(prop, p, x, F, P, X, Fp, Fx, Fpx);
                Guarded::ComputeConCornerDerivativeBicubic(prop, p, x, ip, ix, P, X, F, Fp, Fx, Fpx);
            }
        }
}

// The saturation table as one entry a row and one quality a column holds the table's floats,
// and the records read from it give the bits of the same records read from the full table.
TEST_F(GuardedTables, CompactSaturationRowsGiveTheFullTablesBits) {
    ASSERT_TRUE(D::kSatRows<Ref>.compact);
    ASSERT_TRUE(D::kSatRows<Ref>.pressureRows);
    ASSERT_FALSE(D::kSatRows<Guarded>.compact);
    int mismatches = 0;
    for (int i = 0; i < R1234ze::NPSAT; ++i)
        for (int j = 0; j < R1234ze::NXSAT; ++j)
            for (int k = 0; k < R1234ze::NFSAT; ++k) {
                const double full = R1234ze::SAT[(i * R1234ze::NXSAT + j) * R1234ze::NFSAT + k];
                mismatches += !sameBits(Ref::sat(i, j, k), full) + !sameBits(Guarded::sat(i, j, k), full);
            }
    EXPECT_EQ(mismatches, 0);

    // Inside the table, its edge cells (one-sided differences) and beyond it.
    std::vector<State> states = randomStates(4000, -0.2, 1.2);
    const double edges[] = {R1234ze::PLSAT, R1234ze::PLSAT * 1.001, R1234ze::PUSAT * 0.999, R1234ze::PUSAT,
                            R1234ze::PSEUDO, 1e9, -1.0, kInf, kNaN};
    for (double p : edges)
        for (double x : {-0.5, 0.0, 0.001, 0.5, 0.999, 1.0, 1.5, kNaN}) states.push_back({p, x});
    const int* fields = D::kSatRecordFields;
    const int n = D::count(D::kSatRecordFields);
    // The record scheme in each mode, and the bicubic lanes (over the compact rows without the
    // quality derivatives, which are +0 there) for values and both derivatives.
    struct Evaluation {
        const char* name;
        bool bilinear;
        bool (*ref)(double, double, double*, int&);
        bool (*guarded)(double, double, double*, int&);
    };
    const auto fieldsOf = [](auto* tag) {
        using R = std::remove_pointer_t<decltype(tag)>;
        return [](double p, double x, double* v, int& st) {
            D::satFields<R>(p, x, D::kSatRecordFields, D::count(D::kSatRecordFields), v, st);
            return true;
        };
    };
    const Evaluation evaluations[] = {
        {"record bilinear", true, fieldsOf(static_cast<Ref*>(nullptr)), fieldsOf(static_cast<Guarded*>(nullptr))},
        {"record bicubic", false, fieldsOf(static_cast<Ref*>(nullptr)), fieldsOf(static_cast<Guarded*>(nullptr))},
        {"lanes", false, [](double p, double x, double* v, int& st) { return D::satBicubicLanes<Ref, D::Eval::value>(p, x, D::kSatRecordFields, D::count(D::kSatRecordFields), v, st); },
         [](double p, double x, double* v, int& st) { return D::satBicubicLanes<Guarded, D::Eval::value>(p, x, D::kSatRecordFields, D::count(D::kSatRecordFields), v, st); }},
        {"lanes dx", false, [](double p, double x, double* v, int& st) { return D::satBicubicLanes<Ref, D::Eval::dx>(p, x, D::kSatRecordFields, D::count(D::kSatRecordFields), v, st); },
         [](double p, double x, double* v, int& st) { return D::satBicubicLanes<Guarded, D::Eval::dx>(p, x, D::kSatRecordFields, D::count(D::kSatRecordFields), v, st); }},
        {"lanes dp", false, [](double p, double x, double* v, int& st) { return D::satBicubicLanes<Ref, D::Eval::dp>(p, x, D::kSatRecordFields, D::count(D::kSatRecordFields), v, st); },
         [](double p, double x, double* v, int& st) { return D::satBicubicLanes<Guarded, D::Eval::dp>(p, x, D::kSatRecordFields, D::count(D::kSatRecordFields), v, st); }},
    };
    const bool saved = Use_bilinear;
    for (const Evaluation& e : evaluations) {
        Use_bilinear = e.bilinear;
        for (const State& s : states) {
            double a[17] = {}, b[17] = {};
            int sa = -1, sb = -1;
            const bool ta = e.ref(s.p, s.x, a, sa), tb = e.guarded(s.p, s.x, b, sb);
            ASSERT_EQ(ta, tb) << e.name << " " << s.p << " " << s.x;
            ASSERT_EQ(sa, sb) << e.name << " " << s.p << " " << s.x;
            for (int i = 0; i < n; ++i) {
                const int k = fields[i];
                // Which of two NaN inputs a result carries is left to the compiler in each build of the code.
                ASSERT_TRUE(sameBits(a[k], b[k]) || (std::isnan(a[k]) && std::isnan(b[k])))
                    << e.name << " " << s.p << " " << s.x << " field " << k;
            }
        }
    }
    Use_bilinear = saved;
}

// ---------------------------------------------------------------- bicubic status

TEST(GenBicubicStatus, Codes) {
    struct {
        double p, x;
        int bilinear, bicubic;
    } cases[] = {
        // Row 0 band is -0.32 .. 1.86: the cell at -0.32 lies inside, its stencil reaches -0.34.
        {20000.0, -0.31, 0, E::outRange::outUpper::xout},
        {20000.0, 1.85, 0, E::outRange::outUpper::xout},
        {20000.0, -0.29, 0, 0},
        {20000.0, 1.83, 0, 0},
        {20000.0, 0.5, E::NoDefinition::twoPhaseNoDefinition, E::NoDefinition::twoPhaseNoDefinition},
        {200000.0, 0.0, 0, 0},
        {10000.0, 0.5, E::outRange::outUpper::pout, E::outRange::outUpper::pout},
        {3310000.0, 1.5, 0, 0},
        {3310000.1, 0.5, E::outRange::outUpper::pout, E::outRange::outUpper::pout},
        {3310000.0, -5.26, 0, 0},  // table corner: only existing rows and columns take part
        {3310000.0, 2.22, 0, 0},
        {20000.0, -5.26, E::outRange::outUpper::xout, E::outRange::outUpper::xout},
        {kNaN, 0.5, E::outRange::outUpper::pout, E::outRange::outUpper::pout},
        {1e5, kNaN, E::outRange::outUpper::pout, E::outRange::outUpper::pout},
    };
    for (const auto& c : cases) {
        int ip, ix;
        double r;
        Ref::computeGenIndex(c.p, c.x, ip, ix, r);
        EXPECT_EQ(Ref::computeGenErrorFlag(c.p, c.x, ip, ix), c.bilinear) << c.p << " " << c.x;
        EXPECT_EQ(Ref::computeGenErrorFlagBicubic(c.p, c.x, ip, ix), c.bicubic) << c.p << " " << c.x;
    }
}

// ---------------------------------------------------------------- evaluators in bicubic mode

class BicubicMode : public Switch {
protected:
    void SetUp() override {
        Switch::SetUp();
        Use_bilinear = false;
    }
};

TEST_F(BicubicMode, GridNodesOfUnmovedCellsReturnStoredValues) {
    for (int i : {0, 1, 277, 600, 868})
        for (int j : {0, 2, 100, 160, 190, 230, 275})
            for (int k : {2, 4, 5, 8, 13}) {
                const double stored = Ref::gen(i, j, k);
                EXPECT_NEAR(Ref::FGenPro_PX(k, rowPressure(i), Ref::gen(i, j, 1)), stored, 1e-9 * std::fabs(stored) + 1e-15)
                    << i << " " << j << " " << k;
            }
}

// Both patches that meet at a cut share the split column, so the surface is continuous there.
TEST_F(BicubicMode, SurfaceIsContinuousAcrossTheCuts) {
    const struct {
        int prop;
        double cut;
    } cuts[] = {{2, -0.0001}, {2, 1.0001}, {4, 0.0001}};
    for (double p : {30000.0, 101546.2265625, 2.0e6})
        for (const auto& c : cuts) {
            const double below = Ref::FGenPro_PX(c.prop, p, c.cut - 1e-13), at = Ref::FGenPro_PX(c.prop, p, c.cut);
            EXPECT_NEAR(below, at, 1e-9 * std::fabs(at)) << c.prop << " " << p << " " << c.cut;
        }
}

TEST_F(BicubicMode, NonFiniteInputsStayInsideTheTables) {
    for (double p : {kNaN, std::numeric_limits<double>::infinity(), -1.0, 0.0})
        for (double x : {kNaN, 0.5, -std::numeric_limits<double>::infinity()}) {
            (void)Ref::FGenPro_PX(2, p, x);
            (void)Ref::DxFGenPro_PX(8, p, x);
            (void)Ref::DpFGenPro_PX(4, p, x);
            (void)Ref::FSatPro_PX(5, p, x);
            (void)Ref::DpFSatPro_PX(5, p, x);
        }
    EXPECT_TRUE(std::isnan(Ref::FGenPro_PX(2, kNaN, 0.5)));
}

TEST_F(BicubicMode, PointAndBulkDifferOnlyNextToTheSaturationLines) {
    Ref r;
    const double ps[] = {30000.0, 101546.2265625, 5.5e5, 2.1e6};
    int differing = 0;
    for (double p : ps)
        for (double x = -0.1; x <= 1.1; x += 0.0013) {
            RefrigerantProperties::GenRefProperties rec;
            int status;
            r.computeGenValues_px(p, x, &rec, status);
            int ip, ix;
            double rr;
            Ref::computeGenIndex(p, x, ip, ix, rr);
            const bool nextToLine = ix == 164 || ix == 165 || ix == 214 || ix == 215;
            const double point = r.Cp_px(p, x);
            EXPECT_TRUE(sameBits(rec.T, r.T_px(p, x))) << p << " " << x;  // same rules on both paths
            if (!nextToLine) {
                EXPECT_TRUE(sameBits(rec.Cp, point)) << p << " " << x;
            } else {
                differing += rec.Cp != point;
            }
        }
    EXPECT_GT(differing, 0);
}

TEST_F(BicubicMode, SwitchingBackRestoresBilinearBitForBit) {
    Ref r;
    const auto states = randomStates(200, -5.2, 2.2, 99);
    const auto evaluate = [&] {
        std::vector<double> out;
        for (const auto& s : states) {
            RefrigerantProperties::GenRefProperties rec;
            int status;
            r.computeGenValues_px(s.p, s.x, &rec, status);
            out.push_back(r.Cp_px(s.p, s.x));
            out.push_back(r.dTdx_px(s.p, s.x));
            out.push_back(rec.T);
        }
        return out;
    };
    Use_bilinear = true;
    const std::vector<double> bilinear = evaluate();
    Use_bilinear = false;
    const std::vector<double> bicubic = evaluate();
    Use_bilinear = true;
    const std::vector<double> again = evaluate();
    ASSERT_EQ(again.size(), bilinear.size());
    int changed = 0;
    for (std::size_t i = 0; i < bilinear.size(); ++i) {
        EXPECT_TRUE(sameBits(again[i], bilinear[i])) << i;
        changed += bicubic[i] != bilinear[i];
    }
    EXPECT_GT(changed, 0);
}

// ---------------------------------------------------------------- saturation and composition

using SatStencil = StencilArrays;

TEST(SatBicubicStencil, QualityDerivativesVanishAndEdgesStayInside) {
    const State states[] = {{20000.0, 0.0}, {20100.0, -0.5}, {20000.0, 1.0}, {3310000.0, 0.99},
                            {R1234ze::PSEUDO, 1.5}, {5e5, 0.37}, {kNaN, kNaN}};
    for (const auto& st : states)
        for (int prop : {2, 5, 9, 16}) {
            SatStencil s;
            Ref::FSatIndexBicubic_PX(prop, st.p, st.x, s.F, s.P, s.X, s.Fp, s.Fx, s.Fpx);
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(s.Fx[k], 0.0) << st.p << " " << st.x << " " << prop;
                EXPECT_EQ(s.Fpx[k], 0.0) << st.p << " " << st.x << " " << prop;
                EXPECT_TRUE(std::isfinite(s.Fp[k])) << st.p << " " << st.x << " " << prop;
            }
        }
}

TEST(SatBicubicStencil, BulkHalvesMatchTheSingleFieldStencil) {
    for (const auto& st : randomStates(200, -0.2, 1.2, 5)) {
        int ip, ix;
        Ref::computeSatIndex(st.p, st.x, ip, ix);
        for (int prop : {3, 8, 16}) {
            SatStencil a, b;
            Ref::FSatIndexBicubic_PX(prop, st.p, st.x, a.F, a.P, a.X, a.Fp, a.Fx, a.Fpx);
            Ref::getSatCornerPXValueBicubic(st.p, st.x, ip, ix, b.P, b.X);
            Ref::ComputeSatCornerDerivativeBicubic(prop, st.p, st.x, ip, ix, b.P, b.X, b.F, b.Fp, b.Fx, b.Fpx);
            for (int i = 0; i < 16; ++i)
                EXPECT_TRUE(sameBits(a.P[i], b.P[i]) && sameBits(a.X[i], b.X[i]) && sameBits(a.F[i], b.F[i]));
            for (int k = 0; k < 4; ++k) EXPECT_TRUE(sameBits(a.Fp[k], b.Fp[k]));
        }
    }
}

TEST(SatBicubicStencil, OneSidedPressureDifferencesAtTheFirstAndLastRows) {
    SatStencil lo, hi;
    Ref::FSatIndexBicubic_PX(5, 20050.0, 0.5, lo.F, lo.P, lo.X, lo.Fp, lo.Fx, lo.Fpx);
    EXPECT_TRUE(std::isnan(lo.P[D::slot(-1, 0)]));
    EXPECT_DOUBLE_EQ(lo.Fp[0], (Ref::sat(1, 25, 5) - Ref::sat(0, 25, 5)) / (Ref::sat(1, 25, 0) - Ref::sat(0, 25, 0)));
    Ref::FSatIndexBicubic_PX(5, 3300000.0, 0.5, hi.F, hi.P, hi.X, hi.Fp, hi.Fx, hi.Fpx);
    EXPECT_TRUE(std::isnan(hi.P[D::slot(2, 0)]));
    EXPECT_DOUBLE_EQ(hi.Fp[1],
                     (Ref::sat(871, 25, 5) - Ref::sat(870, 25, 5)) / (Ref::sat(871, 25, 0) - Ref::sat(870, 25, 0)));
}

TEST(ConBicubicStencil, CompositionIsFlat) {
    for (const auto& st : randomStates(50, -0.5, 1.5, 8))
        for (int prop : {2, 3}) {
            SatStencil s;
            Ref::FConIndexBicubic_PX(prop, st.p, st.x, s.F, s.P, s.X, s.Fp, s.Fx, s.Fpx);
            int ip, ix;
            Ref::computeSatIndex(st.p, st.x, ip, ix);
            SatStencil b;
            Ref::getSatCornerPXValueBicubic(st.p, st.x, ip, ix, b.P, b.X);
            Ref::ComputeConCornerDerivativeBicubic(prop, st.p, st.x, ip, ix, b.P, b.X, b.F, b.Fp, b.Fx, b.Fpx);
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(s.F[k], 1.0);
                EXPECT_EQ(s.Fp[k], 0.0);
                EXPECT_EQ(s.Fx[k], 0.0);
                EXPECT_EQ(b.Fp[k], 0.0);
                EXPECT_EQ(s.P[k], b.P[k]);
            }
        }
}

// The kept terms of the saturation lines give the saturated enthalpies of the full patch bit for
// bit: in every row at its ends and inside, below and above the table, and at extreme pressures.
TEST_F(BicubicMode, SaturationLinesKeepTheBitsOfTheFullPatch) {
    std::vector<double> ps = {0.0, -0.0, -1e300, 1e300, 1.0, R1234ze::PLSAT * 0.5, R1234ze::PSEUDO, 2.0 * R1234ze::PSEUDO};
    for (int i = 0; i < R1234ze::NPSAT; ++i) {
        const double a = Ref::sat(i, 0, 0);
        ps.insert(ps.end(), {a, std::nextafter(a, 0.0), std::nextafter(a, kInf)});
        if (i + 1 < R1234ze::NPSAT) ps.push_back(0.5 * (a + Ref::sat(i + 1, 0, 0)));
    }
    for (double p : ps) {
        double hl = 0.0, hv = 0.0;
        ASSERT_TRUE(D::satLineEnthalpies<Ref>(p, hl, hv)) << p;
        EXPECT_TRUE(sameBits(hl, Ref::FSatPro_PX(RefrigerantProperties::SatField::hsl, p, 0.0))) << p;
        EXPECT_TRUE(sameBits(hv, Ref::FSatPro_PX(RefrigerantProperties::SatField::hsv, p, 1.0))) << p;
    }
    double hl = 0.0, hv = 0.0;
    for (double p : {kNaN, -kInf}) EXPECT_FALSE(D::satLineEnthalpies<Ref>(p, hl, hv)) << p;
}

TEST_F(BicubicMode, SaturationNodesReturnNodeValues) {
    for (int i : {0, 1, 300, 870, 871})
        for (int j : {0, 13, 49, 50})
            for (int k : {2, 4, 5, 9, 16}) {
                const double stored = Ref::sat(i, j, k);
                EXPECT_NEAR(Ref::FSatPro_PX(k, Ref::sat(i, j, 0), Ref::sat(i, j, 1)), stored, 1e-9 * std::fabs(stored))
                    << i << " " << j << " " << k;
            }
    Ref r;
    EXPECT_NEAR(r.cliq_px(5e5, 0.3), 1.0, 1e-12);
}

}  // namespace
}  // namespace ziztest
