"""The p-h and T-s diagrams: the shipped pictures come from the examples, the labels stay inside
the frame without overlapping, and the user's states are drawn or refused with a clear error."""
import itertools
import os
import pathlib
import struct
import subprocess
import sys

import numpy as np
import pytest

import zizO1234zi as z

matplotlib = pytest.importorskip("matplotlib")
matplotlib.use("Agg")
import matplotlib.image  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402

from zizO1234zi._chart import number  # noqa: E402
from zizO1234zi._labels import LineLabels, _corners, _overlaps  # noqa: E402

SOURCE = pathlib.Path(__file__).resolve().parents[2]
EXAMPLES = ("plot_diagrams.py", "heat_pump_cycle.py")
PLOTS = {"ph": z.plot_ph, "Ts": z.plot_Ts}


def png_size(path):
    head = path.read_bytes()[:24]
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return struct.unpack(">II", head[16:24])


@pytest.fixture
def ax():
    fig, ax = plt.subplots(figsize=(12, 7.5), dpi=110)
    yield ax
    plt.close(fig)


def layer(ax):
    return next(a for a in ax.get_children() if isinstance(a, LineLabels))


def test_the_shipped_pictures_are_rendered_by_the_examples(tmp_path):
    env = dict(os.environ, MPLBACKEND="Agg")
    for script in EXAMPLES:
        run = subprocess.run([sys.executable, str(SOURCE / "python" / "examples" / script), str(tmp_path)],
                             env=env, capture_output=True, text=True, timeout=240)
        assert run.returncode == 0, f"{script}: {run.stderr}"
    shipped = {p.name for p in (SOURCE / "docs").glob("*.png")}
    rendered = {p.name for p in tmp_path.glob("*.png")}
    assert rendered == shipped
    assert {"ph_diagram.png", "ts_diagram.png", "heat_pump_ph.png", "heat_pump_ts.png"} <= rendered
    for name in sorted(rendered):
        path = tmp_path / name
        assert png_size(path) == png_size(SOURCE / "docs" / name) == (1320, 825), name
        rgb = matplotlib.image.imread(str(path))[..., :3]
        drawn = (rgb < 0.97).any(axis=-1).mean()
        colours = np.unique((rgb * 255).astype(np.uint8).reshape(-1, 3), axis=0).shape[0]
        assert drawn > 0.2 and colours > 100, f"{name} looks blank: {drawn:.3f} drawn, {colours} colours"


@pytest.mark.parametrize("kind, units", list(itertools.product(PLOTS, ("eng", "si"))))
def test_labels_lie_inside_the_frame_and_apart(ax, kind, units):
    PLOTS[kind](ax, units=units, states=[(1.8e5, 2.37e5), (8.8e5, 2.8e5), (8.8e5, 1.1e5)], closed=True)
    ax.figure.canvas.draw()
    placed = layer(ax).placed
    assert len(placed) > 25
    frame = ax.bbox
    for text, r in placed:
        c = _corners(r)
        assert (c[:, 0] >= frame.x0).all() and (c[:, 0] <= frame.x1).all(), text
        assert (c[:, 1] >= frame.y0).all() and (c[:, 1] <= frame.y1).all(), text
    rects = np.array([list(r) for _, r in placed])
    for i, (text, r) in enumerate(placed):
        assert not _overlaps(r, rects[i + 1:]), text
    texts = {t for t, _ in placed}
    # Every line of the defaults (isotherms and isentropes, isobars and isenthalps, qualities) and
    # the numbered states are written on it.
    eng = units == "eng"
    if kind == "ph":
        assert ax.get_yscale() == "log" and ("bar" if eng else "Pa") in ax.get_ylabel()
        assert ("kJ/kg" if eng else "J/kg") in ax.get_xlabel()
        T = np.arange(-100.0, 141.0, 20.0) + (0.0 if eng else 273.15)
        s = np.round(np.arange(0.0, 1.41, 0.1), 6) * (1.0 if eng else 1e3) + 0.0
        lines = {f"{number(v)} {'°C' if eng else 'K'}" for v in T} | {f"s={number(v)}" for v in s}
        ticks = [t.get_text() for t in ax.get_yticklabels()]
        assert ticks == (["0.2", "0.5", "1", "2", "5", "10", "20", "50"] if eng else
                         [number(v) for v in (2e4, 5e4, 1e5, 2e5, 5e5, 1e6, 2e6, 5e6)])
    else:
        assert ("°C" if eng else "K") in ax.get_ylabel()
        p = np.array([0.5, 1, 2, 5, 10, 20, 30]) * (1.0 if eng else 1e5)
        h = np.arange(50.0, 351.0, 50.0) * (1.0 if eng else 1e3)
        lines = {f"{number(v)} {'bar' if eng else 'Pa'}" for v in p} | {f"h={number(v)}" for v in h}
    lines |= {f"x={x:g}" for x in np.arange(1, 10) / 10}
    assert lines <= texts, sorted(lines - texts)
    assert {"1", "2", "3"} <= texts


def sat(T):
    s = z.saturation(T=T)
    return float(s.p), float(s.hsl), float(s.hsv)


