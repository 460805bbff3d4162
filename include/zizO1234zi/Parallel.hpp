// Splitting work over threads, for hosts and tools that evaluate many states at once: the
// library's calls keep no state, so disjoint parts may run on threads of their own.
#pragma once

#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zizO1234zi {

// Runs work(k) for k = 0 .. parts - 1, part 0 on the calling thread and each other part on a
// thread of its own; returns when all have ended, rethrowing the first exception a part threw.
template <class Work>
void forEachPart(std::size_t parts, Work&& work) {
    std::exception_ptr failure;
    std::mutex lock;
    const auto run = [&](std::size_t k) {
        try {
            work(k);
        } catch (...) {
            const std::lock_guard<std::mutex> hold(lock);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(parts > 0 ? parts - 1 : 0);
    for (std::size_t k = 1; k < parts; ++k) pool.emplace_back(run, k);
    if (parts > 0) run(0);
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace zizO1234zi
