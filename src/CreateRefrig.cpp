// The singletons, the life-cycle functions and the flat exports. Every flat export is a
// forwarder generated from the lists in flat/*.def: it checks its singleton, reads its inputs
// through the caller's pointers, calls the operation of the same name through the interface
// and hands the result back (records through the position tables of flat/Layouts.h).
#include <iterator>

#include "flat/Forwarding.h"
#include "fluids/R1234ze/R1234ze.h"
#include "refrigerant/Refrigerant.h"
#include "units/Constant.h"
#include "zizO1234zi/Globals.h"

using RefrigerantProperties::R1234ze;
using RefrigerantProperties::Refrigerant;
using RefrigerantProperties::RefrigerantInterface;
namespace flat = RefrigerantProperties::flat;

// Parameter lists of n pointers, a1 ... an, and the matching argument lists.
#define ZIZ_PTRS_8 double *a1, double *a2, double *a3, double *a4, double *a5, double *a6, double *a7, double *a8
#define ZIZ_ARGS_8 a1, a2, a3, a4, a5, a6, a7, a8
#define ZIZ_PTRS_9 ZIZ_PTRS_8, double* a9
#define ZIZ_ARGS_9 ZIZ_ARGS_8, a9
#define ZIZ_PTRS_14 ZIZ_PTRS_9, double *a10, double *a11, double *a12, double *a13, double *a14
#define ZIZ_ARGS_14 ZIZ_ARGS_9, a10, a11, a12, a13, a14
#define ZIZ_PTRS_15 ZIZ_PTRS_14, double* a15
#define ZIZ_ARGS_15 ZIZ_ARGS_14, a15
#define ZIZ_PTRS_17 ZIZ_PTRS_15, double *a16, double *a17
#define ZIZ_ARGS_17 ZIZ_ARGS_15, a16, a17