P1, HL1, HV1 = sat(263.15)
P2, HL2, HV2 = sat(313.15)
CYCLE = np.array([[P1, HV1], [P2, HV2 + 2e4], [P2, HL2], [P1, HL2]])
T2 = float(z.props("T", "p", P2, "h", HV2 + 2e4))
ACCEPTED = {
    "pairs": [tuple(row) for row in CYCLE],
    "array": CYCLE,
    "mappings": [{"p": P1, "h": HV1, "label": "in"}, {"T": T2, "p": P2}, {"T": 313.15, "x": 0.0},
                 {"h": HL2, "p": P1}],
    "columns": {"p": CYCLE[:, 0], "h": CYCLE[:, 1], "labels": ["a", "b", "c", "d"]},
    "State": z.state(p=CYCLE[:, 0], h=CYCLE[:, 1]),
}


@pytest.mark.parametrize("kind, form", list(itertools.product(PLOTS, ACCEPTED)))
def test_states_are_drawn_in_every_form(ax, kind, form):
    PLOTS[kind](ax, states=ACCEPTED[form], closed=True, resolution=60)
    points = [line for line in ax.get_lines() if line.get_marker() == "o" and len(line.get_xdata()) == 4]
    assert len(points) == 1
    x, y = points[0].get_xdata(), points[0].get_ydata()
    if kind == "ph":
        want_x, want_y = CYCLE[:, 1] / 1e3, CYCLE[:, 0] / 1e5
    else:
        st = z.state(p=CYCLE[:, 0], h=CYCLE[:, 1])
        want_x, want_y = st.s / 1e3, st.T - 273.15
    # (the mappings by other pairs land on the same states to the solvers' tolerance)
    np.testing.assert_allclose(x, want_x, rtol=1e-4, atol=1e-6)
    np.testing.assert_allclose(y, want_y, rtol=1e-4, atol=1e-4)
    cycle = next(line for line in ax.get_lines() if line.get_label() == "cycle")
    cx, cy = cycle.get_xdata(), cycle.get_ydata()
    assert np.isfinite(cx).all() and (cx[0], cy[0]) == pytest.approx((cx[-1], cy[-1]))  # closed
    if kind == "Ts":  # the condenser leg follows the isobar: flat across the dome at 40 °C
        assert np.isclose(cy, 40.0, atol=0.05).sum() > 20
    ax.figure.canvas.draw()
    texts = {t for t, _ in layer(ax).placed}
    labels = {"mappings": {"in", "2", "3", "4"}, "columns": {"a", "b", "c", "d"}}
    assert labels.get(form, {"1", "2", "3", "4"}) <= texts


REJECTED = [
    ({"states": []}, "states is empty"),
    ({"states": [(1e5,)]}, "state 1: give a sequence"),
    ({"states": [(2e5, 3e5), (1e5, "a")]}, "state 2 is not a number"),
    ({"states": [(2e5, 3e5), (1e5, np.nan)]}, "state 2 is not finite"),
    ({"states": [(2e5, 3e5), (5e6, 3e5)]},
     "state 2 (p=5e+06 Pa, h=300000 J/kg) is not a valid state of the tables: status 302"),
    ({"states": [(2e5, 9e5)]}, "state 1 (p=200000 Pa, h=900000 J/kg) is not a valid state of the tables: status 303"),
    ({"states": [{"p": 1e5}]}, "state 1 needs two inputs of a supported pair besides 'label'"),
    ({"states": [{"p": 1e5, "q": 3.0}]}, "state 1: unsupported input pair ('p', 'q')"),
    ({"states": [{"T": 500.0, "x": 1.0}]}, "is not a valid state of the tables"),
    ({"states": [{"T": 313.15, "h": 3e5}]}, "is not a valid state of the tables: status 302"),
    ({"states": np.zeros((3, 3))}, "shape (n, 2) of (p, h), got shape (3, 3)"),
    ({"states": "1e5, 3e5"}, "states: give a sequence"),
    ({"states": 3.0}, "states: give a sequence"),
    ({"states": [(2e5, 3e5), (3e5, 3e5)], "closed": True}, "closed=True needs at least 3 states, got 2"),
    ({"states": [(2e5, 3e5)], "closed": "yes"}, "closed must be True or False"),
    ({"units": "imperial"}, "units='imperial'; use one of 'eng', 'si'"),
]


@pytest.mark.parametrize("kind, case", list(itertools.product(PLOTS, range(len(REJECTED)))))
def test_bad_states_and_options_are_refused(ax, kind, case):
    kwargs, message = REJECTED[case]
    with pytest.raises(ValueError) as e:
        PLOTS[kind](ax, **kwargs)
    assert message in str(e.value)


@pytest.mark.parametrize("kind, kwargs, message", [
    ("ph", {"p_range": (0.0, 10.0)}, "p_range must be two increasing finite numbers above 0"),
    ("ph", {"h_range": (300.0, 100.0)}, "h_range must be two increasing finite numbers"),
    ("ph", {"isotherms": [0.0, np.inf]}, "isotherms must be a sequence of finite numbers"),
    ("Ts", {"T_range": (np.nan, 10.0)}, "T_range must be two increasing finite numbers"),
    ("Ts", {"isobars": [[1.0, 2.0]]}, "isobars must be a sequence of finite numbers"),
])
def test_bad_ranges_and_lines_are_refused(ax, kind, kwargs, message):
    with pytest.raises(ValueError) as e:
        PLOTS[kind](ax, **kwargs)
    assert message in str(e.value)
