// Composition lookup: liquid- and vapour-phase fractions from CON, on the SAT grid.
#pragma once

#include "BulkRecords.h"

namespace RefrigerantProperties {

// Reads phase compositions from CON at a pressure and quality: one method fills a record with both
// phases' fractions, the other returns a single liquid fraction, with p capped at PSEUDO.
template <class Fluid>
void Refrigerant<Fluid>::computeConcentration_px(double p, double x, Concentration* rec) {
    static_assert(2 * Fluid::NC + 1 < Fluid::NFCON, "CON holds 2 NC composition fields");
    static_assert(Fluid::NC <= 20, "the record carries at most 20 components");
    int fields[2 * Fluid::NC];
    for (int i = 0; i < 2 * Fluid::NC; ++i) fields[i] = 2 + i;
    double v[Fluid::NFCON];
    int status;  // the composition lookup reports no status
    detail::satFields<Refrigerant, detail::Eval::value, true>(p, x, fields, 2 * Fluid::NC, v, status);
    // Values sit in v under their field number, liquid first: with NC = 2, fields 2 and 3 go to
    // cliq[0..1], 4 and 5 to cvap[0..1].
    for (int k = 2; k <= Fluid::NC + 1; ++k) rec->cliq[k - 2] = v[k];
    for (int k = Fluid::NC + 2; k <= 2 * Fluid::NC + 1; ++k) rec->cvap[k - Fluid::NC - 2] = v[k];
}

template <class Fluid>
double Refrigerant<Fluid>::cliq_px(double p, double x) const {
    if (p > Fluid::PSEUDO) p = Fluid::PSEUDO;
    // MAXMMID counts components from 1, so 1 selects field 2; 0 falls back to field 3, the second
    // component.
    const int k = Fluid::MAXMMID != 0 ? Fluid::MAXMMID + 1 : 3;
    if (Use_bilinear) {
        double cell[7];
        FConIndex_PX(k, p, x, cell);
        return detail::alongPressure(cell, p);
    }
    return detail::satBicubic<Refrigerant, detail::Eval::value, true>(k, p, x);
}

}  // namespace RefrigerantProperties
