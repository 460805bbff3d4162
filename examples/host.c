/* A C host of the flat interface, built against zizO1234zi.h only. Prints a few properties
 * of a two-phase and a superheated state, checks them against each other and against the
 * life-cycle rules, and exits non-zero when a check fails. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "zizO1234zi/zizO1234zi.h"

static int failures = 0;

static void check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

static int close_to(double a, double b, double rel) { return fabs(a - b) <= rel * fabs(b); }

/* The general-region record in (p, x), positions 3 to 15 of computeGenValues_px. */
struct gen_values {
    double T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide;
    int status;
};

static void gen_values_px(double p, double x, struct gen_values *r) {
    computeGenValues_px(&p, &x, &r->T, &r->Ts, &r->h, &r->rho, &r->s, &r->Cp, &r->mu, &r->lambda, &r->CpCv,
                        &r->n_is, &r->c, &r->dTglide, &r->status);
}

int main(void) {
    double p = 101546.2265625, x = 0.5;
    struct gen_values wet = {0}, vap = {0};
    double list[14] = {0};
    double T, a = 100.0;
    char name[200] = "untouched";

    /* Before InitialDll: zero results, nothing written. */
    check(T_px(&p, &x) == 0.0, "T_px answers 0 before InitialDll");
    wet.status = -7;
    gen_values_px(p, x, &wet);
    check(wet.status == -7 && wet.T == 0.0, "a record export writes nothing before InitialDll");
    getName(name);
    check(strcmp(name, "untouched") == 0, "getName writes nothing before InitialDll");

    InitialDll();
    InitialDll2();

    getName(name);
    printf("fluid %s, critical point %.1f Pa / %.3f K\n", name, pc(), Tc());
    check(strcmp(name, "R1234ze") == 0, "getName gives R1234ze");

    /* A two-phase state: T equals Ts, status 501. */
    gen_values_px(p, x, &wet);
    T = T_px(&p, &x);
    printf("p = %.1f Pa, x = %.2f: T = %.4f K, h = %.1f J/kg, rho = %.4f kg/m3, status %d\n", p, x, T, wet.h,
           wet.rho, wet.status);
    check(close_to(T, wet.T, 1e-9), "T_px agrees with the record's T");
    check(T > 250.0 && T < 260.0, "saturation temperature near 254 K at 1.015 bar");
    check(wet.status == 501, "a two-phase state reports 501");

    /* A superheated state, then back from its (p, h) through the in/out list. */
    p = 1.0e6;
    x = 1.3;
    gen_values_px(p, x, &vap);
    printf("p = %.1f Pa, x = %.2f: T = %.4f K, dTsh = %.4f K, c = %.2f m/s, status %d\n", p, x, vap.T,
           vap.T - vap.Ts, vap.c, vap.status);
    check(vap.status == 0 && vap.T > vap.Ts, "a superheated state is valid and above saturation");
    list[0] = p;
    list[4] = vap.h;
    computeGenValues_ph(&list[0], &list[1], &list[2], &list[3], &list[4], &list[5], &list[6], &list[7], &list[8],
                        &list[9], &list[10], &list[11], &list[12], &list[13], &vap.status);
    printf("from (p, h): x = %.6f, T = %.4f K, status %d\n", list[1], list[2], vap.status);
    check(fabs(list[1] - x) < 1e-6 && close_to(list[2], vap.T, 1e-6), "(p, h) gives the state back");

    check(C_to_F(&a) == 212.0, "100 C is 212 F");

    ReleaseDll();
    ReleaseDll2();
    check(T_px(&p, &x) == 0.0 && C_to_F(&a) == 0.0, "zero again after ReleaseDll");

    if (failures == 0) printf("host.c: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
