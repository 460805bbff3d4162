// The abstract property interface. Hosts dispatch by vtable slot, so the declaration
// order (operations.def) is part of the binary interface.
#pragma once

#include "Records.h"

namespace RefrigerantProperties {

class RefrigerantInterface {
public:
#define ZIZ_OP(ret, name, params, cv) virtual ret name params cv = 0;
#include "operations.def"
#undef ZIZ_OP
};

}  // namespace RefrigerantProperties
