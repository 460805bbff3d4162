"""The package on Dask: a chunked array of 10^6 states evaluated by map_blocks on two worker
processes of a LocalCluster on the loopback interface, against a direct call."""
import pathlib
import sys

import numpy as np
import pytest

import zizO1234zi as z

dask = pytest.importorskip("dask")
pytest.importorskip("distributed")
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "examples"))
import dask_states  # noqa: E402
from distributed import Client  # noqa: E402


def test_map_blocks_on_two_workers_matches_a_direct_call():
    import dask.array as da
    n = 1_000_000
    with dask_states.cluster(2) as cluster, Client(cluster) as client:
        p, h = dask_states.random_states(n, chunks=125_000, seed=4)
        T = da.map_blocks(dask_states.temperature, p, h, dtype=np.float64)
        block = da.map_blocks(dask_states.record_block, p, h, dtype=np.float64, new_axis=1,
                              chunks=(p.chunks[0], (3,)))
        T_, block_, p_, h_ = client.compute([T, block, p, h], sync=True)
        assert len(client.scheduler_info()["workers"]) == 2
    direct = z.props("T", "p", p_, "h", h_)
    assert T_.shape == (n,) and np.array_equal(T_.view(np.uint64), direct.view(np.uint64))
    st = z.state(p=p_, h=h_)
    assert np.array_equal(block_[:, 0], st.T, equal_nan=True)
    assert np.array_equal(block_[:, 1], st.rho, equal_nan=True)
    assert np.array_equal(block_[:, 2], st.status)
    assert 0.2 < np.mean(st.status == 0) and np.isnan(direct).any()
