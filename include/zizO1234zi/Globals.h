// The exported globals and life-cycle functions, for C++ hosts of the object interface:
// the flat declarations with the complete interface classes behind the object pointers.
#pragma once

#include "RefrigerantInterface.h"
#include "unitInterface.h"
#include "zizO1234zi.h"
