/* zizO1234zi: input pairs with the internal energy u = h - p v [J/kg], for hosts that carry
 * mass and energy (finite-volume pipe and vessel models).
 *
 * Compiles as C (C99 or later) and as C++; the calling convention is that of zizO1234zi.h:
 * every argument by address, and while InitialDll() has not been called a function returns at
 * once without reading or writing any of its pointers.
 *
 * One list for input and output, as the other-pair exports of zizO1234zi.h: put the two known
 * quantities at their positions; on return the whole list holds the solved state, the record
 * computeGenValues_px gives at the solved (p, x) bit for bit, followed by u = h - p v of that
 * record (the inputs overwritten).
 *
 * Form Gu : 1 p, 2 x, 3 T, 4 Ts, 5 h, 6 density 1/v, 7 s, 8 Cp, 9 mu, 10 lambda, 11 CpCv,
 *           12 n_is, 13 c, 14 dTglide, 15 u, 16 status.
 * Form Gvu: as Gu with the specific volume v itself at 6 (input and output).
 *
 * Status: 0 or 501 (inside the dome) at a state that meets both inputs; 302 where the state
 * lies at a pressure outside the table (or p or u is not a number); 303 where the quality it
 * needs lies outside the row's valid band (or beyond the grid: an infinite u at a valid p);
 * 406 where the search ended on a state that does not meet the inputs; 407 for inputs no state
 * can have (u or v not a finite number, v <= 0), with the failure pair 777777777 at 1 and 2.
 * (p, u) fixes one state: u rises with x at fixed p. (u, v) reports 401-405 (liquid, two-phase,
 * vapour, mixed) where the table has states more than 5 % apart in p that meet both inputs, or
 * where its u hardly changes with p along the isochore: liquid at low pressure, and deep liquid
 * in the top rows; the list then holds the first of them inside the band.
 */
#ifndef ZIZO1234ZI_EXTENSIONS_H
#define ZIZO1234ZI_EXTENSIONS_H

#include "Export.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZIZ_EXT_FORM_GU                                                                        \
    double *p, double *x, double *T, double *Ts, double *h, double *rho, double *s, double *Cp, \
        double *mu, double *lambda, double *CpCv, double *n_is, double *c, double *dTglide,     \
        double *u, int *status
#define ZIZ_EXT_FORM_GVU                                                                       \
    double *p, double *x, double *T, double *Ts, double *h, double *v, double *s, double *Cp,   \
        double *mu, double *lambda, double *CpCv, double *n_is, double *c, double *dTglide,     \
        double *u, int *status

ZIZ_EXPORT void zizExt_computeGenValues_pu(ZIZ_EXT_FORM_GU);  /* p at 1, u at 15 */
ZIZ_EXPORT void zizExt_computeGenValues_uv(ZIZ_EXT_FORM_GVU); /* u at 15, v at 6 */

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ZIZO1234ZI_EXTENSIONS_H */
