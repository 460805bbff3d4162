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

template <class Record>
struct Slot {
    Put put;
    double Record::*field;
    double Record::*other;
};

template <class Record, std::size_t N>
struct Layout {
    using record_type = Record;
    int first;  // position of slots[0]
    std::array<Slot<Record>, N> slots;
};

template <class Record>
constexpr Slot<Record> val(double Record::*field) {
    return {Put::value, field, nullptr};
}
template <class Record>
constexpr Slot<Record> rho(double Record::*volume) {
    return {Put::density, volume, nullptr};
}
template <class Record>
constexpr Slot<Record> diff(double Record::*field, double Record::*other) {
    return {Put::difference, field, other};
}
template <class Record>
constexpr Slot<Record> none() {
    return {Put::nothing, nullptr, nullptr};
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
constexpr Layout<Record, N + 1> withInput(const Layout<Record, N>& layout) {
    Layout<Record, N + 1> out{layout.first, {}};
    for (std::size_t i = 0; i < N; ++i) out.slots[i] = layout.slots[i];
    out.slots[N] = none<Record>();
    return out;
}

using G = GenRefProperties;
using S = SatRefProperties;
using A = GenRefPropertiesAll;

// ---- (p, x) records: p and x at 1 and 2 are read, the record follows from 3 ----

inline constexpr auto genValues =
    positions<G>(3, val(&G::T), val(&G::Ts), val(&G::h), rho(&G::v), val(&G::s), val(&G::Cp), val(&G::mu),
                 val(&G::lambda), val(&G::CpCv), val(&G::n_is), val(&G::c), val(&G::dTglide));
// The volume itself at 6, T - Ts of the values handed out at 3 and 4 at 7.
inline constexpr auto genValues2 =
    positions<G>(3, val(&G::T), val(&G::Ts), val(&G::h), val(&G::v), diff(&G::T, &G::Ts), val(&G::s));
inline constexpr auto genThermal =
    positions<GenThermalPro>(3, val(&GenThermalPro::T), val(&GenThermalPro::Ts), val(&GenThermalPro::h),
                             val(&GenThermalPro::rho), val(&GenThermalPro::s), val(&GenThermalPro::dTsh));
inline constexpr auto genTransport = positions<GenTransportPro>(
    3, val(&GenTransportPro::Cp), val(&GenTransportPro::mu), val(&GenTransportPro::lambda), val(&GenTransportPro::CpCv),
    val(&GenTransportPro::n_is), val(&GenTransportPro::c), val(&GenTransportPro::dTglide));

// Every saturated quantity has one position in all saturation exports: 3 liquid density up to
// 17 vapour speed of sound.
inline constexpr auto satValues = positions<S>(
    3, rho(&S::vsl), rho(&S::vsv), val(&S::hsl), val(&S::hsv), val(&S::ssl), val(&S::ssv), val(&S::Cpsl), val(&S::Cpsv),
    val(&S::musl), val(&S::musv), val(&S::lambdasl), val(&S::lambdasv), val(&S::sigma), val(&S::csl), val(&S::csv));
inline constexpr auto satThermal =
    positions<SatThermalPro>(3, val(&SatThermalPro::rhosl), val(&SatThermalPro::rhosv), val(&SatThermalPro::hsl),
                             val(&SatThermalPro::hsv), val(&SatThermalPro::ssl), val(&SatThermalPro::ssv));
inline constexpr auto satTransport = positions<SatTransportPro>(
    3, none<SatTransportPro>(), none<SatTransportPro>(), none<SatTransportPro>(), none<SatTransportPro>(),
    none<SatTransportPro>(), none<SatTransportPro>(), val(&SatTransportPro::Cpsl), val(&SatTransportPro::Cpsv),
    val(&SatTransportPro::musl), val(&SatTransportPro::musv), val(&SatTransportPro::lambdasl),
    val(&SatTransportPro::lambdasv), val(&SatTransportPro::sigma), val(&SatTransportPro::csl),
    val(&SatTransportPro::csv));

// ---- other input pairs: one in/out list from position 1, the solved state overwrites it ----

inline constexpr auto formG =
    positions<A>(1, val(&A::p), val(&A::x), val(&A::T), val(&A::Ts), val(&A::h), rho(&A::v), val(&A::s), val(&A::Cp),
                 val(&A::mu), val(&A::lambda), val(&A::CpCv), val(&A::n_is), val(&A::c), val(&A::dTglide));
inline constexpr auto formGv = with(formG, 6, val(&A::v));
inline constexpr auto formGD = withInput(formG);                // dTsh at 15
inline constexpr auto formGDv = withInput(formGv);              // the pair vdTsh
inline constexpr auto formG2 = withInput(without(formG, 4));    // no Ts; dTsh at 14
inline constexpr auto formG2v = with(formG2, 5, val(&A::v));    // the pair vdTsh
inline constexpr auto formG2Ts = with(formG2, 3, val(&A::Ts));  // the pair TsdTsh: Ts instead of T

}  // namespace RefrigerantProperties::flat
