// Identification texts, version record, component names and the fluid-constant queries.
// Every answer but FPercentPseudo is a static member of Fluid.
#pragma once

#include <cstddef>

#include "Refrigerant.h"

namespace RefrigerantProperties {

// Operation -> fluid constant it returns.
#define ZIZ_DEFINE_CONSTANT_QUERY(op, constant)      \
    template <class Fluid>                           \
    double Refrigerant<Fluid>::op() const {          \
        return static_cast<double>(Fluid::constant); \
    }                                                \
    static_assert(true, "")
ZIZ_DEFINE_CONSTANT_QUERY(pc, PC);
ZIZ_DEFINE_CONSTANT_QUERY(pcPseudo, PSEUDO);
ZIZ_DEFINE_CONSTANT_QUERY(pchlPseudo, HLPSEUDO);
ZIZ_DEFINE_CONSTANT_QUERY(pchvPseudo, HVPSEUDO);
ZIZ_DEFINE_CONSTANT_QUERY(Tc, TC);
ZIZ_DEFINE_CONSTANT_QUERY(xilMax, MAXLIQFRAC);
ZIZ_DEFINE_CONSTANT_QUERY(MolarMass, M);
ZIZ_DEFINE_CONSTANT_QUERY(qbegin, XLGEN);
ZIZ_DEFINE_CONSTANT_QUERY(qend, XUGEN);
ZIZ_DEFINE_CONSTANT_QUERY(pbegin, PLGEN);
ZIZ_DEFINE_CONSTANT_QUERY(pend, PUGEN);
ZIZ_DEFINE_CONSTANT_QUERY(qinc, XINCGEN);
ZIZ_DEFINE_CONSTANT_QUERY(deltap, DELTAP);
ZIZ_DEFINE_CONSTANT_QUERY(Tlow, TLOW);
ZIZ_DEFINE_CONSTANT_QUERY(Thigh, THIGH);
ZIZ_DEFINE_CONSTANT_QUERY(Tbeg, TLGEN);
ZIZ_DEFINE_CONSTANT_QUERY(Tend, TUGEN);
ZIZ_DEFINE_CONSTANT_QUERY(Tinc, TINC);
#undef ZIZ_DEFINE_CONSTANT_QUERY

// Operation -> library-owned text it hands out.
#define ZIZ_DEFINE_TEXT_QUERY(op, text)          \
    template <class Fluid>                       \
    char const* Refrigerant<Fluid>::op() const { \
        return Fluid::text;                      \
    }                                            \
    static_assert(true, "")
ZIZ_DEFINE_TEXT_QUERY(getName, description);
ZIZ_DEFINE_TEXT_QUERY(getVersionInfo, File_Version);
ZIZ_DEFINE_TEXT_QUERY(getUnitInfo, Unit_Version);
ZIZ_DEFINE_TEXT_QUERY(getFldFileInfo, FluidFile_Version);
#undef ZIZ_DEFINE_TEXT_QUERY

namespace detail {

// Copies text with its terminating zero into a fixed field, cut to fit; a null text
// leaves an empty one.
template <std::size_t N>
inline void copyTextField(char (&field)[N], char const* text) {
    std::size_t n = 0;
    if (text != nullptr) {
        for (; n + 1 < N && text[n] != '\0'; ++n) field[n] = text[n];
    }
    field[n] = '\0';
}

}  // namespace detail

template <class Fluid>
void Refrigerant<Fluid>::getVersion(versionControl* rec) {
    if (rec == nullptr) return;
    using Field = decltype(&versionControl::Refprop_Version);  // every field has the same type
    struct Entry {
        Field field;
        char const* text;
    };
    // The two reserved fields carry no data-set text: they are left empty.
    const Entry entries[] = {
        {&versionControl::Refprop_Version, Fluid::Refprop_Version},
        {&versionControl::FluidFile_Version, Fluid::FluidFile_Version},
        {&versionControl::Reserved_1, nullptr},
        {&versionControl::Reserved_2, nullptr},
        {&versionControl::CompilerTool_Version, Fluid::CompilerTool_Version},
        {&versionControl::Compiler_Configuration, Fluid::Compiler_Configuration},
        {&versionControl::Unit_Version, Fluid::Unit_Version},
        {&versionControl::PT_Range, Fluid::PT_Range},
        {&versionControl::File_Version, Fluid::File_Version},
        {&versionControl::Precision_Version, Fluid::Precision_Version},
    };
    for (const Entry& e : entries) detail::copyTextField(rec->*e.field, e.text);
}

template <class Fluid>
void Refrigerant<Fluid>::getRefComposition(char const** names) {
    if (names == nullptr) return;
    for (int i = 0; i < Fluid::NC; ++i) names[i] = Fluid::REF_COMPOSITION[i];
}

template <class Fluid>
int Refrigerant<Fluid>::getRefComNum() const {
    return Fluid::NC;
}

// Latent heat at the pseudo-critical pressure as a fraction of the latent heat at the lowest
// saturation pressure. Evaluated on the tables directly, so it follows Use_bilinear.
template <class Fluid>
double Refrigerant<Fluid>::FPercentPseudo() const {
    return (FSatPro_PX(SatField::hsv, Fluid::PSEUDO, 1.0) - FSatPro_PX(SatField::hsl, Fluid::PSEUDO, 0.0)) /
           (FSatPro_PX(SatField::hsv, Fluid::PLSAT, 1.0) - FSatPro_PX(SatField::hsl, Fluid::PLSAT, 0.0));
}

}  // namespace RefrigerantProperties
