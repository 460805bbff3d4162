// Worst case per call of the solver records: for each input pair, the inputs that took longest
// in a scan of 2000 states of the valid band (in that interpolation mode), timed one call per
// iteration. Hosts budget this time per call.
#include <benchmark/benchmark.h>

#include <string>

#include "zizO1234zi/Globals.h"

namespace {

using namespace RefrigerantProperties;

using Record = void (RefrigerantInterface::*)(double, double, GenRefPropertiesAll*, int&);

// The two arguments of a record in call order, which is the order in the pair's name: for "ph", a
// is the pressure and b the enthalpy.
struct Inputs {
    double a, b;
};

// One pair with a separate input for each mode, because the slowest point differs between them:
// for "Tx" it is (347.9, 1.38) in bilinear and (265.1, -0.056) in bicubic mode. A new row needs
// both braces in this order; a missing second one would compile and silently be timed as (0, 0).
struct Family {
    const char* pair;
    Record op;
    Inputs bilinear, bicubic;  // the slowest inputs found in each mode
};

// The inputs are literals with up to 17 significant digits, enough to reproduce a double exactly,
// so each run times the very same points. Nothing here searches for them again: after a change to
// a solver or to the table they remain these points, whether or not they are still the slowest.
const Family kFamilies[] = {
    {"TTs", &RefrigerantInterface::computeGenValues_TTs, {241.04334329853526, 362.36605863910654}, {378.92544264130925, 264.21614881182552}},
    {"TdTsh", &RefrigerantInterface::computeGenValues_TdTsh, {399.95935737885009, 52.642292017863724}, {378.92544264130925, 114.70929382948373}},
    {"Th", &RefrigerantInterface::computeGenValues_Th, {383.15992416108497, 293488.58295726229}, {203.16207553050296, -35509.797043067345}},
    {"Ts", &RefrigerantInterface::computeGenValues_Ts, {231.0675121733847, 197.75032209137564}, {227.64632209141158, 658.90820218547503}},
    {"TsdTsh", &RefrigerantInterface::computeGenValues_TsdTsh, {368.25823524346112, 38.935769951833777}, {264.37477970905314, 139.05702909451009}},
    {"Tsh", &RefrigerantInterface::computeGenValues_Tsh, {339.33080173109965, 193045.94381644137}, {262.97696292784718, 71382.062814333796}},
    {"Tss", &RefrigerantInterface::computeGenValues_Tss, {336.74716338829381, -76.476094613409913}, {264.1455524629265, 1271.646848168604}},
    {"Tsv", &RefrigerantInterface::computeGenValues_Tsv, {340.43935383359792, 0.0010001402226348999}, {264.25618353675412, 0.00078394471313426774}},
    {"Tsx", &RefrigerantInterface::computeGenValues_Tsx, {326.76750632734587, 1.5164475552059935}, {264.96469335792608, 1.0367525382123199}},
    {"Tv", &RefrigerantInterface::computeGenValues_Tv, {202.03440536213213, 0.00069774349447266704}, {392.40657502899165, 0.046017282838088203}},
    {"Tx", &RefrigerantInterface::computeGenValues_Tx, {347.91753422666767, 1.3826254969674512}, {265.10871674793862, -0.056015513536413764}},
    {"dTshx", &RefrigerantInterface::computeGenValues_dTshx, {147.97351043757789, 1.7525668807369081}, {2.5394401268979436, 1.0118020683409439}},
    {"hdTsh", &RefrigerantInterface::computeGenValues_hdTsh, {324130.60933541728, 43.977381550015195}, {-45844.388622471153, -73.31122748656793}},
    {"hs", &RefrigerantInterface::computeGenValues_hs, {-140365.35923831502, -742.7138599008797}, {-80973.805471618878, -408.00770278799553}},
    {"hv", &RefrigerantInterface::computeGenValues_hv, {-69293.570960360725, 0.00067029776099151203}, {-71701.396773043307, 0.00066722631497661503}},
    {"hx", &RefrigerantInterface::computeGenValues_hx, {321444.71018474462, 1.3669516531800747}, {80822.107022219483, 0.40666568255832836}},
    {"pT", &RefrigerantInterface::computeGenValues_pT, {2647222.0386905107, 262.06602780653009}, {3306175.1255253931, 241.88470880872327}},
    {"pdTsh", &RefrigerantInterface::computeGenValues_pdTsh, {1937398.388042985, -98.268626496117179}, {25043.366768239401, 148.46750759868547}},
    {"ph", &RefrigerantInterface::computeGenValues_ph, {42275.972933726087, -74318.88575924543}, {3302952.1830355781, 247126.28790218921}},
    {"ps", &RefrigerantInterface::computeGenValues_ps, {1957483.384361201, -117.52997033854113}, {3140447.8168442738, -520.83633976759938}},
    {"pv", &RefrigerantInterface::computeGenValues_pv, {62996.943125278456, 0.00075114376008427353}, {215278.51624661675, 0.00079152451377807298}},
    {"sdTsh", &RefrigerantInterface::computeGenValues_sdTsh, {-304.66066002752007, -190.64092901310522}, {-520.83633976759938, -224.99766432157799}},
    {"sx", &RefrigerantInterface::computeGenValues_sx, {891.33060695072879, 1.0224525624385521}, {941.40027458755776, 1.0469287794573532}},
    {"vdTsh", &RefrigerantInterface::computeGenValues_vdTsh, {0.00062585105513308036, -238.85842533373193}, {0.059472063741537066, 79.181725161564373}},
    {"vs", &RefrigerantInterface::computeGenValues_vs, {0.00062827641613229723, -612.67457135054963}, {0.00071064064009425897, -123.9535398592852}},
    {"vx", &RefrigerantInterface::computeGenValues_vx, {0.0013902133717571081, 0.00010945648116056361}, {0.0013901942426813956, 0.00010945648116056361}},
};

// The slowest calls of a scan over any input (the band, around it and numbers of any size,
// 4000 per pair and mode) of the pairs whose searches run longest; their general records here.
const Family kAnyInput[] = {
    {"Th", &RefrigerantInterface::computeGenValues_Th, {396.54374209604958, -175174.00459331635}, {397.11542936646492, -113280.75588814617}},
    {"Ts", &RefrigerantInterface::computeGenValues_Ts, {163.90720660724395, -430.9505602596418}, {163.76618166545259, -431.92678879391019}},
    {"hs", &RefrigerantInterface::computeGenValues_hs, {153461.52479126467, -1136.0759058899414}, {-113120.53799608506, -596.68788848284566}},
    {"hdTsh", &RefrigerantInterface::computeGenValues_hdTsh, {280586.123009398, 0.026724942047996327}, {228025.54065081658, -422.20243572466808}},
    {"sdTsh", &RefrigerantInterface::computeGenValues_sdTsh, {876.05148646742055, 106.91075714077368}, {-394.71786592610505, -216.47457984836211}},
    {"Tv", &RefrigerantInterface::computeGenValues_Tv, {348.03086969317741, 0.00043806199778690503}, {393.85579591101049, 0.044844141594498052}},
    {"vdTsh", &RefrigerantInterface::computeGenValues_vdTsh, {0.00072106034727624469, -195.62485104191447}, {0.00074644965329057587, -0.058666503909336351}},
    {"vs", &RefrigerantInterface::computeGenValues_vs, {0.00065546638086245632, -435.89012765536967}, {0.00073241161058249481, 3731.7358637528368}},
    {"hv", &RefrigerantInterface::computeGenValues_hv, {336956.87622607755, 0.005330276856990052}, {46914.808806455549, 1.4960694084401684}},
    {"dTshx", &RefrigerantInterface::computeGenValues_dTshx, {2.1326437563752871, 0.47144695225997779}, {-35.316627476406751, -2.7632454587612734}},
};

// Times a single input over and over, so after the first iterations the table cells and branches
// it needs are likely to be cached and predicted. The result is the cost of the long search
// itself, not that of a first call on cold caches.
void run(benchmark::State& st, const Family& f, bool bilinear) {
    // The library may enter this function several times for one benchmark, to find the iteration
    // count and for the repetitions. Each entry creates and destroys its own object, outside the
    // timed loop.
    RefrigerantInterface* r = createRefrigerant();
    // The switch is global and outlives this benchmark, so its value is kept and put back after
    // the loop. A return added in between would have to restore it too, or later benchmarks would
    // start in the wrong mode.
    const bool saved = Use_bilinear;
    Use_bilinear = bilinear;
    // Chosen once before the loop, so that the selection is not part of the measured time.
    const Inputs in = bilinear ? f.bilinear : f.bicubic;
    GenRefPropertiesAll rec;
    int status = 0;
    for (auto _ : st) {
        (r->*f.op)(in.a, in.b, &rec, status);
        // Makes the compiler treat the record as used; otherwise it could drop work whose result
        // nobody reads.
        benchmark::DoNotOptimize(rec);
        benchmark::DoNotOptimize(status);
    }
    // Status of the last call, shown beside the time so that a reader sees what the solver
    // reported for this input. Only aggregates over the repetitions are printed, but the input is
    // fixed: five repetitions that all report 501 give a mean and median of 501.
    st.counters["status"] = status;
    Use_bilinear = saved;
    destroyRefrigerant(r);
}

// The initialiser runs before main and does the registration; the value true is of no interest. It
// must stay below both tables, since objects in one source file are initialised in the order they
// are defined.
const bool kRegistered = [] {
    // The parameter is const auto& because the tables have different lengths, 26 and 10 rows.
    // Bound by reference, each keeps its array type and the range-for knows its end; passed by
    // value it would decay to a pointer and not compile. The registered lambdas keep references to
    // the rows, so a table passed here must live until the benchmarks have run.
    const auto add = [](const char* prefix, const auto& families) {
        for (const Family& f : families)
            for (bool bilinear : {true, false})
                benchmark::RegisterBenchmark(
                    (std::string(prefix) + f.pair + (bilinear ? "/bilinear" : "/bicubic")).c_str(),
                    [&f, bilinear](benchmark::State& st) { run(st, f, bilinear); })
                    ->Unit(benchmark::kMicrosecond)
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true);
    };
    // Gives two benchmarks a row, 52 in all, with names such as worst/Th/bilinear.
    add("worst/", kFamilies);
    // The ten pairs here also occur in kFamilies, so the longer prefix keeps their names distinct.
    // A filter on worst/ still selects both groups.
    add("worst/anyInput/", kAnyInput);
    return true;
}();

}  // namespace
