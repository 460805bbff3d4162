// The unit-conversion interface. Hosts dispatch by vtable slot (units.def order).
#pragma once

namespace vek {

class unitInterface {
public:
#define ZIZ_UNIT_OP(name, params) virtual double name params = 0;
#include "units.def"
#undef ZIZ_UNIT_OP
};

}  // namespace vek