extern "C" {

ZIZ_EXPORT RefrigerantInterface* pgRefrigerant = nullptr;
ZIZ_EXPORT vek::unitInterface* unitRefrigerant = nullptr;
ZIZ_EXPORT bool Use_bilinear = true;

// The classes have no virtual destructor by design (an object is only its dispatch pointer);
// each release below deletes through the object's own dynamic type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
ZIZ_EXPORT void InitialDll() { pgRefrigerant = new Refrigerant<R1234ze>(); }
ZIZ_EXPORT void ReleaseDll() {
    delete static_cast<Refrigerant<R1234ze>*>(pgRefrigerant);
    pgRefrigerant = nullptr;
}
ZIZ_EXPORT void InitialDll2() { unitRefrigerant = new vek::Constant(); }
ZIZ_EXPORT void ReleaseDll2() {
    delete static_cast<vek::Constant*>(unitRefrigerant);
    unitRefrigerant = nullptr;
}
ZIZ_EXPORT RefrigerantInterface* createRefrigerant() { return new Refrigerant<R1234ze>(); }
ZIZ_EXPORT void destroyRefrigerant(RefrigerantInterface* object) { delete static_cast<Refrigerant<R1234ze>*>(object); }
ZIZ_EXPORT void deleteRefrigerant(RefrigerantInterface* object) {
    if (object != nullptr) delete static_cast<Refrigerant<R1234ze>*>(object);
}
ZIZ_EXPORT vek::unitInterface* createUnit() { return new vek::Constant(); }
ZIZ_EXPORT void deleteUnit(vek::unitInterface* object) {
    if (object != nullptr) delete static_cast<vek::Constant*>(object);
}
#pragma GCC diagnostic pop

// ---- single values ----

#define ZIZ_FLAT_VALUE(name)                                                                                       \
    ZIZ_EXPORT double name(double* first, double* second) {                                                        \
        return flat::onSingleton(pgRefrigerant, [=](RefrigerantInterface& r) { return r.name(*first, *second); }); \
    }
#include "flat/values.def"
#undef ZIZ_FLAT_VALUE

ZIZ_EXPORT double dTglide_p(double* p, double* /* never read */) {
    return flat::onSingleton(pgRefrigerant, [=](RefrigerantInterface& r) { return r.dTglide_p(*p); });
}

// ---- records ----

#define ZIZ_RECORD_EXPORT(name, pointers, layout, operation, first, second, values)                              \
    ZIZ_EXPORT void name(ZIZ_PTRS_##pointers, int* status) {                                                     \
        double* const list[] = {ZIZ_ARGS_##pointers};                                                            \
        flat::record<flat::layout>(pgRefrigerant, &RefrigerantInterface::operation, first, second, list, status, \
                                   values);                                                                      \
    }
#include "flat/EachRecord.h"
#undef ZIZ_RECORD_EXPORT

// The operation's status goes to a local int: this export has no status parameter.
ZIZ_EXPORT void computeGenValues2_px(ZIZ_PTRS_8) {
    double* const list[] = {ZIZ_ARGS_8};
    int status = 0;
    flat::record<flat::genValues2>(pgRefrigerant, &RefrigerantInterface::computeGenValues2_px, 1, 2, list, &status);
}

// The fractions of the getRefComNum() components, limited to the record's room, go to the
// caller's arrays; nothing of the local record escapes.
ZIZ_EXPORT void computeConcentration_px(double* p, double* x, double* cliq, double* cvap) {
    flat::onSingleton(pgRefrigerant, [=](RefrigerantInterface& r) {
        RefrigerantProperties::Concentration rec{};
        r.computeConcentration_px(*p, *x, &rec);
        for (int i = 0, n = r.getRefComNum(); i < n && i < flat::kComponents; ++i) {
            cliq[i] = rec.cliq[i];
            cvap[i] = rec.cvap[i];
        }
    });
}

// ---- identification, version and fluid constants ----

#define ZIZ_FLAT_QUERY(result, name)                                                               \
    ZIZ_EXPORT result name() {                                                                     \
        return flat::onSingleton(pgRefrigerant, [](RefrigerantInterface& r) { return r.name(); }); \
    }
#define ZIZ_FLAT_TEXT(name)                                                                                   \
    ZIZ_EXPORT void name(char* text) {                                                                        \
        flat::onSingleton(pgRefrigerant,                                                                      \
                          [=](RefrigerantInterface& r) { flat::copyText(text, r.name(), flat::kTextRoom); }); \
    }
#include "flat/identification.def"
#undef ZIZ_FLAT_TEXT
#undef ZIZ_FLAT_QUERY

// Fields 1 to 7 of the version record, in this order.
ZIZ_EXPORT void getVersion(char* Refprop_Version, char* FluidFile_Version, char* Reserved_1, char* Reserved_2,
                           char* CompilerTool_Version, char* Compiler_Configuration, char* Unit_Version) {
    using V = RefrigerantProperties::versionControl;
    flat::onSingleton(pgRefrigerant, [=](RefrigerantInterface& r) {
        V rec{};  // fields the operation leaves alone stay empty texts
        r.getVersion(&rec);
        char* const buffers[] = {Refprop_Version,      FluidFile_Version,      Reserved_1,  Reserved_2,
                                 CompilerTool_Version, Compiler_Configuration, Unit_Version};
        char const* const fields[] = {rec.Refprop_Version, rec.FluidFile_Version,    rec.Reserved_1,
                                      rec.Reserved_2,      rec.CompilerTool_Version, rec.Compiler_Configuration,
                                      rec.Unit_Version};
        static_assert(sizeof(V::Refprop_Version) == flat::kTextRoom, "a field is one text's room");
        for (std::size_t i = 0; i < std::size(buffers); ++i) flat::copyText(buffers[i], fields[i], flat::kTextRoom);
    });
}

// Name i at offset 100 i; the count is asked again before each copy, and never more names
// are read than the local array holds.
static_assert(R1234ze::NC <= flat::kComponents, "the fluid's names fit the local array");
ZIZ_EXPORT void getRefComposition(char* names) {
    flat::onSingleton(pgRefrigerant, [=](RefrigerantInterface& r) {
        char const* list[flat::kComponents] = {};
        r.getRefComposition(list);
        for (int i = 0; i < r.getRefComNum() && i < flat::kComponents; ++i) {
            flat::copyText(names + flat::kNameRoom * i, list[i], flat::kNameRoom);
        }
    });
}

// ---- unit conversions ----

#define ZIZ_FLAT_UNIT1(name)                                                                          \
    ZIZ_EXPORT double name(double* a) {                                                               \
        return flat::onSingleton(unitRefrigerant, [=](vek::unitInterface& u) { return u.name(*a); }); \
    }
#define ZIZ_FLAT_UNIT2(name)                                                                              \
    ZIZ_EXPORT double name(double* a, double* b) {                                                        \
        return flat::onSingleton(unitRefrigerant, [=](vek::unitInterface& u) { return u.name(*a, *b); }); \
    }
#include "flat/conversions.def"
#undef ZIZ_FLAT_UNIT2
#undef ZIZ_FLAT_UNIT1

}  // extern "C"
