// The R1234ze(E) data set: constants, version texts and the four property tables.
// A fluid is a class that supplies these members; Refrigerant<Fluid> does the rest.
#pragma once

#include "zizO1234zi/Export.h"

namespace RefrigerantProperties {

// X(type, name, value): every scalar constant of the data set, exported as a static member.
#define ZIZ_R1234ZE_CONSTANTS(X)                       \
    X(int, NC, 1)                                      \
    X(double, M, 0.1140416)                            \
    X(double, TLOW, 168.62)                            \
    X(double, THIGH, 420.0)                            \
    X(double, TLGEN, 263.0)                            \
    X(double, TUGEN, 414.0)                            \
    X(double, TINC, 0.3)                               \
    X(double, PC, 3634900.0)                           \
    X(double, TC, 382.513)                             \
    X(double, MAXLIQFRAC, 1.0)                         \
    X(double, XLGEN, -3.26)                            \
    X(double, XUGEN, 2.22)                             \
    X(double, XLGEN_EXTEND, -5.26)                     \
    X(double, XUGEN_EXTEND, 2.22)                      \
    X(double, XINCGEN, 0.02)                           \
    X(double, XINCGEN_EXTENDSUB, 1.0)                  \
    X(double, XINCGEN_EXTENDSUP, 0.02)                 \
    X(double, PLGEN, 20000.0)                          \
    X(double, PUGEN, 3310000.0)                        \
    X(double, PINCGEN, 1.00588287511295)               \
    X(double, PINCGENSUB, 1.00588287511295)            \
    X(double, DELTAP, 1000.0)                          \
    X(double, PINCGENSUP, 1.00588287511295)            \
    X(double, XLSAT, 0.0)                              \
    X(double, XUSAT, 1.0)                              \
    X(double, XINCSAT, 0.02)                           \
    X(double, PLSAT, 20000.0)                          \
    X(double, PUSAT, 3310000.0)                        \
    X(double, PINCSAT, 1.00588287511295)               \
    X(double, PSEUDO, 3332322.10694537)                \
    X(double, PC_NEAR, 4143786.0)                      \
    X(double, HLPSEUDO, 219326.768066688)              \
    X(double, HVPSEUDO, 272577.534421278)              \
    X(double, logP, 0.0058656385703986)                \
    X(double, logP_SUB, 0.0058656385703986)            \
    X(double, logP_SUP, 0.0058656385703986)            \
    X(double, logPs, 5.11569239581234)                 \
    X(double, logPsat, 0.0058656385703986)             \
    X(double, logPLGEN, 9.90348755253613)              \
    X(double, logP_RE, 170.48442177235)                \
    X(double, logPSUB_RE, 170.48442177235)             \
    X(double, DELTAP_RE, 0.001)                        \
    X(double, logPSUP_RE, 170.48442177235)             \
    X(double, logPLSAT, 9.90348755253613)              \
    X(double, logPSEUDO, 15.0191799483485)             \
    X(double, logPC_NEAR, 15.2371204206614)            \
    X(double, logPsat_RE, 170.48442177235)             \
    X(double, XINCGEN_RE, 50.0)                        \
    X(double, XINCGEN_EXTENDSUP_RE, 50.0)              \
    X(double, XINCGEN_EXTENDSUB_RE, 1.0)               \
    X(double, XINCSAT_RE, 50.0)                        \
    X(int, N_SUB_LOW, 871)                             \
    X(int, N_SUB, 0)                                   \
    X(int, N_SUP_NEAR, 0)                              \
    X(int, N_SUP_FAR, 0)                               \
    X(int, NX_SUB_EXTEND, 2)                           \
    X(int, NX_NORMAL, 274)                             \
    X(int, NXGEN, 277)                                 \
    X(int, NPGEN, 872)                                 \
    X(int, NXSAT, 51)                                  \
    X(int, NPSAT, 872)                                 \
    X(int, MAXMMID, 1)

// X(name): the version texts.
#define ZIZ_R1234ZE_TEXTS(X) \
    X(description)           \
    X(Refprop_Version)       \
    X(FluidFile_Version)     \
    X(CompilerTool_Version)  \
    X(Compiler_Configuration) \
    X(Unit_Version)          \
    X(File_Version)          \
    X(PT_Range)              \
    X(Precision_Version)

// The class itself is not exported (no typeinfo leaves the library), only its static members.
class R1234ze {
public:
// Each row of the list becomes a constant defined inside the class. As constant expressions they
// can serve as array bounds, so this expansion has to stand above the tables that use NC, NPGEN,
// NXGEN, NPSAT and NXSAT.
#define ZIZ_DECLARE_CONSTANT(type, name, value) ZIZ_EXPORT static constexpr type name = value;
    // Many values follow from others in the list, but nothing computes them here, so a change to
    // one must be carried through by hand. For example logP is ln(PINCGEN) and logP_RE is 1 /
    // logP; XINCGEN_RE is 1 / 0.02 = 50; NX_NORMAL is (2.22 + 3.26) / 0.02 = 274 steps; NXGEN is 2
    // + 274 + 1 = 277, one more point than steps; NPGEN is 871 + 1 = 872.
    ZIZ_R1234ZE_CONSTANTS(ZIZ_DECLARE_CONSTANT)
#undef ZIZ_DECLARE_CONSTANT

    static constexpr int NFGEN = 18;  // floats per GEN entry
    // Sets the stride of SAT: a step of one column moves 17 floats, and a step of one row moves 51
    // * 17 = 867.
    static constexpr int NFSAT = 17;  // floats per SAT entry
    // CON has the same row and column counts as SAT but shorter entries, so a float offset worked
    // out for one table does not fit the other.
    static constexpr int NFCON = 4;   // floats per CON entry

// Only declares the pointer, unlike the constants above, whose values stand in their list. A name
// added to the text list also needs a definition in R1234ze.cpp, or any use of it fails to link.
#define ZIZ_DECLARE_TEXT(name) ZIZ_EXPORT static char const* const name;
    // Both the pointers and the characters they point to are const, so neither can be changed
    // through these members.
    ZIZ_R1234ZE_TEXTS(ZIZ_DECLARE_TEXT)
#undef ZIZ_DECLARE_TEXT
    ZIZ_EXPORT static char const* const REF_COMPOSITION[NC];

    // Row-major: entry (row i, column j) starts at float (i * columns + j) * fields.
    ZIZ_EXPORT static const float GEN[NPGEN * NXGEN * NFGEN];
    // Holds 872 * 51 * 17 = 756024 floats. Row 2, column 3 starts at (2 * 51 + 3) * 17 = 1785.
    ZIZ_EXPORT static const float SAT[NPSAT * NXSAT * NFSAT];
    // Row 2, column 3 starts at (2 * 51 + 3) * 4 = 420 here. The last entry, row 871 and column
    // 50, starts at 177884 and ends on the final float, 177887.
    ZIZ_EXPORT static const float CON[NPSAT * NXSAT * NFCON];
    // The bound is three floats for each of the NPGEN pressure rows, 2616 in all, with no factor
    // for columns. As with the other tables, a definition with fewer initialisers than the bound
    // still compiles and leaves the rest zero, so check the data whenever a count changes.
    ZIZ_EXPORT static const float ERR[NPGEN * 3];
};

}  // namespace RefrigerantProperties
