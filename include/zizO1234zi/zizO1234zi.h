/* zizO1234zi: R1234ze(E) properties from compiled-in tables, the flat C interface.
 *
 * Compiles as C (C99 or later) and as C++. Every function has C linkage and takes each
 * argument by address, so hosts that pass by reference (Fortran, ctypes, ...) call it
 * directly. Units are SI: Pa, K, J/kg, J/(kg K), m3/kg, kg/m3, Pa s, W/(m K), m/s, N/m.
 *
 * Life cycle: call InitialDll() (and InitialDll2() for the unit conversions) once, call flat
 * functions, finish with ReleaseDll() (and ReleaseDll2()). Calling InitialDll() again without
 * ReleaseDll() replaces the singleton and leaves the old object allocated.
 *
 * Calling convention of every flat function:
 * - While its singleton is absent (pgRefrigerant for property functions, unitRefrigerant for
 *   the conversions) it returns 0 (or returns at once) without reading or writing any of its
 *   pointers, the status included; null pointers are then harmless.
 * - Otherwise it reads its inputs once, calls the operation of the same name on the
 *   singleton and hands the result back unchanged. A status code (0: valid state; 302/303:
 *   pressure/quality outside the tables; 501: inside the two-phase dome; 401-407: solver
 *   outcomes) lands directly in the caller's int; records are written whatever the status.
 * - No pointer is kept after the call. The three globals are plain variables: serialise
 *   InitialDll*, ReleaseDll* and assignments to Use_bilinear against calls that use them.
 */
#ifndef ZIZO1234ZI_FLAT_H
#define ZIZO1234ZI_FLAT_H

#include "Export.h"

