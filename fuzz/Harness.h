// Drives any flat export from a byte string: which export, the interpolation mode, and inputs
// drawn from special values, table limits (and their neighbours) and real states. Every
// parameter gets its own cell framed by guard bytes, so a write outside the room an export
// promises shows. Used by the fuzz target and the allocation test.
//
// Byte string: export selector, flags (bit 0: bicubic), a real state (two 16-bit fractions of
// ln p and x over the table), then one drawn value per input (see draw()); zeros when used up.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "FlatExports.h"
#include "fluids/R1234ze/R1234ze.h"
#include "zizO1234zi/Globals.h"

namespace zizfuzz {

using ziztest::ExportInfo;
using ziztest::Served;
using RefrigerantProperties::R1234ze;
using RefrigerantProperties::RefrigerantInterface;

class Source {
public:
    Source(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
    std::uint64_t bits() {
        std::uint64_t b = 0;
        for (int i = 0; i < 8; ++i) b |= static_cast<std::uint64_t>(byte()) << (8 * i);
        return b;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The quantities a pair code names; plain for the inputs of exports that read no state.
enum Quantity { p, x, T, Ts, h, v, s, dTsh, plain, kQuantities };

// "TsdTsh" -> (Ts, dTsh), "p" -> (p, plain); an empty code gives (plain, plain).
inline std::pair<Quantity, Quantity> splitPair(const std::string& pair) {
    static const std::pair<const char*, Quantity> tokens[] = {{"p", p},   {"x", x}, {"T", T}, {"Ts", Ts},
                                                              {"h", h},   {"v", v}, {"s", s}, {"dTsh", dTsh}};
    const auto find = [](const std::string& code) {
        for (const auto& [name, q] : tokens) {
            if (code == name) return q;
        }
        return plain;
    };
    if (find(pair) != plain) return {find(pair), plain};
    for (std::size_t k = 1; k < pair.size(); ++k) {
        const Quantity a = find(pair.substr(0, k)), b = find(pair.substr(k));
        if (a != plain && b != plain) return {a, b};
    }
    return {plain, plain};
}

// Storage for every parameter: cell i holds parameter i (from 0) between guard bytes.
struct Frame {
    static constexpr std::size_t kParams = 20;
    static constexpr std::size_t kGuard = 16;
    static constexpr std::size_t kRoom = 256;
    static constexpr unsigned char kGuardByte = 0xA5;

    template <class P>
    P get(std::size_t index) {
        return reinterpret_cast<P>(cell[index] + kGuard);
    }
    double* number(std::size_t index) { return get<double*>(index); }

    alignas(16) unsigned char cell[kParams][kGuard + kRoom + kGuard];
};

enum class Kind { number, status, text };

struct Param {
    Kind kind;
    std::size_t room;  // bytes the export may write
    bool input;        // a drawn input; otherwise pre-filled with kFiller
    Quantity quantity;
};

struct Export {
    ExportInfo info;
    double (*call)(Frame&);
    std::vector<Param> params;
    bool hasStatus;
};

constexpr double kFiller = -12345.678;  // finite: a position left alone never reads as a fault
constexpr int kStatusSentinel = -4242;
constexpr char kTextFiller = '#';

template <class P>
constexpr Kind kindOf() {
    if constexpr (std::is_same_v<P, double*>) {
        return Kind::number;
    } else if constexpr (std::is_same_v<P, int*>) {
        return Kind::status;
    } else {
        static_assert(std::is_same_v<P, char*>, "a parameter type the frame cannot hold");
        return Kind::text;
    }
}

template <auto f>
double invoke(Frame& frame) {
    return ziztest::callWith(f, frame);
}

// Room of a parameter: the composition exports write one entry per component.
inline std::size_t roomOf(const ExportInfo& info, Kind kind) {
    const bool perComponent = std::strcmp(info.name, "getRefComposition") == 0 ||
                              std::strcmp(info.name, "computeConcentration_px") == 0;
    switch (kind) {
        case Kind::number:
            return sizeof(double) * (perComponent ? R1234ze::NC : 1);
        case Kind::status:
            return sizeof(int);
        case Kind::text:
            return perComponent ? 100 * R1234ze::NC : 200;
    }
    static_assert(100 * R1234ze::NC <= Frame::kRoom && sizeof(double) * R1234ze::NC <= Frame::kRoom,
                  "a component list outgrows the frame's cells");
    return 0;
}

template <class R, class... P>
std::vector<Param> paramsOf(R (*)(P...), const ExportInfo& info) {
    static_assert(sizeof...(P) <= Frame::kParams, "more parameters than the frame has cells");
    std::vector<Param> out = {Param{kindOf<P>(), roomOf(info, kindOf<P>()), false, plain}...};
    const auto [a, b] = splitPair(info.pair);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i].kind != Kind::number) continue;
        const int position = static_cast<int>(i) + 1;
        if (info.pair[0] == '\0') {
            out[i].input = true;  // every double of a stateless export is an input
        } else if (position == info.first || position == info.second) {
            out[i].input = true;
            out[i].quantity = position == info.first ? a : b;
        }
    }
    return out;
}

inline std::vector<Export> everyExport() {
    std::vector<Export> out;
    ziztest::forEachFlatExport([&](auto f, const ExportInfo& info) {
        Export e{info, &invoke<decltype(f)::value>, paramsOf(decltype(f)::value, info), false};
        for (const Param& prm : e.params) e.hasStatus = e.hasStatus || prm.kind == Kind::status;
        out.push_back(std::move(e));
    });
    return out;
}

// The quantities of one state, indexed by Quantity.
struct StateValues {
    double q[kQuantities];
};

// Where inputs come from: a private object (never the singleton) evaluates real states.
class Inputs {
public:
    explicit Inputs(RefrigerantInterface& r) : r_(r) {
        const double pLimits[] = {R1234ze::PLGEN, R1234ze::PUGEN, R1234ze::PSEUDO, R1234ze::PC, R1234ze::PC_NEAR};
        const double xLimits[] = {R1234ze::XLGEN_EXTEND, R1234ze::XLGEN, 0.0, 1.0, R1234ze::XUGEN};
        for (double pl : pLimits) limits_[p].push_back(pl);
        for (double xl : xLimits) limits_[x].push_back(xl);
        for (double t : {R1234ze::TLGEN, R1234ze::TUGEN, R1234ze::TLOW, R1234ze::THIGH, R1234ze::TC}) {
            limits_[T].push_back(t);
            limits_[Ts].push_back(t);
        }
        // The other quantities at the corners of the table.
        for (double pl : {R1234ze::PLGEN, R1234ze::PSEUDO, R1234ze::PUGEN}) {
            for (double xl : xLimits) {
                const StateValues at = state(pl, xl);
                for (Quantity q : {T, Ts, h, v, s, dTsh}) limits_[q].push_back(at.q[q]);
            }
        }
        limits_[plain] = {0.0, 1.0, -273.15, -459.67, 1000.0};
    }

