// vek::Constant: the unit conversions of vek::unitInterface.
#pragma once

#include "zizO1234zi/unitInterface.h"

namespace vek {

class Constant : public unitInterface {
public:
#define ZIZ_UNIT_OP(name, params) double name params override;
#include "zizO1234zi/units.def"
#undef ZIZ_UNIT_OP
};

}  // namespace vek
