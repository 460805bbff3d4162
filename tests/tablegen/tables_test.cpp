// The built tables: grid coordinates, reference entries, band and
// continuation rules, derivative fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <cmath>
#include <memory>

#include "check.hpp"
#include "eos.hpp"
#include "tables.hpp"

using namespace tablegen;
using tablegen_test::quotedNear;
using tablegen_test::relNear;

namespace {

// Holds one full table set shared by all tests of the suite, since building every row for each
// test would repeat the same work. Tests see it only through the const accessor t(), so none can
// disturb another.
class BuiltTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tables_ = std::make_unique<Tables>(buildTables(kRows, 2)); }
    // Frees the tables when the suite ends, not at program exit.
    static void TearDownTestSuite() { tables_.reset(); }
    static const Tables& t() { return *tables_; }

private:
    static std::unique_ptr<Tables> tables_;
};
std::unique_ptr<Tables> BuiltTables::tables_;

TEST(Grid, RowPressuresAreRoundedToEightDigitsThenFloat) {
    struct Case {
        int row;
        double stored;
    };
    // The rounding shows in row 277: eight digits give 101546.23, and the nearest float is
    // 101546.2265625, as floats of this size lie 1/128 apart.
    constexpr Case cases[] = {{0, 20000.0}, {1, 20117.658203125}, {277, 101546.2265625}, {871, 3310000.0}};
    for (const Case& c : cases) {
        EXPECT_EQ(double(rowPressureStored(c.row)), c.stored) << "row " << c.row;
        EXPECT_EQ(rowPressure(c.row), c.stored) << "row " << c.row;
    }
    // The pressure for the ERR table is rounded to seven digits, so it is a different float from
    // the stored row pressure.
    EXPECT_EQ(rowPressureErr(277), 101546.2f);
    // Strict growth also keeps the pressure differences between rows non-zero, which the
    // derivative test divides by.
    for (int i = 1; i < kRows; ++i) ASSERT_GT(rowPressureStored(i), rowPressureStored(i - 1)) << "row " << i;
}

TEST(Grid, ColumnQualitiesAreTheNearestFloatsOfTheirDecimals) {
    struct Case {
        int col;
        float x;
    };
    // Columns 0 and 1 stand a full unit apart; from column 2 on the step is 0.02. Columns 165 and
    // 215 are saturated liquid and vapour.
    constexpr Case cases[] = {{0, -5.26f}, {1, -4.26f}, {2, -3.26f}, {3, -3.24f},
                              {165, 0.0f}, {190, 0.5f}, {215, 1.0f}, {276, 2.22f}};
    for (const Case& c : cases) EXPECT_EQ(genColumnXStored(c.col), c.x) << "column " << c.col;
    EXPECT_EQ(double(genColumnXStored(0)), -5.260000228881836);
    // Starts at 2 because the formula does not hold for the two widely spaced columns before it.
    for (int j = 2; j < kGenCols; ++j) {
        // Build the decimal text from integers: hundredths 2j - 330.
        const int c = 2 * j - 330;
        // The sign is written separately because integer division loses it: column 164 has c = -2,
        // and -2 / 100 is 0, yet the text must be -0.02.
        const std::string text = (c < 0 ? "-" : "") + std::to_string(std::abs(c) / 100) + "." +
                                 std::to_string(std::abs(c) % 100 / 10) + std::to_string(std::abs(c) % 10);
        // strtof rounds the decimal once, straight to float, which is the definition of the
        // nearest float.
        ASSERT_EQ(genColumnXStored(j), std::strtof(text.c_str(), nullptr)) << text;
        ASSERT_EQ(genColumnX(j), double(genColumnXStored(j))) << text;
    }
    EXPECT_EQ(satColumnXStored(0), 0.0f);
    EXPECT_EQ(satColumnXStored(25), 0.5f);
    EXPECT_EQ(satColumnXStored(50), 1.0f);
}

TEST_F(BuiltTables, PassEveryRuleCheck) {
    // An empty result means that all rules hold; each message becomes a failure of its own, so one
    // run shows every broken rule.
    const auto problems = validate(t());
    for (const auto& m : problems) ADD_FAILURE() << m;
}

