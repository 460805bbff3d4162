"""The package surface: names, pairs, shapes, the invalid= policies, interpolation, threads."""
import numpy as np
import pytest

import zizO1234zi as z
from zizO1234zi import _api

from conftest import random_inputs, same_bits


@pytest.fixture(scope="module")
def ph():
    """1000 random (p, h) states, some outside the tables, with the flat record's statuses."""
    q = random_inputs(1000, seed=11)
    return q["p"], q["h"]


def test_pairs_cover_every_general_record():
    pairs = {frozenset(pr) for pr in z.pairs()}
    for a, b in (("p", "x"), ("p", "h"), ("p", "T"), ("p", "s"), ("p", "v"), ("p", "dTsh"), ("T", "x"),
                 ("Ts", "x"), ("h", "x"), ("T", "h"), ("h", "s"), ("T", "v"), ("T", "s")):
        assert frozenset((a, b)) in pairs
    assert len(z.pairs()) == len(_api._GEN) == len(pairs)


@pytest.mark.parametrize("output, pair, export", [
    ("T", ("p", "x"), "T_px"), ("T", ("p", "h"), "T_ph"), ("x", ("p", "h"), "x_ph"), ("h", ("p", "T"), "h_pT"),
    ("h", ("p", "s"), "h_ps"), ("p", ("T", "x"), "p_Tx"), ("p", ("Ts", "x"), "p_Tsx"), ("cp", ("p", "h"), "Cp_ph"),
    ("rho", ("p", "h"), "rho_ph"), ("sigma", ("p", "x"), "sigma_px")])
def test_outputs_use_the_single_value_export_of_their_pair(output, pair, export):
    plan = _api._PLANS[_api._pair(*pair)[0]][_api._canonical(output)]
    assert (plan.kind, plan.export) == ("value", export)


def test_readable_names_aliases_and_either_order():
    p, h = 1e6, 3e5
    T = z.props("T", "p", p, "h", h)
    assert isinstance(T, np.float64) and 250 < T < 400
    assert same_bits(z.props("T", "h", h, "p", p), T)
    assert same_bits(z.props("T", "P", p, "H", h), T)
    assert same_bits(z.props("cp", "p", p, "h", h), z.props("Cp", "p", p, "h", h))
    assert same_bits(z.props("D", "p", p, "h", h), z.props("rho", "p", p, "h", h))
    assert z.props("v", "p", p, "h", h) == 1.0 / z.props("rho", "p", p, "h", h)
    st = z.state(h=h, p=p)
    assert same_bits(st.Cp, st.cp) and same_bits(st["lambda"], st.lambda_)
    assert st.v == 1.0 / st.rho and "v" in st.fields and "status" in st.as_dict()
    vst = z.state(T=300.0, v=0.02)  # a record with v gives rho as its inverse
    assert vst.rho == 1.0 / vst.v


def test_bad_names_list_the_valid_ones():
    with pytest.raises(ValueError, match="outputs are:.*rho"):
        z.props("density", "p", 1e6, "h", 3e5)
    with pytest.raises(ValueError, match="pairs are:.*p-h"):
        z.props("T", "v", 0.01, "rho", 30.0)
    with pytest.raises(ValueError, match="pairs are"):
        z.state(p=1e6, q=0.5)
    with pytest.raises(ValueError, match="two inputs"):
        z.state(p=1e6)
    with pytest.raises(ValueError, match="invalid="):
        z.props("T", "p", 1e6, "h", 3e5, invalid="zero")
    with pytest.raises(ValueError, match="exactly one"):
        z.saturation(p=1e6, T=300.0)
    with pytest.raises(ValueError, match="threads"):
        z.props("T", "p", 1e6, "h", 3e5, threads=0)
    with pytest.raises(ValueError, match="bilinear"):
        z.set_interpolation("cubic")
    with pytest.raises(AttributeError, match="fields are"):
        z.state(p=1e6, h=3e5).sigma


def test_shapes_and_broadcasting():
    p = np.array([[2e5], [1e6]])  # (2, 1)
    h = np.linspace(2e5, 4e5, 3)  # (3,)
    T = z.props("T", "p", p, "h", h)
    assert T.shape == (2, 3)
    for i in range(2):
        for j in range(3):
            assert same_bits(T[i, j], z.props("T", "p", p[i, 0], "h", h[j]))
    st = z.state(p=p, h=h)
    assert st.T.shape == st.status.shape == (2, 3) and same_bits(st.T[1, 2], z.state(p=1e6, h=4e5).T)
    assert z.props("T", "p", [], "h", []).shape == (0,)
    assert z.state(p=np.empty((0, 4)), h=1.0).T.shape == (0, 4)
    assert z.saturation(T=np.full((2, 2), 300.0)).sigma.shape == (2, 2)
    assert np.ndim(z.saturation(p=1e5).T) == 0
    # Non-contiguous and integer inputs are read as float64 values.
    big = np.linspace(2e5, 4e5, 10)
    assert same_bits(z.props("T", "p", 1e6, "h", big[::2]), z.props("T", "p", 1e6, "h", big[::2].copy()))
    assert same_bits(z.props("T", "p", 1000000, "h", 300000), z.props("T", "p", 1e6, "h", 3e5))
    with pytest.raises(ValueError):
        z.props("T", "p", np.ones(3), "h", np.ones(4))


