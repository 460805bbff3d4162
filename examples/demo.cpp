// Prints a few properties of real states through the flat interface.
#include <cstdio>

extern "C" {
void InitialDll();
void ReleaseDll();
double T_px(double* p, double* x);
}

int main() {
    InitialDll();
    double p = 101546.2265625, x = 0.5;
    std::printf("T(p = %.1f Pa, x = %.2f) = %.4f K\n", p, x, T_px(&p, &x));
    ReleaseDll();
    return 0;
}
