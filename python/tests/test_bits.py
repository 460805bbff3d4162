"""The arrays have the bits of the flat C calls, state by state."""
import numpy as np
import pytest

import zizO1234zi as z
from zizO1234zi import _api

from conftest import PAIR_CODES, random_inputs, same_bits

N = 300  # beyond the lead distance of the array calls and the package's status chunks


@pytest.fixture(scope="module")
def inputs():
    return random_inputs(N, seed=3)


@pytest.mark.parametrize("mode", ["bilinear", "bicubic"])
def test_props_of_every_single_value_export(flat, inputs, mode):
    with z.interpolation(mode):
        for (quantity, pair), export in sorted(_api._VALUES.items()):
            a, b = _api._pair_names(pair)
            got = z.props(quantity, a, inputs[a], b, inputs[b], invalid="keep")
            assert same_bits(got, flat.value(export, inputs[a], inputs[b])), export


@pytest.mark.parametrize("pair", PAIR_CODES)
def test_state_and_props_of_every_pair_against_the_record(flat, inputs, pair):
    rec = _api._GEN[pair]
    a, b = _api._pair_names(pair)
    rows, codes = flat.record(rec, inputs[a], inputs[b])
    st = z.state(**{a: inputs[a], b: inputs[b]}, invalid="keep")
    assert np.array_equal(st.status, codes)
    for j, name in enumerate(rec.columns):
        assert same_bits(st[name], rows[:, j]), (pair, name)
        plan = _api._PLANS[pair][name]
        if plan.kind == "column":  # props of a field with no single-value export: the field
            assert same_bits(z.props(name, b, inputs[b], a, inputs[a], invalid="keep"), rows[:, j]), (pair, name)
    sat = _api._SAT.get(pair)
    if sat is None:  # the internal-energy pairs have no saturation record
        return
    rows, _ = flat.record(sat, inputs[a], inputs[b])
    for name in ("hsl", "rhosv", "sigma"):
        expected = flat.value(name + "_px", inputs["p"], inputs["x"]) if pair == "px" else rows[:, sat.columns.index(name)]
        assert same_bits(z.props(name, a, inputs[a], b, inputs[b], invalid="keep"), expected), (pair, name)


def test_saturation_against_the_records(flat, inputs):
    p, T = inputs["p"], inputs["Ts"]
    zero = np.zeros(N)
    (p_lo, p_hi), (T_lo, T_hi) = z.saturation_range()
    for sat, rec, extra, export, values, (lo, hi, outside) in (
            (z.saturation(p=p, invalid="keep"), _api._SAT["px"], "T", "Ts_px", p, (p_lo, p_hi, 302)),
            (z.saturation(T=T, invalid="keep"), _api._SAT["Tx"], "p", "p_Tx", T, (T_lo, T_hi, 304))):
        rows, codes = flat.record(rec, values, zero)
        # The records' status, except that states beyond the tables' saturated states fail.
        beyond = ~((values >= lo) & (values <= hi))
        assert np.array_equal(sat.status[~beyond], codes[~beyond])
        assert (sat.status[beyond] == outside).all()
        for j, name in enumerate(rec.columns):
            assert same_bits(sat[name], rows[:, j]), (rec.name, name)
        assert same_bits(sat[extra], flat.value(export, values, zero))
        assert same_bits(sat.liquid.h, sat.hsl) and same_bits(sat.vapour["lambda"], sat.lambdasv)
