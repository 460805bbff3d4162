// The one instantiation of the class template, for the R1234ze data set.
#include "fluids/R1234ze/R1234ze.h"
#include "refrigerant/RefrigerantImpl.h"

namespace RefrigerantProperties {
template class Refrigerant<R1234ze>;
}  // namespace RefrigerantProperties