#ifdef __cplusplus
namespace RefrigerantProperties {
class RefrigerantInterface;
}
namespace vek {
class unitInterface;
}
typedef RefrigerantProperties::RefrigerantInterface ziz_refrigerant;
typedef vek::unitInterface ziz_unit;
extern "C" {
#else
#include <stdbool.h>
/* Opaque in C: the objects are used only through the flat functions. */
typedef struct ziz_refrigerant ziz_refrigerant;
typedef struct ziz_unit ziz_unit;
#endif

/* ---- Globals and life cycle ---------------------------------------------------------- */

ZIZ_EXPORT extern ziz_refrigerant *pgRefrigerant; /* property singleton, null until InitialDll */
ZIZ_EXPORT extern ziz_unit *unitRefrigerant;      /* conversion singleton, null until InitialDll2 */
ZIZ_EXPORT extern bool Use_bilinear;              /* true: bilinear (default); false: bicubic */

ZIZ_EXPORT void InitialDll(void);
ZIZ_EXPORT void ReleaseDll(void);
ZIZ_EXPORT void InitialDll2(void);
ZIZ_EXPORT void ReleaseDll2(void);
/* Objects of the caller's own, independent of the singletons; release a null pointer freely. */
ZIZ_EXPORT ziz_refrigerant *createRefrigerant(void);
ZIZ_EXPORT void destroyRefrigerant(ziz_refrigerant *object);
ZIZ_EXPORT void deleteRefrigerant(ziz_refrigerant *object);
ZIZ_EXPORT ziz_unit *createUnit(void);
ZIZ_EXPORT void deleteUnit(ziz_unit *object);

/* ---- Single values: double f(first, second), arguments in the order of the name ------- */

/* State (p [Pa], x [-]); x is the enthalpy-based quality (h - hl) / (hv - hl). */
ZIZ_EXPORT double T_px(double *p, double *x);
ZIZ_EXPORT double Ts_px(double *p, double *x);
ZIZ_EXPORT double dTsh_px(double *p, double *x); /* T - Ts */
ZIZ_EXPORT double h_px(double *p, double *x);
ZIZ_EXPORT double rho_px(double *p, double *x);
ZIZ_EXPORT double s_px(double *p, double *x);
ZIZ_EXPORT double Cp_px(double *p, double *x);
ZIZ_EXPORT double lambda_px(double *p, double *x);
ZIZ_EXPORT double mu_px(double *p, double *x);
ZIZ_EXPORT double nu_px(double *p, double *x);
ZIZ_EXPORT double Pr_px(double *p, double *x);
ZIZ_EXPORT double CpCv_px(double *p, double *x);
ZIZ_EXPORT double n_is_px(double *p, double *x);
ZIZ_EXPORT double c_px(double *p, double *x);
ZIZ_EXPORT double dTglide_p(double *p, double *unused); /* the second pointer is never read */

/* State (p [Pa], h [J/kg]). */
ZIZ_EXPORT double x_ph(double *p, double *h);
ZIZ_EXPORT double T_ph(double *p, double *h);
ZIZ_EXPORT double Ts_ph(double *p, double *h);
ZIZ_EXPORT double dTsh_ph(double *p, double *h);
ZIZ_EXPORT double rho_ph(double *p, double *h);
ZIZ_EXPORT double s_ph(double *p, double *h);
ZIZ_EXPORT double Cp_ph(double *p, double *h);
ZIZ_EXPORT double lambda_ph(double *p, double *h);
ZIZ_EXPORT double mu_ph(double *p, double *h);
ZIZ_EXPORT double nu_ph(double *p, double *h);
ZIZ_EXPORT double Pr_ph(double *p, double *h);
ZIZ_EXPORT double CpCv_ph(double *p, double *h);
ZIZ_EXPORT double n_is_ph(double *p, double *h);
ZIZ_EXPORT double c_ph(double *p, double *h);
ZIZ_EXPORT double drhodp_ph(double *p, double *h); /* at constant h */
ZIZ_EXPORT double drhodh_ph(double *p, double *h); /* at constant p */

/* Saturated liquid (l) and vapour (v) at the pressure of the state (p, x). */
ZIZ_EXPORT double hsl_px(double *p, double *x);
ZIZ_EXPORT double hsv_px(double *p, double *x);
ZIZ_EXPORT double rhosl_px(double *p, double *x);
ZIZ_EXPORT double rhosv_px(double *p, double *x);
ZIZ_EXPORT double ssl_px(double *p, double *x);
ZIZ_EXPORT double ssv_px(double *p, double *x);
ZIZ_EXPORT double Cpsl_px(double *p, double *x);
ZIZ_EXPORT double Cpsv_px(double *p, double *x);
ZIZ_EXPORT double musl_px(double *p, double *x);
ZIZ_EXPORT double musv_px(double *p, double *x);
ZIZ_EXPORT double csl_px(double *p, double *x);
ZIZ_EXPORT double csv_px(double *p, double *x);
ZIZ_EXPORT double lambdasl_px(double *p, double *x);
ZIZ_EXPORT double lambdasv_px(double *p, double *x);
ZIZ_EXPORT double sigma_px(double *p, double *x);

ZIZ_EXPORT double cliq_px(double *p, double *x); /* liquid-phase composition value */
ZIZ_EXPORT double p_Tx(double *T, double *x);
ZIZ_EXPORT double p_Tsx(double *Ts, double *x);
ZIZ_EXPORT double h_pT(double *p, double *T);
ZIZ_EXPORT double h_ps(double *p, double *s);

/* ---- Records in (p, x): one pointer per field; p and x are read, never written -------- */

/* Cp, mu, lambda, CpCv, n_is, c, dTglide: the transport part of every general-region list. */
#define ZIZ_FLAT_TRANSPORT_FIELDS                                                             \
    double *Cp, double *mu, double *lambda, double *CpCv, double *n_is, double *c, double *dTglide
/* Positions 3-14 of the general-region exports: T, Ts, h, density 1/v, s, then the transport
 * part. */
#define ZIZ_FLAT_GEN_FIELDS double *T, double *Ts, double *h, double *rho, double *s, ZIZ_FLAT_TRANSPORT_FIELDS
/* Positions 3-17 of the saturation exports: 1/vsl, 1/vsv, hsl, hsv, ssl, ssv, Cpsl, Cpsv,
 * musl, musv, lambdasl, lambdasv, sigma, csl, csv. */
#define ZIZ_FLAT_SAT_FIELDS                                                                   \
    double *rhosl, double *rhosv, double *hsl, double *hsv, double *ssl, double *ssv,          \
        double *Cpsl, double *Cpsv, double *musl, double *musv, double *lambdasl,              \
        double *lambdasv, double *sigma, double *csl, double *csv

ZIZ_EXPORT void computeGenValues_px(double *p, double *x, ZIZ_FLAT_GEN_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_px(double *p, double *x, ZIZ_FLAT_SAT_FIELDS, int *status);

/* Derivatives with respect to x (at constant p) and to p (at constant x), in the positions of
 * the value exports. The density positions (6, resp. 3 and 4) carry the derivative of the
 * density, d(1/v) = -dv / v^2, with v taken from the value record (computeGenValues_px,
 * computeSatValues_px) at the same state. It is finite wherever dv is finite and v a number:
 * where v^2 vanishes (an extrapolated volume far outside the tables) it is limited to
 * +-DBL_MAX, and 0 when dv is 0. The status is the derivative operation's. */
ZIZ_EXPORT void computeGenDxValues_px(double *p, double *x, ZIZ_FLAT_GEN_FIELDS, int *status);
ZIZ_EXPORT void computeGenDpValues_px(double *p, double *x, ZIZ_FLAT_GEN_FIELDS, int *status);
ZIZ_EXPORT void computeSatDxValues_px(double *p, double *x, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatDpValues_px(double *p, double *x, ZIZ_FLAT_SAT_FIELDS, int *status);

/* Always bilinear; position 6 is the specific volume itself, 7 is T - Ts; no status. */
ZIZ_EXPORT void computeGenValues2_px(double *p, double *x, double *T, double *Ts, double *h,
                                     double *v, double *dTsh, double *s);
ZIZ_EXPORT void computeGenThermalValues_px(double *p, double *x, double *T, double *Ts, double *h,
                                           double *rho, double *s, double *dTsh, int *status);
ZIZ_EXPORT void computeGenTransportValues_px(double *p, double *x, ZIZ_FLAT_TRANSPORT_FIELDS, int *status);
/* Positions 3-8 of ZIZ_FLAT_SAT_FIELDS. */
ZIZ_EXPORT void computeSatThermalValues_px(double *p, double *x, double *rhosl, double *rhosv,
                                           double *hsl, double *hsv, double *ssl, double *ssv,
                                           int *status);
/* The whole saturation list, so that each quantity keeps its position; positions 3-8 are
 * accepted (null is fine) and never touched. */
ZIZ_EXPORT void computeSatTransportValues_px(double *p, double *x, ZIZ_FLAT_SAT_FIELDS, int *status);
/* Copies the first getRefComNum() liquid- and vapour-phase fractions into the caller's
 * arrays cliq and cvap (room for at least that many doubles each, at most 20 are written). */
ZIZ_EXPORT void computeConcentration_px(double *p, double *x, double *cliq, double *cvap);

/* ---- Records for other input pairs ------------------------------------------------------
 * General-region exports use one list for input and output: put the two known quantities
 * at their positions, and on return the whole list holds the solved state (inputs
 * overwritten by the record's values). dTsh = T - Ts is an input only and never written.
 *
 * Form G : 1 p, 2 x, 3 T, 4 Ts, 5 h, 6 density 1/v, 7 s, 8 Cp, 9 mu, 10 lambda, 11 CpCv,
 *          12 n_is, 13 c, 14 dTglide, 15 status.
 * Form Gv: as G with the specific volume v itself at 6 (input and output).
 * Form GD: as G (Gv for vdTsh), 15 dTsh (input), 16 status.
 * Form G2: 1 p, 2 x, 3 T, 4 h, 5 density 1/v, 6 s, 7 Cp, 8 mu, 9 lambda, 10 CpCv, 11 n_is,
 *          12 c, 13 dTglide, 14 dTsh (input), 15 status; for vdTsh2 position 5 is v itself,
 *          for TsdTsh2 position 3 is Ts (T is then not handed out).
 * Saturation exports: the two inputs first (read only), then ZIZ_FLAT_SAT_FIELDS, status. */
#define ZIZ_FLAT_FORM_G double *p, double *x, ZIZ_FLAT_GEN_FIELDS, int *status
#define ZIZ_FLAT_FORM_GV                                                                      \
    double *p, double *x, double *T, double *Ts, double *h, double *v, double *s,             \
        ZIZ_FLAT_TRANSPORT_FIELDS, int *status
#define ZIZ_FLAT_FORM_GD double *p, double *x, ZIZ_FLAT_GEN_FIELDS, double *dTsh, int *status
#define ZIZ_FLAT_FORM_GDV                                                                     \
    double *p, double *x, double *T, double *Ts, double *h, double *v, double *s,             \
        ZIZ_FLAT_TRANSPORT_FIELDS, double *dTsh, int *status
#define ZIZ_FLAT_FORM_G2                                                                      \
    double *p, double *x, double *T, double *h, double *rho, double *s, ZIZ_FLAT_TRANSPORT_FIELDS, \
        double *dTsh, int *status
#define ZIZ_FLAT_FORM_G2V                                                                     \
    double *p, double *x, double *T, double *h, double *v, double *s, ZIZ_FLAT_TRANSPORT_FIELDS,   \
        double *dTsh, int *status
#define ZIZ_FLAT_FORM_G2TS                                                                    \
    double *p, double *x, double *Ts, double *h, double *rho, double *s, ZIZ_FLAT_TRANSPORT_FIELDS, \
        double *dTsh, int *status

ZIZ_EXPORT void computeGenValues_pT(ZIZ_FLAT_FORM_G);         /* p at 1, T at 3 */
ZIZ_EXPORT void computeGenValues_ph(ZIZ_FLAT_FORM_G);         /* p at 1, h at 5 */
ZIZ_EXPORT void computeGenValues_pv(ZIZ_FLAT_FORM_GV);        /* p at 1, v at 6 */
ZIZ_EXPORT void computeGenValues_pdTsh(ZIZ_FLAT_FORM_GD);     /* p at 1, dTsh at 15 */
ZIZ_EXPORT void computeGenValues_pdTsh2(ZIZ_FLAT_FORM_G2);    /* p at 1, dTsh at 14 */
ZIZ_EXPORT void computeGenValues_ps(ZIZ_FLAT_FORM_G);         /* p at 1, s at 7 */
ZIZ_EXPORT void computeGenValues_Tx(ZIZ_FLAT_FORM_G);         /* T at 3, x at 2 */
ZIZ_EXPORT void computeGenValues_Tsx(ZIZ_FLAT_FORM_G);        /* Ts at 4, x at 2 */
ZIZ_EXPORT void computeGenValues_hx(ZIZ_FLAT_FORM_G);         /* h at 5, x at 2 */
ZIZ_EXPORT void computeGenValues_vx(ZIZ_FLAT_FORM_GV);        /* v at 6, x at 2 */
ZIZ_EXPORT void computeGenValues_dTshx(ZIZ_FLAT_FORM_GD);     /* dTsh at 15, x at 2 */
ZIZ_EXPORT void computeGenValues_dTshx2(ZIZ_FLAT_FORM_G2);    /* dTsh at 14, x at 2 */
ZIZ_EXPORT void computeGenValues_sx(ZIZ_FLAT_FORM_G);         /* s at 7, x at 2 */
ZIZ_EXPORT void computeGenValues_TTs(ZIZ_FLAT_FORM_G);        /* T at 3, Ts at 4 */
ZIZ_EXPORT void computeGenValues_Th(ZIZ_FLAT_FORM_G);         /* T at 3, h at 5 */
ZIZ_EXPORT void computeGenValues_TdTsh(ZIZ_FLAT_FORM_GD);     /* T at 3, dTsh at 15 */
ZIZ_EXPORT void computeGenValues_TdTsh2(ZIZ_FLAT_FORM_G2);    /* T at 3, dTsh at 14 */
ZIZ_EXPORT void computeGenValues_Ts(ZIZ_FLAT_FORM_G);         /* T at 3, s at 7 */
ZIZ_EXPORT void computeGenValues_Tsh(ZIZ_FLAT_FORM_G);        /* Ts at 4, h at 5 */
ZIZ_EXPORT void computeGenValues_Tsv(ZIZ_FLAT_FORM_GV);       /* Ts at 4, v at 6 */
ZIZ_EXPORT void computeGenValues_Tv(ZIZ_FLAT_FORM_GV);        /* T at 3, v at 6 */
ZIZ_EXPORT void computeGenValues_TsdTsh(ZIZ_FLAT_FORM_GD);    /* Ts at 4, dTsh at 15 */
ZIZ_EXPORT void computeGenValues_TsdTsh2(ZIZ_FLAT_FORM_G2TS); /* Ts at 3, dTsh at 14 */
ZIZ_EXPORT void computeGenValues_Tss(ZIZ_FLAT_FORM_G);        /* Ts at 4, s at 7 */
ZIZ_EXPORT void computeGenValues_hv(ZIZ_FLAT_FORM_GV);        /* h at 5, v at 6 */
ZIZ_EXPORT void computeGenValues_hdTsh(ZIZ_FLAT_FORM_GD);     /* h at 5, dTsh at 15 */
ZIZ_EXPORT void computeGenValues_hdTsh2(ZIZ_FLAT_FORM_G2);    /* h at 4, dTsh at 14 */
ZIZ_EXPORT void computeGenValues_hs(ZIZ_FLAT_FORM_G);         /* h at 5, s at 7 */
ZIZ_EXPORT void computeGenValues_vdTsh(ZIZ_FLAT_FORM_GDV);    /* v at 6, dTsh at 15 */
ZIZ_EXPORT void computeGenValues_vdTsh2(ZIZ_FLAT_FORM_G2V);   /* v at 5, dTsh at 14 */
ZIZ_EXPORT void computeGenValues_vs(ZIZ_FLAT_FORM_GV);        /* v at 6, s at 7 */
ZIZ_EXPORT void computeGenValues_sdTsh(ZIZ_FLAT_FORM_GD);     /* s at 7, dTsh at 15 */
ZIZ_EXPORT void computeGenValues_sdTsh2(ZIZ_FLAT_FORM_G2);    /* s at 6, dTsh at 14 */

ZIZ_EXPORT void computeSatValues_pT(double *p, double *T, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_ph(double *p, double *h, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_pv(double *p, double *v, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_pdTsh(double *p, double *dTsh, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_ps(double *p, double *s, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_Tx(double *T, double *x, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_Tsx(double *Ts, double *x, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_hx(double *h, double *x, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_vx(double *v, double *x, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_dTshx(double *dTsh, double *x, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_sx(double *s, double *x, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_TTs(double *T, double *Ts, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_Th(double *T, double *h, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_TdTsh(double *T, double *dTsh, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_Ts(double *T, double *s, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_Tsh(double *Ts, double *h, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_Tsv(double *Ts, double *v, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_Tv(double *T, double *v, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_TsdTsh(double *Ts, double *dTsh, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_Tss(double *Ts, double *s, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_hv(double *h, double *v, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_hdTsh(double *h, double *dTsh, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_hs(double *h, double *s, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_vdTsh(double *v, double *dTsh, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_vs(double *v, double *s, ZIZ_FLAT_SAT_FIELDS, int *status);
ZIZ_EXPORT void computeSatValues_sdTsh(double *s, double *dTsh, ZIZ_FLAT_SAT_FIELDS, int *status);

/* ---- Identification, version and fluid constants --------------------------------------
 * Text buffers: 200 characters each always suffice (at most 199 characters and the zero are
 * written); getRefComposition writes 100 characters per component, name i at offset 100 i. */
ZIZ_EXPORT void getName(char *text);        /* "R1234ze" */
ZIZ_EXPORT void getVersionInfo(char *text); /* file version */
ZIZ_EXPORT void getUnitInfo(char *text);    /* "SI" */
ZIZ_EXPORT void getFldFileInfo(char *text); /* fluid-file version */
/* Reserved_1 and Reserved_2 receive empty texts: no data-set text belongs to them. */
ZIZ_EXPORT void getVersion(char *Refprop_Version, char *FluidFile_Version, char *Reserved_1,
                           char *Reserved_2, char *CompilerTool_Version,
                           char *Compiler_Configuration, char *Unit_Version);
ZIZ_EXPORT void getRefComposition(char *names); /* 100 * getRefComNum() characters */
ZIZ_EXPORT int getRefComNum(void);
ZIZ_EXPORT double FPercentPseudo(void); /* latent heat at pcPseudo / latent heat at pbegin */

ZIZ_EXPORT double pc(void);         /* critical pressure [Pa] */
ZIZ_EXPORT double pcPseudo(void);   /* upper pressure limit of the two-phase treatment [Pa] */
ZIZ_EXPORT double pchlPseudo(void); /* saturated-liquid enthalpy at pcPseudo [J/kg] */
ZIZ_EXPORT double pchvPseudo(void); /* saturated-vapour enthalpy at pcPseudo [J/kg] */
ZIZ_EXPORT double Tc(void);         /* critical temperature [K] */
ZIZ_EXPORT double xilMax(void);     /* largest liquid fraction */
ZIZ_EXPORT double MolarMass(void);  /* [kg/mol] */
ZIZ_EXPORT double qbegin(void);     /* quality bounds and step of the general grid */
ZIZ_EXPORT double qend(void);
ZIZ_EXPORT double qinc(void);
ZIZ_EXPORT double pbegin(void); /* pressure span of the general grid [Pa] */
ZIZ_EXPORT double pend(void);
ZIZ_EXPORT double deltap(void); /* [Pa] */
ZIZ_EXPORT double Tlow(void);   /* temperature span of the data source [K] */
ZIZ_EXPORT double Thigh(void);
ZIZ_EXPORT double Tbeg(void); /* advertised temperature span [K] */
ZIZ_EXPORT double Tend(void);
ZIZ_EXPORT double Tinc(void);

/* ---- Unit conversions (singleton unitRefrigerant) -------------------------------------
 * b is the molar mass in g/mol (1000 * MolarMass()). */
ZIZ_EXPORT double F_to_K(double *a);
ZIZ_EXPORT double K_to_F(double *a);
ZIZ_EXPORT double F_to_C(double *a);
ZIZ_EXPORT double C_to_F(double *a);
ZIZ_EXPORT double K_to_C(double *a);
ZIZ_EXPORT double C_to_K(double *a);
ZIZ_EXPORT double FK_to_R(double *a);
ZIZ_EXPORT double FkPa_to_Pa(double *a);
ZIZ_EXPORT double FPa_to_kPa(double *a);
ZIZ_EXPORT double Mol_to_kg(double *a, double *b);
ZIZ_EXPORT double Rho_Mol_to_kg(double *a, double *b);
ZIZ_EXPORT double FuPas_to_Pas(double *a);
ZIZ_EXPORT double kPa_to_psi(double *a);
ZIZ_EXPORT double psi_to_kPa(double *a);
ZIZ_EXPORT double JPerMol_to_BtuPerlbm(double *a, double *b);
ZIZ_EXPORT double Rho_Mol_to_Btu(double *a, double *b);
ZIZ_EXPORT double JPerMolK_to_BtuPerlbmK(double *a, double *b);
ZIZ_EXPORT double FWPermK_to_BtuPerhrftR(double *a);
ZIZ_EXPORT double FkgPerms_to_lbmPerfthr(double *a);
ZIZ_EXPORT double NPerm_to_lbfPerft(double *a);
ZIZ_EXPORT double FNPerm_to_dynPercm(double *a);
ZIZ_EXPORT double mPers_to_ftPers(double *a);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ZIZO1234ZI_FLAT_H */
