// Position tables of the flat record exports: which record field, converted how, each
// pointer parameter receives. Positions are counted from 1 as in the parameter lists.
#pragma once

#include <array>
#include <cstddef>

#include "zizO1234zi/Records.h"

namespace RefrigerantProperties::flat {

enum class Put : unsigned char {
    value,       // the field as it is
    density,     // a volume handed out as density, 1 / field
    difference,  // field - other
    nothing,     // accepted (an input, or unused), never written
};

// A position: what it receives, and its column name (a quantity of the catalogue).
template <class Record>
struct Slot {
    Put put;
    double Record::*field;
    double Record::*other;
    const char* name;
};

template <class Record, std::size_t N>
struct Layout {
    using record_type = Record;
    int first;  // position of slots[0]
    std::array<Slot<Record>, N> slots;
};

template <class Record>
constexpr Slot<Record> val(double Record::*field, const char* name) {
    return {Put::value, field, nullptr, name};
}
template <class Record>
constexpr Slot<Record> rho(double Record::*volume, const char* name) {
    return {Put::density, volume, nullptr, name};
}
template <class Record>
constexpr Slot<Record> diff(double Record::*field, double Record::*other, const char* name) {
    return {Put::difference, field, other, name};
}
template <class Record>
constexpr Slot<Record> none(const char* name) {
    return {Put::nothing, nullptr, nullptr, name};
}

template <class Record, class... Slots>
constexpr Layout<Record, sizeof...(Slots)> positions(int first, Slots... slots) {
    return {first, {{slots...}}};
}

// layout with the slot at position replaced.
template <class Record, std::size_t N>
constexpr Layout<Record, N> with(Layout<Record, N> layout, int position, Slot<Record> slot) {
    layout.slots[position - layout.first] = slot;
    return layout;
}

// layout without the slot at position; the later positions move up by one.
template <class Record, std::size_t N>
constexpr Layout<Record, N - 1> without(const Layout<Record, N>& layout, int position) {
    Layout<Record, N - 1> out{layout.first, {}};
    std::size_t const drop = position - layout.first;
    for (std::size_t i = 0, j = 0; i < N; ++i) {
        if (i != drop) out.slots[j++] = layout.slots[i];
    }
    return out;
}

// layout followed by one more position that is read as an input and never written.
template <class Record, std::size_t N>
constexpr Layout<Record, N + 1> withInput(const Layout<Record, N>& layout, const char* name) {
    Layout<Record, N + 1> out{layout.first, {}};
    for (std::size_t i = 0; i < N; ++i) out.slots[i] = layout.slots[i];
    out.slots[N] = none<Record>(name);
    return out;
}

using G = GenRefProperties;
using S = SatRefProperties;
using A = GenRefPropertiesAll;

// ---- (p, x) records: p and x at 1 and 2 are read, the record follows from 3 ----

inline constexpr auto genValues =
    positions<G>(3, val(&G::T, "T"), val(&G::Ts, "Ts"), val(&G::h, "h"), rho(&G::v, "rho"), val(&G::s, "s"), val(&G::Cp, "Cp"), val(&G::mu, "mu"),
                 val(&G::lambda, "lambda"), val(&G::CpCv, "CpCv"), val(&G::n_is, "n_is"), val(&G::c, "c"), val(&G::dTglide, "dTglide"));
// The volume itself at 6, T - Ts of the values handed out at 3 and 4 at 7.
inline constexpr auto genValues2 =
    positions<G>(3, val(&G::T, "T"), val(&G::Ts, "Ts"), val(&G::h, "h"), val(&G::v, "v"), diff(&G::T, &G::Ts, "dTsh"), val(&G::s, "s"));
inline constexpr auto genThermal =
    positions<GenThermalPro>(3, val(&GenThermalPro::T, "T"), val(&GenThermalPro::Ts, "Ts"), val(&GenThermalPro::h, "h"),
                             val(&GenThermalPro::rho, "rho"), val(&GenThermalPro::s, "s"), val(&GenThermalPro::dTsh, "dTsh"));
inline constexpr auto genTransport = positions<GenTransportPro>(
    3, val(&GenTransportPro::Cp, "Cp"), val(&GenTransportPro::mu, "mu"), val(&GenTransportPro::lambda, "lambda"), val(&GenTransportPro::CpCv, "CpCv"),
    val(&GenTransportPro::n_is, "n_is"), val(&GenTransportPro::c, "c"), val(&GenTransportPro::dTglide, "dTglide"));

// Every saturated quantity has one position in all saturation exports: 3 liquid density up to
// 17 vapour speed of sound.
inline constexpr auto satValues = positions<S>(
    3, rho(&S::vsl, "rhosl"), rho(&S::vsv, "rhosv"), val(&S::hsl, "hsl"), val(&S::hsv, "hsv"), val(&S::ssl, "ssl"), val(&S::ssv, "ssv"), val(&S::Cpsl, "Cpsl"), val(&S::Cpsv, "Cpsv"),
    val(&S::musl, "musl"), val(&S::musv, "musv"), val(&S::lambdasl, "lambdasl"), val(&S::lambdasv, "lambdasv"), val(&S::sigma, "sigma"), val(&S::csl, "csl"), val(&S::csv, "csv"));
inline constexpr auto satThermal =
    positions<SatThermalPro>(3, val(&SatThermalPro::rhosl, "rhosl"), val(&SatThermalPro::rhosv, "rhosv"), val(&SatThermalPro::hsl, "hsl"),
                             val(&SatThermalPro::hsv, "hsv"), val(&SatThermalPro::ssl, "ssl"), val(&SatThermalPro::ssv, "ssv"));
inline constexpr auto satTransport = positions<SatTransportPro>(
    3, none<SatTransportPro>("rhosl"), none<SatTransportPro>("rhosv"), none<SatTransportPro>("hsl"), none<SatTransportPro>("hsv"),
    none<SatTransportPro>("ssl"), none<SatTransportPro>("ssv"), val(&SatTransportPro::Cpsl, "Cpsl"), val(&SatTransportPro::Cpsv, "Cpsv"),
    val(&SatTransportPro::musl, "musl"), val(&SatTransportPro::musv, "musv"), val(&SatTransportPro::lambdasl, "lambdasl"),
    val(&SatTransportPro::lambdasv, "lambdasv"), val(&SatTransportPro::sigma, "sigma"), val(&SatTransportPro::csl, "csl"),
    val(&SatTransportPro::csv, "csv"));

// ---- other input pairs: one in/out list from position 1, the solved state overwrites it ----

inline constexpr auto formG =
    positions<A>(1, val(&A::p, "p"), val(&A::x, "x"), val(&A::T, "T"), val(&A::Ts, "Ts"), val(&A::h, "h"), rho(&A::v, "rho"), val(&A::s, "s"), val(&A::Cp, "Cp"),
                 val(&A::mu, "mu"), val(&A::lambda, "lambda"), val(&A::CpCv, "CpCv"), val(&A::n_is, "n_is"), val(&A::c, "c"), val(&A::dTglide, "dTglide"));
inline constexpr auto formGv = with(formG, 6, val(&A::v, "v"));
inline constexpr auto formGD = withInput(formG, "dTsh");                // dTsh at 15
inline constexpr auto formGDv = withInput(formGv, "dTsh");              // the pair vdTsh
inline constexpr auto formG2 = withInput(without(formG, 4), "dTsh");    // no Ts; dTsh at 14
inline constexpr auto formG2v = with(formG2, 5, val(&A::v, "v"));    // the pair vdTsh
inline constexpr auto formG2Ts = with(formG2, 3, val(&A::Ts, "Ts"));  // the pair TsdTsh: Ts instead of T

}  // namespace RefrigerantProperties::flat