TEST_F(BuiltTables, ReproduceReferenceGenEntries) {
    struct Case {
        int col, field;
        double value;
    };
    // Saturated liquid, the middle of the dome and saturated vapour of one row. Hx is the same in
    // all three, the latent heat: 222301.5 - 26709.21 = 195592.3.
    constexpr Case cases[] = {
        {165, gen::T, 254.2276},      {165, gen::Ts, 254.2276},  {165, gen::V, 0.0007731269},
        {165, gen::H, 26709.21},      {165, gen::S, 109.4519},   {165, gen::Cp, 1282.139},
        {165, gen::C, 727.9248},      {165, gen::Hx, 195592.3},  {190, gen::T, 254.2276},
        {190, gen::Ts, 254.2276},     {190, gen::V, 0.08783165}, {190, gen::H, 124505.4},
        {190, gen::S, 494.1314},      {190, gen::Cp, 1055.724},  {190, gen::C, 432.9516},
        {190, gen::Hx, 195592.3},     {215, gen::T, 254.2276},   {215, gen::Ts, 254.2276},
        {215, gen::V, 0.1748902},     {215, gen::H, 222301.5},   {215, gen::S, 878.8109},
        {215, gen::Cp, 829.3087},     {215, gen::C, 137.9783},   {215, gen::Hx, 195592.3},
    };
    // For 254.2276 the seventh digit is worth 1e-4, so quotedNear allows half of that plus half a
    // float ulp, about 6.5e-5.
    for (const Case& c : cases)
        EXPECT_TRUE(quotedNear(t().g(277, c.col, c.field), c.value))
            << "row 277 column " << c.col << " " << genFieldName(c.field);
}

TEST_F(BuiltTables, ReproduceReferenceSatEntries) {
    struct Case {
        int row, field;
        double value;
    };
    constexpr Case cases[] = {
        {0, sat::Vl, 0.0007261167}, {0, sat::Vv, 0.8004978}, {0, sat::Hl, -13397.15},   {0, sat::Hv, 199605.9},
        {0, sat::Sigma, 0.01946361}, {871, sat::Hl, 218348.3}, {871, sat::Hv, 273069.6}, {871, sat::Sigma, 0.0002598219},
    };
    // The expected value does not depend on the column, so the first, an inner and the last column
    // of a row must all hold it.
    for (const Case& c : cases)
        for (int j : {0, 17, 50})
            EXPECT_TRUE(quotedNear(t().s(c.row, j, c.field), c.value))
                << "row " << c.row << " column " << j << " " << satFieldName(c.field);
}

TEST_F(BuiltTables, ReproduceReferenceBands) {
    struct Case {
        int row;
        float p, xmin, xmax;
    };
    // Row 871 spans the whole grid, from the first column to the last; the lower rows stop short
    // on both sides.
    constexpr Case cases[] = {{0, 20000.0f, -0.32f, 1.86f}, {277, 101546.2f, -0.56f, 1.8f}, {871, 3310000.0f, -5.26f, 2.22f}};
    for (const Case& c : cases) {
        EXPECT_EQ(t().e(c.row, 0), c.p) << "row " << c.row;
        EXPECT_EQ(t().e(c.row, 1), c.xmin) << "row " << c.row;
        EXPECT_EQ(t().e(c.row, 2), c.xmax) << "row " << c.row;
    }
}

TEST_F(BuiltTables, BandEdgesBracketTheTemperatureRange) {
    // xmin is the last column whose enthalpy lies below h(p, TLOW) on the
    // liquid branch (or the first column), xmax the first above h(p, THIGH)
    // on the vapour branch (or the last); all columns between are in range.
    for (int i = 0; i < kRows; ++i) {
        const double p = rowPressure(i);
        // The limits are recomputed from the equation of state, not read from the tables, so the
        // stored band is tested against an independent source.
        const double hLow = flashPT(p, kTlow, Branch::Liquid).h, hHigh = flashPT(p, kThigh, Branch::Vapour).h;
        // Turns the stored band limits back into column numbers. The exact float comparison works
        // because the limits are themselves column values; a limit that matched no column would
        // run the search off the grid.
        int jmin = 0, jmax = kGenCols - 1;
        while (genColumnXStored(jmin) != t().e(i, 1)) ++jmin;
        while (genColumnXStored(jmax) != t().e(i, 2)) --jmax;
        const auto h = [&](int j) { return t().g(i, j, gen::H); };
        // At column 0 the grid ends before the temperature limit need be reached, so nothing can
        // be asked of the enthalpy there. The same holds for the last column below.
        if (jmin > 0) {
            ASSERT_LT(h(jmin), hLow) << "row " << i;
            ASSERT_LT(t().g(i, jmin + 1, gen::T), t().g(i, jmin + 2, gen::T)) << "row " << i;
        }
        ASSERT_GE(h(jmin + 1), hLow) << "row " << i;
        ASSERT_LE(h(jmax - 1), hHigh) << "row " << i;
        if (jmax < kGenCols - 1) {
            ASSERT_GT(h(jmax), hHigh) << "row " << i;
        }
        // The limit columns themselves are left out, since they may lie just beyond the
        // temperature range.
        for (int j = jmin + 1; j < jmax; ++j) {
            // The slack of 1e-6 covers the rounding of the stored temperature to float.
            ASSERT_GE(t().g(i, j, gen::T), float(kTlow) * (1 - 1e-6f)) << "row " << i << " column " << j;
            ASSERT_LE(t().g(i, j, gen::T), float(kThigh) * (1 + 1e-6f)) << "row " << i << " column " << j;
        }
    }
}

