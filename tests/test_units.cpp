// Unit conversions: exact results (last bit), the conversion factors, and dispatch of the
// composite conversions to the basic ones.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

#include "TestSupport.h"
#include "units/Constant.h"
#include "zizO1234zi/Conversions.h"

namespace {

namespace cv = vek::conversion;

// Each row keeps its call as a plain function pointer. A lambda converts to one only while it
// captures nothing, so the arguments are written into the lambda itself. The call goes through the
// interface reference and therefore through virtual dispatch.
struct ConversionCase {
    const char* what;
    double (*convert)(vek::unitInterface& u);
    double expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of ConversionCase. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.what; }

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {
protected:
    // GoogleTest builds a new fixture for each test, so no row sees an object that another row has
    // used.
    vek::Constant units;
};

TEST_P(ConversionTest, ExactResult) {
    const ConversionCase& c = GetParam();
    // The comparison is plain ==, because EXPECT_DOUBLE_EQ would accept a result up to four units
    // in the last place away. Infinity equals itself and can stand in the table. NaN does not,
    // which is why the NaN results have a test of their own.
    EXPECT_EQ(c.convert(units), c.expected) << c.what;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Regrouping the arithmetic of a conversion can change its last bit and break a row. In the last
// row, 0.3048 / 0.3048 would give exactly 1, so 0.9999999999999999 holds only for a form other
// than that division. Mol_to_kg divides by the molar mass, 1000 / 114.0416 * 1000 = 8768.73, while
// Rho_Mol_to_kg multiplies, 2 * 114.0416 = 228.0832.
const ConversionCase kConversionCases[] = {
    // Temperatures: fixed points and the -40 crossing.
    {"C_to_F(100)", [](vek::unitInterface& u) { return u.C_to_F(100.0); }, 212.0},
    {"F_to_C(212)", [](vek::unitInterface& u) { return u.F_to_C(212.0); }, 100.0},
    {"F_to_K(32)", [](vek::unitInterface& u) { return u.F_to_K(32.0); }, 273.15},
    {"F_to_K(212)", [](vek::unitInterface& u) { return u.F_to_K(212.0); }, 373.15},
    {"K_to_F(273.15)", [](vek::unitInterface& u) { return u.K_to_F(273.15); }, 32.0},
    {"K_to_F(300)", [](vek::unitInterface& u) { return u.K_to_F(300.0); }, 80.33000000000004},
    {"C_to_F(-40)", [](vek::unitInterface& u) { return u.C_to_F(-40.0); }, -40.0},
    {"F_to_C(-40)", [](vek::unitInterface& u) { return u.F_to_C(-40.0); }, -40.0},
    {"F_to_C(1)", [](vek::unitInterface& u) { return u.F_to_C(1.0); }, -17.22222222222222},
    {"K_to_C(0)", [](vek::unitInterface& u) { return u.K_to_C(0.0); }, -273.15},
    {"C_to_K(0)", [](vek::unitInterface& u) { return u.C_to_K(0.0); }, 273.15},
    {"C_to_K(-300) below absolute zero", [](vek::unitInterface& u) { return u.C_to_K(-300.0); }, -26.850000000000023},
    {"FK_to_R(300)", [](vek::unitInterface& u) { return u.FK_to_R(300.0); }, 540.0},
    {"FR_to_K(540)", [](vek::unitInterface& u) { return u.FR_to_K(540.0); }, 300.0},
    // Pressure.
    {"FkPa_to_Pa(101.325)", [](vek::unitInterface& u) { return u.FkPa_to_Pa(101.325); }, 101325.0},
    {"FPa_to_kPa(101325)", [](vek::unitInterface& u) { return u.FPa_to_kPa(101325.0); }, 101.325},
    {"kPa_to_psi(100)", [](vek::unitInterface& u) { return u.kPa_to_psi(100.0); }, 14.503773772999994},
    {"psi_to_kPa(14.7)", [](vek::unitInterface& u) { return u.psi_to_kPa(14.7); }, 101.35293220972116},
    {"psi_to_Pa(1)", [](vek::unitInterface& u) { return u.psi_to_Pa(1.0); }, 6894.75729317831},
    {"Pa_to_psi(1)", [](vek::unitInterface& u) { return u.Pa_to_psi(1.0); }, 0.00014503773772999993},
    // Molar quantities; the molar mass is in g/mol.
    {"Mol_to_kg(1000, 114.0416)", [](vek::unitInterface& u) { return u.Mol_to_kg(1000.0, 114.0416); },
     8768.730007295582},
    {"Mol_to_kg(1, 0)", [](vek::unitInterface& u) { return u.Mol_to_kg(1.0, 0.0); }, kInf},
    {"Rho_Mol_to_kg(2, 114.0416)", [](vek::unitInterface& u) { return u.Rho_Mol_to_kg(2.0, 114.0416); },
     228.0832},
    {"JPerMol_to_BtuPerlbm(1000, 114.0416)",
     [](vek::unitInterface& u) { return u.JPerMol_to_BtuPerlbm(1000.0, 114.0416); }, 3.769875325578496},
    {"JPerMolK_to_BtuPerlbmK(1000, 114.0416)",
     [](vek::unitInterface& u) { return u.JPerMolK_to_BtuPerlbmK(1000.0, 114.0416); }, 2.0943751808769426},
    // Density and specific volume.
    {"Rho_Mol_to_Btu(1, 1)", [](vek::unitInterface& u) { return u.Rho_Mol_to_Btu(1.0, 1.0); },
     0.062427960576144616},
    {"kgPerm3_to_lbmPerft3(1)", [](vek::unitInterface& u) { return u.kgPerm3_to_lbmPerft3(1.0); },
     0.062427960576144616},
    {"ft3Perlbm_to_m3Perkg(1)", [](vek::unitInterface& u) { return u.ft3Perlbm_to_m3Perkg(1.0); },
     0.062427960576144616},
    {"lbmPerft3_to_kgPerm3(1)", [](vek::unitInterface& u) { return u.lbmPerft3_to_kgPerm3(1.0); },
     16.018463373960138},
    {"m3Perkg_to_ft3Perlbm(1)", [](vek::unitInterface& u) { return u.m3Perkg_to_ft3Perlbm(1.0); },
     16.018463373960138},
    // Energy and heat capacity.
    {"JPerkg_to_BtuPerlbm(2326)", [](vek::unitInterface& u) { return u.JPerkg_to_BtuPerlbm(2326.0); }, 1.0},
    {"BtuPerlbm_to_JPerkg(1)", [](vek::unitInterface& u) { return u.BtuPerlbm_to_JPerkg(1.0); }, 2326.0},
    {"BtuPerlbmK_to_JPerkgK(1)", [](vek::unitInterface& u) { return u.BtuPerlbmK_to_JPerkgK(1.0); },
     4186.799999999999},
    {"JPerkgK_to_BtuPerlbmK(4186.799999999999)",
     [](vek::unitInterface& u) { return u.JPerkgK_to_BtuPerlbmK(4186.799999999999); }, 1.0},
    // Transport properties and speed.
    {"FuPas_to_Pas(1)", [](vek::unitInterface& u) { return u.FuPas_to_Pas(1.0); }, 1e-06},
    {"FWPermK_to_BtuPerhrftR(1)", [](vek::unitInterface& u) { return u.FWPermK_to_BtuPerhrftR(1.0); },
     0.5777893165429981},
    {"FkgPerms_to_lbmPerfthr(1)", [](vek::unitInterface& u) { return u.FkgPerms_to_lbmPerfthr(1.0); },
     2419.088310502225},
    {"NPerm_to_lbfPerft(1)", [](vek::unitInterface& u) { return u.NPerm_to_lbfPerft(1.0); },
     0.06852176491211212},
    {"FNPerm_to_dynPercm(0.01)", [](vek::unitInterface& u) { return u.FNPerm_to_dynPercm(0.01); }, 10.0},
    {"mPers_to_ftPers(0.3048)", [](vek::unitInterface& u) { return u.mPers_to_ftPers(0.3048); },
     0.9999999999999999},
};

// The labels contain parentheses, dots and blanks, which GoogleTest does not accept in test names,
// so they pass through caseName. The resulting names must also differ from each other, so a new
// row needs a label that stays distinct after this step.
INSTANTIATE_TEST_SUITE_P(Units, ConversionTest, ::testing::ValuesIn(kConversionCases),
                         [](const ::testing::TestParamInfo<ConversionCase>& i) {
                             return ziztest::caseName(i.param.what);
                         });

TEST(UnitConversion, ZeroOverZeroMolarMassIsNaN) {
    vek::Constant units;
    // A zero molar mass alone gives infinity, as in the table; only a zero amount as well makes
    // the quotient 0/0.
    EXPECT_TRUE(std::isnan(units.Mol_to_kg(0.0, 0.0)));
    EXPECT_TRUE(std::isnan(units.JPerMol_to_BtuPerlbm(0.0, 0.0)));
}

// The factors are the exact doubles of their definitions.
TEST(ConversionFactors, MatchTheirDefinitions) {
    EXPECT_EQ(cv::R_to_K, 5.0 / 9.0);
    // Reciprocals are rounded once, here and for kg_to_lbm and m_to_ft, so a factor typed in as a
    // decimal may miss the expected double by its last bit.
    EXPECT_EQ(cv::Pa_to_psi, 1.0 / cv::psi_to_Pa);
    EXPECT_EQ(cv::kg_to_lbm, 1.0 / cv::lbm_to_kg);
    EXPECT_EQ(cv::ft3_to_m3, 0.3048 * 0.3048 * 0.3048);
    EXPECT_EQ(cv::m_to_ft, 1.0 / 0.3048);
    // The factor is the double just below 4186.8. Neighbouring doubles are 2^-40, about 9.1e-13,
    // apart there, which is why the table writes 4186.799999999999 and expects exactly 1 from it.
    EXPECT_EQ(cv::BtuPerlbmR_to_JPerkgK, std::nextafter(4186.8, 0.0));
    EXPECT_EQ(vek::constants::nature::T_zero, -273.15);
}

// Replaces the basic conversions the composite ones are built on.
class ShiftedUnits : public vek::Constant {
public:
    // The replacements are deliberately unphysical: a sum or difference in place of a factor
    // leaves a trace in the composite result that the real conversion could not produce.
    double FkPa_to_Pa(double a) override { return a + 1.0; }
    double FPa_to_kPa(double a) override { return a + 1.0; }
    double Mol_to_kg(double a, double b) override { return a - b; }
    double Rho_Mol_to_kg(double a, double b) override { return a + b; }
};

TEST(UnitConversion, CompositeConversionsDispatchToReplacedBasics) {
    ShiftedUnits shifted;
    // Calling through the base reference shows that the composites reach the overrides virtually.
    // A composite that repeated the arithmetic inline would miss them and fail below.
    vek::unitInterface& u = shifted;
    EXPECT_EQ(u.kPa_to_psi(100.0), 101.0 * cv::Pa_to_psi);
    // The order shows in the result: the factor is applied first and the shift afterwards, so
    // FPa_to_kPa is the last step. In kPa_to_psi the shift comes first, 100 + 1 = 101.
    EXPECT_EQ(u.psi_to_kPa(2.0), cv::psi_to_Pa * 2.0 + 1.0);
    // The replaced Mol_to_kg gives 4653 - 1 = 4652, and 4652 / 2326 = 2.
    EXPECT_EQ(u.JPerMol_to_BtuPerlbm(4653.0, 1.0), 2.0);
    // A zero molar mass leaves the value unshifted here, where the real Mol_to_kg would divide by
    // it.
    EXPECT_EQ(u.JPerMolK_to_BtuPerlbmK(4186.799999999999, 0.0), 1.0);
    EXPECT_EQ(u.Rho_Mol_to_Btu(1.0, 2.0), 3.0 * cv::kg_to_lbm * cv::ft3_to_m3);
    // Conversions that do not build on a replaced one are unchanged.
    EXPECT_EQ(u.psi_to_Pa(1.0), cv::psi_to_Pa);
    EXPECT_EQ(u.JPerkg_to_BtuPerlbm(2326.0), 1.0);
}

}  // namespace
