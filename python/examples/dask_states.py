"""Evaluates many (p, h) states on a Dask cluster of worker processes.

Usage: /usr/bin/python3 dask_states.py [N] [WORKERS]   (default 10^7 states, 2 workers)

The states are a chunked dask array; map_blocks runs zizO1234zi.props on every chunk in a
worker process (each worker imports the package once and evaluates its chunks in C++ with the
GIL released). The same function scales to a distributed cluster: point Client at its
scheduler instead of starting a LocalCluster. The cluster listens on the loopback interface.
"""
import sys
import time

import dask.array as da
import numpy as np
from distributed import Client, LocalCluster


def temperature(p, h):
    """T_ph of one chunk (runs in a worker)."""
    import zizO1234zi as z
    return z.props("T", "p", p, "h", h)


def record_block(p, h):
    """The (p, h) record of one chunk as an n x 3 block of T, rho and the status."""
    import zizO1234zi as z
    st = z.state(p=p, h=h)
    return np.stack([st.T, st.rho, st.status.astype(np.float64)], axis=-1)


def random_states(n, chunks, seed=0):
    """Random (p, h) dask arrays over the tables: ln p uniform, h between -60 and 420 kJ/kg."""
    rs = da.random.RandomState(seed)
    p = da.exp(rs.uniform(np.log(20e3), np.log(3.31e6), size=n, chunks=chunks))
    h = rs.uniform(-60e3, 420e3, size=n, chunks=chunks)
    return p, h


def cluster(workers):
    return LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                        dashboard_address=None)


def main(n, workers):
    with cluster(workers) as c, Client(c) as client:
        p, h = random_states(n, chunks=max(n // (4 * workers), 1))
        T = da.map_blocks(temperature, p, h, dtype=np.float64)
        block = da.map_blocks(record_block, p, h, dtype=np.float64, new_axis=1, chunks=(p.chunks[0], (3,)))
        t0 = time.perf_counter()
        mean_T, valid = client.compute([da.nanmean(T), (block[:, 2] == 0).sum()], sync=True)
        dt = time.perf_counter() - t0
        print(f"{n} states on {workers} workers: mean T {mean_T:.3f} K, {valid} valid single-phase states, "
              f"{dt:.2f} s ({dt / n * 1e9:.0f} ns per state for both passes)")


if __name__ == "__main__":
    main(int(float(sys.argv[1])) if len(sys.argv) > 1 else 10_000_000, int(sys.argv[2]) if len(sys.argv) > 2 else 2)
