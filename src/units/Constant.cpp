// The unit conversions. Every formula keeps its operand order: hosts compare results bit for bit.
#include "Constant.h"

#include "zizO1234zi/Conversions.h"

namespace vek {

namespace {

namespace cv = conversion;
constexpr double kCelsiusOffset = -constants::nature::T_zero;  // 273.15
constexpr double kFahrenheitOffset = 32.0;

}  // namespace

// Temperatures.
double Constant::F_to_K(double a) { return (a - kFahrenheitOffset) * cv::R_to_K + kCelsiusOffset; }
double Constant::K_to_F(double a) { return (a - kCelsiusOffset) * cv::K_to_R + kFahrenheitOffset; }
double Constant::F_to_C(double a) { return (a - kFahrenheitOffset) * cv::R_to_K; }
double Constant::C_to_F(double a) { return cv::K_to_R * a + kFahrenheitOffset; }
double Constant::K_to_C(double a) { return a - kCelsiusOffset; }
double Constant::C_to_K(double a) { return kCelsiusOffset + a; }
double Constant::FK_to_R(double a) { return cv::K_to_R * a; }
double Constant::FR_to_K(double a) { return cv::R_to_K * a; }

// Pressure, molar quantities, density and specific volume.
double Constant::FkPa_to_Pa(double a) { return cv::kPa_to_Pa * a; }
double Constant::FPa_to_kPa(double a) { return cv::Pa_to_kPa * a; }
// b is the molar mass in g/mol.
double Constant::Mol_to_kg(double a, double b) { return (a / b) / cv::g_to_kg; }
double Constant::Rho_Mol_to_kg(double a, double b) { return a * b; }
double Constant::kgPerm3_to_lbmPerft3(double a) { return (cv::ft3_to_m3 * a) / cv::lbm_to_kg; }
double Constant::lbmPerft3_to_kgPerm3(double a) { return (cv::lbm_to_kg * a) / cv::ft3_to_m3; }
double Constant::m3Perkg_to_ft3Perlbm(double a) { return (cv::lbm_to_kg * a) / cv::ft3_to_m3; }
double Constant::ft3Perlbm_to_m3Perkg(double a) { return (cv::ft3_to_m3 * a) / cv::lbm_to_kg; }
double Constant::FuPas_to_Pas(double a) { return cv::uPas_to_Pas * a; }

// The composite conversions dispatch to the basic ones, so a derived class that replaces
// a basic conversion changes them too.
double Constant::kPa_to_psi(double a) { return FkPa_to_Pa(a) * cv::Pa_to_psi; }
double Constant::psi_to_kPa(double a) { return FPa_to_kPa(cv::psi_to_Pa * a); }
double Constant::psi_to_Pa(double a) { return cv::psi_to_Pa * a; }
double Constant::Pa_to_psi(double a) { return cv::Pa_to_psi * a; }

// Energy and heat capacity.
double Constant::JPerMol_to_BtuPerlbm(double a, double b) { return Mol_to_kg(a, b) / cv::BtuPerlbm_to_JPerkg; }
double Constant::JPerkg_to_BtuPerlbm(double a) { return a / cv::BtuPerlbm_to_JPerkg; }
double Constant::BtuPerlbm_to_JPerkg(double a) { return cv::BtuPerlbm_to_JPerkg * a; }
double Constant::Rho_Mol_to_Btu(double a, double b) { return Rho_Mol_to_kg(a, b) * cv::kg_to_lbm * cv::ft3_to_m3; }
double Constant::JPerMolK_to_BtuPerlbmK(double a, double b) { return Mol_to_kg(a, b) / cv::BtuPerlbmR_to_JPerkgK; }
double Constant::JPerkgK_to_BtuPerlbmK(double a) { return a / cv::BtuPerlbmR_to_JPerkgK; }
double Constant::BtuPerlbmK_to_JPerkgK(double a) { return cv::BtuPerlbmR_to_JPerkgK * a; }

// Transport properties and speed.
double Constant::FWPermK_to_BtuPerhrftR(double a) { return cv::WPermK_to_BtuPerhrftR * a; }
double Constant::FkgPerms_to_lbmPerfthr(double a) { return cv::kgPerms_to_lbmPerfthr * a; }
double Constant::NPerm_to_lbfPerft(double a) { return a / cv::lbfPerft_to_NPerm; }
double Constant::FNPerm_to_dynPercm(double a) { return cv::NPerm_to_dynPercm * a; }
double Constant::mPers_to_ftPers(double a) { return cv::m_to_ft * a; }

}  // namespace vek
