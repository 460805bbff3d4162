// Status codes shared by every lookup and solver; 0 is a valid state.
#pragma once

namespace RefrigerantProperties {
namespace ErrorFlagNum {

namespace outRange {
namespace outUpper {
constexpr int Tout = 301;
constexpr int pout = 302;   // pressure outside the general table
constexpr int xout = 303;   // quality outside the valid band of its row
constexpr int Tsout = 304;  // saturation temperature out of range
}  // namespace outUpper
namespace outLower {
constexpr int Tout = -301;
constexpr int pout = -302;
constexpr int xout = -303;
constexpr int Ttriple = -305;
}  // namespace outLower
}  // namespace outRange

namespace NonConvergence {
constexpr int multipleSolution_Liquid = 401;
constexpr int multipleSolution_2ph = 402;
constexpr int multipleSolution_Vapor = 403;
constexpr int multipleSolution_Sup = 404;
constexpr int multipleSolution_MulPhase = 405;
constexpr int maximumIterations = 406;
constexpr int noSolution = 407;
}  // namespace NonConvergence

namespace NoDefinition {
constexpr int twoPhaseNoDefinition = 501;  // strictly inside the dome
}  // namespace NoDefinition

// Codes that make the derivative guards re-evaluate at the moved point.
constexpr bool isOutOfRange(int code) {
    return code == outRange::outUpper::Tout || code == outRange::outUpper::pout ||
           code == outRange::outUpper::xout || code == outRange::outUpper::Tsout ||
           code == outRange::outLower::Ttriple;
}

}  // namespace ErrorFlagNum
}  // namespace RefrigerantProperties
