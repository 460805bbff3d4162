// Column names of the record twins: what each pointer position of the flat export holds.
#pragma once

#include <cstddef>
#include <cstring>

namespace RefrigerantProperties::array {

// Positions 3 onwards of the (p, x) records and of the saturation exports.
inline constexpr const char* kGenFields[] = {"T", "Ts", "h", "rho", "s", "Cp", "mu", "lambda", "CpCv", "n_is", "c",
                                             "dTglide"};
inline constexpr const char* kSatFields[] = {"rhosl", "rhosv", "hsl",      "hsv",      "ssl",   "ssv", "Cpsl", "Cpsv",
                                             "musl",  "musv",  "lambdasl", "lambdasv", "sigma", "csl", "csv"};

// The names of one layout: a fixed list, optionally with one position renamed.
struct Columns {
    const char* const* head;  // positions 1 .. nHead
    std::size_t nHead;
    const char* const* tail;  // the following positions
    std::size_t nTail;
    const char* last;  // one more position after the tail, or null
    int renamed;       // position (from 1) given the name rename, or 0
    const char* rename;

    std::size_t size() const { return nHead + nTail + (last != nullptr ? 1 : 0); }
    const char* at(std::size_t j) const {  // position j + 1
        if (renamed != 0 && j + 1 == static_cast<std::size_t>(renamed)) return rename;
        if (j < nHead) return head[j];
        if (j < nHead + nTail) return tail[j - nHead];
        return last;
    }
};

inline constexpr const char* kPX[] = {"p", "x"};
inline constexpr const char* kGen2[] = {"T", "Ts", "h", "v", "dTsh", "s"};
inline constexpr const char* kThermal[] = {"T", "Ts", "h", "rho", "s", "dTsh"};
inline constexpr const char* kG2[] = {"T", "h", "rho", "s", "Cp", "mu", "lambda", "CpCv", "n_is", "c", "dTglide"};

template <std::size_t N>
constexpr std::size_t size(const char* const (&)[N]) {
    return N;
}

inline constexpr Columns genValues{kPX, 2, kGenFields, size(kGenFields), nullptr, 0, nullptr};
inline constexpr Columns genValues2{kPX, 2, kGen2, size(kGen2), nullptr, 0, nullptr};
inline constexpr Columns genThermal{kPX, 2, kThermal, size(kThermal), nullptr, 0, nullptr};
inline constexpr Columns genTransport{kPX, 2, kGenFields + 5, size(kGenFields) - 5, nullptr, 0, nullptr};
inline constexpr Columns satValues{kPX, 2, kSatFields, size(kSatFields), nullptr, 0, nullptr};
inline constexpr Columns satThermal{kPX, 2, kSatFields, 6, nullptr, 0, nullptr};
inline constexpr Columns satTransport = satValues;
inline constexpr Columns formG = genValues;
inline constexpr Columns formGv{kPX, 2, kGenFields, size(kGenFields), nullptr, 6, "v"};
inline constexpr Columns formGD{kPX, 2, kGenFields, size(kGenFields), "dTsh", 0, nullptr};
inline constexpr Columns formGDv{kPX, 2, kGenFields, size(kGenFields), "dTsh", 6, "v"};
inline constexpr Columns formG2{kPX, 2, kG2, size(kG2), "dTsh", 0, nullptr};
inline constexpr Columns formG2v{kPX, 2, kG2, size(kG2), "dTsh", 5, "v"};
inline constexpr Columns formG2Ts{kPX, 2, kG2, size(kG2), "dTsh", 3, "Ts"};

// The two input names of a pair code ("Th" -> "T", "h"; "TsdTsh" -> "Ts", "dTsh"): the one split
// of the code into two known quantities.
inline bool splitPair(const char* pair, const char** first, const char** second) {
    static constexpr const char* known[] = {"p", "T", "Ts", "x", "h", "v", "s", "dTsh"};
    for (const char* a : known) {
        const std::size_t na = std::strlen(a);
        if (std::strncmp(pair, a, na) != 0) continue;
        for (const char* b : known) {
            if (std::strcmp(pair + na, b) == 0) {
                *first = a;
                *second = b;
                return true;
            }
        }
    }
    return false;
}

// The names of the internal-energy twins (ArrayExtensions.cpp): the count, 0 for another name.
std::size_t energyColumns(const char* name, const char** names, std::size_t room);

}  // namespace RefrigerantProperties::array
