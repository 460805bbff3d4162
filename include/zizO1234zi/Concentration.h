// Composition record: liquid- and vapour-phase fractions of up to 20 components.
#pragma once

namespace RefrigerantProperties {

struct Concentration {
    double cliq[20];  // elements 0 .. NC-1 written, the rest left as the caller set them
    double cvap[20];
};

static_assert(sizeof(Concentration) == 40 * sizeof(double), "plain sequence of doubles");

}  // namespace RefrigerantProperties
