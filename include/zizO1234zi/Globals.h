// The exported globals and life-cycle functions, for C++ hosts of the object interface.
#pragma once

#include "Export.h"
#include "RefrigerantInterface.h"
#include "unitInterface.h"

extern "C" {
ZIZ_EXPORT extern RefrigerantProperties::RefrigerantInterface* pgRefrigerant;
ZIZ_EXPORT extern vek::unitInterface* unitRefrigerant;
ZIZ_EXPORT extern bool Use_bilinear;  // true: bilinear (default); false: bicubic

ZIZ_EXPORT void InitialDll();
ZIZ_EXPORT void ReleaseDll();
ZIZ_EXPORT void InitialDll2();
ZIZ_EXPORT void ReleaseDll2();
ZIZ_EXPORT RefrigerantProperties::RefrigerantInterface* createRefrigerant();
ZIZ_EXPORT void destroyRefrigerant(RefrigerantProperties::RefrigerantInterface* object);
ZIZ_EXPORT void deleteRefrigerant(RefrigerantProperties::RefrigerantInterface* object);
ZIZ_EXPORT vek::unitInterface* createUnit();
ZIZ_EXPORT void deleteUnit(vek::unitInterface* object);
}
