// Saturation lookup, saturated-state operations and their guarded derivatives.
#include "TestSupport.h"

namespace ziztest {
namespace {

struct SatCellCase {
    double p, x;
    int ip, ix;
    double fx;
};

TEST(SatLocator, CellsAndLimitedQualityFraction) {
    const SatCellCase cases[] = {{20000.0, 0.5, 0, 25, 0.0},   {3310000.0, 0.5, 870, 25, 0.0},
                                 {3300000.0, 0.98, 870, 49, 0.0}, {1e5, 1.0, 274, 49, 1.0},
                                 {1e5, -0.5, 274, 0, 0.0},        {1e5, 1.5, 274, 49, 1.0},
                                 {1e5, 0.51, 274, 25, 0.5}};
    for (const auto& c : cases) {
        int ip, ix;
        Ref::computeSatIndex(c.p, c.x, ip, ix);
        EXPECT_EQ(ip, c.ip) << c.p;
        EXPECT_EQ(ix, c.ix) << c.x;
        double cell[7], fx, fp;
        Ref::getSatSWCornerPXValue(ip, ix, cell);
        Ref::computeSatFrac(cell, c.p, c.x, fx, fp);
        EXPECT_NEAR(fx, c.fx, 2e-6) << c.x;
    }
}

TEST(SatLookup, RowsCapAndExtrapolation) {
    EXPECT_EQ(Ref::FSatPro_PX(4, 20000.0, 0.3), Ref::sat(0, 0, 4));
    EXPECT_NEAR(Ref::FSatPro_PX(4, 20000.0, 0.3), -13397.15, 0.01);
    EXPECT_NEAR(Ref::FSatPro_PX(5, 3310000.0, 0.3), Ref::sat(871, 0, 5), 1e-9 * 3e5);
    for (int k = 2; k <= 16; ++k) {
        EXPECT_EQ(Ref::FSatPro_PX(k, 4e6, 0.0), Ref::FSatPro_PX(k, R1234ze::PSEUDO, 0.0)) << k;
        // Between the last row and PSEUDO: the straight line through the last two rows.
        const double p870 = rowPressure(870), p871 = rowPressure(871);
        const double slope = (Ref::sat(871, 0, k) - Ref::sat(870, 0, k)) / (p871 - p870);
        EXPECT_NEAR(Ref::FSatPro_PX(k, 3320000.0, 0.0), Ref::sat(871, 0, k) + slope * (3320000.0 - p871),
                    1e-9 * std::fabs(Ref::sat(871, 0, k))) << k;
        // Below the table: the first interval continued, and its slope is the p-derivative.
        const double first = (Ref::sat(1, 0, k) - Ref::sat(0, 0, k)) / (rowPressure(1) - rowPressure(0));
        EXPECT_NEAR(Ref::DpFSatPro_PX(k, 10000.0, 0.5), first, 1e-9 * std::fabs(first)) << k;
    }
}

TEST(SatLookup, StatusCapsThePressureFirst) {
    int ip, ix;
    Ref::computeSatIndex(10000.0, 0.5, ip, ix);
    EXPECT_EQ(Ref::computeSatErrorFlag(10000.0, 0.5), 302);
    EXPECT_EQ(Ref::computeSatErrorFlag(R1234ze::PSEUDO, 0.5), 0);
    EXPECT_EQ(Ref::computeSatErrorFlag(4e6, 0.5), 302);  // uncapped input; bulk operations cap first
    EXPECT_EQ(Ref::computeSatErrorFlag(std::nan(""), 0.5), 302);
}

TEST(SatLookup, QualityDerivativeIsZeroInsideAndTinyOutside) {
    struct {
        double p, x, expected;
    } cases[] = {{20000.0, -0.3, 0.0}, {20000.0, 1.86, 0.0}, {20000.0, 0.5, 0.0}, {20000.0, 2.0, 1e-6},
                 {20000.0, -1.0, 1e-6}, {10000.0, 0.5, 1e-6}, {1e6, 1.5, 0.0},     {4e6, 0.5, 1e-6}};
    for (const auto& c : cases)
        for (int k = 2; k <= 16; ++k) EXPECT_EQ(Ref::DxFSatPro_PX(k, c.p, c.x), c.expected) << c.p << " " << c.x;
}

class SatOperations : public Switch {
protected:
    Ref ref;
};

TEST_F(SatOperations, ValuesDoNotDependOnQuality) {
    using Op = double (Ref::*)(double, double) const;
    const Op ops[] = {&Ref::hsl_px, &Ref::hsv_px, &Ref::rhosl_px, &Ref::rhosv_px, &Ref::ssl_px, &Ref::ssv_px,
                      &Ref::Cpsl_px, &Ref::Cpsv_px, &Ref::musl_px, &Ref::musv_px, &Ref::csl_px, &Ref::csv_px,
                      &Ref::lambdasl_px, &Ref::lambdasv_px, &Ref::sigma_px};
    for (double p : {15000.0, 20000.0, 345678.0, 3320000.0, 5e6})
        for (Op op : ops) {
            const double ref0 = (ref.*op)(p, 0.0);
            for (double x : {-2.0, 0.5, 1.0, 2.2}) EXPECT_EQ((ref.*op)(p, x), ref0) << p << " " << x;
        }
    const double p = 1e6;
    EXPECT_NEAR(ref.rhosl_px(p, 0.3) * Ref::FSatPro_PX(2, p, 0.3), 1.0, 1e-15);
    EXPECT_GT(ref.hsv_px(R1234ze::PSEUDO, 0.0) - ref.hsl_px(R1234ze::PSEUDO, 0.0), 0.0);
}

TEST_F(SatOperations, DensityDerivativesNegateAndDivideTwice) {
    const double p = 800000.0, x = 0.4;
    const double vl = Ref::FSatPro_PX(2, p, x);
    EXPECT_EQ(ref.drhosldp_px(p, x), (-Ref::DpFSatPro_PX(2, p, x) / vl) / vl);
    EXPECT_EQ(ref.drhosldx_px(p, x), 0.0);
    const double vv = Ref::FSatPro_PX(3, 10000.0, x);
    EXPECT_EQ(ref.drhosvdx_px(10000.0, x), (-1e-6 / vv) / vv);
    EXPECT_EQ(ref.dcsvdp_px(p, x), Ref::DpFSatPro_PX(15, p, x));
    EXPECT_LT(ref.drhosldp_px(p, x), 0.0);  // liquid expands towards the critical point
}

TEST_F(SatOperations, TellingRows) {
    struct {
        int row, field;
        double value;
    } cases[] = {{0, 2, 0.0007261167}, {0, 3, 0.8004978}, {0, 4, -13397.15}, {0, 5, 199605.9},
                 {0, 16, 0.01946361},  {871, 4, 218348.3}, {871, 5, 273069.6}, {871, 16, 0.0002598219}};
    for (const auto& c : cases)
        EXPECT_NEAR(Ref::FSatPro_PX(c.field, rowPressure(c.row), 0.5), c.value, 6e-7 * std::fabs(c.value))
            << c.row << " " << c.field;
}

}  // namespace
}  // namespace ziztest
