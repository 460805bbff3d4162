/*
 * Chooses, for each pair of inputs, the library record that solves it, and reads printed
 * quantities out of that record's rows. build scans the export catalogue once and plans keeps the
 * result, so Plan pointers stay valid. A caller finds a plan, calls its twin to fill a row, then
 * asks Plan::value for each quantity, which is taken from a column or derived from others.
 */
#include "Records.h"

#include <cmath>
#include <cstring>

#include "zizO1234zi/zizCatalog.h"
#include "zizO1234zi/zizO1234zi.h"

namespace ziz::cli {
namespace {

std::vector<std::string> columnsOf(const ziz_export_info& e) {
    std::vector<std::string> out;
    for (std::size_t j = 0; j < e.columns; ++j) out.emplace_back(e.column[j].name);
    return out;
}

std::vector<Plan> build() {
    std::vector<Plan> out;
    std::vector<int> coverage;
    for (const ziz_export_info& e : ziz_catalog_exports) {
        // The general state only, one record per pair (the (p, x) derivative records and
        // computeGenValues2_px are no state records).
        if (e.kind != ZIZ_KIND_RECORD || std::strcmp(e.family, "gen") != 0) continue;
        if (std::strncmp(e.twin, "computeGenValues_", 17) != 0) continue;  // also the extensions
        const std::vector<std::string> cols = columnsOf(e);
        Plan plan{e.name, e.record_twin, cols.size(), {e.first, e.second}, {}};
        int covered = 0;
        for (int o = 0; o < kOuts; ++o) {
            plan.at[o] = -1;
            if (o == oDTsh) continue;  // always T - Ts of the solved state; a dTsh column is the input
            for (std::size_t j = 0; j < cols.size(); ++j) {
                // Names are matched with kOutputs, so a column unknown there is ignored.
                if (cols[j] == kOutputs[o].name) plan.at[o] = static_cast<int>(j);
            }
            // Counts the quantities found as columns; dTsh was skipped above and does not count.
            covered += plan.at[o] >= 0;
        }
        // One record per pair: the one that hands out most of the state (the first on a tie).
        bool placed = false;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (out[i].in[0] == plan.in[0] && out[i].in[1] == plan.in[1]) {
                if (covered > coverage[i]) {
                    out[i] = plan;
                    coverage[i] = covered;
                }
                placed = true;
            }
        }
        if (!placed) {
            out.push_back(plan);
            coverage.push_back(covered);
        }
    }
    return out;
}

}  // namespace

// Derived quantities call value again for their parts, so h - p v works whether the row holds v or
// only rho. A quantity with neither a column nor a rule is NaN. No unit conversion or reference
// offset is applied here.
double Plan::value(const double* row, int o) const {
    if (o == oDTsh) return row[at[oT]] - row[at[oTs]];
    if (o == oU && at[oU] < 0) return value(row, oH) - value(row, oP) * value(row, oV);
    if (o == oCv) return value(row, oCp) / value(row, oCpCv);
    if (o == oPr) return value(row, oCp) * value(row, oMu) / value(row, oLambda);
    if (o == oM) return MolarMass();
    if (o == oTcrit) return Tc();
    if (o == oPcrit) return pc();
    // Comes before the reciprocals, so a column is preferred. With v = 0.05 and no rho column, rho
    // is 20.
    if (at[o] >= 0) return row[at[o]];
    if (o == oRho && at[oV] >= 0) return 1.0 / row[at[oV]];
    if (o == oV && at[oRho] >= 0) return 1.0 / row[at[oRho]];
    return std::nan("");
}

const std::vector<Plan>& plans() {
    static const std::vector<Plan> all = build();
    return all;
}

// swapped is written only when a plan is found.
const Plan* findPlan(const std::string& a, const std::string& b, bool& swapped) {
    for (const Plan& plan : plans()) {
        if (plan.in[0] == a && plan.in[1] == b) {
            swapped = false;
            return &plan;
        }
        if (plan.in[0] == b && plan.in[1] == a) {
            swapped = true;
            return &plan;
        }
    }
    return nullptr;
}

std::string pairList() {
    std::string s;
    for (const Plan& plan : plans()) {
        if (!s.empty()) s += ", ";
        s += "(" + plan.in[0] + ", " + plan.in[1] + ")";
    }
    return s;
}

int column(const char* twin, const char* name) {
    const ziz_export_info* e = ziz_catalog_export(twin);
    if (e == nullptr) return -1;
    const std::vector<std::string> cols = columnsOf(*e);
    for (std::size_t j = 0; j < cols.size(); ++j) {
        if (cols[j] == name) return static_cast<int>(j);
    }
    return -1;
}

}  // namespace ziz::cli