    StateValues state(double pAt, double xAt) const {
        RefrigerantProperties::GenRefProperties g{};
        int status = 0;
        r_.computeGenValues_px(pAt, xAt, &g, status);
        StateValues out{};
        // plain: the pressure in kPa, a value on the scale of the conversions' inputs
        const double q[] = {pAt, xAt, g.T, g.Ts, g.h, g.v, g.s, g.T - g.Ts, pAt * 1e-3};
        std::copy(std::begin(q), std::end(q), out.q);
        return out;
    }

    // A state spread over the whole table by two 16-bit fractions.
    StateValues state(Source& src) const {
        const double lp = std::log(R1234ze::PLGEN) + src.word() / 65535.0 * std::log(R1234ze::PUGEN / R1234ze::PLGEN);
        const double xs = R1234ze::XLGEN_EXTEND + src.word() / 65535.0 * (R1234ze::XUGEN_EXTEND - R1234ze::XLGEN_EXTEND);
        return state(std::exp(lp), xs);
    }

    // One value of quantity q: by the low two bits of a tag byte a special value, a limit of
    // q or a neighbour of one, q of the real state (possibly nudged), or raw bits.
    double draw(Source& src, Quantity q, const StateValues& real) const {
        static const double special[] = {NAN,     -NAN,     INFINITY, -INFINITY, 0.0,     -0.0,
                                         DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MIN, DBL_MAX, -DBL_MAX, 1e300,
                                         -1e300,  1e-300,   1.0,      -1.0};
        const std::uint8_t tag = src.byte();
        const unsigned pick = tag >> 2;
        switch (tag & 3) {
            case 0:
                return special[pick % std::size(special)];
            case 1: {
                const double limit = limits_[q][pick % limits_[q].size()];
                switch (src.byte() % 3) {
                    case 1:
                        return std::nextafter(limit, INFINITY);
                    case 2:
                        return std::nextafter(limit, -INFINITY);
                    default:
                        return limit;
                }
            }
            case 2: {
                const double value = real.q[q];
                const double nudge = static_cast<std::int8_t>(src.byte());
                switch (pick % 3) {
                    case 1:
                        return value * (1.0 + 1e-3 * nudge);
                    case 2:
                        return value * (1.0 + 1e-12 * nudge);
                    default:
                        return value;
                }
            }
            default: {
                const std::uint64_t b = src.bits();
                double d;
                std::memcpy(&d, &b, sizeof d);
                return d;
            }
        }
    }

private:
    RefrigerantInterface& r_;
    std::vector<double> limits_[kQuantities];
};

// Fills the frame for one call of e: guard bytes everywhere, then drawn inputs, fillers in
// the outputs, the status sentinel and filler texts.
inline void prepare(const Export& e, Frame& frame, Source& src, const Inputs& inputs, const StateValues& real) {
    std::memset(frame.cell, Frame::kGuardByte, sizeof frame.cell);
    for (std::size_t i = 0; i < e.params.size(); ++i) {
        const Param& prm = e.params[i];
        switch (prm.kind) {
            case Kind::number:
                for (std::size_t k = 0; k < prm.room / sizeof(double); ++k) {
                    frame.number(i)[k] = prm.input ? inputs.draw(src, prm.quantity, real) : kFiller;
                }
                break;
            case Kind::status:
                *frame.get<int*>(i) = kStatusSentinel;
                break;
            case Kind::text:
                std::memset(frame.get<char*>(i), kTextFiller, prm.room);
                break;
        }
    }
}

struct Fault {
    const char* kind = nullptr;  // null: none
    std::size_t param = 0;       // position from 1
    std::string detail;
};

// The checks after a call: guard bytes intact around every parameter's room, every text
// terminated within its room (each component name within its 100 characters), and a status
// 0 only with finite numbers in every position.
inline Fault check(const Export& e, Frame& frame) {
    for (std::size_t i = 0; i < e.params.size(); ++i) {
        const unsigned char* c = frame.cell[i];
        const std::size_t room = e.params[i].room;
        for (std::size_t k = 0; k < Frame::kGuard + Frame::kRoom + Frame::kGuard; ++k) {
            if ((k < Frame::kGuard || k >= Frame::kGuard + room) && c[k] != Frame::kGuardByte) {
                const long offset = static_cast<long>(k) - static_cast<long>(Frame::kGuard);
                return {"guard byte overwritten", i + 1,
                        "byte " + std::to_string(offset) + " of a room of " + std::to_string(room)};
            }
        }
    }
    for (std::size_t i = 0; i < e.params.size(); ++i) {
        if (e.params[i].kind != Kind::text) continue;
        const char* text = frame.get<char*>(i);
        const std::size_t field = std::strcmp(e.info.name, "getRefComposition") == 0 ? 100 : e.params[i].room;
        for (std::size_t at = 0; at < e.params[i].room; at += field) {
            if (std::memchr(text + at, '\0', field) == nullptr) {
                return {"text unterminated", i + 1, "no zero in characters " + std::to_string(at) + " to " +
                                                        std::to_string(at + field - 1)};
            }
        }
    }
    if (!e.hasStatus) return {};
    for (std::size_t i = 0; i < e.params.size(); ++i) {
        if (e.params[i].kind == Kind::status && *frame.get<int*>(i) != 0) return {};
    }
    for (std::size_t i = 0; i < e.params.size(); ++i) {
        const Param& prm = e.params[i];
        if (prm.kind != Kind::number) continue;
        for (std::size_t k = 0; k < prm.room / sizeof(double); ++k) {
            if (!std::isfinite(frame.number(i)[k])) {
                return {"status 0 with a non-finite field", i + 1,
                        std::string(prm.input ? "input" : "output") + " " + std::to_string(frame.number(i)[k])};
            }
        }
    }
    return {};
}

}  // namespace zizfuzz
