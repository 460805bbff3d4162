"""What the p-h and T-s diagrams share: units, the pressure axis, the region the tables cover,
the dome up to the critical point, and the user's states and cycle."""
from __future__ import annotations

import math
from typing import Any, Callable, Dict, List, Mapping, NamedTuple, Optional, Sequence, Tuple

import numpy as np

from . import _api, _core


def _constant(name: str) -> float:
    """A fluid constant or grid limit of the library (its flat export of that name)."""
    return float(_core.CONSTANTS[name])


# The pressure span of the tables [Pa] (their first and last row), the temperatures the data source
# evaluated [K] (the tables' entries beyond them are extrapolations), the critical point.
P_LOW, P_HIGH = _constant("pbegin"), _constant("pend")
T_LOW, T_HIGH = _constant("Tlow"), _constant("Thigh")
T_CRIT, P_CRIT = _constant("Tc"), _constant("pc")
_OK = (0, 501)


class Units(NamedTuple):
    """Scales of the diagram's quantities: shown = SI * scale (+ offset for T)."""
    p: float
    p_unit: str
    T_offset: float
    T_unit: str
    h: float
    h_unit: str
    s: float
    s_unit: str


def _system(system: str) -> Units:
    """The diagram's scales in a unit system of the library's catalogue (shown = SI * scale +
    offset, read off its conversions)."""
    def unit(q: str) -> Tuple[float, float, str]:
        index = _api._unit_index(q, system)
        if index is None:
            return 1.0, 0.0, next(u.label for u in _api.UNITS if u.dimension == _api.QUANTITIES[q].dimension)
        zero, one = _core.convert(index, np.array([0.0, 1.0]), False)
        return one - zero, zero, _api.UNITS[index].label
    (p, _, pu), (_, t0, tu), (h, _, hu), (s, _, su) = unit("p"), unit("T"), unit("h"), unit("s")
    return Units(p, pu, t0, {"C": "°C", "F": "°F"}.get(tu, tu), h, hu, s, su)


UNITS: Dict[str, Units] = {name: _system(name) for name in ("eng", "si")}


def units_of(name: str) -> Units:
    if name not in UNITS:
        raise ValueError(f"units={name!r}; use one of {', '.join(map(repr, UNITS))}")
    return UNITS[name]


def number(v: float) -> str:
    """A tick or label value: short, and digit-grouped where it is large."""
    if abs(v) >= 1e4 and float(v).is_integer():
        text = f"{v:,.0f}".replace(",", "\u2009")
    else:
        text = f"{v:.6g}"
    return text.replace("-", "\u2212")  # a minus sign, which a line running into the label does not hide


def values(given: Optional[Sequence[float]], default: Sequence[float], name: str) -> np.ndarray:
    """Line values: the caller's, or the default; finite numbers."""
    v = np.atleast_1d(np.asarray(default if given is None else given, dtype=float))
    if v.ndim != 1 or not np.isfinite(v).all():
        raise ValueError(f"{name} must be a sequence of finite numbers, got {given!r}")
    return v


def span(given: Optional[Tuple[float, float]], default: Tuple[float, float], name: str,
         positive: bool = False) -> Tuple[float, float]:
    lo, hi = default if given is None else given
    lo, hi = float(lo), float(hi)
    if not (math.isfinite(lo) and math.isfinite(hi) and lo < hi) or (positive and lo <= 0):
        raise ValueError(f"{name} must be two increasing finite numbers{' above 0' if positive else ''}, "
                         f"got {given!r}")
    return lo, hi


def pressure_axis(axis: Any, lo: float, hi: float) -> None:
    """A logarithmic pressure axis labelled 1-2-5 in every decade, unlabelled ticks between."""
    from matplotlib.ticker import FixedLocator, FuncFormatter, NullFormatter

    decades = range(math.floor(math.log10(lo)) - 1, math.ceil(math.log10(hi)) + 1)
    major = [m * 10.0 ** d for d in decades for m in (1, 2, 5)]
    minor = [m * 10.0 ** d for d in decades for m in (3, 4, 6, 7, 8, 9)]
    axis.set_major_locator(FixedLocator([v for v in major if lo <= v <= hi]))
    axis.set_minor_locator(FixedLocator([v for v in minor if lo <= v <= hi]))
    axis.set_major_formatter(FuncFormatter(lambda v, _: number(float(f"{v:.3g}"))))
    axis.set_minor_formatter(NullFormatter())


