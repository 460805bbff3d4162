// Point-property identities, bulk records, pipe-flow records and the composition lookup in (p, x).
#include "TestSupport.h"

namespace ziztest {
namespace {

namespace E = RefrigerantProperties::ErrorFlagNum;
using namespace RefrigerantProperties;

// Fixture for the record tests. Use_bilinear is shared state outside the Ref object, so a test
// that depends on one interpolation path assigns it first, and a loop over {true, false} leaves it
// false afterwards.
class Records : public Switch {
protected:
    Ref ref;

    // A saturation record above PSEUDO equals the record at PSEUDO, with status 0.
    template <class Record>
    Record expectCappedAtPseudo(void (Ref::*op)(double, double, Record*, int&)) {
        // Neither record is initialised, and memcmp below covers the whole object. The helper
        // therefore suits only record types whose every byte is filled by op; a field left
        // unwritten would compare indeterminate stack contents.
        Record a, b;
        int sa, sb;
        (ref.*op)(4e6, 0.5, &a, sa);
        (ref.*op)(R1234ze::PSEUDO, 0.5, &b, sb);
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
        EXPECT_EQ(sa, 0);
        // Handing back the capped record lets a caller check individual fields against point
        // values at PSEUDO.
        return a;
    }
};

TEST_F(Records, PointPropertyIdentities) {
    for (bool bilinear : {true, false}) {
        Use_bilinear = bilinear;
        for (const auto& s : randomStates(200)) {
            // Exact equality depends on the order of operations: mu times Cp first, then the
            // division by lambda. An equivalent formula grouped differently could differ in the
            // last bit and fail here.
            EXPECT_EQ(ref.Pr_px(s.p, s.x), ref.mu_px(s.p, s.x) * ref.Cp_px(s.p, s.x) / ref.lambda_px(s.p, s.x));
            EXPECT_EQ(ref.nu_px(s.p, s.x), ref.mu_px(s.p, s.x) * ref.v_px(s.p, s.x));
            // A reciprocal multiplied back may miss 1 by a rounding step of about 2e-16, so this
            // identity gets a small tolerance instead of exact equality.
            EXPECT_NEAR(ref.rho_px(s.p, s.x) * ref.v_px(s.p, s.x), 1.0, 1e-15);
            EXPECT_EQ(ref.dTsh_px(s.p, s.x), ref.T_px(s.p, s.x) - ref.Ts_px(s.p, s.x));
            EXPECT_EQ(ref.dTglide_p(s.p), 0.0);
        }
    }
    // The loop above ended with the flag false. The zero superheat checked next relies on blending
    // node values that are equal, so bilinear mode is switched back on.
    Use_bilinear = true;
    // Inside the dome T equals Ts at every node, so the superheat is exactly 0 there.
    for (double x : {0.0, 0.3, 0.99, 1.0}) EXPECT_EQ(ref.dTsh_px(456789.0, x), 0.0) << x;
    EXPECT_EQ(ref.ddTglidedx_px(456789.0, 0.3), 0.0);
    // At 10000 Pa, below the pressure range, the glide derivative is the small constant 1e-6, not
    // the 0 returned for an in-range pressure.
    EXPECT_EQ(ref.ddTglidedp_px(10000.0, 0.3), 1e-6);
    const double v = Ref::FGenPro_PX(4, 456789.0, 1.4);
    // With rho = 1/v, the x-derivative is -(dv/dx)/v². Dividing by v twice, rather than once by
    // v*v, matters because the comparison is exact.
    EXPECT_EQ(ref.drhodx2_px(456789.0, 1.4), (-Ref::DxFGenPro_PX(4, 456789.0, 1.4) / v) / v);
}

// In bilinear mode hp and vx are read from their own table columns, 14 and 17. Otherwise they come
// from differentiating the interpolation of h (column 5) in p and of v (column 4) in x.
TEST_F(Records, TabulatedDerivativesFollowTheSwitch) {
    const double p = 700000.0, x = 1.3;
    Use_bilinear = true;
    EXPECT_EQ(ref.hp_px(p, x), Ref::FGenPro_PX(14, p, x));
    EXPECT_EQ(ref.vx_px(p, x), Ref::FGenPro_PX(17, p, x));
    Use_bilinear = false;
    EXPECT_EQ(ref.hp_px(p, x), Ref::DpFGenPro_PX(5, p, x));
    EXPECT_EQ(ref.vx_px(p, x), Ref::DxFGenPro_PX(4, p, x));
    // The tabulated slope and the slope of the interpolated surface are two approximations of the
    // same derivative, so they are only expected to agree within 2 percent.
    EXPECT_NEAR(ref.hp_px(p, x), Ref::FGenPro_PX(14, p, x), 0.02 * std::fabs(Ref::FGenPro_PX(14, p, x)));
}

TEST_F(Records, GeneralRecordMatchesTheSingleValues) {
    for (bool bilinear : {true, false}) {
        Use_bilinear = bilinear;
        for (const auto& s : randomStates(300)) {
            GenRefProperties r;
            // The preset -7 makes a call that never writes the status show up in the comparison
            // below.
            int status = -7;
            ref.computeGenValues_px(s.p, s.x, &r, status);
            // Each record field is paired with its table column, the first argument of FGenPro_PX.
            // A wrong number would compare two different properties.
            const std::pair<double, int> fields[] = {{r.T, 2},  {r.Ts, 3},     {r.v, 4},     {r.h, 5},
                                                     {r.s, 6},  {r.Cp, 8},     {r.mu, 9},    {r.lambda, 10},
                                                     {r.CpCv, 11}, {r.n_is, 12}, {r.c, 13},    {r.dTglide, 7}};
            // In bicubic mode, points within 0.05 of either saturation line are left out of the
            // value comparison: x = 0.97 is skipped, x = 0.94 is checked. Bilinear mode compares
            // at every x.
            const bool nearLine = std::fabs(s.x) < 0.05 || std::fabs(s.x - 1.0) < 0.05;
            for (const auto& f : fields) {
                const double point = Ref::FGenPro_PX(f.second, s.p, s.x);
                if (bilinear) {
                    // The bulk path subtracts the float grid x: up to ~6e-6 of a cell in x.
                    int ip, ix;
                    double rr;
                    Ref::computeGenIndex(s.p, s.x, ip, ix, rr);
                    // The span adds the property's change across the cell in x on both pressure
                    // edges. An x error of 6e-6 of a cell shifts the value by at most about 6e-6
                    // of that span, which 1e-5 covers. In a flat cell only the 1e-12 relative term
                    // remains.
                    const double span = std::fabs(Ref::gen(ip, ix + 1, f.second) - Ref::gen(ip, ix, f.second)) +
                                        std::fabs(Ref::gen(ip + 1, ix + 1, f.second) - Ref::gen(ip + 1, ix, f.second));
                    EXPECT_NEAR(f.first, point, 1e-5 * span + 1e-12 * std::fabs(point)) << s.p << " " << s.x << " " << f.second;
                } else if (!nearLine) {
                    EXPECT_NEAR(f.first, point, 1e-12 * std::fabs(point)) << s.p << " " << s.x << " " << f.second;
                }
            }
            int ip, ix;
            double rr;
            Ref::computeGenIndex(s.p, s.x, ip, ix, rr);
            // The expected status depends on the mode, because each interpolation has its own flag
            // function. Both need the cell indices located just above.
            EXPECT_EQ(status, bilinear ? Ref::computeGenErrorFlag(s.p, s.x, ip, ix)
                                       : Ref::computeGenErrorFlagBicubic(s.p, s.x, ip, ix));
        }
    }
    // Single-value operations are the point path.
    EXPECT_EQ(ref.Cp_px(1e6, 0.7), Ref::FGenPro_PX(8, 1e6, 0.7));
    EXPECT_EQ(ref.T_px(1e6, 0.7), Ref::FGenPro_PX(2, 1e6, 0.7));
}

TEST_F(Records, ThermalAndTransportSubsets) {
    for (const auto& s : randomStates(100)) {
        GenThermalPro th;
        GenTransportPro tr;
        GenRefProperties g;
        int a, b, c;
        ref.computeGenThermalValues_px(s.p, s.x, &th, a);
        ref.computeGenTransportValues_px(s.p, s.x, &tr, b);
        ref.computeGenValues_px(s.p, s.x, &g, c);
        EXPECT_EQ(a, c);
        EXPECT_EQ(b, c);
        // The subset stores density while the full record stores specific volume, so the link is
        // one reciprocal, compared exactly.
        EXPECT_EQ(th.rho, 1.0 / g.v);
        EXPECT_EQ(th.dTsh, th.T - th.Ts);
        EXPECT_EQ(th.h, g.h);
        EXPECT_EQ(tr.Cp, g.Cp);
        EXPECT_EQ(tr.c, g.c);
        EXPECT_EQ(tr.dTglide, g.dTglide);
    }
    GenThermalPro th;
    int st;
    ref.computeGenThermalValues_px(456789.0, 0.42, &th, st);
    EXPECT_EQ(th.dTsh, 0.0);
}

TEST_F(Records, StatusOfTheRecordFamilies) {
    struct {
        double p, x;
        // The two statuses differ because the saturation record ignores x and caps high pressure.
        // At 4e6 Pa the general record reports pout while the saturation record reports 0; at
        // 10000 Pa both report pout.
        int gen, sat;
    } cases[] = {{200000.0, 0.5, E::NoDefinition::twoPhaseNoDefinition, 0},
                 {200000.0, -0.1, 0, 0},
                 {4e6, 1.2, E::outRange::outUpper::pout, 0},
                 {10000.0, 0.5, E::outRange::outUpper::pout, E::outRange::outUpper::pout},
                 {200000.0, -4.5, E::outRange::outUpper::xout, 0}};
    for (const auto& c : cases) {
        GenRefProperties g;
        SatRefProperties s;
        // Starting from 12345 shows that a status of 0 was really written and not merely left
        // over.
        int gs = 12345, ss = 12345;
        ref.computeGenValues_px(c.p, c.x, &g, gs);
        ref.computeSatValues_px(c.p, c.x, &s, ss);
        EXPECT_EQ(gs, c.gen) << c.p << " " << c.x;
        EXPECT_EQ(ss, c.sat) << c.p << " " << c.x;
    }
}

TEST_F(Records, SaturationRecordCapsAndIgnoresQuality) {
    expectCappedAtPseudo(&Ref::computeSatValues_px);
    SatRefProperties a;
    int sa, sb;
    // The qualities run from below the liquid line to above the vapour line, and the same point
    // values are expected at each of them.
    for (double x : {-1.0, 0.0, 0.5, 1.0, 2.0}) {
        ref.computeSatValues_px(600000.0, x, &a, sa);
        EXPECT_NEAR(a.hsl, ref.hsl_px(600000.0, x), 1e-6 * std::fabs(a.hsl));
        EXPECT_NEAR(a.vsv, Ref::FSatPro_PX(3, 600000.0, x), 1e-12);
        EXPECT_NEAR(a.sigma, ref.sigma_px(600000.0, x), 1e-12);
        EXPECT_NEAR(a.csv, ref.csv_px(600000.0, x), 1e-6 * a.csv);
    }
    SatThermalPro th;
    SatTransportPro tr;
    ref.computeSatThermalValues_px(600000.0, 0.2, &th, sa);
    ref.computeSatTransportValues_px(600000.0, 0.2, &tr, sb);
    ref.computeSatValues_px(600000.0, 0.2, &a, sa);
    EXPECT_EQ(th.rhosl, 1.0 / a.vsl);
    EXPECT_EQ(th.ssv, a.ssv);
    EXPECT_EQ(tr.sigma, a.sigma);
    EXPECT_EQ(tr.csl, a.csl);
}

TEST_F(Records, QuickRecordIsBilinearAndWritesFiveFields) {
    for (bool bilinear : {true, false}) {
        Use_bilinear = bilinear;
        GenRefProperties r;
        // The walk treats Cp through dTglide as consecutive doubles, so it relies on their
        // declaration order in GenRefProperties. Moving a field into or out of that stretch
        // changes what is checked.
        for (double* f = &r.Cp; f <= &r.dTglide; ++f) *f = -42.0;
        int st;
        ref.computeGenValues2_px(300000.0, -0.013, &r, st);
        for (double* f = &r.Cp; f <= &r.dTglide; ++f) EXPECT_EQ(*f, -42.0);
        // The reference record is always taken in bilinear mode. On the second pass the quick
        // record was computed with the flag false, so equality shows that it ignores the switch.
        Use_bilinear = true;
        GenRefProperties full;
        int st2;
        ref.computeGenValues_px(300000.0, -0.013, &full, st2);
        EXPECT_EQ(r.T, full.T);
        EXPECT_EQ(r.v, full.v);
        EXPECT_EQ(r.s, full.s);
        EXPECT_EQ(st, st2);
    }
}

TEST_F(Records, DerivativeRecords) {
    GenRefProperties d;
    int st;
    ref.computeGenDxValues_px(500000.0, 1.3, &d, st);
    EXPECT_EQ(d.h, Ref::DxFGenPro_PX(5, 500000.0, 1.3));
    EXPECT_EQ(d.v, Ref::DxFGenPro_PX(4, 500000.0, 1.3));
    EXPECT_EQ(st, 0);
    ref.computeGenDpValues_px(500000.0, 0.5, &d, st);
    EXPECT_EQ(d.T, Ref::DpFGenPro_PX(2, 500000.0, 0.5));
    EXPECT_EQ(st, E::NoDefinition::twoPhaseNoDefinition);

    // Saturated x-derivatives: 0 inside the band, 1e-6 outside; the status is the saturation rule.
    SatRefProperties sd;
    // Value and status follow separate rules. At x = 2.5 the derivative is the constant 1e-6 yet
    // the status is 0, and 4e6 Pa behaves the same way; only the low pressure gives 302.
    const struct {
        double p, x, value;
        int status;
    } cases[] = {{500000.0, 0.5, 0.0, 0}, {500000.0, 2.5, 1e-6, 0}, {10000.0, 0.5, 1e-6, 302}, {4e6, 0.5, 1e-6, 0}};
    for (const auto& c : cases) {
        ref.computeSatDxValues_px(c.p, c.x, &sd, st);
        // Indexing from vsl needs it to be the first of 15 consecutive doubles in
        // SatRefProperties.
        const double* f = &sd.vsl;
        for (int i = 0; i < 15; ++i) EXPECT_EQ(f[i], c.value) << c.p << " " << c.x << " field " << i;
        EXPECT_EQ(st, c.status);
    }
    ref.computeSatDpValues_px(500000.0, 0.5, &sd, st);
    EXPECT_EQ(sd.hsv, Ref::DpFSatPro_PX(5, 500000.0, 0.5));
}

TEST_F(Records, PipeRecordsShareTheGeneralValues) {
    for (bool bilinear : {true, false}) {
        Use_bilinear = bilinear;
        for (const auto& s : randomStates(50)) {
            GenRefPropertiesPipeph ph;
            GenRefPropertiesPipepx px;
            GenRefPropertiesPipev2 v2;
            GenRefProperties g;
            int a, b, c, d;
            ref.computeGenValuesPipePH_px(s.p, s.x, &ph, a);
            ref.computeGenValuesPipePX_px(s.p, s.x, &px, b);
            ref.computeGenValuesPipev2_px(s.p, s.x, &v2, c);
            ref.computeGenValues_px(s.p, s.x, &g, d);
            EXPECT_EQ(a, d);
            EXPECT_EQ(b, d);
            EXPECT_EQ(c, d);
            const double expected[] = {g.T, g.Ts, 1.0 / g.v, g.Cp, g.mu, g.lambda};
            // The columns must keep the order of expected, since rows are compared by index. Only
            // the (p, x) record also carries h, which is checked separately.
            const double got[][6] = {{ph.T, ph.Ts, ph.rho, ph.Cp, ph.mu, ph.lambda},
                                     {v2.T, v2.Ts, v2.rho, v2.Cp, v2.mu, v2.lambda},
                                     {px.T, px.Ts, px.rho, px.Cp, px.mu, px.lambda}};
            for (const auto& row : got)
                for (int i = 0; i < 6; ++i) EXPECT_EQ(row[i], expected[i]) << i;
            EXPECT_EQ(px.h, g.h);
        }
    }
}

// Checks where the x-derivatives come from: a central difference away from the saturation lines,
// the interpolation's own derivative close to them. The rows at 0.98 and 1.02 count as close,
// although in doubles their distance from 1 is slightly more than 0.02, so a plain "<= 0.02" test
// on that distance would misplace them.
TEST_F(Records, PipePHDerivativeSourceSwitch) {
    const double p = 400000.0;
    const struct {
        double x;
        bool central;
    } cases[] = {{0.5, true},  {0.02, false}, {0.01, false}, {0.0, false}, {-0.02, false},
                 {0.98, false}, {1.02, false}, {-0.03, true}, {1.03, true}};
    for (const auto& c : cases) {
        GenRefPropertiesPipeph r;
        int st;
        ref.computeGenValuesPipePH_px(p, c.x, &r, st);
        double vx, hx, vp, hp;
        if (c.central) {
            // The samples lie 0.005 on either side, 0.01 apart, hence the factor 100. For x = 0.5
            // they are 0.505 and 0.495; at x = 0 they would straddle the liquid line and mix two
            // slopes.
            vx = (Ref::FGenPro_PX(4, p, c.x + 0.005) - Ref::FGenPro_PX(4, p, c.x - 0.005)) * 100.0;
            hx = (Ref::FGenPro_PX(5, p, c.x + 0.005) - Ref::FGenPro_PX(5, p, c.x - 0.005)) * 100.0;
            GenRefPropertiesPipepx px;  // the bulk-interpolated tabulated derivatives
            ref.computeGenValuesPipePX_px(p, c.x, &px, st);
            vp = px.vp;
            hp = px.hp;
        } else {
            vx = Ref::DxFGenPro_PX(4, p, c.x);
            hx = Ref::DxFGenPro_PX(5, p, c.x);
            vp = Ref::DpFGenPro_PX(4, p, c.x);
            hp = Ref::DpFGenPro_PX(5, p, c.x);
        }
        const double rho = r.rho;
        // Chain rule at constant p: drho/dh = -rho² * vx / hx. The grouping is significant, as the
        // result is compared bit for bit.
        EXPECT_EQ(r.drhodh, ((-rho) * rho * vx) / hx) << c.x;
        // At constant h, x must shift by -hp/hx per unit of pressure, so v changes by vp - (vx/hx)
        // * hp; multiplying by -rho² turns that into a density derivative.
        EXPECT_EQ(r.drhodp, (vp - (vx / hx) * hp) * (rho * (-rho))) << c.x;
        if (c.x > 0.0 && c.x < 1.0) {
            EXPECT_LT(r.drhodh, 0.0);
        }
    }
    // The pipe (p, x) record keeps the interpolated tabulated derivatives, also near the lines.
    GenRefPropertiesPipepx px;
    int st;
    ref.computeGenValuesPipePX_px(p, 0.01, &px, st);
    // The tolerance uses px.hx without fabs, so this check also needs hx to be positive.
    EXPECT_NEAR(px.hx, Ref::FGenPro_PX(15, p, 0.01), 1e-6 * px.hx);
    EXPECT_NEAR(px.vx, Ref::FGenPro_PX(17, p, 0.01), 1e-5 * std::fabs(px.vx));
}

TEST_F(Records, PipeDerivativeRecordsStatusRules) {
    GenRefPropertiesPipev2 d;
    // The status starts at 0 because these derivative records are expected to set it to 1, here
    // for an in-range state.
    int st = 0;
    ref.computeDpGenValuesPipev2_px(500000.0, 1.2, &d, st);
    EXPECT_EQ(st, 1);
    const double v = Ref::FGenPro_PX(4, 500000.0, 1.2);
    EXPECT_EQ(d.rho, (-Ref::DpFGenPro_PX(4, 500000.0, 1.2)) / (v * v));
    EXPECT_EQ(d.T, Ref::DpFGenPro_PX(2, 500000.0, 1.2));
    st = 0;
    ref.computeDxGenValuesPipev2_px(500000.0, 1.2, &d, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(d.Cp, Ref::DxFGenPro_PX(8, 500000.0, 1.2));

    SatRefPropertiesPipe sd;
    // The saturated pipe derivative calls leave the status argument untouched, so the caller's 777
    // must survive both of them.
    st = 777;
    ref.computeDpSatValuesPipe_px(500000.0, 0.5, &sd, st);
    EXPECT_EQ(st, 777);
    EXPECT_EQ(sd.sigma, Ref::DpFSatPro_PX(16, 500000.0, 0.5));
    ref.computeDxSatValuesPipe_px(500000.0, 0.5, &sd, st);
    EXPECT_EQ(st, 777);
    const double* f = &sd.rhosl;
    for (int i = 0; i < 11; ++i) EXPECT_EQ(f[i], 0.0) << i;

    const SatRefPropertiesPipe capped = expectCappedAtPseudo(&Ref::computeSatValuesPipe_px);
    EXPECT_EQ(capped.hsl, ref.hsl_px(R1234ze::PSEUDO, 0.5));
}

TEST_F(Records, Composition) {
    for (bool bilinear : {true, false}) {
        Use_bilinear = bilinear;
        for (const auto& s : std::vector<State>{{20000.0, 0.0}, {345678.0, 0.5}, {3310000.0, 1.0}, {5e6, 2.0}, {10000.0, -1.0}}) {
            Concentration c;
            // The sentinel fills all 20 slots so the loop below can show that only index 0 is
            // written, for in-range and out-of-range states alike.
            for (int i = 0; i < 20; ++i) c.cliq[i] = c.cvap[i] = -9.0;
            ref.computeConcentration_px(s.p, s.x, &c);
            EXPECT_NEAR(c.cliq[0], 1.0, 1e-12);
            EXPECT_NEAR(c.cvap[0], 1.0, 1e-12);
            for (int i = 1; i < 20; ++i) {
                EXPECT_EQ(c.cliq[i], -9.0);
                EXPECT_EQ(c.cvap[i], -9.0);
            }
            EXPECT_NEAR(ref.cliq_px(s.p, s.x), 1.0, 1e-12);
        }
        // Above PSEUDO the pressure is capped, so 5e6 Pa must give exactly the value at PSEUDO in
        // both modes.
        EXPECT_EQ(ref.cliq_px(5e6, 0.3), ref.cliq_px(R1234ze::PSEUDO, 0.3));
    }
}

}  // namespace
}  // namespace ziztest
