// Shared assertion helpers of the generator tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace tablegen_test {

// |got - want| <= rel |want|.
inline ::testing::AssertionResult relNear(double got, double want, double rel) {
    if (std::fabs(got - want) <= rel * std::fabs(want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << std::setprecision(12) << got << ", want " << want
                                         << " (rel. dev. " << (got - want) / want << ", allowed " << rel << ")";
}

// Agreement with a value quoted to `digits` significant digits, after the
// value itself was rounded to float: half a unit of the last quoted digit
// plus half a float ulp.
inline ::testing::AssertionResult quotedNear(double got, double want, int digits = 7) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(want))) - (digits - 1));
    const double tol = 0.5 * unit * 1.000001 + std::fabs(want) * 0x1p-24;
    if (std::fabs(got - want) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << std::setprecision(12) << got << ", want " << want
                                         << " to " << digits << " digits";
}

}  // namespace tablegen_test
