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


def test_threads_above_the_maximum_are_refused():
    for threads in (_api._MAX_THREADS + 1, 10**9, -1, 2.0, True):
        with pytest.raises(ValueError, match="threads"):
            z.props("T", "p", 1e6, "h", 3e5, threads=threads)
    assert np.isfinite(z.props("T", "p", 1e6, "h", 3e5, threads=_api._MAX_THREADS))


# CoolProp's keys and the catalogue's other spellings against the plain names, over valid states.
@pytest.mark.parametrize("alias, name", [
    ("P", "p"), ("H", "h"), ("Hmass", "h"), ("S", "s"), ("Smass", "s"), ("D", "rho"), ("Dmass", "rho"),
    ("Q", "x"), ("U", "u"), ("Umass", "u"), ("C", "Cp"), ("Cpmass", "Cp"), ("O", "Cv"), ("Cvmass", "Cv"),
    ("A", "c"), ("V", "mu"), ("L", "lambda"), ("I", "sigma"), ("Prandtl", "Pr"), ("M", "M"),
    ("Tcrit", "Tcrit"), ("pcrit", "pcrit")])
def test_aliases_give_the_plain_names_bits(ph, alias, name):
    p, h = ph
    assert _api._canonical(alias) == name
    for a, b in (("p", "h"), ("T", "v"), ("h", "s")):
        q = random_inputs(200, seed=7)
        plain = z.props(name, a, q[a], b, q[b])
        assert same_bits(z.props(alias, a, q[a], b, q[b]), plain), (alias, a, b)
    st = z.state(p=p, h=h)
    if name in st.fields:
        assert same_bits(st[alias], st[name])


def test_input_aliases_and_density_as_an_input():
    q = random_inputs(300, seed=9)
    assert same_bits(z.props("T", "P", q["p"], "Hmass", q["h"]), z.props("T", "p", q["p"], "h", q["h"]))
    assert same_bits(z.props("T", "Smass", q["s"], "H", q["h"]), z.props("T", "h", q["h"], "s", q["s"]))
    assert same_bits(z.state(P=q["p"], Q=q["x"]).T, z.state(p=q["p"], x=q["x"]).T)
    # rho is read as v = 1 / rho, for every pair with v, in either order and by its aliases.
    rho = 1.0 / q["v"]
    for other in ("p", "T", "Ts", "h", "x", "s", "dTsh"):
        by_v = z.state(**{other: q[other], "v": 1.0 / rho}, invalid="keep")
        for key in ("rho", "D", "Dmass"):
            by_rho = z.state(**{key: rho, other: q[other]}, invalid="keep")
            assert np.array_equal(by_rho.status, by_v.status) and same_bits(by_rho.T, by_v.T), (other, key)
        assert same_bits(z.props("T", "D", rho, other, q[other]), z.props("T", other, q[other], "v", 1.0 / rho))
    st = z.state(T=300.0, rho=5.0)
    assert st.status == 0 and abs(st.rho - 5.0) < 1e-4 * 5.0
    with pytest.raises(ValueError, match="pairs are"):
        z.state(v=0.1, rho=10.0)


def test_derived_outputs_and_constants(ph):
    p, h = ph
    st = z.state(p=p, h=h)
    assert same_bits(st.u, st.h - st.p * st.v) and same_bits(st.Cv, st.Cp / st.CpCv)
    assert same_bits(st.dTsh, st.T - st.Ts)
    good = np.isfinite(st.T)
    assert same_bits(z.props("u", "p", p, "h", h),
                     z.props("h", "p", p, "h", h) - z.props("p", "p", p, "h", h) * z.props("v", "p", p, "h", h))
    assert same_bits(z.props("Cv", "p", p, "h", h), z.props("Cp", "p", p, "h", h) / z.props("CpCv", "p", p, "h", h))
    # Pr where the pair has no export of it: Cp mu / lambda of the same pair.
    q = random_inputs(50, seed=2)
    Tv = {k: z.props(k, "T", q["T"], "v", q["v"]) for k in ("Cp", "mu", "lambda")}
    assert same_bits(z.props("Pr", "T", q["T"], "v", q["v"]), Tv["Cp"] * Tv["mu"] / Tv["lambda"])
    for name, export in (("M", "MolarMass"), ("Tcrit", "Tc"), ("pcrit", "pc")):
        values = z.props(name, "p", p, "h", h)
        assert (values[good] == _api._core.CONSTANTS[export]).all() and np.isnan(values[~good]).all()
        assert (z.props(name, "p", p, "h", h, invalid="keep") == _api._core.CONSTANTS[export]).all()
    assert z.props("Tcrit", "p", 1e6, "h", 3e5) == 382.513 and z.props("pcrit", "p", 1e6, "h", 3e5) == 3634900.0


