// Cell location, bilinear evaluation and status of the general region.
#include "TestSupport.h"

namespace ziztest {
namespace {

namespace E = RefrigerantProperties::ErrorFlagNum;

struct RowCase {
    double p;
    int row;
};

TEST(GenLocator, PressureRows) {
    // A row is the lower edge of its cell, so 870 is the last one even at 3310000. Inputs outside
    // the table keep the nearest edge cell: 10000 gives row 0, 1e9 gives 870.
    const RowCase cases[] = {
        {10000.0, 0},     {20000.0, 0},       {20117.0, 0},   {101547.0, 277},
        {3290000.0, 869}, {3309999.0, 870},   {3310000.0, 870}, {3340000.0, 870},    {1e9, 870},
    };
    for (const auto& c : cases) {
        int ip, ix;
        double r;
        Ref::computeGenIndex(c.p, 0.3, ip, ix, r);
        EXPECT_EQ(ip, c.row) << "p = " << c.p;
    }
}

struct ColumnCase {
    double x;
    int column;
    // Reciprocal of the column width in x: 1 where columns are one unit wide, 50 where they are
    // 0.02 wide.
    double stepRe;
    double fx;  // point-path fraction
};

TEST(GenLocator, QualityColumnsAndPointFractions) {
    const ColumnCase cases[] = {
        {-6.0, 0, 1.0, -0.74}, {-5.26, 0, 1.0, 0.0}, {-4.0, 1, 1.0, 0.26}, {-3.26, 2, 50.0, 0.0},
        {-3.12, 9, 50.0, 0.0}, {0.0, 165, 50.0, 0.0}, {0.01, 165, 50.0, 0.5}, {1.0, 215, 50.0, 0.0},
        {2.21, 275, 50.0, 0.5}, {2.22, 275, 50.0, 1.0}, {2.5, 275, 50.0, 15.0},
    };
    const double p = 500000.0;
    for (const auto& c : cases) {
        int ip, ix;
        double r;
        Ref::computeGenIndex(p, c.x, ip, ix, r);
        EXPECT_EQ(ix, c.column) << "x = " << c.x;
        EXPECT_EQ(r, c.stepRe) << "x = " << c.x;
        double cell[7];
        Ref::FGenIndex_PX(2, p, c.x, cell, r);
        // cell[5] holds the west edge in hundredths of x, hence the factors 100 and 0.01. For x =
        // 0.01 the edge is 0, giving 1 * 50 * 0.01 = 0.5; for x = 2.5 column 275 starts at 220,
        // giving 30 * 50 * 0.01 = 15, since the fraction is not clamped.
        EXPECT_NEAR((100.0 * c.x - cell[5]) * r * 0.01, c.fx, 1e-12) << "x = " << c.x;
    }
}

TEST(GenLocator, CornerQualityInHundredths) {
    double cell[7], r;
    Ref::FGenIndex_PX(2, 50000.0, -3.25, cell, r);
    EXPECT_EQ(cell[5], -326.0);
    Ref::getGenSWCornerPXValue(0, 2, cell);
    // The same element now holds x itself, widened from single precision, so the expected value is
    // the float -3.26f and not the double -3.26. Code that uses both helpers must not carry
    // cell[5] from one to the other.
    EXPECT_EQ(cell[5], static_cast<double>(-3.26f));
}

TEST(GenLocator, PressureFractionsAtTheEdges) {
    double cell[7], r;
    Ref::FGenIndex_PX(2, R1234ze::PUGEN, 0.5, cell, r);
    EXPECT_EQ((R1234ze::PUGEN - cell[4]) / (cell[6] - cell[4]), 1.0);
    Ref::FGenIndex_PX(2, 10000.0, 0.5, cell, r);
    // The lowest cell is only about 117.6 Pa high, so 10000 Pa below its lower edge is a fraction
    // near -85.
    EXPECT_NEAR((10000.0 - cell[4]) / (cell[6] - cell[4]), -85.0, 0.1);
}

TEST(GenBilinear, GridNodesReturnStoredValues) {
    const int rows[] = {0, 1, 3, 277, 500, 870, 871};
    const int cols[] = {0, 1, 2, 100, 165, 190, 215, 275, 276};
    for (int i : rows)
        for (int j : cols)
            for (int k : {2, 4, 5, 8, 13}) {
                // Columns 0 and 1 sit one unit apart at -5.26 and -4.26; from column 2 on the step
                // is 0.02, so j = 2 gives -3.26 and j = 276 gives 2.22. Row 871 and column 276
                // start no cell and are read as the far edge of the last one.
                const double x = j < 2 ? -5.26 + j : (2 * j - 330) / 100.0;  // the decimal grid x
                const double got = Ref::FGenPro_PX(k, rowPressure(i), x);
                EXPECT_NEAR(got, Ref::gen(i, j, k), 1e-9 * std::fabs(Ref::gen(i, j, k)) + 1e-12)
                    << "row " << i << " column " << j << " field " << k;
            }
}

TEST(GenBilinear, EnthalpyIsLinearInQuality) {
    for (double p : {25000.0, 101546.2265625, 777777.0, 3300000.0}) {
        const double h0 = Ref::FGenPro_PX(5, p, 0.0), h1 = Ref::FGenPro_PX(5, p, 1.0);
        for (double x : {-4.7, -1.23, 0.37, 1.5, 2.2})
            EXPECT_NEAR(Ref::FGenPro_PX(5, p, x), h0 + x * (h1 - h0), 1e-6 * std::fabs(h1 - h0)) << p << " " << x;
    }
}

TEST(GenBilinear, TellingEntriesOfRow277) {
    struct {
        double x, T, v, h, s, Cp, c, hx;
    } rows[] = {{0.0, 254.2276, 0.0007731269, 26709.21, 109.4519, 1282.139, 727.9248, 195592.3},
                {0.5, 254.2276, 0.08783165, 124505.4, 494.1314, 1055.724, 432.9516, 195592.3},
                {1.0, 254.2276, 0.1748902, 222301.5, 878.8109, 829.3087, 137.9783, 195592.3}};
    const double p = 101546.2265625;
    for (const auto& r : rows) {
        // The expected numbers carry seven significant digits, whose rounding alone can reach 5e-7
        // relative; the bound of 6e-7 sits just above that.
        const std::pair<int, double> fields[] = {{2, r.T}, {3, r.T}, {4, r.v}, {5, r.h}, {6, r.s}, {8, r.Cp}, {13, r.c}, {15, r.hx}};
        for (const auto& f : fields)
            EXPECT_NEAR(Ref::FGenPro_PX(f.first, p, r.x), f.second, 6e-7 * std::fabs(f.second)) << r.x << " " << f.first;
    }
}

TEST(GenBilinear, ExtrapolatesTheEdgeCell) {
    // Linear continuation of the edge cell, never a clamp.
    const double x = 0.3;
    const double a = Ref::FGenPro_PX(5, 10000.0, x), b = Ref::FGenPro_PX(5, 15000.0, x), c = Ref::FGenPro_PX(5, 20000.0, x);
    EXPECT_NEAR(b - a, c - b, 1e-9 * std::fabs(c));
    // A clamped lookup would make all three values equal and pass the difference check above, so
    // this line is what rules it out.
    EXPECT_NE(a, c);
}

TEST(GenBilinear, PointAndBulkPathsAgree) {
    for (const auto& s : randomStates(2000)) {
        int ip, ix;
        double r, cell[7], fx, fp, pcell[7];
        Ref::computeGenIndex(s.p, s.x, ip, ix, r);
        Ref::getGenSWCornerPXValue(ip, ix, cell);
        Ref::computeGenFrac(cell, s.p, s.x, r, fx, fp);
        // This overwrites r, so it has to come after computeGenFrac has used it.
        Ref::FGenIndex_PX(2, s.p, s.x, pcell, r);
        EXPECT_EQ(cell[4], pcell[4]);
        for (int k = 2; k <= 17; ++k) {
            Ref::getGenGridPointValues(k, ip, ix, cell);
            const double bulk = Ref::bilinear(cell, fx, fp), point = Ref::FGenPro_PX(k, s.p, s.x);
            // The bound scales with the corner values, because the interpolated value can nearly
            // cancel. The bulk path's west edge is single precision: an error of up to 1.2e-7 near
            // x = -3, times 50, moves fx by about 6e-6, which 1e-5 covers.
            const double scale = std::fabs(cell[0]) + std::fabs(cell[1]) + std::fabs(cell[2]) + std::fabs(cell[3]);
            EXPECT_NEAR(bulk, point, 1e-5 * scale + 1e-300) << s.p << " " << s.x << " field " << k;
        }
    }
}

struct StatusCase {
    double p, x;
    int status;
};

TEST(GenStatus, CodesOfTheBilinearBulkPath) {
    // xout is returned below the x range as well as above it. At 20000 both x = 0 and x = 1 give
    // 0, but x = 0.5 gives the two-phase code. A pressure outside the table takes precedence over
    // that code, and 3310000 still counts as inside.
    const StatusCase cases[] = {
        {20000.0, -0.5, E::outRange::outUpper::xout}, {20000.0, -0.32, 0}, {20000.0, 1.9, E::outRange::outUpper::xout},
        {20000.0, 0.0, 0}, {20000.0, 1.0, 0}, {20000.0, 0.5, E::NoDefinition::twoPhaseNoDefinition},
        {10000.0, 0.5, E::outRange::outUpper::pout}, {3310000.0, 0.5, E::NoDefinition::twoPhaseNoDefinition},
        {3310000.1, 0.5, E::outRange::outUpper::pout}, {200000.0, 0.5, E::NoDefinition::twoPhaseNoDefinition},
        {200000.0, -5.0, E::outRange::outUpper::xout},
    };
    for (const auto& c : cases) {
        int ip, ix;
        double r;
        Ref::computeGenIndex(c.p, c.x, ip, ix, r);
        EXPECT_EQ(Ref::computeGenErrorFlag(c.p, c.x, ip, ix), c.status) << c.p << " " << c.x;
    }
}

TEST(GenStatus, UpdateMovesOneVariable) {
    int ip, ix;
    double r;
    double p = 10000.0, x = 5.0;
    Ref::computeGenIndex(p, x, ip, ix, r);
    // Both inputs are out of range here, yet the pressure code wins and only p is moved to its
    // limit; x stays at 5.
    EXPECT_EQ(Ref::computeGenErrorFlagUpdate(p, x, ip, ix), E::outRange::outUpper::pout);
    EXPECT_EQ(p, 20000.0);
    EXPECT_EQ(x, 5.0);

    p = 20000.0;
    x = -1.0;
    Ref::computeGenIndex(p, x, ip, ix, r);
    EXPECT_EQ(Ref::computeGenErrorFlagUpdate(p, x, ip, ix), E::outRange::outUpper::xout);
    EXPECT_EQ(p, 20000.0);
    EXPECT_EQ(x, static_cast<double>(-0.32f));

    p = 4e6;
    x = 0.5;
    Ref::computeGenIndex(p, x, ip, ix, r);
    EXPECT_EQ(Ref::computeGenErrorFlagUpdate(p, x, ip, ix), E::outRange::outUpper::pout);
    EXPECT_EQ(p, R1234ze::PUGEN);
}

TEST(GenBadInput, NonFiniteInputsStayInsideTheTables) {
    const double nan = std::nan(""), inf = INFINITY;
    const State bad[] = {{nan, 0.5}, {1e5, nan}, {nan, nan}, {inf, 0.5}, {-inf, 0.5}, {1e5, inf}, {1e5, -inf}, {-1.0, 0.5}};
    for (const auto& s : bad) {
        int ip = -1, ix = -1;
        double r;
        Ref::computeGenIndex(s.p, s.x, ip, ix, r);
        EXPECT_GE(ip, 0);
        // A cell spans rows ip and ip + 1, so the largest valid index is two below the row count;
        // the same holds for columns.
        EXPECT_LE(ip, R1234ze::NPGEN - 2);
        EXPECT_GE(ix, 0);
        EXPECT_LE(ix, R1234ze::NXGEN - 2);
        if (std::isnan(s.p) || std::isnan(s.x)) {
            EXPECT_TRUE(std::isnan(Ref::FGenPro_PX(2, s.p, s.x)));
            EXPECT_TRUE(std::isnan(Ref::DxFGenPro_PX(2, s.p, s.x)));
            EXPECT_TRUE(std::isnan(Ref::DpFGenPro_PX(5, s.p, s.x)));
        }
        if (!std::isfinite(s.p) || !std::isfinite(s.x)) {
            EXPECT_EQ(Ref::computeGenErrorFlag(s.p, s.x, ip, ix), 302);
        }
    }
}

}  // namespace
}  // namespace ziztest