def test_invalid_policies(ph):
    p, h = ph
    keep = z.props("T", "p", p, "h", h, invalid="keep")
    status = z.state(p=p, h=h).status
    bad = (status != 0) & (status != 501)
    assert bad.any() and (status == 501).any() and (status == 0).any()
    nan = z.props("T", "p", p, "h", h)
    assert np.isnan(nan[bad]).all() and same_bits(nan[~bad], keep[~bad])
    assert np.isfinite(keep[bad & np.isfinite(p) & np.isfinite(h)]).all()
    st, kst = z.state(p=p, h=h), z.state(p=p, h=h, invalid="keep")
    assert np.isnan(st.T[bad]).all() and same_bits(st.T[~bad], kst.T[~bad]) and np.array_equal(st.status, kst.status)
    # A field with no single-value export (column path) under the same policy.
    assert same_bits(z.props("dTglide", "p", p, "h", h)[~bad], kst.dTglide[~bad])
    assert np.isnan(z.props("dTglide", "p", p, "h", h)[bad]).all()
    first = int(np.flatnonzero(bad)[0])
    code = int(status[first])
    for call in (lambda: z.props("T", "p", p, "h", h, invalid="raise"),
                 lambda: z.state(p=p, h=h, invalid="raise")):
        with pytest.raises(ValueError, match=rf"state \({first},\).*status {code}: {z.status_text(code)}"):
            call()
    good = ~bad
    assert same_bits(z.props("T", "p", p[good], "h", h[good], invalid="raise"), keep[good])
    sat = z.saturation(p=[1e5, 1e3])  # saturated states above the tables are those at its top
    assert sat.status[1] == 302 and np.isnan(sat.hsl[1]) and np.isnan(sat.T[1]) and np.isfinite(sat.hsl[0])
    assert np.isfinite(z.saturation(p=[1e5, 1e3], invalid="keep").T).all()


def test_status_texts():
    assert z.status_text(0) == "valid state"
    assert "two-phase" in z.status_text(501)
    assert "pressure" in z.status_text(302)
    assert "unknown" in z.status_text(12345)


def test_interpolation_context_manager_restores_the_mode():
    p, h = np.full(5, 1e6), np.linspace(2e5, 4e5, 5)
    bilinear = z.props("T", "p", p, "h", h)
    assert z.get_interpolation() == "bilinear"
    with z.interpolation("bicubic"):
        assert z.get_interpolation() == "bicubic"
        bicubic = z.props("T", "p", p, "h", h)
    assert z.get_interpolation() == "bilinear"
    assert not same_bits(bilinear, bicubic)
    with pytest.raises(RuntimeError):
        with z.interpolation("bicubic"):
            raise RuntimeError("inside")
    assert z.get_interpolation() == "bilinear"
    z.set_interpolation("bicubic")
    try:
        with z.interpolation("bilinear"):
            assert same_bits(z.props("T", "p", p, "h", h), bilinear)
        assert z.get_interpolation() == "bicubic"
    finally:
        z.set_interpolation("bilinear")


def test_threads_give_the_same_bits():
    q = random_inputs(100_003, seed=5)
    p, h = q["p"], q["h"]
    for invalid in ("nan", "keep"):
        one = z.props("T", "p", p, "h", h, invalid=invalid)
        assert same_bits(z.props("T", "p", p, "h", h, invalid=invalid, threads=4), one)
        assert same_bits(z.props("dTglide", "p", p, "h", h, invalid=invalid, threads=3),
                         z.props("dTglide", "p", p, "h", h, invalid=invalid))
        st1, st4 = z.state(p=p, h=h, invalid=invalid), z.state(p=p, h=h, invalid=invalid, threads=4)
        assert np.array_equal(st1.status, st4.status)
        assert all(same_bits(st1[f], st4[f]) for f in st1.fields)
    s1, s4 = z.saturation(T=q["Ts"][:40000]), z.saturation(T=q["Ts"][:40000], threads=2)
    assert all(same_bits(s1[f], s4[f]) for f in s1.fields)


def test_diagram_draws_the_dome_and_the_lines():
    matplotlib = pytest.importorskip("matplotlib")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    ax = z.plot_ph(resolution=120)
    try:
        assert ax.get_yscale() == "log"
        labels = [line.get_label() for line in ax.get_lines()]
        assert "saturated liquid" in labels and "saturated vapour" in labels
        liquid = ax.get_lines()[labels.index("saturated liquid")]
        assert np.isfinite(liquid.get_xdata()).all() and len(ax.collections) >= 3
        assert "kJ/kg" in ax.get_xlabel() and "MPa" in ax.get_ylabel()
    finally:
        plt.close(ax.figure)