# -- the region the tables cover ---------------------------------------------------------------
def quality_band(p: np.ndarray) -> Tuple[np.ndarray, np.ndarray]:
    """The lowest and highest quality x of the tables' valid band at each pressure, found by
    bisection on the status of the (p, x) record (in the current interpolation)."""
    p = np.asarray(p, dtype=float)

    def valid(x):
        return np.isin(_api.state(p=p, x=x, invalid="keep").status, _OK)

    edges = []
    for outside in (-8.0, 4.0):
        a, b = np.full(p.shape, outside), np.full(p.shape, 0.5)  # a outside the band, b inside
        for _ in range(40):
            m = 0.5 * (a + b)
            ok = valid(m)
            b, a = np.where(ok, m, b), np.where(ok, a, m)
        edges.append(b)
    return edges[0], edges[1]


def row_pressures(n: int = 500) -> np.ndarray:
    return np.geomspace(P_LOW, P_HIGH, n)


def coverage(p: np.ndarray) -> Tuple[np.ndarray, np.ndarray]:
    """The qualities of the region the tables cover at each pressure: the valid band, without
    its edge cells' part beyond the data source's temperatures (the band's last column on
    either side is the first one past them)."""
    lo, hi = quality_band(p)
    for T, edge, pick in ((T_LOW, lo, np.maximum), (T_HIGH, hi, np.minimum)):
        x = np.asarray(_api.props("x", "p", p, "T", np.full(np.shape(p), T), invalid="keep"), dtype=float)
        edge[:] = np.where(np.isfinite(x), pick(edge, x), edge)
    return lo, hi


def covered(T: Any) -> np.ndarray:
    """Whether temperatures [K] lie in the data source's span (NaN does not)."""
    T = np.asarray(T, dtype=float)
    with np.errstate(invalid="ignore"):
        return (T >= T_LOW) & (T <= T_HIGH)


def outline(n: int = 400) -> _api.State:
    """The boundary of the region the tables cover (:func:`coverage`) as a closed loop of (p, x)
    states: along the bottom row from the low edge to the high edge, up the high edge, back
    along the top row and down the low edge."""
    p = row_pressures(n)
    lo, hi = coverage(p)

    def row(i, reverse):
        x = np.unique(np.concatenate([np.linspace(lo[i], hi[i], n), [0.0, 1.0]]))
        x = x[(x >= lo[i]) & (x <= hi[i])]
        return x[::-1] if reverse else x

    xb, xt = row(0, False), row(-1, True)
    ps = np.concatenate([np.full(xb.size, p[0]), p, np.full(xt.size, p[-1]), p[::-1]])
    xs = np.concatenate([xb, hi, xt, lo[::-1]])
    return _api.state(p=ps, x=xs, invalid="keep")


def shade_outside(ax: Any, x: np.ndarray, y: np.ndarray, color: str = "#e4e4e4") -> Any:
    """Fills the frame outside the closed loop (x, y) (the region the tables cover)."""
    from matplotlib.patches import PathPatch
    from matplotlib.path import Path

    x0, x1 = ax.get_xlim()
    y0, y1 = ax.get_ylim()
    # A frame far beyond the limits, and the loop in the opposite sense: a hole in either fill rule.
    xl, xh = x0 - 10 * (x1 - x0), x1 + 10 * (x1 - x0)
    yl, yh = (y0 / 1e3, y1 * 1e3) if ax.get_yscale() == "log" else (y0 - 10 * (y1 - y0), y1 + 10 * (y1 - y0))
    big = np.array([[xl, yl], [xh, yl], [xh, yh], [xl, yh]])
    loop = np.column_stack([x, y])
    area = 0.5 * np.sum(loop[:-1, 0] * loop[1:, 1] - loop[1:, 0] * loop[:-1, 1])
    if area > 0:  # make the hole clockwise against the counter-clockwise frame
        loop = loop[::-1]
    verts = np.concatenate([big, big[:1], loop, loop[:1]])
    codes = ([Path.MOVETO] + [Path.LINETO] * 3 + [Path.CLOSEPOLY]
             + [Path.MOVETO] + [Path.LINETO] * (len(loop) - 1) + [Path.CLOSEPOLY])
    patch = PathPatch(Path(verts, codes), facecolor=color, edgecolor="none", zorder=0.5,
                      label="outside the tables")
    ax.add_patch(patch)
    return patch


# -- the dome up to the critical point ---------------------------------------------------------
class Dome(NamedTuple):
    """The saturated states: from the tables (p, T, hl, hv, sl, sv over their rows) and, above
    them, an estimate up to the critical point (the arrays named ``up_...``)."""
    p: np.ndarray
    T: np.ndarray
    hl: np.ndarray
    hv: np.ndarray
    sl: np.ndarray
    sv: np.ndarray
    up_p: np.ndarray
    up_T: np.ndarray
    up_hl: np.ndarray
    up_hv: np.ndarray
    up_sl: np.ndarray
    up_sv: np.ndarray
    h_crit: float
    s_crit: float


