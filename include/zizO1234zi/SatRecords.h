// Saturated-liquid and saturated-vapour records at the pressure of a state.
#pragma once

namespace RefrigerantProperties {

// Values, or their x- or p-derivatives when filled by the derivative records.
struct SatRefProperties {
    double vsl;       // m3/kg
    double vsv;       // m3/kg
    double hsl;       // J/kg
    double hsv;       // J/kg
    double ssl;       // J/(kg K)
    double ssv;       // J/(kg K)
    double Cpsl;      // J/(kg K)
    double Cpsv;      // J/(kg K)
    double musl;      // Pa s
    double musv;      // Pa s
    double lambdasl;  // W/(m K)
    double lambdasv;  // W/(m K)
    double sigma;     // N/m
    double csl;       // m/s
    double csv;       // m/s
};

struct SatThermalPro {
    double rhosl;  // kg/m3
    double rhosv;  // kg/m3
    double hsl;
    double hsv;
    double ssl;
    double ssv;
};

struct SatTransportPro {
    double Cpsl;
    double Cpsv;
    double musl;
    double musv;
    double lambdasl;
    double lambdasv;
    double sigma;
    double csl;
    double csv;
};

static_assert(sizeof(SatRefProperties) == 15 * sizeof(double), "plain sequence of doubles");
static_assert(sizeof(SatThermalPro) == 6 * sizeof(double), "plain sequence of doubles");
static_assert(sizeof(SatTransportPro) == 9 * sizeof(double), "plain sequence of doubles");

}  // namespace RefrigerantProperties
