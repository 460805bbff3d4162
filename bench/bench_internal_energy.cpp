// The internal-energy pairs through their flat exports, as a pipe model calls them: random
// states of the valid band by region (their u and v from the (p, x) record), and the slowest
// inputs known (energies whose isochore the search scans row by row).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "zizO1234zi/zizExtensions.h"
#include "zizO1234zi/zizO1234zi.h"

namespace {

struct Inputs {
    double p, u, v;
};

struct Region {
    const char* name;
    double plo, phi, xlo, xhi;
};
const Region kRegions[] = {{"liquid", 2e4, 3.31e6, -5.3, 0.0},
                           {"twoPhase", 2e4, 3.31e6, 0.0, 1.0},
                           {"vapour", 2e4, 3.31e6, 1.0, 2.3},
                           {"nearCritical", 3.0e6, 3.31e6, -1.0, 2.3}};

// States of the band (status 0 or 501 in the current mode), fixed seed.
std::vector<Inputs> states(const Region& g, std::size_t n) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> lp(std::log(g.plo), std::log(g.phi)), ux(g.xlo, g.xhi);
    std::vector<Inputs> out;
    while (out.size() < n) {
        double p = std::exp(lp(gen)), x = ux(gen), f[12];
        int st = 0;
        computeGenValues_px(&p, &x, f, f + 1, f + 2, f + 3, f + 4, f + 5, f + 6, f + 7, f + 8, f + 9, f + 10, f + 11, &st);
        if (st == 0 || st == 501) out.push_back({p, f[2] - p / f[3], 1.0 / f[3]});
    }
    return out;
}

void call(bool uv, const Inputs& in) {
    double l[15];
    int st = 0;
    l[0] = in.p;
    l[5] = in.v;
    l[14] = in.u;
    if (uv)
        zizExt_computeGenValues_uv(l, l + 1, l + 2, l + 3, l + 4, l + 5, l + 6, l + 7, l + 8, l + 9, l + 10, l + 11,
                                   l + 12, l + 13, l + 14, &st);
    else
        zizExt_computeGenValues_pu(l, l + 1, l + 2, l + 3, l + 4, l + 5, l + 6, l + 7, l + 8, l + 9, l + 10, l + 11,
                                   l + 12, l + 13, l + 14, &st);
    benchmark::DoNotOptimize(l);
    benchmark::DoNotOptimize(st);
}

// Arguments: region, pair (0 pu, 1 uv), mode (1 bilinear, 0 bicubic); time per call.
void RandomStates(benchmark::State& s) {
    InitialDll();
    Use_bilinear = s.range(2) != 0;
    const std::vector<Inputs> in = states(kRegions[s.range(0)], 512);
    std::size_t i = 0;
    for (auto _ : s) {
        call(s.range(1) != 0, in[i]);
        i = i + 1 == in.size() ? 0 : i + 1;
    }
    s.SetLabel(std::string(kRegions[s.range(0)].name) + (s.range(1) ? " uv" : " pu") + (s.range(2) ? " bilinear" : " bicubic"));
    Use_bilinear = true;
    ReleaseDll();
}
BENCHMARK(RandomStates)->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {1, 0}});

// The slowest inputs met (of 20,000 random and non-physical (u, v) per mode, and energies no
// state of an isochore has): the isochore's rows are scanned one by one.
void SlowestInputs(benchmark::State& s) {
    InitialDll();
    Use_bilinear = s.range(0) != 0;
    const Inputs in[] = {{0.0, 1e9, 0.01},
                         {0.0, -1e9, 0.01},
                         {0.0, -18282.737986446708, 0.018195640528290435},
                         {0.0, 347156.45907881053, 0.20699072332203441}};
    const Inputs& x = in[s.range(1)];
    for (auto _ : s) call(true, x);
    Use_bilinear = true;
    ReleaseDll();
}
BENCHMARK(SlowestInputs)->ArgsProduct({{1, 0}, {0, 1, 2, 3}});

}  // namespace
