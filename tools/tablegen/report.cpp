/*
 * Measures how far bilinear interpolation in GEN strays from the equation of state. accuracyReport
 * splits the row pairs into contiguous ranges, reportRows fills one Partial per range, and the
 * partial results are then merged into a maximum and a 99th percentile per field. formatReport
 * renders the result as a Markdown table.
 */
#include "report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zizO1234zi/Parallel.hpp"

namespace tablegen {
namespace {

// Leaves out p, x, dTglide and vp. The position in this list, not the gen:: index, is the
// subscript q used in Partial.
constexpr int kReportFields[] = {gen::T,      gen::Ts,   gen::V,   gen::H, gen::S,  gen::Cp, gen::Mu,
                                 gen::Lambda, gen::CpCv, gen::Nis, gen::C, gen::Hp, gen::Hx, gen::Vx};
constexpr int kNumReport = sizeof kReportFields / sizeof kReportFields[0];

// Deviations gathered by one part. Parts write only to their own Partial, so the merge can wait
// until they are done and needs no lock. A row of -1 means that no worst cell has been recorded.
struct Partial {
    std::vector<double> dev[kNumReport];
    double worst[kNumReport] = {};
    int worstRow[kNumReport], worstCol[kNumReport];
    Partial() {
        std::fill(std::begin(worstRow), std::end(worstRow), -1);
        std::fill(std::begin(worstCol), std::end(worstCol), -1);
    }
};

void reportRows(const Tables& t, int a, int b, Partial& out) {
    Saturation sat;
    for (int i = a; i < b; ++i) {
        const double p = 0.5 * (rowPressure(i) + rowPressure(i + 1));
        // The first row of a range has no neighbour solved yet and starts without a hint; later
        // rows start from the solution just below them.
        sat = i == a ? saturationP(p) : saturationP(p, &sat);
        // The band of a cell is the overlap of its two rows: the larger xmin and the smaller xmax.
        const float lo = std::max(t.e(i, 1), t.e(i + 1, 1));
        const float hi = std::min(t.e(i, 2), t.e(i + 1, 2));
        std::vector<int> cols;
        std::vector<double> xs;
        for (int j = 0; j + 1 < kGenCols; ++j)
            if (genColumnXStored(j) >= lo && genColumnXStored(j + 1) <= hi) {
                cols.push_back(j);
                xs.push_back(0.5 * (genColumnX(j) + genColumnX(j + 1)));
            }
        if (xs.empty()) continue;
        const std::vector<GenEntry> ref = evaluatePoints(p, sat, xs);
        const double hScale = sat.vap.h - sat.liq.h, sScale = sat.vap.s - sat.liq.s;
        const double hpScale = std::max(std::fabs(sat.dhl_dp()), std::fabs(sat.dhv_dp()));
        for (std::size_t k = 0; k < cols.size(); ++k) {
            const int j = cols[k];
            for (int q = 0; q < kNumReport; ++q) {
                const int f = kReportFields[q];
                // At the centre of a cell all four bilinear weights are 1/4, so the interpolated
                // value is the plain mean of the corners.
                const double mean = 0.25 * (double(t.g(i, j, f)) + t.g(i, j + 1, f) + t.g(i + 1, j, f) +
                                            t.g(i + 1, j + 1, f));
                double scale = std::fabs(ref[k][f]);
                // Keeps the ratio meaningful where the reference is near zero: an error of 1 at h
                // = 0 with h_v - h_l = 200 counts as 0.005.
                if (f == gen::H) scale = std::max(scale, hScale);
                if (f == gen::S) scale = std::max(scale, sScale);
                if (f == gen::Hp) scale = std::max(scale, hpScale);
                const double d = std::fabs(mean - ref[k][f]) / scale;
                out.dev[q].push_back(d);
                if (!(d <= out.worst[q])) {
                    out.worst[q] = d;
                    out.worstRow[q] = i;
                    out.worstCol[q] = j;
                }
            }
        }
    }
}

}  // namespace

AccuracyReport accuracyReport(const Tables& t, int threads) {
    const int pairs = t.rows - 1;
    threads = std::max(1, std::min(threads, pairs));
    std::vector<Partial> parts(threads);
    zizO1234zi::forEachPart(threads, [&](std::size_t k) {
        const int part = static_cast<int>(k);
        // Multiplying before dividing covers all pairs without gaps: 10 pairs in 3 parts give 0-3,
        // 3-6 and 6-10, upper ends excluded.
        reportRows(t, pairs * part / threads, pairs * (part + 1) / threads, parts[k]);
    });

    AccuracyReport r;
    for (int q = 0; q < kNumReport; ++q) {
        std::vector<double> all;
        FieldAccuracy fa;
        fa.field = kReportFields[q];
        for (const Partial& part : parts) {
            all.insert(all.end(), part.dev[q].begin(), part.dev[q].end());
            // On equal maxima the earlier part wins, which is the one with the lower rows.
            if (part.worstRow[q] >= 0 && !(part.worst[q] <= fa.max)) {
                fa.max = part.worst[q];
                fa.worstRow = part.worstRow[q];
                fa.worstCol = part.worstCol[q];
            }
        }
        // Rewritten for each field with the same number, since a judged cell adds one deviation to
        // every field.
        r.cells = all.size();
        if (!all.empty()) {
            // Zero-based index of the nearest-rank percentile: 150 cells give ceil(148.5) - 1 =
            // 148. nth_element places just that element, which avoids a full sort.
            const std::size_t n = static_cast<std::size_t>(std::ceil(0.99 * all.size())) - 1;
            std::nth_element(all.begin(), all.begin() + n, all.end());
            fa.p99 = all[n];
        }
        r.fields.push_back(fa);
    }
    return r;
}

std::string formatReport(const AccuracyReport& r) {
    std::string s;
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "Bilinear interpolation at the centres of %zu GEN cells inside the valid band\n"
                  "(relative deviation from the equation of state; h, s and hp relative to the row's "
                  "h_v - h_l, s_v - s_l and max |dh_sat/dp| where larger; vx jumps at x = 0 and x = 1)\n\n",
                  r.cells);
    s += buf;
    s += "| field | max | 99th percentile | worst cell (row, column) |\n";
    s += "|---|---|---|---|\n";
    for (const FieldAccuracy& f : r.fields) {
        std::snprintf(buf, sizeof buf, "| %s | %.3e | %.3e | (%d, %d) |\n", genFieldName(f.field), f.max, f.p99,
                      f.worstRow, f.worstCol);
        s += buf;
    }
    return s;
}

}  // namespace tablegen
