// No flat export allocates while it evaluates: every one, in both interpolation modes, on real
// states, table limits and special values. malloc, calloc, realloc, the aligned allocators and
// every operator new are replaced here and count while counting is on; the life cycle
// (InitialDll*, create*) allocates by design and runs outside the counted region.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Harness.h"

extern "C" {
// These glibc entry points do the real work behind every replacement below. A replaced malloc that
// called std::malloc would call itself without end, so the forwarding has to start one level
// lower.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

// Constant-initialised, so the replaced allocators can read it even when static initialisers
// allocate before main. It is process-wide: while it is on, allocations of other threads count
// too.
std::atomic<bool> counting{false};
// Grows only. Readers take the difference of two loads, so it needs no reset between measurements.
std::atomic<long> allocations{0};

// Passes the pointer through unchanged, so each replacement can wrap its result in one expression.
// A null result still counts, because the attempt itself is what matters.
void* counted(void* p) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return p;
}

// An alignment of 0 selects the plain allocator. A size of 0 becomes 1 because operator new must
// return a non-null pointer. Going to the glibc functions directly, not through the malloc
// replacement, keeps one new expression at one count.
void* newOrThrow(std::size_t n, std::size_t alignment) {
    void* p = alignment == 0 ? __libc_malloc(n == 0 ? 1 : n) : __libc_memalign(alignment, n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    return counted(p);
}

}  // namespace

extern "C" {
void* malloc(std::size_t n) { return counted(__libc_malloc(n)); }
void* calloc(std::size_t n, std::size_t size) { return counted(__libc_calloc(n, size)); }
// Counts on each call, even when the block could be resized in place.
void* realloc(void* p, std::size_t n) { return counted(__libc_realloc(p, n)); }
void* aligned_alloc(std::size_t alignment, std::size_t n) { return counted(__libc_memalign(alignment, n)); }
void* memalign(std::size_t alignment, std::size_t n) { return counted(__libc_memalign(alignment, n)); }
// Reports failure through its return value, unlike the other allocators, which return null.
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    *out = counted(__libc_memalign(alignment, n));
    return *out == nullptr ? ENOMEM : 0;
}
// Releases are not counted. The replacement keeps both halves of the pair on the same glibc heap.
void free(void* p) { __libc_free(p); }
}

void* operator new(std::size_t n) { return newOrThrow(n, 0); }
void* operator new[](std::size_t n) { return newOrThrow(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return newOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return newOrThrow(n, static_cast<std::size_t>(a)); }
// The nothrow forms bypass newOrThrow, since they must report failure as null instead of throwing.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(__libc_malloc(n == 0 ? 1 : n)); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(__libc_malloc(n == 0 ? 1 : n)); }
// All delete forms can ignore size and alignment: blocks from either glibc allocator are released
// by pointer alone.
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }

namespace ziztest {
namespace {

using namespace zizfuzz;

// Allocations made by f.
template <class F>
long allocationsIn(F&& f) {
    // The counter is read before counting starts and after it stops, so only what f does enters
    // the difference.
    const long before = allocations.load();
    counting = true;
    f();
    counting = false;
    return allocations.load() - before;
}

// The counter sees the allocators an evaluation could reach.
TEST(Allocations, CounterSeesEveryAllocator) {
    // The volatile pointers hide the call targets from the optimiser, which may otherwise remove
    // an unused allocation and leave the count at 0.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    void* (*volatile allocateNew)(std::size_t) = ::operator new;
    void* a = nullptr;
    void* b = nullptr;
    EXPECT_EQ(allocationsIn([&] { a = allocate(16); }), 1);
    EXPECT_EQ(allocationsIn([&] { b = allocateNew(16); }), 1);
    std::unique_ptr<std::vector<double>> c;
    // One allocation for the vector object and one for its 100 doubles, hence at least 2.
    EXPECT_GE(allocationsIn([&] { c = std::make_unique<std::vector<double>>(100); }), 2);
    std::free(a);
    ::operator delete(b);
}

// Input byte strings after the selector and flags (Harness.h): a real state and tags.
std::vector<std::vector<std::uint8_t>> inputStrings() {
    std::vector<std::vector<std::uint8_t>> out;
    // Writes lp and x low byte first, then the tags. For example lp = 1000 = 0x03E8 becomes E8 03.
    const auto with = [&](std::uint16_t lp, std::uint16_t x, std::vector<std::uint8_t> tags) {
        std::vector<std::uint8_t> s = {static_cast<std::uint8_t>(lp), static_cast<std::uint8_t>(lp >> 8),
                                       static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8)};
        s.insert(s.end(), tags.begin(), tags.end());
        out.push_back(s);
    };
    // Real states across the table: subcooled, two-phase, superheated, near both pressure ends.
    for (std::uint16_t lp : {1000, 20000, 40000, 64000}) {
        for (std::uint16_t x : {10000, 48000, 60000}) with(lp, x, {2, 0, 2, 0, 2, 0, 2, 0});
    }
    // Table limits, their neighbours and mixes with a real value.
    for (std::uint8_t pick = 0; pick < 20; ++pick) {
        // Gives 1, 5, ..., 77, so the remainder modulo 4 stays 1 while pick varies.
        const std::uint8_t tag = static_cast<std::uint8_t>(1 + 4 * pick);
        for (std::uint8_t side = 0; side < 3; ++side) with(30000, 30000, {tag, side, tag, side, tag, side, tag, side});
        with(30000, 50000, {tag, 0, 2, 0, 2, 0, 2, 0});
    }
    // Special values, alone and against a real value.
    for (std::uint8_t k = 0; k < 16; ++k) {
        // Gives 0, 4, ..., 60, all multiples of 4. These tags stand alone, without the second byte
        // that follows the others.
        const std::uint8_t tag = static_cast<std::uint8_t>(4 * k);
        with(30000, 50000, {tag, tag, tag, tag});
        with(30000, 50000, {2, 0, tag, 2, 0, tag});
        with(30000, 50000, {tag, 2, 0, tag, 2, 0});
    }
    return out;
}

TEST(Allocations, NoEvaluationAllocates) {
    InitialDll();
    InitialDll2();
    RefrigerantInterface* object = createRefrigerant();
    const Inputs inputs(*object);
    const std::vector<Export> exports = everyExport();
    const auto strings = inputStrings();
    const bool saved = Use_bilinear;
    std::vector<std::string> allocating;
    for (const Export& e : exports) {
        for (bool bicubic : {false, true}) {
            long found = 0;
            for (const auto& s : strings) {
                // A fresh source per string makes every export start from the same bytes. The
                // state is read first and prepare continues from there, so the two calls must keep
                // this order.
                Source src(s.data(), s.size());
                const StateValues real = inputs.state(src);
                Frame frame;
                prepare(e, frame, src, inputs, real);
                Use_bilinear = !bicubic;
                // Only the call is counted; building the frame and the strings may allocate. The
                // interpolation mode is switched just around it, so state and prepare run in the
                // saved mode.
                found += allocationsIn([&] { e.call(frame); });
                Use_bilinear = saved;
            }
            if (found != 0) {
                allocating.push_back(std::string(e.info.name) + (bicubic ? " (bicubic): " : " (bilinear): ") +
                                     std::to_string(found));
            }
        }
    }
    destroyRefrigerant(object);
    ReleaseDll();
    ReleaseDll2();
    // Failures are reported after the library is released, so a finding never skips the clean-up.
    for (const std::string& a : allocating) ADD_FAILURE() << "allocates: " << a;
}

}  // namespace
}  // namespace ziztest