def _scaling_fit(t: np.ndarray, lower: np.ndarray, upper: np.ndarray) -> Callable[[np.ndarray], Tuple]:
    """Fits the width of the dome, A t^b (1 + B t), and its middle, c0 + c1 t + c2 t^2, against
    the reduced distance t = 1 - T/Tc from the critical point; returns the fitted branches."""
    width, middle = upper - lower, 0.5 * (upper + lower)
    best = None
    for b in np.arange(0.30, 0.50, 0.0025):
        m = np.column_stack([t ** b, t ** (b + 1)])
        c = np.linalg.lstsq(m, width, rcond=None)[0]
        r = float(np.sum((m @ c - width) ** 2))
        if best is None or r < best[0]:
            best = (r, b, c)
    _, b, c = best
    cm = np.polynomial.polynomial.polyfit(t, middle, 2)

    def branches(tt):
        w = c[0] * tt ** b + c[1] * tt ** (b + 1)
        mid = np.polynomial.polynomial.polyval(tt, cm)
        return mid - 0.5 * w, mid + 0.5 * w

    return branches


def dome(n: int = 400) -> Dome:
    """The saturation lines of the tables and their continuation to the critical point.

    The tables stop at 3.31 MPa, below the critical pressure. Above, the width of the dome in h
    and s is continued by the critical scaling law fitted to the tables' top rows (1.5 to
    3.31 MPa), its middle by a quadratic in t, and ln p by a quadratic in 1 - Tc/T through the
    critical point; the fits' misfit at the top row is blended out towards the critical point,
    so the continuation starts on the tables' last saturated states. It is an estimate, drawn
    as such."""
    p = row_pressures(n)
    sat = _api.saturation(p=p, invalid="keep")
    T, hl, hv, sl, sv = (np.asarray(sat[k], dtype=float) for k in ("T", "hsl", "hsv", "ssl", "ssv"))
    fit = p >= 1.5e6
    t = 1.0 - T[fit] / T_CRIT
    h_branches = _scaling_fit(t, hl[fit], hv[fit])
    s_branches = _scaling_fit(t, sl[fit], sv[fit])
    y = 1.0 - T_CRIT / T[fit]
    cp = np.linalg.lstsq(np.column_stack([y, y * y]), np.log(p[fit] / P_CRIT), rcond=None)[0]

    t_top = 1.0 - T[-1] / T_CRIT
    tt = t_top * (1.0 - np.linspace(0.0, 1.0, 200)) ** 2  # from the top row, denser near the critical point
    fade = tt / t_top
    xT = T_CRIT * (1.0 - tt)
    yy = 1.0 - T_CRIT / xT
    lnp = cp[0] * yy + cp[1] * yy * yy
    lnp += (math.log(p[-1] / P_CRIT) - lnp[0]) * fade
    out = [np.exp(lnp) * P_CRIT, xT]
    for branches, top in ((h_branches, (hl[-1], hv[-1])), (s_branches, (sl[-1], sv[-1]))):
        lower, upper = branches(tt)
        out += [lower + (top[0] - lower[0]) * fade, upper + (top[1] - upper[0]) * fade]
    h_crit, s_crit = 0.5 * (out[2][-1] + out[3][-1]), 0.5 * (out[4][-1] + out[5][-1])
    out[2][-1] = out[3][-1] = h_crit
    out[4][-1] = out[5][-1] = s_crit
    return Dome(p, T, hl, hv, sl, sv, *out, h_crit, s_crit)


# -- the user's states -------------------------------------------------------------------------
class States(NamedTuple):
    p: np.ndarray  # [Pa]
    h: np.ndarray  # [J/kg]
    labels: List[str]


_STATE_HELP = ("give a sequence of (p [Pa], h [J/kg]) pairs, an (n, 2) array of them, mappings of two "
               "inputs such as {'p': 1e5, 'h': 3e5} or {'T': 270.0, 'x': 1.0} (SI units, an optional "
               "'label'), or a State of zizO1234zi.state()")


def _finite(value: Any, what: str) -> np.ndarray:
    try:
        a = np.asarray(value, dtype=float)
    except (TypeError, ValueError):
        raise ValueError(f"{what} is not a number: {value!r}") from None
    if not np.isfinite(a).all():
        raise ValueError(f"{what} is not finite: {value!r}")
    return a


