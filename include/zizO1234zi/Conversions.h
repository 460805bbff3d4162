// Engineering constants and unit conversion factors used by vek::Constant.
// The values are written out to the last digit: the conversions are compared bit for bit.
#pragma once

namespace vek {

namespace conversion {

inline constexpr double R_to_K = 0.5555555555555556;  // 5/9, kelvin per degree Rankine
inline constexpr double K_to_R = 1.8;                 // degrees Rankine per kelvin
inline constexpr double kPa_to_Pa = 1000.0;
inline constexpr double Pa_to_kPa = 0.001;
inline constexpr double g_to_kg = 0.001;
inline constexpr double uPas_to_Pas = 1e-06;
inline constexpr double psi_to_Pa = 6894.75729317831;
inline constexpr double Pa_to_psi = 0.00014503773772999993;  // 1 / psi_to_Pa
inline constexpr double ft3_to_m3 = 0.028316846592000004;    // 0.3048 cubed
inline constexpr double lbm_to_kg = 0.45359237;
inline constexpr double kg_to_lbm = 2.2046226218487757;  // 1 / lbm_to_kg
inline constexpr double BtuPerlbm_to_JPerkg = 2326.0;
inline constexpr double BtuPerlbmR_to_JPerkgK = 4186.799999999999;  // one ulp below 4186.8
inline constexpr double WPermK_to_BtuPerhrftR = 0.5777893165429981;
inline constexpr double kgPerms_to_lbmPerfthr = 2419.088310502225;
inline constexpr double lbfPerft_to_NPerm = 14.593903138406128;
inline constexpr double NPerm_to_dynPercm = 1000.0;
inline constexpr double m_to_ft = 3.280839895013123;  // 1 / 0.3048

}  // namespace conversion

namespace constants {
namespace nature {

inline constexpr double T_zero = -273.15;  // absolute zero in degrees Celsius

}  // namespace nature
}  // namespace constants

}  // namespace vek
