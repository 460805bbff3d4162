/*
 * Computes fluid states from a Helmholtz-energy equation in tau = kTc / T and delta = rho / kRhoc.
 * The helmholtz function gives the energy and its derivatives, and evaluate turns them into a
 * State. The flashes and saturation solvers work backwards, searching for the temperature or
 * densities that reproduce given conditions. Saturation uses a fast Newton solver, with a slower
 * bracketing search to supply its start when no hint works. Enthalpy and entropy share offsets
 * that are computed once, on the first evaluate call. Solvers that find no solution throw
 * SolverError.
 */
#include "eos.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tablegen {
namespace {

enum class Kind { Power, Exponential, Gaussian };

// One summand n * delta^d * tau^t. Exponential terms also carry exp(-delta^l), and Gaussian terms
// exp(-eta (delta - eps)^2 - beta (tau - gamma)^2). Fields that a kind does not use are zero in
// the table.
struct Term {
    Kind kind;
    double n, t;
    int d;
    int l;
    double eta, beta, gamma, eps;
};

// Residual part of Thol & Lemmon (2016).
constexpr std::array<Term, 16> kTerms{{
    {Kind::Power, 0.03982797, 1.0, 4, 0, 0, 0, 0, 0},
    {Kind::Power, 1.812227, 0.223, 1, 0, 0, 0, 0, 0},
    {Kind::Power, -2.537512, 0.755, 1, 0, 0, 0, 0, 0},
    {Kind::Power, -0.5333254, 1.24, 2, 0, 0, 0, 0, 0},
    {Kind::Power, 0.1677031, 0.44, 3, 0, 0, 0, 0, 0},
    {Kind::Exponential, -1.323801, 2.0, 1, 2, 0, 0, 0, 0},
    {Kind::Exponential, -0.6694654, 2.2, 3, 2, 0, 0, 0, 0},
    {Kind::Exponential, 0.8072718, 1.2, 2, 1, 0, 0, 0, 0},
    {Kind::Exponential, -0.7740229, 1.5, 2, 2, 0, 0, 0, 0},
    {Kind::Exponential, -0.01843846, 0.9, 7, 1, 0, 0, 0, 0},
    {Kind::Gaussian, 1.407916, 1.33, 1, 0, 1.0, 1.21, 0.943, 0.728},
    {Kind::Gaussian, -0.4237082, 1.75, 1, 0, 1.61, 1.37, 0.642, 0.87},
    {Kind::Gaussian, -0.2270068, 2.11, 3, 0, 1.24, 0.98, 0.59, 0.855},
    {Kind::Gaussian, -0.805213, 1.0, 3, 0, 9.34, 171.0, 1.2, 0.79},
    {Kind::Gaussian, 0.00994318, 1.5, 2, 0, 5.78, 47.4, 1.33, 1.3},
    {Kind::Gaussian, -0.008798793, 1.0, 1, 0, 3.08, 15.4, 0.64, 0.71},
}};

// Ideal-gas heat capacity: Planck-Einstein terms v_k (u_k/T).
constexpr std::array<double, 2> kV{9.3575, 10.717};
constexpr std::array<double, 2> kU{513.0, 1972.0};

// Powers by repeated multiplication; an exponent of 0 gives 1.
double ipow(double x, int n) {
    double r = 1.0;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

// Raw enthalpy and entropy (without the reference offsets), mass units.
double rawEnthalpy(const Helmholtz& a, double T) {
    return kR * T * (1.0 + a.tau * (a.a0_t + a.ar_t) + a.delta * a.ar_d);
}
double rawEntropy(const Helmholtz& a) {
    return kR * (a.tau * (a.a0_t + a.ar_t) - a.a0 - a.ar);
}

// Akasaka's functions: J equal and K equal in both phases at saturation.
struct JK {
    // J is the pressure divided by kRhoc * kR * T. K is the Gibbs energy over kR * T without the
    // parts that depend on temperature alone, which cancel between phases. Jd and Kd are the
    // derivatives with respect to delta.
    double J, K, Jd, Kd;
};
JK jk(double tau, double delta) {
    const Helmholtz a = helmholtz(kTc / tau, delta * kRhoc);
    JK r;
    r.J = delta * (1.0 + delta * a.ar_d);
    r.K = delta * a.ar_d + a.ar + std::log(delta);
    r.Jd = 1.0 + 2.0 * delta * a.ar_d + delta * delta * a.ar_dd;
    r.Kd = r.Jd / delta;
    return r;
}

// This is (dp/drho)_T divided by kR * T. It tends to 1 for a dilute gas, is zero on a spinodal and
// is positive where the fluid is mechanically stable.
double compressibilityTerm(double tau, double delta) {
    const Helmholtz a = helmholtz(kTc / tau, delta * kRhoc);
    return 1.0 + 2.0 * delta * a.ar_d + delta * delta * a.ar_dd;
}

// Newton on the two reduced densities at fixed T (Akasaka 2008).  Returns
// false when it does not settle on two distinct mechanically stable phases.
bool akasaka(double T, double& dl, double& dv) {
    const double tau = kTc / T;
    int settled = 0;
    for (int it = 0; it < 100; ++it) {
        const JK L = jk(tau, dl), V = jk(tau, dv);
        // The two steps solve the linearised equations J_l = J_v and K_l = K_v together. Equal
        // densities make the determinant zero, so coinciding guesses are given up here.
        const double det = V.Jd * L.Kd - L.Jd * V.Kd;
        if (!std::isfinite(det) || det == 0.0) return false;
        const double ddl = ((V.K - L.K) * V.Jd - (V.J - L.J) * V.Kd) / det;
        const double ddv = ((V.K - L.K) * L.Jd - (V.J - L.J) * L.Kd) / det;
        double gamma = 1.0;
        // Keep both densities positive and on their own side.
        while ((dl + gamma * ddl <= 0.0 || dv + gamma * ddv <= 0.0) && gamma > 1e-6) gamma *= 0.5;
        dl += gamma * ddl;
        dv += gamma * ddv;
        if (!std::isfinite(dl) || !std::isfinite(dv)) return false;
        // The full Newton step is measured, not the damped one, so a small gamma cannot pass for
        // convergence.
        const double step = std::max(std::fabs(ddl) / dl, std::fabs(ddv) / dv);
        // Two small steps are required before the loop ends. From the 21st pass on a looser limit
        // applies, because rounding can keep the step above 1e-14.
        if (step <= 1e-14 || (it >= 20 && step <= 1e-11)) {
            if (++settled >= 2) break;
        }
        if (it == 99) return false;
    }
    // Equal densities satisfy both equations at any temperature, so that trivial solution has to
    // be rejected. The negated comparison also rejects NaN.
    if (!(dl > dv * (1.0 + 1e-6))) return false;
    return compressibilityTerm(tau, dl) > 0.0 && compressibilityTerm(tau, dv) > 0.0;
}

// Density root of p(T, delta) = p on the given branch: Newton safeguarded by
// a bracket.  Points between the spinodals ((dp/drho)_T <= 0) lie above the
// vapour root and below the liquid root.
double solveDelta(double T, double p, Branch branch, double delta0, double lo = 0.0,
                  double hi = std::numeric_limits<double>::infinity()) {
    double d = delta0;
    const double tau = kTc / T;
    const double scale = kRhoc * kR * T;
    for (int it = 0; it < 300; ++it) {
        const Helmholtz a = helmholtz(T, d * kRhoc);
        const double P = scale * d * (1.0 + d * a.ar_d);
        const double B = 1.0 + 2.0 * d * a.ar_d + d * d * a.ar_dd;
        if (B > 0.0) {
            // Convergence is tested before the bracket is updated: this close to the root the sign
            // of P - p is rounding noise and could shut the root out.
            const double dn = d - (P - p) / (scale * B);
            // Converged: the remaining step is at the rounding level of p.
            if (std::fabs(dn - d) <= 1e-14 * d) {
                if (compressibilityTerm(tau, dn) > 0.0) return dn;
                break;
            }
        }
        bool below;
        if (B <= 0.0)
            below = branch == Branch::Liquid;
        else
            below = P < p;
        if (below)
            lo = std::max(lo, d);
        else
            hi = std::min(hi, d);
        // NaN fails the range test below, so an unstable point always leads to a bracket step
        // instead of a Newton step.
        double dn = B > 0.0 ? d - (P - p) / (scale * B) : std::numeric_limits<double>::quiet_NaN();
        if (!(dn > lo && dn < hi)) {
            // With a finite upper bound the bracket is halved. Without one, the density is doubled
            // until a point above the root is found.
            if (std::isfinite(hi))
                dn = 0.5 * (lo + hi);
            else
                dn = 2.0 * std::max(lo, d);
        }
        // The bracket has shrunk to rounding level, so the midpoint is as good as it gets; it is
        // returned only if it is mechanically stable.
        if (std::isfinite(hi) && hi - lo <= 1e-15 * hi) {
            if (compressibilityTerm(tau, dn) > 0.0) return dn;
            break;
        }
        d = dn;
    }
    throw SolverError("no " + std::string(branch == Branch::Liquid ? "liquid" : "vapour") +
                      " density at p=" + std::to_string(p) + " T=" + std::to_string(T));
}

// Coexisting densities at T from the isotherm alone: locate the spinodals,
// then bisect in ln p on the Gibbs-energy difference of the two branches.
void bracketSaturation(double T, double& dl, double& dv) {
    const double tau = kTc / T;
    // Vapour spinodal: first delta with B <= 0 going up from the dilute gas.
    double prev = 1e-7, d = prev;
    // The scan rises in 1 % steps. Reaching delta = 4 without losing stability means that the
    // isotherm has no loop, as above the critical temperature.
    while (compressibilityTerm(tau, d) > 0.0) {
        prev = d;
        d *= 1.01;
        if (d > 4.0) throw SolverError("no two-phase region at T=" + std::to_string(T));
    }
    // Throughout the halving a stays on the stable side and b on the unstable one, so taking a as
    // the spinodal keeps the vapour branch stable up to its end.
    double a = prev, b = d;
    for (int i = 0; i < 100; ++i) {
        const double m = 0.5 * (a + b);
        (compressibilityTerm(tau, m) > 0.0 ? a : b) = m;
    }
    const double dsv = a;
    // Liquid spinodal: first delta with B <= 0 going down from a dense liquid.
    prev = 4.0;
    d = prev;
    while (compressibilityTerm(tau, d) > 0.0) {
        prev = d;
        d /= 1.002;
        // Passing the vapour spinodal on the way down would mean that the unstable gap was stepped
        // over.
        if (d < dsv) throw SolverError("no liquid spinodal at T=" + std::to_string(T));
    }
    a = d;
    b = prev;
    for (int i = 0; i < 100; ++i) {
        const double m = 0.5 * (a + b);
        (compressibilityTerm(tau, m) > 0.0 ? b : a) = m;
    }
    const double dsl = b;

    const double pmax = pressure(T, dsv * kRhoc);
    double pmin = pressure(T, dsl * kRhoc);
    // A cold liquid can be under tension at its spinodal. The logarithm needs a positive pressure,
    // so a tiny fraction of pmax serves as the lower end.
    if (pmin <= 0.0) pmin = pmax * 1e-12;
    double lpa = std::log(pmin), lpb = std::log(pmax);
    // With the 1e-12 fallback the interval is about 27.6 wide in ln p, and 48 halvings bring it
    // below 1e-13.
    for (int i = 0; i < 200 && lpb - lpa > 1e-13; ++i) {
        const double lp = 0.5 * (lpa + lpb);
        const double p = std::exp(lp);
        // Each branch is searched only beyond its spinodal: between them the
        // isotherm may have further loops with spurious roots.
        const double l = solveDelta(T, p, Branch::Liquid, 4.0, dsl);
        // The guess is the ideal-gas density, capped at half the spinodal density so that it
        // starts inside the vapour bracket.
        const double v = solveDelta(T, p, Branch::Vapour, std::min(p / (kRhoc * kR * T), 0.5 * dsv), 0.0, dsv);
        // A positive difference means the liquid has the higher Gibbs energy, so p is below
        // saturation and the lower end moves up.
        const double dk = jk(tau, l).K - jk(tau, v).K;
        (dk > 0.0 ? lpa : lpb) = lp;
        dl = l;
        dv = v;
    }
}

Saturation makeSaturation(double T, double dl, double dv) {
    Saturation s;
    s.T = T;
    s.liq = evaluate(T, dl * kRhoc);
    s.vap = evaluate(T, dv * kRhoc);
    // The liquid's pressure stands for both phases, which agree only to the accuracy of the
    // solver.
    s.p = s.liq.p;
    return s;
}

}  // namespace

// Suffixes _d and _t mark derivatives with respect to delta and tau. T and rho must be positive
// because both logarithms are taken. The reference offsets are left out, so this can run before
// they exist.
Helmholtz helmholtz(double T, double rho) {
    Helmholtz a{};
    const double tau = kTc / T;
    const double delta = rho / kRhoc;
    a.tau = tau;
    a.delta = delta;

    // The term 3 ln(tau) contributes exactly 3 kR to cv, since tau^2 * a0_tt = -3 for it.
    a.a0 = std::log(delta) + 3.0 * std::log(tau);
    a.a0_t = 3.0 / tau;
    a.a0_tt = -3.0 / (tau * tau);
    for (std::size_t k = 0; k < kV.size(); ++k) {
        const double th = kU[k] / kTc;
        // The product th * tau equals kU / T, so the critical temperature cancels out of the
        // exponent.
        const double e = std::exp(th * tau);
        a.a0 += kV[k] * std::log(1.0 - 1.0 / e);
        a.a0_t += kV[k] * th / (e - 1.0);
        a.a0_tt -= kV[k] * th * th * e / ((e - 1.0) * (e - 1.0));
    }

    const double lnTau = std::log(tau);
    for (const Term& term : kTerms) {
        // Every term is n F(delta) G(tau); F'/F and F''/F are formed directly.
        const double dd = term.d;
        double F = ipow(delta, term.d);
        double q = dd / delta;                  // F'/F
        double q2 = -dd / (delta * delta);      // (F'/F)' contribution
        double G = std::exp(term.t * lnTau);
        double r = term.t / tau;                // G'/G
        double r2 = -term.t / (tau * tau);
        switch (term.kind) {
            case Kind::Power:
                break;
            case Kind::Exponential: {
                const double dl = ipow(delta, term.l);
                F *= std::exp(-dl);
                q -= term.l * dl / delta;
                q2 -= term.l * (term.l - 1) * dl / (delta * delta);
                break;
            }
            case Kind::Gaussian: {
                const double de = delta - term.eps;
                const double tg = tau - term.gamma;
                F *= std::exp(-term.eta * de * de);
                G *= std::exp(-term.beta * tg * tg);
                q -= 2.0 * term.eta * de;
                q2 -= 2.0 * term.eta;
                r -= 2.0 * term.beta * tg;
                r2 -= 2.0 * term.beta;
                break;
            }
        }
        const double nFG = term.n * F * G;
        a.ar += nFG;
        a.ar_d += nFG * q;
        // F''/F is q^2 plus the derivative of q. For a power term with d = 4 that is (16 - 4) /
        // delta^2 = 12 / delta^2, which is d (d - 1) / delta^2.
        a.ar_dd += nFG * (q * q + q2);
        a.ar_t += nFG * r;
        a.ar_tt += nFG * (r * r + r2);
        // F depends on delta only and G on tau only, so the mixed derivative is a plain product.
        a.ar_dt += nFG * q * r;
    }
    return a;
}

const ReferenceOffsets& referenceOffsets() {
    // The initialiser runs once, even with several threads. It must not call evaluate, which asks
    // for these offsets itself and would re-enter the unfinished initialisation. If it throws, the
    // next call tries again.
    static const ReferenceOffsets offsets = [] {
        double dl = 0, dv = 0;
        bracketSaturation(kTref, dl, dv);
        if (!akasaka(kTref, dl, dv)) throw SolverError("reference-state saturation failed");
        const Helmholtz a = helmholtz(kTref, dl * kRhoc);
        ReferenceOffsets o;
        // The offsets make enthalpy and entropy zero for saturated liquid at kTref.
        o.a2 = -rawEnthalpy(a, kTref) / (kR * kTc);
        o.a1 = rawEntropy(a) / kR;
        return o;
    }();
    return offsets;
}

double pressure(double T, double rho) {
    const Helmholtz a = helmholtz(T, rho);
    return rho * kR * T * (1.0 + a.delta * a.ar_d);
}

State evaluate(double T, double rho) {
    const ReferenceOffsets& off = referenceOffsets();
    const Helmholtz a = helmholtz(T, rho);
    const double d = a.delta, t = a.tau;
    State s;
    s.T = T;
    s.rho = rho;
    const double A = 1.0 + d * a.ar_d - d * t * a.ar_dt;
    const double B = 1.0 + 2.0 * d * a.ar_d + d * d * a.ar_dd;
    const double tt = t * t * (a.a0_tt + a.ar_tt);
    s.p = rho * kR * T * (1.0 + d * a.ar_d);
    s.h = rawEnthalpy(a, T) + kR * kTc * off.a2;
    s.s = rawEntropy(a) - kR * off.a1;
    s.cv = -kR * tt;
    s.cp = s.cv + kR * A * A / B;
    // The quantity tt is negative, so the second part adds. For an ideal gas with A = B = 1 and tt
    // = -3 the result is 4/3 kR * T.
    const double w2 = kR * T * (B - A * A / tt);
    // Between the spinodals the square can be negative; the speed of sound is then NaN while the
    // other properties are still returned.
    s.w = w2 > 0.0 ? std::sqrt(w2) : std::numeric_limits<double>::quiet_NaN();
    s.dpdrho_T = kR * T * B;
    s.dpdT_rho = rho * kR * A;
    s.dhdT_rho = s.cv + kR * A;
    s.dhdrho_T = kR * T / rho * (d * t * a.ar_dt + d * a.ar_d + d * d * a.ar_dd);
    return s;
}

State flashPT(double p, double T, Branch branch) {
    // The start selects the branch: a dense liquid or the ideal-gas density. The requested branch
    // is returned even where it is only metastable.
    const double d0 = branch == Branch::Liquid ? 4.0 : p / (kRhoc * kR * T);
    const double d = solveDelta(T, p, branch, d0);
    return evaluate(T, d * kRhoc);
}

namespace {

bool newtonPH(double p, double h, const State& start, State& out) {
    // Predictor along the tangent of the start state.
    const double dp = p - start.p;
    const double dT = (h - start.h - start.dhdp_T() * dp) / start.cp;
    const double drhodT_p = -start.dpdT_rho / start.dpdrho_T;
    const double drhodp_T = 1.0 / start.dpdrho_T;
    double T = start.T + dT;
    double rho = start.rho + drhodT_p * dT + drhodp_T * dp;
    if (!(T > 0.0 && rho > 0.0)) return false;
    for (int it = 0; it < 30; ++it) {
        const State s = evaluate(T, rho);
        if (!(s.dpdrho_T > 0.0)) return false;
        const double F1 = s.p - p, F2 = s.h - h;
        const double a = s.dpdT_rho, b = s.dpdrho_T, c = s.dhdT_rho, d = s.dhdrho_T;
        const double det = a * d - b * c;
        if (!std::isfinite(det) || det == 0.0) return false;
        // Cramer's rule for a x + b y = -F1 and c x + d y = -F2, with x the step in T and y the
        // step in rho.
        const double x = (-F1 * d + F2 * b) / det;
        const double y = (-F2 * a + F1 * c) / det;
        // A large step suggests that the start is too far away. Failing here lets flashPHSplit
        // shorten the path; at 300 K the limit is 60 K.
        if (std::fabs(x) > 0.2 * T || std::fabs(y) > 0.3 * rho) return false;
        T += x;
        rho += y;
        if (std::fabs(x) <= 1e-13 * T && std::fabs(y) <= 1e-13 * rho) {
            // The state is evaluated again after the last step and checked against both targets.
            // The added 1e5 keeps the enthalpy tolerance usable near h = 0, where it is 1e-4.
            out = evaluate(T, rho);
            return out.dpdrho_T > 0.0 && std::fabs(out.p - p) <= 1e-10 * p &&
                   std::fabs(out.h - h) <= 1e-9 * (std::fabs(h) + 1e5);
        }
    }
    return false;
}

State flashPHSplit(double p, double h, const State& start, int depth) {
    State out;
    if (newtonPH(p, h, start, out)) return out;
    if (depth >= 16)
        throw SolverError("(p,h) flash failed at p=" + std::to_string(p) + " h=" + std::to_string(h));
    // On failure the straight path in (p, h) is halved: the midpoint is solved first and becomes
    // the start of the second half. At the depth limit a segment spans 1/65536 of the original
    // path.
    const State mid = flashPHSplit(0.5 * (start.p + p), 0.5 * (start.h + h), start, depth + 1);
    return flashPHSplit(p, h, mid, depth + 1);
}

}  // namespace

// The start state also fixes the phase, as Newton begins on its tangent and gives up at
// mechanically unstable points.
State flashPH(double p, double h, const State& start) { return flashPHSplit(p, h, start, 0); }

// Clapeyron's equation. The derivatives below follow the saturation line, adding the effect of the
// changing temperature to the isothermal one.
double Saturation::dTdp() const { return T * (vap.v() - liq.v()) / (vap.h - liq.h); }
double Saturation::dhl_dp() const { return liq.dhdp_T() + liq.cp * dTdp(); }
double Saturation::dhv_dp() const { return vap.dhdp_T() + vap.cp * dTdp(); }
double Saturation::dvl_dp() const { return liq.dvdp_T() + liq.dvdT_p() * dTdp(); }
double Saturation::dvv_dp() const { return vap.dvdp_T() + vap.dvdT_p() * dTdp(); }

Saturation saturationT(double T, const Saturation* hint) {
    if (!(T > 0.0 && T < kTc)) throw SolverError("saturation temperature out of range: " + std::to_string(T));
    double dl, dv;
    if (hint) {
        // Start from the hint moved along the saturation line.
        const double dT = T - hint->T;
        const double dpdT = 1.0 / hint->dTdp();
        dl = (hint->liq.rho + (hint->liq.dpdrho_T > 0 ? 1.0 / hint->liq.dpdrho_T : 0.0) *
                                  (dpdT - hint->liq.dpdT_rho) * dT) / kRhoc;
        dv = (hint->vap.rho + (dpdT - hint->vap.dpdT_rho) / hint->vap.dpdrho_T * dT) / kRhoc;
        if (dl > 0 && dv > 0 && akasaka(T, dl, dv)) return makeSaturation(T, dl, dv);
        // The failed attempt has overwritten dl and dv, so they are reset, this time to the hint's
        // own densities without the shift.
        dl = hint->liq.rho / kRhoc;
        dv = hint->vap.rho / kRhoc;
        if (akasaka(T, dl, dv)) return makeSaturation(T, dl, dv);
    }
    bracketSaturation(T, dl, dv);
    if (!akasaka(T, dl, dv)) throw SolverError("saturation failed at T=" + std::to_string(T));
    return makeSaturation(T, dl, dv);
}

Saturation saturationP(double p, const Saturation* hint) {
    Saturation s;
    if (hint) {
        s = *hint;
    } else {
        static const Saturation anchor = saturationT(300.0);
        s = anchor;
    }
    // One Clausius-Clapeyron step from the starting state gives the first T.
    bool fresh = hint == nullptr;
    for (int it = 0; it < 60; ++it) {
        // Along the saturation line ln p is nearly linear in 1/T, so steps in these variables
        // converge quickly even from a distant start.
        const double slope = -s.T * s.T / (s.dTdp() * s.p);  // d ln p / d(1/T)
        const double invT = 1.0 / s.T + (std::log(p) - std::log(s.p)) / slope;
        const double T = 1.0 / invT;
        // A zero or negative p also ends here, because its logarithm leads to T = 0 or NaN and the
        // negated test catches both.
        if (!(T > 0.0 && T < kTc)) throw SolverError("saturation pressure out of range: " + std::to_string(p));
        const double dT = T - s.T;
        if (fresh) {
            // The first step from the 300 K anchor may be long, so the densities are bracketed
            // anew instead of being extrapolated from it.
            s = saturationT(T);
            fresh = false;
        } else {
            // Passing s as its own hint works because the hint is only read and s is assigned
            // after the call returns.
            s = saturationT(T, &s);
        }
        if ((std::fabs(dT) <= 1e-13 * T && std::fabs(s.p - p) <= 1e-14 * p) ||
            (it > 8 && std::fabs(dT) <= 1e-12 * T)) {
            // The caller gets exactly the pressure it asked for; the two phase states keep the
            // pressures computed from their densities.
            s.p = p;
            return s;
        }
    }
    throw SolverError("saturation did not converge at p=" + std::to_string(p));
}

}  // namespace tablegen
