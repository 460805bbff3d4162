// Plane solvers and their records, called through the object interface as hosts call them.
// Inputs are the properties of states inside the valid band, computed once before timing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "zizO1234zi/Globals.h"

namespace {

using namespace RefrigerantProperties;

struct Inputs {
    double a, b;
};

using Property = double (*)(RefrigerantInterface*, double p, double x);

double T(RefrigerantInterface* r, double p, double x) { return r->T_px(p, x); }
double h(RefrigerantInterface* r, double p, double x) { return r->h_px(p, x); }
double s(RefrigerantInterface* r, double p, double x) { return r->s_px(p, x); }
double v(RefrigerantInterface* r, double p, double x) { return 1.0 / r->rho_px(p, x); }

// Liquid, two-phase and vapour states from 30 kPa to 3 MPa, inside the valid band of every row.
template <Property First, Property Second>
std::vector<Inputs> inputs(RefrigerantInterface* r) {
    std::vector<Inputs> in;
    for (double lp = std::log(30000.0); lp < std::log(3.0e6); lp += 0.2)
        for (double x : {-0.2, 0.1, 0.5, 0.9, 1.1, 1.4})
            in.push_back({First(r, std::exp(lp), x), Second(r, std::exp(lp), x)});
    return in;
}

// Op is a solver (Out = pxProperties) or a record operation (Out = GenRefPropertiesAll) of
// the interface, const or not.
template <Property First, Property Second, class Out, auto Op>
void run(benchmark::State& st) {
    RefrigerantInterface* r = createRefrigerant();
    const auto in = inputs<First, Second>(r);
    Out out;
    int status;
    std::size_t i = 0;
    for (auto _ : st) {
        const Inputs& c = in[i++ % in.size()];
        (r->*Op)(c.a, c.b, &out, status);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(status);
    }
    destroyRefrigerant(r);
}

}  // namespace

// Repeated runs, reported as median (with mean and spread).
#define ZIZ_PLANE_BENCH(name, ...) BENCHMARK(__VA_ARGS__)->Name(name)->Repetitions(7)->ReportAggregatesOnly(true)

ZIZ_PLANE_BENCH("px_Th", run<T, h, pxProperties, &RefrigerantInterface::px_Th>);
ZIZ_PLANE_BENCH("px_hs", run<h, s, pxProperties, &RefrigerantInterface::px_hs>);
ZIZ_PLANE_BENCH("px_Tv", run<T, v, pxProperties, &RefrigerantInterface::px_Tv>);
ZIZ_PLANE_BENCH("computeGenValues_Th", run<T, h, GenRefPropertiesAll, &RefrigerantInterface::computeGenValues_Th>);
ZIZ_PLANE_BENCH("computeGenValues_Tv", run<T, v, GenRefPropertiesAll, &RefrigerantInterface::computeGenValues_Tv>);
ZIZ_PLANE_BENCH("computeGenValues_hs", run<h, s, GenRefPropertiesAll, &RefrigerantInterface::computeGenValues_hs>);
