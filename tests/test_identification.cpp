// Identification texts, the version record, component names and the fluid-constant queries.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fluids/R1234ze/R1234ze.h"
#include "refrigerant/Identification.h"
#include "zizO1234zi/Globals.h"

namespace {

using RefrigerantProperties::R1234ze;
using RefrigerantProperties::RefrigerantInterface;
using RefrigerantProperties::versionControl;

// Google Test builds a new fixture for each test, so every test here that uses it gets its own
// object, released through destroyRefrigerant, the counterpart of createRefrigerant.
class IdentificationTest : public ::testing::Test {
protected:
    void SetUp() override { fluid = createRefrigerant(); }
    void TearDown() override { destroyRefrigerant(fluid); }
    RefrigerantInterface* fluid = nullptr;
};

struct TextCase {
    const char* what;
    // Pointer to a const member, called as (fluid->*c.query)(), so one loop covers all the queries
    // through the interface.
    char const* (RefrigerantInterface::*query)() const;
    const char* expected;
};

TEST_F(IdentificationTest, TextQueries) {
    const TextCase cases[] = {
        {"getName", &RefrigerantInterface::getName, "R1234ze"},
        {"getVersionInfo", &RefrigerantInterface::getVersionInfo, "2.1.12.835"},
        {"getUnitInfo", &RefrigerantInterface::getUnitInfo, "SI"},
        {"getFldFileInfo", &RefrigerantInterface::getFldFileInfo, "Vorn_20210102"},
    };
    for (const TextCase& c : cases) EXPECT_STREQ((fluid->*c.query)(), c.expected) << c.what;
}

TEST_F(IdentificationTest, VersionRecordFields) {
    versionControl rec;
    std::memset(&rec, 'x', sizeof rec);  // no terminators anywhere beforehand
    fluid->getVersion(&rec);

    struct FieldCase {
        const char* what;
        const char* field;
        const char* expected;
    };
    const FieldCase cases[] = {
        {"Refprop_Version", rec.Refprop_Version, "Refprop.9.1"},
        {"FluidFile_Version", rec.FluidFile_Version, "Vorn_20210102"},
        {"Reserved_1", rec.Reserved_1, ""},
        {"Reserved_2", rec.Reserved_2, ""},
        {"CompilerTool_Version", rec.CompilerTool_Version, R1234ze::CompilerTool_Version},
        {"Compiler_Configuration", rec.Compiler_Configuration, "release"},
        {"Unit_Version", rec.Unit_Version, "SI"},
        {"PT_Range", rec.PT_Range, "P(kPa): 20-3310; T(K): 263-414"},
        {"File_Version", rec.File_Version, "2.1.12.835"},
        {"Precision_Version", rec.Precision_Version, "SinglePrecision"},
    };
    for (const FieldCase& c : cases) {
        // The string comparison reads until a terminator, so its presence is asserted first, which
        // stops the test before an overrun. The size of Refprop_Version is used for all ten
        // fields; a field of another length would need its own size here.
        ASSERT_NE(std::memchr(c.field, '\0', sizeof rec.Refprop_Version), nullptr) << c.what << " unterminated";
        EXPECT_STREQ(c.field, c.expected) << c.what;
    }
    // The table compares this field with a class constant, a check that two empty texts would also
    // pass.
    EXPECT_STRNE(rec.CompilerTool_Version, "");
}

// Nothing is asserted: the test passes when both calls return.
TEST_F(IdentificationTest, NullOutputsAreIgnored) {
    fluid->getVersion(nullptr);
    fluid->getRefComposition(nullptr);
}

TEST(TextField, CopyIsCutToTheFieldAndAlwaysTerminated) {
    const std::string longText(250, 'a');
    char field[200];
    std::memset(field, 'x', sizeof field);
    // No length is passed, so the limit comes from the array type: 250 characters into 200 leave
    // 199 and a terminator.
    RefrigerantProperties::detail::copyTextField(field, longText.c_str());
    EXPECT_EQ(std::string(field), longText.substr(0, 199));

    char small[4];
    // Three characters and the terminator fill the four bytes exactly; a fourth character is
    // dropped, and a null source yields an empty text.
    RefrigerantProperties::detail::copyTextField(small, "abc");
    EXPECT_STREQ(small, "abc");
    RefrigerantProperties::detail::copyTextField(small, "abcd");
    EXPECT_STREQ(small, "abc");
    RefrigerantProperties::detail::copyTextField(small, nullptr);
    EXPECT_STREQ(small, "");
}

TEST_F(IdentificationTest, CompositionIsTheOneNamedComponent) {
    EXPECT_EQ(fluid->getRefComNum(), 1);
    // All entries start null, so an entry the call leaves alone can be told from a written one.
    char const* names[20] = {};
    fluid->getRefComposition(names);
    ASSERT_NE(names[0], nullptr);
    EXPECT_STREQ(names[0], fluid->getName());
    EXPECT_EQ(names[1], nullptr);  // only NC entries are written
}

struct ConstantCase {
    const char* what;
    double (RefrigerantInterface::*query)() const;
    double expected;
};

TEST_F(IdentificationTest, FluidConstants) {
    const ConstantCase cases[] = {
        {"pc", &RefrigerantInterface::pc, 3634900.0},
        {"pcPseudo", &RefrigerantInterface::pcPseudo, 3332322.10694537},
        {"pchlPseudo", &RefrigerantInterface::pchlPseudo, 219326.768066688},
        {"pchvPseudo", &RefrigerantInterface::pchvPseudo, 272577.534421278},
        {"Tc", &RefrigerantInterface::Tc, 382.513},
        {"xilMax", &RefrigerantInterface::xilMax, 1.0},
        {"MolarMass", &RefrigerantInterface::MolarMass, 0.1140416},
        {"qbegin", &RefrigerantInterface::qbegin, -3.26},
        {"qend", &RefrigerantInterface::qend, 2.22},
        {"pbegin", &RefrigerantInterface::pbegin, 20000.0},
        {"pend", &RefrigerantInterface::pend, 3310000.0},
        {"qinc", &RefrigerantInterface::qinc, 0.02},
        {"deltap", &RefrigerantInterface::deltap, 1000.0},
        {"Tlow", &RefrigerantInterface::Tlow, 168.62},
        {"Thigh", &RefrigerantInterface::Thigh, 420.0},
        {"Tbeg", &RefrigerantInterface::Tbeg, 263.0},
        {"Tend", &RefrigerantInterface::Tend, 414.0},
        {"Tinc", &RefrigerantInterface::Tinc, 0.3},
    };
    // EXPECT_EQ compares doubles exactly, so a constant stored in single precision would fail for
    // values such as -3.26 or 0.02.
    for (const ConstantCase& c : cases) EXPECT_EQ((fluid->*c.query)(), c.expected) << c.what;
}

TEST_F(IdentificationTest, RangeTextAgreesWithGridLimits) {
    double pLow = 0.0, pHigh = 0.0, tLow = 0.0, tHigh = 0.0;
    // The literal dashes in the format separate the bounds, and a result of 4 means all were read.
    // The text is in kPa while the grid limits are in Pa, so 3310 becomes 3310 * 1000 = 3310000
    // below.
    ASSERT_EQ(std::sscanf(R1234ze::PT_Range, "P(kPa): %lf-%lf; T(K): %lf-%lf", &pLow, &pHigh, &tLow, &tHigh), 4);
    EXPECT_EQ(fluid->pbegin(), pLow * 1000.0);
    EXPECT_EQ(fluid->pend(), pHigh * 1000.0);
    EXPECT_EQ(fluid->Tbeg(), tLow);
    EXPECT_EQ(fluid->Tend(), tHigh);
}

TEST_F(IdentificationTest, PseudoCriticalLatentHeatFraction) {
    // Use_bilinear is a global, so the old value is put back before the assertion and later tests
    // in the process see the setting they expect.
    const bool saved = Use_bilinear;
    Use_bilinear = true;
    const double fraction = fluid->FPercentPseudo();
    Use_bilinear = saved;
    // The bound is half a unit in the fourth decimal of 0.2502.
    EXPECT_NEAR(fraction, 0.2502, 0.00005);
}

}  // namespace
