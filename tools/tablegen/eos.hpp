// Helmholtz equation of state of R1234ze(E) (Thol & Lemmon 2016) with the
// state solvers the table builder needs: (p,T) and (p,h) flashes on a chosen
// branch and the saturation state at a given temperature or pressure.
#pragma once

#include <stdexcept>
#include <string>

namespace tablegen {

// Fluid constants used by the equation of state.
constexpr double kTc = 382.513;            // reducing temperature, K
constexpr double kRhocMolar = 4290.0;      // reducing density, mol/m3
constexpr double kRmolar = 8.314472;       // J/(mol K)
constexpr double kMolarMass = 0.1140416;   // kg/mol
constexpr double kR = kRmolar / kMolarMass;        // J/(kg K)
constexpr double kRhoc = kRhocMolar * kMolarMass;  // kg/m3

// Temperature where h = s = 0 for the saturated liquid.
constexpr double kTref = 233.15;

class SolverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reduced Helmholtz energy and its derivatives at (tau, delta).  Subscripts:
// d = d/d(delta), t = d/d(tau).  The ideal part excludes the reference-state
// constants a1 + a2 tau, which are applied through the offsets below.
struct Helmholtz {
    double tau, delta;
    double a0, a0_t, a0_tt;
    double ar, ar_d, ar_dd, ar_t, ar_tt, ar_dt;
};

Helmholtz helmholtz(double T, double rho);

// Reference-state constants a1, a2 of the ideal part (computed once from the
// saturated liquid at kTref).
struct ReferenceOffsets {
    double a1, a2;
};
const ReferenceOffsets& referenceOffsets();

// Thermodynamic state at (T, rho), mass units throughout.
struct State {
    double T = 0, rho = 0;
    double p = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
    double dpdrho_T = 0;  // (dp/drho)_T
    double dpdT_rho = 0;  // (dp/dT)_rho
    double dhdT_rho = 0;  // (dh/dT)_rho
    double dhdrho_T = 0;  // (dh/drho)_T

    double v() const { return 1.0 / rho; }
    double dvdT_p() const { return dpdT_rho / (rho * rho * dpdrho_T); }
    double dvdp_T() const { return -1.0 / (rho * rho * dpdrho_T); }
    double dhdp_T() const { return v() - T * dvdT_p(); }
    double dvdh_p() const { return dvdT_p() / cp; }
    double dvdp_h() const { return dvdp_T() - dvdT_p() * dhdp_T() / cp; }
    double isentropicExponent() const { return w * w * rho / p; }
};

State evaluate(double T, double rho);
double pressure(double T, double rho);

enum class Branch { Liquid, Vapour };

// State at (p, T) on the requested branch.  The liquid root is reached by
// Newton from high density, the vapour root from the ideal-gas density; a
// root with (dp/drho)_T <= 0 is rejected.
State flashPT(double p, double T, Branch branch);

// State at (p, h) reached by Newton in (T, rho) from a nearby state on the
// same branch; the step is split when Newton does not settle, so the branch
// is followed continuously from `start`.
State flashPH(double p, double h, const State& start);

struct Saturation {
    double p = 0, T = 0;
    State liq, vap;
    // Derivatives along the saturation line.
    double dTdp() const;
    double dhl_dp() const;
    double dhv_dp() const;
    double dvl_dp() const;
    double dvv_dp() const;
};

// Saturation at temperature T < Tc.  Without a hint the coexisting densities
// are bracketed on the isotherm between its spinodals; the result is polished
// by Newton on the two densities (Akasaka 2008).
Saturation saturationT(double T, const Saturation* hint = nullptr);

// Saturation at pressure p: Newton in 1/T on ln p (Clausius-Clapeyron slope)
// around the density solver above, converged to full double precision.
Saturation saturationP(double p, const Saturation* hint = nullptr);

}  // namespace tablegen
