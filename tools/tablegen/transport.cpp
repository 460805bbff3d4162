/*
 * Turns temperature and density into viscosity and thermal conductivity, and saturation
 * temperature into surface tension, using closed-form correlations. Viscosity needs only T and
 * rho, while conductivity also takes derivatives and heat capacities from an equation-of-state
 * State. Viscosity has to be known first, because it divides the critical part of the
 * conductivity. Nothing is kept between calls; the functions share only the constants below.
 */
#include "transport.hpp"

#include <array>
#include <cmath>

namespace tablegen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAvogadro = 6.02214076e23;  // 1/mol
constexpr double kBoltzmann = 1.380649e-23;  // J/K

// Huber & Assael (2016).
constexpr std::array<double, 6> kDilute{-963382.0, 9614.09, -13.233, 0.0360562, 122059.0, -224.741};
constexpr std::array<double, 9> kBstar{-19.572881, 219.73999, -1015.3226, 2471.0125, -3375.1717,
                                       2491.6597,  -787.26086, 14.085455, -0.34664158};
constexpr double kEpsK = 340.0;        // K
constexpr double kSigmaLJ = 0.5017e-9;  // m
constexpr std::array<double, 9> kResidual{8.61691913, 0.0, 20.83024738, 0.0, 0.54243690,
                                          -10.49684841, -1.38137689, 1.0, 0.0};

// Perkins & Huber (2011); the correlation reduces temperature and density by
// its own critical values.
constexpr double kTcLambda = 382.52;
constexpr double kRhocLambda = 489.24;
constexpr std::array<double, 3> kLambda0{-0.0103589, 0.0308929, 0.000230348};
constexpr std::array<double, 5> kB1{-0.0428296, 0.0927099, -0.0702107, 0.0249708, -0.00301838};
constexpr std::array<double, 5> kB2{0.0434288, -0.0605844, 0.0440187, -0.0155082, 0.0021019};

// Simplified Olchowy-Sengers crossover.
constexpr double kR0 = 1.03;
constexpr double kNu = 0.63;
constexpr double kGammaExp = 1.239;
constexpr double kXi0 = 0.194e-9;     // m
constexpr double kGammaAmp = 0.0496;
constexpr double kQdInv = 5.835e-10;  // m
constexpr double kTrefCrit = 573.78;  // K
constexpr double kPc = 3634900.0;     // Pa

}  // namespace

double viscosity(double T, double rho) {
    const double rhoMolar = rho / kMolarMass;
    const double eta0 = (kDilute[0] + T * (kDilute[1] + T * (kDilute[2] + T * kDilute[3]))) /
                        (kDilute[4] + kDilute[5] * T + T * T);
    const double Ts = T / kEpsK;
    double Bs = 0.0;
    // The first seven exponents step by a quarter, from 0 to -1.5; the last two terms break that
    // pattern and are added separately.
    for (int i = 0; i <= 6; ++i) Bs += kBstar[i] * std::pow(Ts, -0.25 * i);
    Bs += kBstar[7] * std::pow(Ts, -2.5) + kBstar[8] * std::pow(Ts, -5.5);
    const double B = kAvogadro * kSigmaLJ * kSigmaLJ * kSigmaLJ * Bs;  // m3/mol

    const double Tr = T / kTc;
    const double d = rhoMolar / kRhocMolar;
    const auto& c = kResidual;
    // The factor d^(2/3) makes this part vanish at zero density, leaving eta0 alone.
    const double etaR =
        std::pow(d, 2.0 / 3.0) * std::sqrt(Tr) *
        (c[0] + c[1] * d + c[2] * d * d +
         (c[3] * d + c[4] * std::pow(d, 6) + c[5] * d * Tr * Tr + c[6] * std::pow(d, 5) * Tr) /
             (c[7] * Tr + c[8] * d * Tr));
    // eta0 and etaR are in micropascal seconds, hence the 1e-6; B * rhoMolar is dimensionless.
    return 1e-6 * (eta0 * (1.0 + B * rhoMolar) + etaR);
}

Conductivity conductivityParts(const State& st, double eta) {
    Conductivity k;
    const double Tr = st.T / kTcLambda;
    // At T = kTcLambda, Tr is 1 and the three coefficients simply add up to about 0.02076 W/(m K).
    k.dilute = kLambda0[0] + kLambda0[1] * Tr + kLambda0[2] * Tr * Tr;
    const double dr = st.rho / kRhocLambda;
    double di = 1.0;
    for (int i = 0; i < 5; ++i) {
        // Multiplying before use makes the powers run from dr^1 to dr^5, so the residual part is
        // zero at zero density.
        di *= dr;
        k.residual += (kB1[i] + kB2[i] * Tr) * di;
    }

    // Reduced symmetrised compressibility relative to its value at Tref.
    const double drhodp = 1.0 / st.dpdrho_T;
    // Same density at the reference temperature, which costs a second equation-of-state evaluation
    // per call.
    const State ref = evaluate(kTrefCrit, st.rho);
    const double drhodpRef = 1.0 / ref.dpdrho_T;
    const double dchi = kPc * st.rho / (kRhoc * kRhoc) * (drhodp - kTrefCrit / st.T * drhodpRef);
    // A zero or negative dchi leaves critical at its default 0. Without this test, xi would be
    // zero or NaN and spoil the divisions below. At T = kTrefCrit the two terms cancel, so there
    // is no enhancement.
    if (dchi > 0.0) {
        const double xi = kXi0 * std::pow(dchi / kGammaAmp, kNu / kGammaExp);
        const double y = xi / kQdInv;
        const double delta = st.rho / kRhoc;
        const double omega = 2.0 / kPi * ((st.cp - st.cv) / st.cp * std::atan(y) + st.cv / st.cp * y);
        const double omega0 = 2.0 / kPi * (1.0 - std::exp(-1.0 / (1.0 / y + y * y / (3.0 * delta * delta))));
        k.critical = st.rho * st.cp * kR0 * kBoltzmann * st.T / (6.0 * kPi * eta * xi) * (omega - omega0);
    }
    return k;
}

double conductivity(const State& state, double eta) { return conductivityParts(state, eta).total(); }

double conductivity(double T, double rho) { return conductivity(evaluate(T, rho), viscosity(T, rho)); }

// Ts must not exceed kTc, since a negative base with exponent 1.23 gives NaN. The result is 0 at
// kTc and about 0.00335 N/m at 0.9 kTc.
double surfaceTension(double Ts) { return 0.05681 * std::pow(1.0 - Ts / kTc, 1.23); }

}  // namespace tablegen
