// Accuracy of plain bilinear interpolation in GEN, judged at cell centres.
#pragma once

#include <string>
#include <vector>

#include "tables.hpp"

namespace tablegen {

struct FieldAccuracy {
    int field = 0;
    double max = 0, p99 = 0;
    int worstRow = -1, worstCol = -1;  // south-west corner of the worst cell
};

struct AccuracyReport {
    std::size_t cells = 0;
    std::vector<FieldAccuracy> fields;
};

// For every cell whose four corners lie inside the valid band of both rows,
// compares the mean of the corners with the equation of state at the cell
// centre (mid pressure, mid quality).  h, s and hp pass through zero, so
// they are taken relative to max(|value|, h_v - h_l), max(|value|, s_v - s_l)
// and max(|value|, |dh_l/dp|, |dh_v/dp|).
AccuracyReport accuracyReport(const Tables& t, int threads = 2);

std::string formatReport(const AccuracyReport& r);

}  // namespace tablegen
