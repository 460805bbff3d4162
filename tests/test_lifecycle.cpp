// Singletons, life-cycle functions and the interpolation switch.
#include "TestSupport.h"
#include "zizO1234zi/zizCatalog.h"

// Declared by hand with C linkage: the linker matches the name alone, so this signature must be
// kept equal to the definition.
extern "C" double T_px(double* p, double* x);

namespace ziztest {
namespace {

class LifeCycle : public Switch {
protected:
    // Releases both singletons even when an ASSERT has ended a test early. The tests here count on
    // starting without them, and releasing an absent one does no harm.
    void TearDown() override {
        ReleaseDll();
        ReleaseDll2();
        Switch::TearDown();
    }
};

TEST_F(LifeCycle, FlatFunctionsFollowTheSingleton) {
    double p = 101546.2265625, x = 0.5;
    ReleaseDll();
    EXPECT_EQ(T_px(&p, &x), 0.0);
    EXPECT_EQ(T_px(nullptr, nullptr), 0.0);  // absent: the pointers are not read
    InitialDll();
    ASSERT_NE(pgRefrigerant, nullptr);
    EXPECT_TRUE(sameBits(T_px(&p, &x), pgRefrigerant->T_px(p, x)));
    EXPECT_NEAR(T_px(&p, &x), 254.2276, 1e-3);
    ReleaseDll();
    ReleaseDll();  // harmless when absent
    EXPECT_EQ(pgRefrigerant, nullptr);
    EXPECT_EQ(T_px(&p, &x), 0.0);
    InitialDll();
    // A second InitialDll after a release must give a working singleton again.
    EXPECT_NEAR(T_px(&p, &x), 254.2276, 1e-3);
}

// The catalogue's unit conversions read the unit singleton only for the units it converts, and
// give NaN for those while it is absent.
TEST_F(LifeCycle, UnitConversionsFollowTheUnitSingleton) {
    // The unit count is no valid index, so it marks a label as not found and the assertions below
    // catch it.
    std::size_t bar = ZIZ_CATALOG_UNIT_COUNT, psi = ZIZ_CATALOG_UNIT_COUNT;
    for (std::size_t i = 0; i < ZIZ_CATALOG_UNIT_COUNT; ++i) {
        if (std::string(ziz_catalog_units[i].label) == "bar") bar = i;
        if (std::string(ziz_catalog_units[i].label) == "psi") psi = i;
    }
    ASSERT_LT(bar, ZIZ_CATALOG_UNIT_COUNT);
    ASSERT_LT(psi, ZIZ_CATALOG_UNIT_COUNT);
    ReleaseDll2();
    // Bar converts without the singleton, 2 bar being 2e5 Pa; psi needs it.
    EXPECT_EQ(ziz_unit_to_si(bar, 2.0), 2e5);
    EXPECT_TRUE(std::isnan(ziz_unit_to_si(psi, 1.0)));
    EXPECT_TRUE(std::isnan(ziz_unit_from_si(psi, 1.0)));
    InitialDll2();
    EXPECT_TRUE(sameBits(ziz_unit_to_si(psi, 1.0), unitRefrigerant->psi_to_Pa(1.0)));
    EXPECT_TRUE(std::isnan(ziz_unit_to_si(ZIZ_CATALOG_UNIT_COUNT, 1.0)));  // no such unit
}

TEST_F(LifeCycle, OwnObjectsAreIndependentOfTheSingleton) {
    // Created while no singleton exists; the object must still answer after one has come and gone.
    RefrigerantProperties::RefrigerantInterface* own = createRefrigerant();
    EXPECT_EQ(pgRefrigerant, nullptr);
    InitialDll();
    ReleaseDll();
    EXPECT_NEAR(own->T_px(101546.2265625, 0.5), 254.2276, 1e-3);
    EXPECT_EQ(sizeof(Ref), sizeof(void*));  // nothing but the dispatch pointer
    deleteRefrigerant(own);
    // Each of the delete and destroy functions accepts null.
    deleteRefrigerant(nullptr);
    destroyRefrigerant(nullptr);
    destroyRefrigerant(createRefrigerant());
    deleteUnit(nullptr);
    deleteUnit(createUnit());
    EXPECT_EQ(unitRefrigerant, nullptr);
}

TEST_F(LifeCycle, SwitchSelectsTheMethodAtEveryEvaluation) {
    const double p = 350000.0, x = -0.37;
    Use_bilinear = true;
    const double bilinear = Ref::FGenPro_PX(8, p, x);
    Use_bilinear = false;
    const double bicubic = Ref::FGenPro_PX(8, p, x);
    Use_bilinear = true;
    // Switching back must reproduce the first result to the bit, so an evaluation may leave
    // nothing behind that affects a later one.
    EXPECT_TRUE(sameBits(Ref::FGenPro_PX(8, p, x), bilinear));
    // The methods need only agree within 0.1 percent; equality is neither required nor ruled out.
    EXPECT_NEAR(bicubic, bilinear, 1e-3 * std::fabs(bilinear));
}

}  // namespace
}  // namespace ziztest
