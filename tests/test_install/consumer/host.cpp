/*
 * Creates a refrigerant object, fills one record from pressure and enthalpy, prints it and
 * destroys the object.
 */
#include <zizO1234zi/Globals.h>
#include <cstdio>
int main(){ auto* r = createRefrigerant(); RefrigerantProperties::GenRefPropertiesAll rec; int st;
 r->computeGenValues_ph(1e6, 300000.0, &rec, st); std::printf("x=%.5f T=%.4f st=%d\n", rec.x, rec.T, st); destroyRefrigerant(r); }