def _from_mapping(m: Mapping[str, Any], what: str) -> Tuple[np.ndarray, np.ndarray, np.ndarray, List[str]]:
    """(p, h, status, labels) of states given by two named inputs."""
    inputs = {k: v for k, v in m.items() if k not in ("label", "labels")}
    if len(inputs) != 2:
        raise ValueError(f"{what} needs two inputs of a supported pair besides 'label', got {sorted(m)}")
    (n1, v1), (n2, v2) = inputs.items()
    a, b = _finite(v1, f"{what}: {n1}"), _finite(v2, f"{what}: {n2}")
    try:
        st = _api.state(invalid="keep", **{n1: a, n2: b})
    except ValueError as e:
        raise ValueError(f"{what}: {e}") from None
    p, h = (np.atleast_1d(np.asarray(st[k], dtype=float)).ravel() for k in ("p", "h"))
    status = np.atleast_1d(np.asarray(st.status)).ravel()
    labels = m.get("labels", m.get("label"))
    labels = [] if labels is None else [str(labels)] if np.ndim(labels) == 0 else [str(v) for v in labels]
    return p, h, status.astype(int), labels


def parse_states(states: Any) -> States:
    """The (p, h) of the user's states, each checked to lie inside the tables."""
    if isinstance(states, (str, bytes)):
        raise ValueError(f"states: {_STATE_HELP}; got {states!r}")
    ps: List[np.ndarray] = []
    hs: List[np.ndarray] = []
    given: List[List[str]] = []
    own: List[np.ndarray] = []  # the status of the record each state was given by
    if isinstance(states, _api.State):
        ps.append(np.asarray(states["p"], dtype=float).ravel())
        hs.append(np.asarray(states["h"], dtype=float).ravel())
        given.append([])
        own.append(np.asarray(states.status).ravel())
    elif isinstance(states, Mapping):
        p, h, status, labels = _from_mapping(states, "states")
        ps, hs, given, own = [p], [h], [labels], [status]
    else:
        if isinstance(states, np.ndarray) and states.dtype != object:
            if states.ndim != 2 or states.shape[1] != 2:
                raise ValueError(f"states: an array of states has shape (n, 2) of (p, h), got shape {states.shape}")
        try:
            items = list(states)
        except TypeError:
            raise ValueError(f"states: {_STATE_HELP}; got {states!r}") from None
        for i, item in enumerate(items, start=1):
            what = f"state {i}"
            if isinstance(item, Mapping):
                p, h, status, labels = _from_mapping(item, what)
            else:
                if isinstance(item, (str, bytes)) or np.ndim(item) != 1 or len(item) != 2:
                    raise ValueError(f"{what}: {_STATE_HELP}; got {item!r}")
                pair = _finite(item, what)
                p, h, labels, status = pair[:1], pair[1:], [], np.zeros(1, int)
            ps.append(p)
            hs.append(h)
            given.append(labels)
            own.append(status)
    p, h = np.concatenate(ps) if ps else np.empty(0), np.concatenate(hs) if hs else np.empty(0)
    if p.size == 0:
        raise ValueError(f"states is empty: {_STATE_HELP}")
    if not (np.isfinite(p).all() and np.isfinite(h).all()):
        bad = int(np.flatnonzero(~(np.isfinite(p) & np.isfinite(h)))[0])
        raise ValueError(f"state {bad + 1} is not a valid state (p={p[bad]!r}, h={h[bad]!r})")
    # Each state's own record judges it (a state given by (T, x) by the (T, x) record), and the
    # (p, h) record the point the diagram draws.
    given_status = np.concatenate(own)
    status = np.asarray(_api.state(p=p, h=h, invalid="keep").status).ravel()
    status = np.where(np.isin(given_status, _OK), status, given_status)
    bad = np.flatnonzero(~np.isin(status, _OK))
    if bad.size:
        i = int(bad[0])
        raise ValueError(f"state {i + 1} (p={p[i]:.6g} Pa, h={h[i]:.6g} J/kg) is not a valid state of the tables: "
                         f"status {int(status[i])}, {_api.status_text(int(status[i]))}")
    labels: List[str] = []
    for lab, pp in zip(given, ps):
        labels += lab if len(lab) == pp.size else [""] * pp.size
    labels = [lab or str(i + 1) for i, lab in enumerate(labels)]
    return States(p, h, labels)


def legs(st: States, closed: bool, n: int = 80) -> Tuple[np.ndarray, np.ndarray]:
    """The path through the states: each leg straight in (ln p, h), so that a leg at constant
    pressure follows the isobar and one at constant enthalpy the isenthalp on either diagram."""
    p, h = st.p, st.h
    if closed:
        p, h = np.append(p, p[0]), np.append(h, h[0])
    f = np.linspace(0.0, 1.0, n)
    lp = np.log(p)
    path_p = np.concatenate([np.exp(a + (b - a) * f) for a, b in zip(lp[:-1], lp[1:])] or [p])
    path_h = np.concatenate([a + (b - a) * f for a, b in zip(h[:-1], h[1:])] or [h])
    return path_p, path_h
