// Derivatives of the interpolating surface, the out-of-range guard and the tabulated shortcuts.
#include "TestSupport.h"

namespace ziztest {
namespace {

TEST(GenDerivatives, EnthalpySlopeIsTheLatentHeat) {
    for (const auto& s : randomStates(300, -3.0, 2.0)) {
        if (s.p < 20500.0) continue;
        int ip, ix;
        double r;
        Ref::computeGenIndex(s.p, s.x, ip, ix, r);
        const double fp = (s.p - rowPressure(ip)) / (rowPressure(ip + 1) - rowPressure(ip));
        const double hx = Ref::gen(ip, 0, 15) * (1.0 - fp) + Ref::gen(ip + 1, 0, 15) * fp;
        // Equal up to the float rounding of the corner enthalpies over one x step.
        EXPECT_NEAR(Ref::DxFGenPro_PX(5, s.p, s.x), hx, 2e-5 * hx) << s.p << " " << s.x;
    }
}

TEST(GenDerivatives, TemperatureIsFlatAcrossTheDome) {
    for (double p : {20000.0, 101546.2265625, 1e6, 3310000.0}) EXPECT_EQ(Ref::DxFGenPro_PX(2, p, 0.5), 0.0) << p;
    // Outside the table the derivative at the moved point is 0, so the guard gives 1e-6.
    for (double p : {10000.0, 4e6}) EXPECT_EQ(Ref::DxFGenPro_PX(2, p, 0.5), 1e-6) << p;
}

TEST(GenDerivatives, ConstantAcrossTheCellInTheirDirection) {
    const double p = 250000.0;
    EXPECT_EQ(Ref::DxFGenPro_PX(8, p, -0.131), Ref::DxFGenPro_PX(8, p, -0.139));
    EXPECT_NE(Ref::DxFGenPro_PX(8, p, -0.139), Ref::DxFGenPro_PX(8, p, -0.141));
    int ip, ix;
    double r;
    Ref::computeGenIndex(p, -0.135, ip, ix, r);
    const double a = rowPressure(ip) + 1.0, b = rowPressure(ip + 1) - 1.0;
    EXPECT_NEAR(Ref::DpFGenPro_PX(8, a, -0.135), Ref::DpFGenPro_PX(8, b, -0.135),
                1e-12 * std::fabs(Ref::DpFGenPro_PX(8, b, -0.135)));
}

TEST(GenDerivatives, GuardKeepsTheSignAtTheMovedPoint) {
    // Below the table the guard compares with the derivative at 20000 Pa.
    using Derivative = double (*)(int, double, double);
    for (Derivative D : {&Ref::DxFGenPro_PX, &Ref::DpFGenPro_PX})
    for (int k : {2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
        for (double x : {-0.3, -0.1, 0.3, 1.2, 1.8}) {
            const double d = D(k, 10000.0, x);
            const double d2 = D(k, 20000.0, x);
            if (d2 == 0.0) {
                EXPECT_EQ(d, 1e-6);
                continue;
            }
            EXPECT_GT(d * d2, 0.0) << "field " << k << " x " << x;
            EXPECT_GE(std::fabs(d), 0.001 * std::fabs(d2) * (1 - 1e-12)) << "field " << k << " x " << x;
        }
    // Cp along x at 10000 Pa: the extrapolated slope has the other sign, so a thousandth of the slope at 20000 Pa.
    EXPECT_EQ(Ref::DxFGenPro_PX(8, 10000.0, -0.21), 0.001 * Ref::DxFGenPro_PX(8, 20000.0, -0.21));
}

TEST(GenDerivatives, InsideTheValidDataTheGuardChangesNothing) {
    // p inside, x inside the band: the raw derivative of the bilinear form.
    const double p = 500000.0, x = -0.2;
    double e[7], r;
    Ref::FGenIndex_PX(8, p, x, e, r);
    const double fp = (p - e[4]) / (e[6] - e[4]);
    EXPECT_EQ(Ref::DxFGenPro_PX(8, p, x), ((-e[0]) * (1.0 - fp) + (1.0 - fp) * e[1] - e[2] * fp + e[3] * fp) * r);
}

struct SwitchCase {
    double x;
    bool central;
};

TEST(TabulatedShortcuts, CentralDifferenceBandsAroundTheSaturationLines) {
    const SwitchCase cases[] = {{-0.03, false}, {-0.02, true}, {0.0, true},  {0.02, true},  {0.0200001, false},
                                {0.5, false},  {0.98, true},  {1.0, true}, {1.02, true}, {1.0200001, false}};
    const double p = 300000.0;
    for (const auto& c : cases) {
        const double hcd = (Ref::FGenPro_PX(5, p, c.x + 0.005) - Ref::FGenPro_PX(5, p, c.x - 0.005)) * 100.0;
        const double vcd = (Ref::FGenPro_PX(4, p, c.x + 0.005) - Ref::FGenPro_PX(4, p, c.x - 0.005)) * 100.0;
        EXPECT_EQ(Ref::hx_px2(p, c.x), c.central ? hcd : Ref::FGenPro_PX(15, p, c.x)) << c.x;
        EXPECT_EQ(Ref::vx_px2(p, c.x), c.central ? vcd : Ref::FGenPro_PX(17, p, c.x)) << c.x;
        // h is linear in x, so both forms give the latent heat up to the float rounding of h.
        EXPECT_NEAR(Ref::hx_px2(p, c.x), Ref::FGenPro_PX(15, p, c.x), 2e-5 * Ref::FGenPro_PX(15, p, c.x)) << c.x;
    }
    // At x = 0 the central difference spans the kink: between the subcooled and the two-phase slopes.
    const double vx0 = Ref::vx_px2(p, 0.0);
    const double liquid = Ref::DxFGenPro_PX(4, p, -0.01), twoPhase = Ref::DxFGenPro_PX(4, p, 0.01);
    EXPECT_GT(vx0, std::min(liquid, twoPhase));
    EXPECT_LT(vx0, std::max(liquid, twoPhase));
}

TEST(TabulatedShortcuts, DensityDerivativesSwitchAtTheTableLimits) {
    const auto tabulated = [](double p, double x) {
        const double rho = Ref::rho_px2(p, x);
        return (Ref::vp_px2(p, x) - (Ref::vx_px2(p, x) / Ref::hx_px2(p, x)) * Ref::hp_px2(p, x)) * ((-rho) * rho);
    };
    const auto guarded = [](double p, double x) {
        const double rho = Ref::rho_px2(p, x);
        return (Ref::DpFGenPro_PX(4, p, x) - (Ref::DxFGenPro_PX(4, p, x) / Ref::DxFGenPro_PX(5, p, x)) *
                                                  Ref::DpFGenPro_PX(5, p, x)) * ((-rho) * rho);
    };
    EXPECT_EQ(Ref::drhodp_px2(3310000.0, 2.22), tabulated(3310000.0, 2.22));
    EXPECT_EQ(Ref::drhodp_px2(20000.0, -5.26), tabulated(20000.0, -5.26));
    EXPECT_EQ(Ref::drhodp_px2(3310000.0, 2.23), guarded(3310000.0, 2.23));
    EXPECT_EQ(Ref::drhodp_px2(19999.0, 0.5), guarded(19999.0, 0.5));
    const double rho = Ref::rho_px2(1e6, 1.5);
    EXPECT_EQ(Ref::drhodh_px2(1e6, 1.5), ((-rho) * rho * Ref::vx_px2(1e6, 1.5)) / Ref::hx_px2(1e6, 1.5));
    // Physical sense: denser with pressure at constant h in the vapour, lighter with enthalpy.
    EXPECT_GT(Ref::drhodp_px2(1e6, 1.5), 0.0);
    EXPECT_LT(Ref::drhodh_px2(1e6, 1.5), 0.0);
}

}  // namespace
}  // namespace ziztest