@pytest.mark.parametrize("reference, at, h0, s0", [
    ("IIR", {"T": 273.15}, 200e3, 1e3), ("NBP", {"p": 101325.0}, 0.0, 0.0), ("ASHRAE", {"T": 233.15}, 0.0, 0.0),
    ("iir", {"T": 273.15}, 200e3, 1e3)])
def test_reference_states(ph, reference, at, h0, s0):
    sat = z.saturation(**at, reference=reference)
    tol = 0.05 if reference == "ASHRAE" else 1e-9  # the library's own zero is that of its tables
    assert abs(sat.hsl - h0) <= max(tol, 1e-9 * h0) and abs(sat.ssl - s0) <= max(tol, 1e-9 * s0)
    assert abs(sat.liquid.h - h0) <= max(tol, 1e-9 * h0)
    dh, ds = z.reference_offsets(reference)
    p, h = ph
    ashrae = z.state(p=p, h=h)
    shifted = z.state(p=p, h=h + dh, reference=reference)
    # The inputs are read in the reference: the same states, their h and s shifted, the rest unchanged.
    assert np.array_equal(shifted.status, ashrae.status)
    np.testing.assert_allclose(shifted.T, ashrae.T, rtol=1e-9)
    np.testing.assert_allclose(shifted.h, ashrae.h + dh, rtol=1e-12)
    np.testing.assert_allclose(shifted.s, ashrae.s + ds, rtol=1e-12)
    np.testing.assert_allclose(shifted.u, ashrae.u + dh, rtol=1e-12)
    np.testing.assert_allclose(shifted.Cp, ashrae.Cp, rtol=1e-9)
    q = random_inputs(200, seed=4)
    for output, shift in (("h", dh), ("s", ds), ("hsv", dh), ("ssl", ds), ("u", dh), ("Cp", 0.0), ("T", 0.0)):
        base = z.props(output, "p", q["p"], "T", q["T"])
        assert same_bits(z.props(output, "p", q["p"], "T", q["T"], reference=reference), base + shift if shift else base)
    np.testing.assert_allclose(z.props("T", "p", q["p"], "s", q["s"] + ds, reference=reference),
                               z.props("T", "p", q["p"], "s", q["s"]), rtol=1e-9)
    with pytest.raises(ValueError, match="reference="):
        z.props("h", "p", 1e6, "T", 300.0, reference="CoolProp")


def test_several_states_keep_the_values_that_reproduce_the_inputs():
    # (v, x) at 0 < x <= 0.2 is 402 for every state, with the state of the inputs in the record.
    sat = z.saturation(T=np.linspace(240.0, 360.0, 7))
    x = np.full(7, 0.1)
    v = 1.0 / sat.liquid.rho + x * (1.0 / sat.vapour.rho - 1.0 / sat.liquid.rho)
    st = z.state(v=v, x=x)
    assert (st.status == 402).all() and np.isfinite(st.T).all()
    np.testing.assert_allclose(st.v, v, rtol=1e-4)
    assert same_bits(st.T, z.state(v=v, x=x, invalid="keep").T)
    assert same_bits(z.props("T", "v", v, "x", x, invalid="raise"), z.props("T", "v", v, "x", x, invalid="keep"))
    # (v, dTsh = 0): 402 with the saturated vapour at the pseudo-critical pressure, not the state of v.
    st = z.state(v=v, dTsh=np.zeros(7))
    assert (st.status == 402).all() and np.isnan(st.T).all() and np.isnan(z.props("T", "v", v, "dTsh", 0.0)).all()
    with pytest.raises(ValueError, match="status 402"):
        z.props("T", "v", v, "dTsh", 0.0, invalid="raise")
    # Over random states of every pair: what stays reproduces the inputs, what is blanked does not.
    q = random_inputs(3000, seed=8)
    for pair in sorted(_api._GEN):
        a, b = _api._pair_names(pair)
        keep = z.state(**{a: q[a], b: q[b]}, invalid="keep")
        nan = z.state(**{a: q[a], b: q[b]})
        several = np.isin(keep.status, z.SEVERAL_STATUSES)
        if not several.any():
            continue
        assert np.array_equal(nan.status, keep.status)
        kept = several & np.isfinite(nan.p)
        ok = _api._reproduces(pair, q[a][several], q[b][several])
        assert np.array_equal(kept[several], ok), pair
        assert same_bits(nan.T[kept], keep.T[kept])
        values = z.props("T", a, q[a], b, q[b])
        assert np.isnan(values[several & ~kept]).all(), pair


