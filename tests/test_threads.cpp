// Evaluations hold no state: any number of threads may call at once and get the bits a single
// thread gets.
#include <thread>

#include "TestSupport.h"

namespace ziztest {
namespace {

using namespace RefrigerantProperties;

// A few results of every family for one state, as raw bits.
std::vector<double> evaluate(RefrigerantInterface& r, const State& s) {
    std::vector<double> out;
    GenRefProperties g;
    SatRefProperties sat;
    GenRefPropertiesAll all;
    pxProperties px;
    int st;
    r.computeGenValues_px(s.p, s.x, &g, st);
    out.insert(out.end(), {g.T, g.v, g.h, g.Cp, static_cast<double>(st)});
    r.computeSatValues_px(s.p, s.x, &sat, st);
    out.insert(out.end(), {sat.hsl, sat.hsv, sat.sigma, static_cast<double>(st)});
    out.insert(out.end(), {r.T_px(s.p, s.x), r.dTdp_px(s.p, s.x), r.drhodp_px(s.p, s.x), r.hsl_px(s.p, s.x)});
    const double h = r.h_px(s.p, s.x);
    r.computeGenValues_ph(s.p, h, &all, st);
    out.insert(out.end(), {all.x, all.T, static_cast<double>(st)});
    r.px_hs(h, r.s_px(s.p, s.x), &px, st);
    out.insert(out.end(), {px.p, px.x, static_cast<double>(st)});
    return out;
}

TEST(Threads, ConcurrentEvaluationsMatchOneThread) {
    const auto states = randomStates(400, -1.0, 2.0, 99);
    RefrigerantInterface* shared = createRefrigerant();
    std::vector<std::vector<double>> expected;
    for (const auto& s : states) expected.push_back(evaluate(*shared, s));

    constexpr int kThreads = 4;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> pool;
    for (int t = 0; t < kThreads; ++t)
        pool.emplace_back([&, t] {
            RefrigerantInterface* own = createRefrigerant();
            for (int round = 0; round < 3; ++round)
                for (std::size_t i = 0; i < states.size(); ++i) {
                    // Half the threads share one object, the others use their own.
                    RefrigerantInterface& r = t % 2 == 0 ? *shared : *own;
                    const std::size_t k = (i * 7 + static_cast<std::size_t>(t) * 13) % states.size();
                    const std::vector<double> got = evaluate(r, states[k]);
                    if (std::memcmp(got.data(), expected[k].data(), got.size() * sizeof(double)) != 0) ++mismatches[t];
                }
            destroyRefrigerant(own);
        });
    for (auto& th : pool) th.join();
    destroyRefrigerant(shared);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace ziztest
