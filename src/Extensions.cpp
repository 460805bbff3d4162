// The flat exports of the internal-energy pairs (zizO1234zi/zizExtensions.h): the list of the
// other-pair exports (forms G and Gv) with u = h - p v of the record at position 15.
#include "flat/Forwarding.h"
#include "fluids/R1234ze/R1234ze.h"
#include "refrigerant/RefrigerantImpl.h"
#include "zizO1234zi/zizExtensions.h"

using RefrigerantProperties::GenRefPropertiesAll;
using RefrigerantProperties::R1234ze;
using RefrigerantProperties::RefrigerantInterface;
namespace flat = RefrigerantProperties::flat;

extern "C" RefrigerantInterface* pgRefrigerant;

namespace {

using Solve = void (*)(RefrigerantInterface&, double, double, GenRefPropertiesAll*, int&);

// Reads the inputs at first and second (positions from 1), solves, and writes positions 1-14
// by layout and u at 15.
template <const auto& layout>
void energyRecord(Solve solve, int first, int second, double* const (&list)[15], int* status) {
    flat::onSingleton(pgRefrigerant, [&](RefrigerantInterface& r) {
        const double a = *list[first - 1], b = *list[second - 1];
        GenRefPropertiesAll rec{};
        solve(r, a, b, &rec, *status);
        flat::unpack<layout>(rec, list, static_cast<const GenRefPropertiesAll*>(nullptr));
        *list[14] = RefrigerantProperties::internalEnergy(rec);
    });
}

}  // namespace

extern "C" {

ZIZ_EXPORT void zizExt_computeGenValues_pu(double* p, double* x, double* T, double* Ts, double* h, double* rho,
                                           double* s, double* Cp, double* mu, double* lambda, double* CpCv,
                                           double* n_is, double* c, double* dTglide, double* u, int* status) {
    double* const list[] = {p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, u};
    energyRecord<flat::formG>(&RefrigerantProperties::computeGenValues_pu<R1234ze>, 1, 15, list, status);
}

ZIZ_EXPORT void zizExt_computeGenValues_uv(double* p, double* x, double* T, double* Ts, double* h, double* v,
                                           double* s, double* Cp, double* mu, double* lambda, double* CpCv,
                                           double* n_is, double* c, double* dTglide, double* u, int* status) {
    double* const list[] = {p, x, T, Ts, h, v, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, u};
    energyRecord<flat::formGv>(&RefrigerantProperties::computeGenValues_uv<R1234ze>, 15, 6, list, status);
}

}  // extern "C"
