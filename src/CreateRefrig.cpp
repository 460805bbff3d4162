// The singletons, the life-cycle functions and the flat exports.
#include "fluids/R1234ze/R1234ze.h"
#include "refrigerant/Refrigerant.h"
#include "units/Constant.h"
#include "zizO1234zi/Globals.h"

using RefrigerantProperties::R1234ze;
using RefrigerantProperties::Refrigerant;
using RefrigerantProperties::RefrigerantInterface;

extern "C" {

ZIZ_EXPORT RefrigerantInterface* pgRefrigerant = nullptr;
ZIZ_EXPORT vek::unitInterface* unitRefrigerant = nullptr;
ZIZ_EXPORT bool Use_bilinear = true;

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
ZIZ_EXPORT void destroyRefrigerant(RefrigerantInterface* object) {
    delete static_cast<Refrigerant<R1234ze>*>(object);
}
ZIZ_EXPORT void deleteRefrigerant(RefrigerantInterface* object) {
    if (object != nullptr) delete static_cast<Refrigerant<R1234ze>*>(object);
}
ZIZ_EXPORT vek::unitInterface* createUnit() { return new vek::Constant(); }
ZIZ_EXPORT void deleteUnit(vek::unitInterface* object) {
    if (object != nullptr) delete static_cast<vek::Constant*>(object);
}

ZIZ_EXPORT double T_px(double* p, double* x) {
    RefrigerantInterface* const r = pgRefrigerant;
    return r == nullptr ? 0.0 : r->T_px(*p, *x);
}

}  // extern "C"