TEST_F(BuiltTables, ContinueSmoothlyOutsideTheBand) {
    // Last evaluated column of each side and columns beyond it: row 0 has its
    // band at [-0.32, 1.86] (edges 150 and 257), row 277 at [-0.56, 1.8]
    // (edges 138 and 254).
    struct Case {
        int row, edge;
        std::array<int, 3> beyond;
    };
    // Each edge lies one column inside the stored limit: -0.32 is column 149 and the edge is 150.
    // The limit column itself is therefore already continued.
    constexpr Case cases[] = {{0, 150, {0, 2, 120}},  {0, 257, {258, 270, 276}},
                              {277, 138, {0, 1, 60}}, {277, 254, {255, 262, 276}}};
    constexpr double ulp = 0x1p-24;
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " edge column " + std::to_string(c.edge));
        const auto g = [&](int j, int f) { return double(t().g(c.row, j, f)); };
        const auto dx = [&](int j) { return genColumnX(j) - genColumnX(c.edge); };
        // Cases below the band list column 0 first, cases above it list column 276 last.
        const int ref = c.beyond[0] == 0 ? 0 : c.beyond[2];  // farthest column
        for (int f : {gen::T, gen::S, gen::Cp, gen::Mu, gen::Lambda, gen::C}) {
            // The slope is taken from the table over the longest distance, which keeps float
            // rounding small. The farthest column then fits by construction; the columns between
            // show that the continuation is straight.
            const double slope = (g(ref, f) - g(c.edge, f)) / dx(ref);
            for (int j : c.beyond) {
                const double want = g(c.edge, f) + dx(j) * slope;
                // Both end values enter the tolerance, because the rounding of either one shifts
                // the line.
                EXPECT_NEAR(g(j, f), want, 8 * ulp * (std::fabs(g(ref, f)) + std::fabs(g(c.edge, f))))
                    << genFieldName(f) << " column " << j;
            }
        }
        // The slopes are those of the equation of state, dT/dx = hx/cp and
        // ds/dx = hx/T, taken as differences over half a column step inside
        // the band (first order: within 1 % here).
        const double hx = g(c.edge, gen::Hx);
        EXPECT_TRUE(relNear((g(ref, gen::T) - g(c.edge, gen::T)) / dx(ref), hx / g(c.edge, gen::Cp), 1e-2));
        EXPECT_TRUE(relNear((g(ref, gen::S) - g(c.edge, gen::S)) / dx(ref), hx / g(c.edge, gen::T), 1e-2));
        for (int j : c.beyond) {
            // Volume continues as an exponential whose slope at the edge is the stored Vx. Unlike
            // a straight line it stays positive at any distance, and one ratio scales V, Vx and Vp
            // alike.
            const double ratio = std::exp(dx(j) * g(c.edge, gen::Vx) / g(c.edge, gen::V));
            EXPECT_TRUE(relNear(g(j, gen::V), g(c.edge, gen::V) * ratio, 1e-5)) << "column " << j;
            EXPECT_TRUE(relNear(g(j, gen::Vx), g(c.edge, gen::Vx) * ratio, 1e-5)) << "column " << j;
            EXPECT_TRUE(relNear(g(j, gen::Vp), g(c.edge, gen::Vp) * ratio, 1e-5)) << "column " << j;
            // These two fields are held at their edge value, so the comparison is exact.
            EXPECT_EQ(g(j, gen::CpCv), g(c.edge, gen::CpCv)) << "column " << j;
            EXPECT_EQ(g(j, gen::Nis), g(c.edge, gen::Nis)) << "column " << j;
        }
    }
    // Column 0 of row 0 lies far below the triple point: T is the continued
    // line, below 0 K.
    EXPECT_EQ(double(t().g(0, 0, gen::X)), -5.260000228881836);
    EXPECT_TRUE(quotedNear(t().g(0, 0, gen::T), -697.6273));
}

