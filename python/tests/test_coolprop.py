"""PropsSI: CoolProp's call over the package, and the example cycle written for it."""
import pathlib
import runpy

import numpy as np
import pytest

import zizO1234zi as z
from zizO1234zi import PropsSI

from conftest import random_inputs, same_bits

EXAMPLE = pathlib.Path(__file__).resolve().parents[1] / "examples" / "coolprop_cycle.py"


@pytest.mark.parametrize("fluid", ["R1234ze(E)", "R1234ZE(E)", "r1234ze(e)", "R1234ze", "R1234zeE",
                                   "HEOS::R1234ze(E)", "heos::R1234ZE(E)", " R1234ze(E) ", "R-1234ze(E)"])
def test_fluid_names_accepted(fluid):
    assert PropsSI("T", "P", 1e6, "H", 4e5, fluid) == PropsSI("T", "P", 1e6, "H", 4e5, "R1234ze(E)")


@pytest.mark.parametrize("fluid", ["R134a", "R1234yf", "R1234ze(Z)", "Water", "", "HEOS::", None, 1234,
                                   "R1234ze(E)::HEOS", "R1234ze(E)&R134a"])
def test_other_fluids_refused(fluid):
    with pytest.raises(ValueError, match="only R1234ze"):
        PropsSI("T", "P", 1e6, "H", 4e5, fluid)


def test_values_are_props_in_the_iir_reference():
    q = random_inputs(200, seed=12)
    dh, ds = z.reference_offsets("IIR")
    good = np.isfinite(z.props("T", "p", q["p"], "h", q["h"]))
    p, h = q["p"][good], q["h"][good] + dh
    for key, name in (("T", "T"), ("D", "rho"), ("Smass", "s"), ("U", "u"), ("C", "Cp"), ("O", "Cv"),
                      ("A", "c"), ("V", "mu"), ("L", "lambda"), ("Q", "x"), ("Prandtl", "Pr"), ("I", "sigma")):
        expected = z.props(name, "p", p, "h", h, reference="IIR")
        assert same_bits(PropsSI(key, "P", p, "Hmass", h, "R1234ze(E)"), expected), key
        assert PropsSI(key, "Hmass", h[0], "P", p[0], "R1234ze(E)") == expected[0]
    # The IIR point itself and CoolProp's value-for-value shape: a float for scalars.
    h0 = PropsSI("H", "T", 273.15, "Q", 0, "R1234ze(E)")
    assert type(h0) is float and abs(h0 - 200e3) < 1e-6
    assert abs(PropsSI("S", "T", 273.15, "Q", 0, "R1234ze(E)") - 1e3) < 1e-9
    assert PropsSI("H", "T", [273.15, 300.0], "Q", 0, "R1234ze(E)").shape == (2,)


def test_constants_take_no_state():
    assert PropsSI("Tcrit", "R1234ze(E)") == 382.513
    assert PropsSI("pcrit", "", 0, "", 0, "R1234ze(E)") == 3634900.0
    assert PropsSI("M", "R1234ze(E)") == 0.1140416
    assert PropsSI("M", "T", 300.0, "P", 1e5, "R1234ze(E)") == 0.1140416


def test_bad_calls_name_the_fault():
    with pytest.raises(ValueError, match=r"status 30\d"):
        PropsSI("H", "P", 5e6, "H", 3e5, "R1234ze(E)")
    with pytest.raises(ValueError, match=r"\(1,\).*status"):
        PropsSI("H", "P", [1e6, 1e6], "H", [3e5, 9e5], "R1234ze(E)")
    with pytest.raises(ValueError, match="unknown output"):
        PropsSI("Zfoo", "P", 1e6, "H", 3e5, "R1234ze(E)")
    with pytest.raises(ValueError, match="unsupported input pair"):
        PropsSI("T", "P", 1e6, "Cpmass", 3e5, "R1234ze(E)")


def test_the_cycle_example_runs(capsys):
    runpy.run_path(str(EXAMPLE), run_name="__main__")
    out = capsys.readouterr().out
    assert "COP heating 4." in out and "outside the tables: the state" in out and "status" in out
    c = runpy.run_path(str(EXAMPLE))["cycle"](268.15, 313.15)
    assert 1.7e5 < c["p_evap"] < 1.9e5 and 7.5e5 < c["p_cond"] < 7.8e5 and 0 < c["x4"] < 1
    assert c["COP_heating"] == pytest.approx(c["COP_cooling"] + 1.0)