def test_saturated_states_only_inside_the_tables():
    (p_lo, p_hi), (T_lo, T_hi) = z.saturation_range()
    assert (p_lo, p_hi) == (20e3, 3.31e6) and 222.3 < T_lo < 222.5 and 377.7 < T_hi < 377.8
    sat = z.saturation(p=[3.6349e6, 3.32e6, 1e7, p_hi, p_lo, 19.9e3, np.nan, np.inf])
    assert list(sat.status) == [302, 302, 302, 0, 0, 302, 302, 302]
    assert np.isnan(sat.T[[0, 1, 2, 5, 6, 7]]).all() and np.isnan(sat.hsl[0]) and np.isfinite(sat.T[[3, 4]]).all()
    assert np.isfinite(z.saturation(p=3.6349e6, invalid="keep").T)  # the record's numbers, with the status
    sat = z.saturation(T=[T_lo - 0.01, T_lo, 300.0, T_hi, T_hi + 0.01, 382.0, 420.0, np.nan])
    assert list(sat.status) == [304, 0, 0, 0, 304, 304, 304, 304]
    assert np.isnan(sat.p[[0, 4, 5, 6, 7]]).all() and np.isfinite(sat.p[[1, 2, 3]]).all()
    with pytest.raises(ValueError, match="status 302"):
        z.saturation(p=3.6349e6, invalid="raise")
    with pytest.raises(ValueError, match="status 304"):
        z.saturation(T=380.0, invalid="raise")


def test_repr_shows_the_fields():
    st = z.state(p=1e6, h=3e5)
    text = repr(st)
    assert "computeGenValues_ph" in text and "T = 353.86" in text and "status = 0" in text and "u = " in text
    many = repr(z.state(p=np.full(1000, 1e6), h=np.linspace(2e5, 3e5, 1000)))
    assert "..." in many and len(many) < 5000
    sat = z.saturation(T=[250.0, 300.0], reference="IIR")
    assert "sigma = [" in repr(sat) and "reference IIR" in repr(sat)
    assert "saturated liquid" in repr(sat.liquid) and "h = [" in repr(sat.vapour)


def test_units_of_the_results_come_from_the_catalogue():
    p = z.props("p", "T", 300.0, "x", 0.5)
    assert z.props("p", "T", 300.0, "x", 0.5, units="eng") == z.convert(p, "p", "bar") == p / 1e5
    assert z.props("p", "T", 300.0, "x", 0.5, units={"P": "psia"}) == z.convert(p, "p", "psi")
    assert same_bits(z.convert(z.convert(p, "p", "atm"), "p", "atm", to_si=True), np.float64(p))
    st = z.state(p=1e6, h=3e5, units={"T": "C", "h": "kJ/kg"})
    plain = z.state(p=1e6, h=3e5)
    assert st.T == plain.T - 273.15 and st.Ts == plain.Ts - 273.15  # Ts follows T
    assert st.h == plain.h / 1e3 and st.p == plain.p and st.status == plain.status
    ip = z.state(p=1e6, h=3e5, units="ip")
    assert ip.p == z.convert(plain.p, "p", "psi") and ip.T == z.convert(plain.T, "T", "F")
    sat = z.saturation(T=[250.0, 300.0], units="eng")
    assert np.array_equal(sat.p, z.saturation(T=[250.0, 300.0]).p / 1e5)
    for bad in ("metric", {"T": "bar"}, {"nope": "K"}):
        with pytest.raises(ValueError, match="units"):
            z.props("T", "p", 1e6, "h", 3e5, units=bad)
    assert {u.label for u in z.UNITS if u.dimension == "pressure"} >= {"Pa", "bar", "psi", "psig", "atm"}
