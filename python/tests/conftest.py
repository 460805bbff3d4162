"""Shared fixtures: the flat C functions of the loaded library through ctypes, and random states."""
import ctypes

import numpy as np
import pytest

import zizO1234zi as z
from zizO1234zi import _api, _core

D = ctypes.c_double
PD = ctypes.POINTER(D)
PI = ctypes.POINTER(ctypes.c_int)


class Flat:
    """One state per call through the flat exports: the reference the arrays must match."""

    def __init__(self):
        # The library the package loaded: the same singleton and the same Use_bilinear.
        self.lib = ctypes.CDLL(z.library_path())

    def value(self, name, a, b):
        f = getattr(self.lib, name)
        f.argtypes, f.restype = [PD, PD], D
        return np.array([f(ctypes.byref(D(x)), ctypes.byref(D(y))) for x, y in zip(a, b)])

    def record(self, rec, a, b):
        """Rows of the flat record export (positions 1..k) and its statuses."""
        k = len(rec.columns)
        f = getattr(self.lib, rec.name)
        f.argtypes, f.restype = [PD] * k + [PI], None
        rows, codes = np.empty((len(a), k)), np.empty(len(a), dtype=np.intc)
        for i, (x, y) in enumerate(zip(a, b)):
            buf = (D * k)()
            buf[rec.first], buf[rec.second] = x, y
            st = ctypes.c_int(-1)
            f(*[ctypes.cast(ctypes.addressof(buf) + 8 * j, PD) for j in range(k)], ctypes.byref(st))
            rows[i], codes[i] = list(buf), st.value
        return rows, codes


@pytest.fixture(scope="session")
def flat():
    return Flat()


def same_bits(a, b):
    a, b = np.asarray(a, dtype=np.float64), np.asarray(b, dtype=np.float64)
    return a.shape == b.shape and np.array_equal(a.view(np.uint64), b.view(np.uint64))


def random_inputs(n, seed=0):
    """Every input quantity of n random states over the tables (mostly valid, some outside),
    from the (p, x) record: p, x, T, Ts, h, s, v, dTsh, u."""
    rng = np.random.default_rng(seed)
    p = np.exp(rng.uniform(np.log(20e3), np.log(3.31e6), n))
    x = rng.uniform(-0.6, 1.6, n)
    st = z.state(p=p, x=x, invalid="keep")
    q = {name: np.array(st[name]) for name in ("p", "x", "T", "Ts", "h", "s", "v")}
    q["dTsh"] = q["T"] - q["Ts"]
    q["u"] = q["h"] - q["p"] * q["v"]
    # A few states outside the tables and a NaN, for the statuses.
    for name, bad in (("p", 5e6), ("T", 700.0), ("h", -4e5), ("x", 9.0), ("v", np.nan)):
        q[name][rng.integers(n)] = bad
    return q


PAIR_CODES = sorted(_api._GEN)
