/* The array interface from C: a few (p, h) states in one call each for a value and a record. */
#include <zizO1234zi/zizO1234zi.h>
#include <zizO1234zi/zizArray.h>
#include <stdio.h>
int main(void) {
    enum { n = 3 };
    double p[n] = {1e5, 1e6, 2e6}, h[n] = {2.5e5, 2.8e5, 1.2e5};  /* Pa, J/kg */
    double T[n], rec[n][ZIZ_ARRAY_COLUMNS_computeGenValues_ph];
    int status[n];
    InitialDll();
    if (zizArray_T_ph(n, p, h, T) != ZIZ_ARRAY_OK) return 1;
    zizArray_computeGenValues_ph(n, p, h, &rec[0][0], ZIZ_ARRAY_COLUMNS_computeGenValues_ph, status);
    for (int i = 0; i < n; ++i)  /* columns: p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide */
        printf("T = %.3f K  x = %.4f  rho = %.3f kg/m3  status %d\n", T[i], rec[i][1], rec[i][5], status[i]);
    ReleaseDll();
    return 0;
}
