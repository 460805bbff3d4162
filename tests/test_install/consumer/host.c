/*
 * Initialises the library, prints one T_px result, then releases it.
 */
#include <zizO1234zi/zizO1234zi.h>
#include <stdio.h>
int main(void){ double p=101546.2265625,x=0.5; InitialDll(); printf("%.4f\n", T_px(&p,&x)); ReleaseDll(); return 0; }
