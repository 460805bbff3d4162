// Which array record answers which input pair, from the list of the flat record exports and
// the column names the array interface reports.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Quantities.h"

namespace ziz::cli {

using RecordTwin = int (*)(std::size_t, const double*, const double*, double*, std::size_t, int*);

// One general-region record: the state it solves from two inputs, and where each printed
// quantity sits in its row.
struct Plan {
    const char* name;     // the flat export, "computeGenValues_ph"
    RecordTwin twin;      // its array twin
    std::size_t columns;  // k
    std::string in[2];    // the input quantities, in the twin's order
    int at[kOuts];        // column of each printed quantity, -1 when derived or absent

    // Quantity o of the row (T - Ts for dTsh, 1/v and 1/rho where one form is missing).
    double value(const double* row, int o) const;
};

// Every pair the library answers, one record each ("px", "ph", "pT", ...).
const std::vector<Plan>& plans();
// The plan for the inputs a and b in either order (null if none); swapped tells that b is
// the twin's first input.
const Plan* findPlan(const std::string& a, const std::string& b, bool& swapped);
// "(p, x), (p, h), ..." for messages and the help.
std::string pairList();

// Column of name in the array record twin, or -1.
int column(const char* twin, const char* name);

}  // namespace ziz::cli