TEST_F(BuiltTables, DerivativeFieldsAgreeWithDifferencesOfNeighbours) {
    // Difference quotients of neighbouring entries approximate the stored
    // derivatives; a wrong sign or formula shows up far beyond these bounds.
    // Columns are chosen inside the band of the row (subcooled, two-phase,
    // superheated).
    for (int i : {100, 400, 700}) {
        int jmin = 0, jmax = kGenCols - 1;
        while (genColumnXStored(jmin) != t().e(i, 1)) ++jmin;
        while (genColumnXStored(jmax) != t().e(i, 2)) --jmax;
        // Three columns inside each limit leaves both neighbours within the band. The other three
        // fall halfway into the liquid side, at x = 0.5 and halfway into the vapour side.
        for (int j : {jmin + 3, (jmin + kColLiquid) / 2, 190, (kColVapour + jmax) / 2, jmax - 3}) {
            SCOPED_TRACE("row " + std::to_string(i) + " column " + std::to_string(j));
            const auto g = [&](int r, int c, int f) { return double(t().g(r, c, f)); };
            // Central differences span two rows and two columns, so their error is second order in
            // the step.
            const double dp = rowPressure(i + 1) - rowPressure(i - 1);
            const double dx = genColumnX(j + 1) - genColumnX(j - 1);
            EXPECT_TRUE(relNear(g(i, j, gen::Hp), (g(i + 1, j, gen::H) - g(i - 1, j, gen::H)) / dp, 2e-3));
            // The bound is ten times wider than for Hp, as vapour volume varies roughly as 1/p and
            // is strongly curved over two rows.
            EXPECT_TRUE(relNear(g(i, j, gen::Vp), (g(i + 1, j, gen::V) - g(i - 1, j, gen::V)) / dp, 2e-2));
            EXPECT_TRUE(relNear(g(i, j, gen::Vx), (g(i, j + 1, gen::V) - g(i, j - 1, gen::V)) / dx, 2e-3));
            // Enthalpy is linear in x along a row, so little more than float rounding remains and
            // the bound can be tight.
            EXPECT_TRUE(relNear(g(i, j, gen::Hx), (g(i, j + 1, gen::H) - g(i, j - 1, gen::H)) / dx, 1e-5));
        }
    }
}

TEST_F(BuiltTables, TwoPhaseEntriesAreLinearBetweenSaturatedStates) {
    for (int i : {0, 277, 871})
        for (int j = kColLiquid; j <= kColVapour; ++j) {
            const double x = genColumnX(j);
            for (int f : {gen::V, gen::S, gen::Cp, gen::Mu, gen::Lambda, gen::CpCv, gen::Nis, gen::C}) {
                const double l = t().g(i, kColLiquid, f), v = t().g(i, kColVapour, f);
                // The tolerance follows the larger end value, because the smaller term adds little
                // to the rounding. For V, the liquid end can be hundreds of times smaller than the
                // vapour end.
                ASSERT_NEAR(t().g(i, j, f), (1 - x) * l + x * v, 1e-6 * std::max(std::fabs(l), std::fabs(v)))
                    << "row " << i << " column " << j << " " << genFieldName(f);
            }
        }
}

}  // namespace

namespace {

// Each row must come out the same whichever thread builds it. Equality is exact, so even a
// last-bit difference fails; 40 rows do not divide evenly by 3, which gives the threads unequal
// shares.
TEST(Build, DoesNotDependOnTheNumberOfThreads) {
    const Tables one = buildTables(40, 1), three = buildTables(40, 3);
    EXPECT_TRUE(one.gen == three.gen);
    EXPECT_TRUE(one.sat == three.sat);
    EXPECT_TRUE(one.err == three.err);
}

}  // namespace
