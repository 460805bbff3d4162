// Hosts dispatch by vtable slot, so the declaration order of both interfaces is binary
// interface. The lists below are kept by hand, independent of the declarations, and each
// name's slot is read from its pointer to member. The casts to the expected member-pointer
// type check result, parameters and constness at compile time.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "zizO1234zi/RefrigerantInterface.h"
#include "zizO1234zi/unitInterface.h"

namespace {

using RefrigerantProperties::Concentration;
using RefrigerantProperties::GenRefProperties;
using RefrigerantProperties::GenRefPropertiesAll;
using RefrigerantProperties::GenRefPropertiesPipeph;
using RefrigerantProperties::GenRefPropertiesPipepx;
using RefrigerantProperties::GenRefPropertiesPipev2;
using RefrigerantProperties::GenThermalPro;
using RefrigerantProperties::GenTransportPro;
using RefrigerantProperties::pxProperties;
using RefrigerantProperties::RefrigerantInterface;
using RefrigerantProperties::SatRefProperties;
using RefrigerantProperties::SatRefPropertiesPipe;
using RefrigerantProperties::SatThermalPro;
using RefrigerantProperties::SatTransportPro;
using RefrigerantProperties::versionControl;

// Itanium C++ ABI: a pointer to a virtual member function holds 1 + the slot's byte offset in
// the vtable, followed by the this-adjustment. Returns -1 for anything that is not a virtual
// of the class itself.
template <class MemberPointer>
std::ptrdiff_t slotOf(MemberPointer member) {
    // The memcpy below fills exactly two words; on an ABI with another member-pointer size this
    // stops the build instead of reading garbage.
    static_assert(sizeof(MemberPointer) == 2 * sizeof(std::ptrdiff_t), "Itanium member-pointer layout");
    std::ptrdiff_t words[2];
    // C++ has no cast from a member pointer to an integer, so the bytes are copied to see the
    // encoding.
    std::memcpy(words, &member, sizeof words);
    // An even first word is the address of an ordinary function, or null. A nonzero second word
    // means the function was reached through a base that is not at offset zero, whose vtable is a
    // different one.
    if ((words[0] & 1) == 0 || words[1] != 0) return -1;
    // With 8-byte pointers a first word of 17 gives (17 - 1) / 8 = slot 2.
    return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// One expected operation: its place in the list is the expected slot, and the slot member is what
// the build actually uses.
struct Slot {
    const char* name;
    std::ptrdiff_t slot;
};

using I = RefrigerantInterface;
using Dpx = double (I::*)(double, double) const;  // the default: (p, x) -> double, const
using Dp = double (I::*)(double) const;
using Const0 = double (I::*)() const;
using Names = void (I::*)(char const**);
// The record calls are non-const and return their status through the last reference. Both facts
// are part of the type, so adding a const to the method breaks the cast.
template <class Record>
using Rec = void (I::*)(double, double, Record*, int&);
using Conc = void (I::*)(double, double, Concentration*);
using PxConst = void (I::*)(double, double, pxProperties*, int&) const;
using Px = void (I::*)(double, double, pxProperties*, int&);
using XStatus = double (I::*)(double, double, int&) const;
using Text = char const* (I::*)() const;
using Version = void (I::*)(versionControl*);
using Count = int (I::*)() const;
using GenAll = Rec<GenRefPropertiesAll>;
using SatRec = Rec<SatRefProperties>;

// #name gives the failure message its text, and the cast also selects the overload when a name has
// several.
#define OP(name, Type) Slot{#name, slotOf(static_cast<Type>(&I::name))}
// One input pair of the other-input group: general record, then saturation record.
#define PAIR(pair) OP(computeGenValues_##pair, GenAll), OP(computeSatValues_##pair, SatRec)

// Position is the contract: entry i must sit in slot i. Group 1 has 16 entries, so dTdx_px is
// expected in slot 16. Irregular places count as well, such as dcsvdp_px standing before dcsvdx_px
// while the other pairs of group 2 put the dx member first. The numbered groups only help reading;
// the test sees one flat list. A new operation belongs at the end, since an entry placed earlier
// moves all the following slots and hosts built against the old order would call the wrong
// function.
const Slot kPropertySlots[] = {
    // 1. point properties
    OP(T_px, Dpx), OP(Ts_px, Dpx), OP(dTsh_px, Dpx), OP(h_px, Dpx), OP(rho_px, Dpx), OP(s_px, Dpx),
    OP(Cp_px, Dpx), OP(lambda_px, Dpx), OP(mu_px, Dpx), OP(nu_px, Dpx), OP(Pr_px, Dpx), OP(CpCv_px, Dpx),
    OP(n_is_px, Dpx), OP(c_px, Dpx), OP(dTglide_p, Dp), OP(v_px, Dpx),
    // 2. derivatives
    OP(dTdx_px, Dpx), OP(dTdp_px, Dpx), OP(dTsdx_px, Dpx), OP(dTsdp_px, Dpx), OP(dCpdx_px, Dpx),
    OP(dCpdp_px, Dpx), OP(drhodx2_px, Dpx), OP(drhodp2_px, Dpx), OP(dhdx_px, Dpx), OP(dhdp_px, Dpx),
    OP(dsdx_px, Dpx), OP(dsdp_px, Dpx), OP(dmudx_px, Dpx), OP(dmudp_px, Dpx), OP(dlambdadx_px, Dpx),
    OP(dlambdadp_px, Dpx), OP(dCpCvdx_px, Dpx), OP(dCpCvdp_px, Dpx), OP(dcdx_px, Dpx), OP(dcdp_px, Dpx),
    OP(dn_isdx_px, Dpx), OP(dn_isdp_px, Dpx), OP(ddTglidedx_px, Dpx), OP(ddTglidedp_px, Dpx),
    OP(dsigmadx_px, Dpx), OP(dsigmadp_px, Dpx), OP(drhosldx_px, Dpx), OP(drhosldp_px, Dpx),
    OP(drhosvdx_px, Dpx), OP(drhosvdp_px, Dpx), OP(dhsldx_px, Dpx), OP(dhsldp_px, Dpx), OP(dhsvdx_px, Dpx),
    OP(dhsvdp_px, Dpx), OP(dssldx_px, Dpx), OP(dssldp_px, Dpx), OP(dssvdx_px, Dpx), OP(dssvdp_px, Dpx),
    OP(dCpsldx_px, Dpx), OP(dCpsldp_px, Dpx), OP(dCpsvdx_px, Dpx), OP(dCpsvdp_px, Dpx), OP(dmusldx_px, Dpx),
    OP(dmusldp_px, Dpx), OP(dmusvdx_px, Dpx), OP(dmusvdp_px, Dpx), OP(dlambdasldx_px, Dpx),
    OP(dlambdasldp_px, Dpx), OP(dlambdasvdx_px, Dpx), OP(dlambdasvdp_px, Dpx), OP(dcsldx_px, Dpx),
    OP(dcsldp_px, Dpx), OP(dcsvdp_px, Dpx), OP(dcsvdx_px, Dpx),
    // 3. pressure-enthalpy inputs
    OP(x_ph, Dpx), OP(T_ph, Dpx), OP(Ts_ph, Dpx), OP(dTsh_ph, Dpx), OP(rho_ph, Dpx), OP(s_ph, Dpx),
    OP(Cp_ph, Dpx), OP(lambda_ph, Dpx), OP(mu_ph, Dpx), OP(nu_ph, Dpx), OP(Pr_ph, Dpx), OP(CpCv_ph, Dpx),
    OP(n_is_ph, Dpx), OP(c_ph, Dpx), OP(drhodp_ph, Dpx), OP(drhodh_ph, Dpx),
    // 4. saturated-state properties
    OP(hsl_px, Dpx), OP(hsv_px, Dpx), OP(rhosl_px, Dpx), OP(rhosv_px, Dpx), OP(ssl_px, Dpx), OP(ssv_px, Dpx),
    OP(Cpsl_px, Dpx), OP(Cpsv_px, Dpx), OP(musl_px, Dpx), OP(musv_px, Dpx), OP(csl_px, Dpx), OP(csv_px, Dpx),
    OP(lambdasl_px, Dpx), OP(lambdasv_px, Dpx), OP(sigma_px, Dpx),
    // 5. other scalar inputs
    OP(p_Tx, Dpx), OP(h_pT, Dpx), OP(h_ps, Dpx),
    // 6. fluid constants and grid limits
    OP(pc, Const0), OP(pcPseudo, Const0), OP(pchlPseudo, Const0), OP(pchvPseudo, Const0), OP(Tc, Const0),
    OP(xilMax, Const0), OP(MolarMass, Const0), OP(qbegin, Const0), OP(qend, Const0), OP(pbegin, Const0),
    OP(pend, Const0), OP(qinc, Const0), OP(deltap, Const0), OP(Tlow, Const0), OP(Thigh, Const0),
    OP(Tbeg, Const0), OP(Tend, Const0), OP(Tinc, Const0),
    // 7. composition names
    OP(getRefComposition, Names),
    // 8. tabulated derivatives
    OP(hp_px, Dpx), OP(hx_px, Dpx), OP(vp_px, Dpx), OP(vx_px, Dpx), OP(drhodh_px, Dpx), OP(drhodp_px, Dpx),
    // 9. pipe-flow records
    OP(computeGenValuesPipePH_px, Rec<GenRefPropertiesPipeph>),
    OP(computeGenValuesPipePX_px, Rec<GenRefPropertiesPipepx>),
    OP(computeGenValuesPipev2_px, Rec<GenRefPropertiesPipev2>),
    OP(computeSatValuesPipe_px, Rec<SatRefPropertiesPipe>),
    // 10. bulk records in (p, x)
    OP(computeGenValues_px, Rec<GenRefProperties>), OP(computeGenValues2_px, Rec<GenRefProperties>),
    OP(computeSatValues_px, Rec<SatRefProperties>), OP(computeGenDxValues_px, Rec<GenRefProperties>),
    OP(computeSatDxValues_px, Rec<SatRefProperties>), OP(computeGenDpValues_px, Rec<GenRefProperties>),
    OP(computeSatDpValues_px, Rec<SatRefProperties>), OP(computeGenThermalValues_px, Rec<GenThermalPro>),
    OP(computeGenTransportValues_px, Rec<GenTransportPro>), OP(computeSatThermalValues_px, Rec<SatThermalPro>),
    OP(computeSatTransportValues_px, Rec<SatTransportPro>), OP(computeConcentration_px, Conc),
    // 11. other input pairs, pair by pair: solver (where there is one), then the two records
    PAIR(ph),
    OP(x_pT, Dpx), PAIR(pT),
    OP(px_TTs, PxConst), PAIR(TTs),
    OP(px_Th, PxConst), PAIR(Th),
    PAIR(Tx),
    OP(p_Tsx, Dpx), PAIR(Tsx),
    OP(p_hx, Dpx), PAIR(hx),
    OP(p_vx, Dpx), PAIR(vx),
    OP(p_dTshx, Dpx), PAIR(dTshx),
    OP(p_sx, Dpx), PAIR(sx),
    OP(px_TdTsh, PxConst), PAIR(TdTsh),
    OP(px_Ts, PxConst), PAIR(Ts),
    OP(px_hs, PxConst), PAIR(hs),
    OP(px_hdTsh, PxConst), PAIR(hdTsh),
    OP(px_sdTsh, PxConst), PAIR(sdTsh),
    OP(px_Tv, Px), PAIR(Tv),
    OP(x_pv, XStatus), PAIR(pv),
    OP(x_pdTsh, XStatus), PAIR(pdTsh),
    OP(x_ps, XStatus), PAIR(ps),
    OP(px_Tsh, Px), PAIR(Tsh),
    OP(px_Tsv, Px), PAIR(Tsv),
    PAIR(TsdTsh),
    OP(px_Tss, Px), PAIR(Tss),
    OP(px_vdTsh, Px), PAIR(vdTsh),
    OP(px_vs, Px), PAIR(vs),
    OP(px_hv, Px), PAIR(hv),
    // 12. identification
    OP(getName, Text), OP(getVersion, Version), OP(FPercentPseudo, Const0), OP(getRefComNum, Count),
    // 13. derivatives of tabulated derivatives
    OP(dvpdx_px, Dpx), OP(dvpdp_px, Dpx), OP(dvxdx_px, Dpx), OP(dvxdp_px, Dpx), OP(dhpdx_px, Dpx),
    OP(dhpdp_px, Dpx), OP(dhxdx_px, Dpx), OP(dhxdp_px, Dpx),
    // 14. pipe-flow derivative records
    OP(computeDpGenValuesPipev2_px, Rec<GenRefPropertiesPipev2>),
    OP(computeDxGenValuesPipev2_px, Rec<GenRefPropertiesPipev2>),
    OP(computeDpSatValuesPipe_px, Rec<SatRefPropertiesPipe>),
    OP(computeDxSatValuesPipe_px, Rec<SatRefPropertiesPipe>),
    // 15. liquid-phase composition
    OP(cliq_px, Dpx),
    // 16. information texts
    OP(getVersionInfo, Text), OP(getUnitInfo, Text), OP(getFldFileInfo, Text),
};

#undef PAIR
#undef OP

using U = vek::unitInterface;
using Unary = double (U::*)(double);
using Binary = double (U::*)(double, double);
// Unit methods are non-const, and the two-argument ones need the Binary type; a wrong choice here
// does not compile.
#define UOP(name, Type) Slot{#name, slotOf(static_cast<Type>(&U::name))}

// The same rule as for kPropertySlots: F_to_K is slot 0 and Mol_to_kg, the first two-argument
// entry, slot 10. Neighbouring conversions often share one signature, so swapping two of them in
// the interface would still compile, and an existing host would silently get the inverse
// conversion; only the position shows it.
const Slot kUnitSlots[] = {
    UOP(F_to_K, Unary),
    UOP(K_to_F, Unary),
    UOP(F_to_C, Unary),
    UOP(C_to_F, Unary),
    UOP(K_to_C, Unary),
    UOP(C_to_K, Unary),
    UOP(FK_to_R, Unary),
    UOP(FR_to_K, Unary),
    UOP(FkPa_to_Pa, Unary),
    UOP(FPa_to_kPa, Unary),
    UOP(Mol_to_kg, Binary),
    UOP(Rho_Mol_to_kg, Binary),
    UOP(kgPerm3_to_lbmPerft3, Unary),
    UOP(lbmPerft3_to_kgPerm3, Unary),
    UOP(m3Perkg_to_ft3Perlbm, Unary),
    UOP(ft3Perlbm_to_m3Perkg, Unary),
    UOP(FuPas_to_Pas, Unary),
    UOP(kPa_to_psi, Unary),
    UOP(psi_to_kPa, Unary),
    UOP(psi_to_Pa, Unary),
    UOP(Pa_to_psi, Unary),
    UOP(JPerMol_to_BtuPerlbm, Binary),
    UOP(JPerkg_to_BtuPerlbm, Unary),
    UOP(BtuPerlbm_to_JPerkg, Unary),
    UOP(Rho_Mol_to_Btu, Binary),
    UOP(JPerMolK_to_BtuPerlbmK, Binary),
    UOP(JPerkgK_to_BtuPerlbmK, Unary),
    UOP(BtuPerlbmK_to_JPerkgK, Unary),
    UOP(FWPermK_to_BtuPerhrftR, Unary),
    UOP(FkgPerms_to_lbmPerfthr, Unary),
    UOP(NPerm_to_lbfPerft, Unary),
    UOP(FNPerm_to_dynPercm, Unary),
    UOP(mPers_to_ftPers, Unary),
};

#undef UOP

// A virtual added after the interface lands in the first free slot, i.e. the interface's
// own operation count.
struct PropertyProbe : RefrigerantInterface {
    // Pure is enough, because no object is created and only the member pointer is taken. With
    // single inheritance the derived class extends the base's vtable, so for 240 inherited slots
    // of 8 bytes the first word is 1 + 240 * 8 = 1921 and slotOf returns 240. A virtual destructor
    // in the interface would take two slots of its own under this ABI and raise that number.
    virtual void probe() = 0;
};
// The same measurement for the unit interface: 33 inherited slots put this function in slot 33.
struct UnitProbe : vek::unitInterface {
    virtual void probe() = 0;
};

template <std::size_t N>
void expectDeclarationOrder(const Slot (&slots)[N], std::ptrdiff_t firstFreeSlot, std::size_t expectedCount) {
    // N is deduced from the array. The separate count guards against an operation being removed
    // from both the interface and the list, which the other checks would accept if the order still
    // matched.
    EXPECT_EQ(N, expectedCount);
    // Comparing the free slot with N catches a method appended to the interface but left out of
    // the list; the loop below sees only listed names.
    EXPECT_EQ(firstFreeSlot, static_cast<std::ptrdiff_t>(N)) << "operations added or removed";
    std::set<std::string> names;
    for (std::size_t i = 0; i < N; ++i) {
        // These are EXPECT checks, so the loop runs on. An operation inserted into the interface
        // shifts each later slot by one, and the first name reported marks the place.
        EXPECT_EQ(slots[i].slot, static_cast<std::ptrdiff_t>(i)) << slots[i].name;
        // The second member of insert's result is false when the name is already in the set.
        EXPECT_TRUE(names.insert(slots[i].name).second) << "listed twice: " << slots[i].name;
    }
}

TEST(InterfaceOrder, RefrigerantInterfaceSlots) {
    // The literal has to change together with the list and the interface; one new operation makes
    // it 241.
    expectDeclarationOrder(kPropertySlots, slotOf(&PropertyProbe::probe), 240);
}

TEST(InterfaceOrder, UnitInterfaceSlots) {
    expectDeclarationOrder(kUnitSlots, slotOf(&UnitProbe::probe), 33);
}

}  // namespace
