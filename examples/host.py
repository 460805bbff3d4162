"""A Python host of the flat interface through ctypes.

Usage: host.py PATH/TO/libzizO1234zi.so

Every argument goes by reference, as the flat functions take them. Prints a few properties of
a real state, checks them and exits non-zero when a check fails.
"""
import ctypes
import sys

D = ctypes.c_double
PD = ctypes.POINTER(D)
PI = ctypes.POINTER(ctypes.c_int)


def load(path):
    lib = ctypes.CDLL(path)
    for name in ("T_px", "h_px", "rho_px", "x_ph"):
        getattr(lib, name).argtypes = [PD, PD]
        getattr(lib, name).restype = D
    lib.C_to_F.argtypes = [PD]
    lib.C_to_F.restype = D
    lib.pc.argtypes = []
    lib.pc.restype = D
    lib.getRefComNum.restype = ctypes.c_int
    lib.getName.argtypes = [ctypes.c_char_p]
    lib.getVersion.argtypes = [ctypes.c_char_p] * 7
    lib.computeGenValues_px.argtypes = [PD] * 14 + [PI]
    return lib


class Checks:
    def __init__(self):
        self.failures = 0

    def __call__(self, ok, what):
        if not ok:
            print("FAILED:", what)
            self.failures += 1


def gen_values_px(lib, p, x):
    """The record of computeGenValues_px: positions 3 to 14 and the status."""
    out = [D(0.0) for _ in range(12)]
    status = ctypes.c_int(-7)
    lib.computeGenValues_px(ctypes.byref(D(p)), ctypes.byref(D(x)), *[ctypes.byref(v) for v in out],
                            ctypes.byref(status))
    names = ("T", "Ts", "h", "rho", "s", "Cp", "mu", "lambda", "CpCv", "n_is", "c", "dTglide")
    return dict(zip(names, (v.value for v in out))), status.value


def main(path):
    lib = load(path)
    check = Checks()
    p, x = D(101546.2265625), D(0.5)

    check(lib.T_px(p, x) == 0.0, "T_px answers 0 before InitialDll")
    check(lib.getRefComNum() == 0, "getRefComNum answers 0 before InitialDll")

    lib.InitialDll()
    lib.InitialDll2()

    name = ctypes.create_string_buffer(200)
    lib.getName(name)
    buffers = [ctypes.create_string_buffer(200) for _ in range(7)]
    lib.getVersion(*buffers)
    print("fluid", name.value.decode(), "data", buffers[0].value.decode(), "units", buffers[6].value.decode())
    check(name.value == b"R1234ze", "getName gives R1234ze")
    check(buffers[0].value == b"Refprop.9.1" and buffers[6].value == b"SI", "version texts")

    rec, status = gen_values_px(lib, p.value, x.value)
    T = lib.T_px(p, x)
    print(f"p = {p.value:.1f} Pa, x = {x.value}: T = {T:.4f} K, h = {rec['h']:.1f} J/kg, "
          f"rho = {rec['rho']:.4f} kg/m3, status {status}")
    check(abs(T - rec["T"]) <= 1e-9 * T, "T_px agrees with the record's T")
    check(status == 501, "a two-phase state reports 501")
    check(abs(lib.rho_px(p, x) - rec["rho"]) <= 1e-6 * rec["rho"], "rho_px agrees with the record's density")
    h = D(lib.h_px(p, x))
    check(abs(lib.x_ph(p, h) - x.value) < 1e-6, "x_ph inverts h_px")

    hundred = D(100.0)
    check(lib.C_to_F(ctypes.byref(hundred)) == 212.0, "100 C is 212 F")

    lib.ReleaseDll()
    lib.ReleaseDll2()
    check(lib.T_px(p, x) == 0.0 and lib.pc() == 0.0, "zero again after ReleaseDll")

    if check.failures:
        return 1
    print("host.py: all checks passed")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
