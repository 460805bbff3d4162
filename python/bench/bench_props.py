"""Per-state cost of props("T", "p", p, "h", h) and state(p=p, h=h) against the C array calls.

Usage: /usr/bin/python3 bench_props.py [--n 1000000] [--repeat 7] [--threads 1] [--bicubic]

States are random over the whole table (uniform in ln p and in x over -5.2 .. 2.2, h from
h_px), so almost every state misses the caches. The C baselines are one ctypes call of the
array interface (zizArray_T_ph, zizArray_computeGenValues_ph) on the same buffers. Prints the
median and the range of the repeats in ns per state.
"""
import argparse
import ctypes
import statistics
import time

import numpy as np

import zizO1234zi as z


def timed(f, repeat):
    f()  # warm up
    runs = []
    for _ in range(repeat):
        t0 = time.perf_counter()
        f()
        runs.append(time.perf_counter() - t0)
    return runs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--n", type=int, default=1_000_000)
    ap.add_argument("--repeat", type=int, default=7)
    ap.add_argument("--threads", type=int, default=None)
    ap.add_argument("--bicubic", action="store_true", help="bicubic interpolation (default bilinear)")
    args = ap.parse_args()
    z.set_interpolation("bicubic" if args.bicubic else "bilinear")
    n = args.n

    rng = np.random.default_rng(1)
    p = np.exp(rng.uniform(np.log(20e3), np.log(3.31e6), n))
    h = z.props("h", "p", p, "x", rng.uniform(-5.2, 2.2, n), invalid="keep")

    lib = ctypes.CDLL(z.library_path())
    D = ctypes.POINTER(ctypes.c_double)
    k = 14
    out = np.empty(n)
    block = np.empty((n, k))
    status = np.empty(n, dtype=np.intc)
    ptr = lambda a: a.ctypes.data_as(D)  # noqa: E731
    c_value = lambda: lib.zizArray_T_ph(ctypes.c_size_t(n), ptr(p), ptr(h), ptr(out))  # noqa: E731
    c_record = lambda: lib.zizArray_computeGenValues_ph(  # noqa: E731
        ctypes.c_size_t(n), ptr(p), ptr(h), ptr(block), ctypes.c_size_t(k),
        status.ctypes.data_as(ctypes.POINTER(ctypes.c_int)))

    th = args.threads
    cases = [
        ("C zizArray_T_ph", c_value),
        ("props('T', 'p', p, 'h', h, invalid='keep')", lambda: z.props("T", "p", p, "h", h, invalid="keep", threads=th)),
        ("props('T', 'p', p, 'h', h)  [nan policy: with its status]", lambda: z.props("T", "p", p, "h", h, threads=th)),
        ("C zizArray_computeGenValues_ph", c_record),
        ("state(p=p, h=h)", lambda: z.state(p=p, h=h, threads=th)),
        ("state(p=p, h=h, invalid='keep')", lambda: z.state(p=p, h=h, invalid="keep", threads=th)),
    ]
    print(f"{n} random (p, h) states, {z.get_interpolation()}, {args.repeat} repeats, threads={th}: "
          "ns per state, median [min - max]")
    for name, f in cases:
        runs = [t / n * 1e9 for t in timed(f, args.repeat)]
        print(f"  {name:58s} {statistics.median(runs):7.1f}  [{min(runs):.1f} - {max(runs):.1f}]")


if __name__ == "__main__":
    main()
