"""The pressure-enthalpy and temperature-entropy diagrams of R1234ze(E) (need matplotlib).

Both draw what the tables cover and mark the rest: the tables' boundary (the rows from 20 kPa to
3.31 MPa and each row's valid quality band) as a dark line, the region outside it shaded, the
saturation dome from the tables, and its continuation above the tables' top to the critical
point (382.513 K, 3.6349 MPa) dashed inside the shaded region, as an estimate. Every line is
evaluated on the library's functions along its own parameter and drawn only where the tables
hold it; labels are placed at draw time inside the frame, along their lines, without
collisions (see ``_labels``).

Units: ``units="eng"`` (default) shows bar, °C, kJ/kg and kJ/(kg K); ``units="si"`` Pa, K, J/kg
and J/(kg K). Ranges and line values are given in the diagram's units; states (``states=``)
in the library's SI units, as ``props`` returns them.
"""
from __future__ import annotations

from typing import Any, Optional, Sequence, Tuple

import numpy as np

from . import _api, _chart
from ._chart import P_CRIT, P_HIGH, P_LOW, T_CRIT  # noqa: F401  (the tables' span, for callers)
from ._labels import LineLabels

_QUALITIES = (0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9)
_LIQUID, _VAPOUR, _CYCLE = "tab:blue", "navy", "black"
_STYLE = {
    "T": dict(color="tab:red", lw=0.8),
    "s": dict(color="tab:green", lw=0.75, ls="--"),
    "x": dict(color="tab:gray", lw=0.7, ls=":"),
    "p": dict(color="tab:purple", lw=0.8),
    "h": dict(color="tab:olive", lw=0.75, ls="--"),
    "edge": dict(color="0.25", lw=1.1),
}


def _axes(ax: Optional[Any]) -> Any:
    import matplotlib.pyplot as plt

    if ax is None:
        fig, ax = plt.subplots(figsize=(12, 7.5), dpi=100)
        fig.subplots_adjust(left=0.07, right=0.78, bottom=0.08, top=0.94)  # room for the legend on the right
    return ax


# Per diagram: the order its line families are labelled in, its families of lines with the
# quantity whose unit they are given in, its title and its axes (text and quantity).
_TEXTS = {
    "ph": (("x", "T", "s"), (("isotherms T", "T"), ("isentropes s", "s")), "pressure-enthalpy",
           ("specific enthalpy h", "h"), ("pressure p", "p")),
    "Ts": (("x", "h", "p"), (("isobars p", "p"), ("isenthalps h", "h")), "temperature-entropy",
           ("specific entropy s", "s"), ("temperature T", "T")),
}


def _finish(ax: Any, labels: LineLabels, lines, kind: str, u: _chart.Units) -> None:
    """The lines' labels (:func:`_label_lines`), the legend with the families' entries, the axes'
    texts and the grid."""
    order, families, name, xaxis, yaxis = _TEXTS[kind]
    _label_lines(labels, lines, order)
    unit = {"p": u.p_unit, "T": u.T_unit, "h": u.h_unit, "s": u.s_unit}
    for label, q in families:
        ax.plot([], [], label=f"{label} [{unit[q]}]", **_STYLE[q])
    ax.plot([], [], label="quality x", **_STYLE["x"])
    ax.set_xlabel(f"{xaxis[0]} [{unit[xaxis[1]]}]")
    ax.set_ylabel(f"{yaxis[0]} [{unit[yaxis[1]]}]")
    ax.set_title(f"R1234ze(E) {name} diagram (h = s = 0 for saturated liquid at -40 °C)", fontsize=11)
    ax.grid(True, which="major", alpha=0.3, lw=0.6)
    ax.grid(True, which="minor", alpha=0.12, lw=0.5)
    ax.set_axisbelow(True)
    ax.legend(loc="upper left", bbox_to_anchor=(1.01, 1.0), fontsize=8, frameon=False, borderaxespad=0.0)


def _critical_point(ax: Any, labels: LineLabels, x: float, y: float, u: _chart.Units) -> None:
    ax.plot([x], [y], "o", ms=5, color="black", zorder=4, label="critical point (above the tables)")
    text = (f"critical point\n{_chart.number(round(T_CRIT + u.T_offset, 2))} {u.T_unit}, "
            f"{_chart.number(float(f'{P_CRIT * u.p:.5g}'))} {u.p_unit}")
    labels.beside(text, x, y, offsets=((1, 0.25), (-1, 0.25), (1, -0.6), (-1, -0.6)), fontsize=7,
                  linespacing=1.1)
    labels.obstacle([x, x], [y, y], hard=True)


def _dome(ax: Any, labels: LineLabels, xl, xv, y, xxl, xxv, xy) -> None:
    """The saturation lines from the tables, solid, and their estimate above the tables, dashed."""
    ax.plot(xl, y, color=_LIQUID, lw=1.8, label="saturated liquid", zorder=3)
    ax.plot(xv, y, color=_VAPOUR, lw=1.8, label="saturated vapour", zorder=3)
    ax.plot(xxl, xy, color=_LIQUID, lw=1.4, ls=(0, (4, 2.5)), zorder=3)
    ax.plot(xxv, xy, color=_VAPOUR, lw=1.4, ls=(0, (4, 2.5)), zorder=3,
            label="dome above the tables (estimate)")
    for xs, ys in ((xl, y), (xv, y), (xxl, xy), (xxv, xy)):
        labels.obstacle(xs, ys, hard=True)


def _boundary(ax: Any, labels: LineLabels, edge: _api.State, x: np.ndarray, y: np.ndarray, u: _chart.Units,
              rows: Sequence[Optional[float]], long: bool) -> None:
    """The boundary of the tables, the region outside shaded, and the pressures of its first
    and last row written on their parts at x >= 0 (at the targets ``rows``, axes fraction
    along x, bottom row first; None: not written), with their names when ``long``."""
    ax.plot(x, y, label="boundary of the tables", zorder=2.5, **_STYLE["edge"])
    labels.obstacle(x, y, hard=True, key="edge")
    _chart.shade_outside(ax, x, y)
    p, q = np.asarray(edge.p), np.asarray(edge.x)
    for row, where, target in ((P_HIGH, "top", rows[1]), (P_LOW, "bottom", rows[0])):
        if target is None:
            continue
        on = (p == row) & ((q >= 0) | long)
        text = f"{_chart.number(float(f'{row * u.p:.4g}'))} {u.p_unit}"
        if long:
            text += f", {where} row of the tables"
        labels.along(text, np.where(on, x, np.nan), np.where(on, y, np.nan), key="edge", target=(target, 0.5),
                     fontsize=7, color="0.25")


def _outside_notes(labels: LineLabels, ax: Any, loop: Tuple[np.ndarray, np.ndarray], notes) -> None:
    """The words "outside the tables" in the shaded region: each note on the first of its
    horizontal lines (y, target along x in axes fraction) where it finds room outside the
    boundary ``loop``."""
    from matplotlib.path import Path

    inside = Path(np.column_stack(loop)).contains_points
    x0, x1 = ax.get_xlim()
    x = np.linspace(x0, x1, 300)
    for i, levels in enumerate(notes):
        for rank, (y, target) in enumerate(levels):
            y = np.full(x.size, y)
            out = ~inside(np.column_stack([x, y]))
            labels.along("outside the tables", np.where(out, x, np.nan), np.where(out, y, np.nan),
                         key=f"note{i}", target=(target, 0.5), fallback=rank > 0, fontsize=8, color="0.35",
                         style="italic")


def _states(ax: Any, labels: LineLabels, states: Any, closed: bool, to_xy) -> None:
    """The user's states as numbered points, joined in order (and back to the first when closed)."""
    if not isinstance(closed, (bool, np.bool_)):
        raise ValueError(f"closed must be True or False, got {closed!r}")
    st = _chart.parse_states(states)
    if closed and st.p.size < 3:
        raise ValueError(f"closed=True needs at least 3 states, got {st.p.size}")
    path_p, path_h = _chart.legs(st, bool(closed))
    px, py = to_xy(path_p, path_h)
    sx, sy = to_xy(st.p, st.h)
    ax.plot(px, py, color=_CYCLE, lw=1.8, zorder=5, label="cycle" if closed else "states")
    ax.plot(sx, sy, "o", ms=5, mfc="white", mec=_CYCLE, mew=1.5, zorder=6)
    labels.obstacle(px, py, hard=True)
    points = ax.transData.transform(np.column_stack([sx, sy]))
    c = np.nanmean(points, axis=0)
    for (x, y, text), at in zip(zip(sx, sy, st.labels), points):
        d = at - c
        ang = np.arctan2(d[1], d[0]) if np.hypot(*d) > 0 else np.pi / 4
        # Outward from the cycle's middle first, then round the point.
        offsets = [(np.cos(ang + k), np.sin(ang + k)) for k in (0, 0.6, -0.6, 1.2, -1.2, 1.9, -1.9, np.pi)]
        labels.beside(text, x, y, offsets=offsets, fontsize=9, fontweight="bold", color=_CYCLE)


def _split(mask: np.ndarray, *arrays):
    """The arrays with NaN where mask is False (the stretch a label may sit on)."""
    return [np.where(mask, a, np.nan) for a in arrays]


def plot_ph(ax: Optional[Any] = None, *, states: Any = None, closed: bool = False, units: str = "eng",
            p_range: Optional[Tuple[float, float]] = None, h_range: Optional[Tuple[float, float]] = None,
            isotherms: Optional[Sequence[float]] = None, isentropes: Optional[Sequence[float]] = None,
            qualities: Sequence[float] = _QUALITIES, resolution: int = 400) -> Any:
    """Draws the p-h diagram of R1234ze(E) on a matplotlib Axes and returns it.

    The saturation dome, isotherms, isentropes and lines of constant quality on a logarithmic
    pressure axis labelled 1-2-5 per decade, against the specific enthalpy (ASHRAE reference:
    h = s = 0 for the saturated liquid at -40 °C); the tables' boundary, the region outside
    them shaded, and the dome's estimate above the tables up to the critical point.

    Args:
        ax: the Axes to draw on; a new figure's when None.
        states: states to mark and join in order, in SI units: a sequence of (p [Pa], h [J/kg])
            pairs, an (n, 2) array of them, mappings of two inputs of a supported pair such as
            ``{"p": 1e5, "h": 3e5}`` or ``{"T": 270.0, "x": 1.0}`` (an optional ``"label"``; the
            points are numbered 1, 2, ... otherwise), or a :class:`State`. States outside the
            tables raise ``ValueError``. Each leg is drawn straight in (ln p, h).
        closed: join the last state back to the first (a cycle).
        units: ``"eng"`` (bar, °C, kJ/kg, kJ/(kg K)) or ``"si"`` (Pa, K, J/kg, J/(kg K)).
        p_range, h_range: the frame, in the diagram's units; by default 0.15 to 50 bar and -100 to
            420 kJ/kg: the whole of the tables and the critical point.
        isotherms: temperatures in the diagram's unit; by default every 20 °C from -100 to 140 °C.
        isentropes: entropies in the diagram's unit; by default every 0.1 kJ/(kg K) from 0 to 1.4.
        qualities: the qualities x of the lines inside the dome.
        resolution: points along every line.
    """
    u = _chart.units_of(units)
    ax = _axes(ax)
    p_lo, p_hi = _chart.span(p_range, (15e3 * u.p, 5e6 * u.p), "p_range", positive=True)
    h_lo, h_hi = _chart.span(h_range, (-100e3 * u.h, 420e3 * u.h), "h_range")
    T_lines = _chart.values(isotherms, np.arange(-100.0, 141.0, 20.0) + 273.15 + u.T_offset, "isotherms")
    s_lines = _chart.values(isentropes, (np.round(np.arange(0.0, 1.41, 0.1), 6) + 0.0) * 1e3 * u.s, "isentropes")
    x_lines = _chart.values(qualities, _QUALITIES, "qualities")
    ax.set_yscale("log")
    ax.set_xlim(h_lo, h_hi)
    ax.set_ylim(p_lo, p_hi)
    _chart.pressure_axis(ax.yaxis, p_lo, p_hi)
    labels = LineLabels(ax)

    def xy(p, h):
        return np.asarray(h) * u.h, np.asarray(p) * u.p

    if states is not None:
        _states(ax, labels, states, closed, xy)
    d = _chart.dome()
    _critical_point(ax, labels, d.h_crit * u.h, P_CRIT * u.p, u)
    _dome(ax, labels, d.hl * u.h, d.hv * u.h, d.p * u.p, d.up_hl * u.h, d.up_hv * u.h, d.up_p * u.p)
    edge = _chart.outline()
    _boundary(ax, labels, edge, *xy(edge.p, edge.h), u, rows=(None, 0.12), long=True)
    loop = xy(edge.p, edge.h)
    mid = np.sqrt(p_lo * p_hi)
    _outside_notes(labels, ax, loop, [
        [(np.sqrt(P_HIGH * u.p * min(p_hi, P_HIGH * u.p * 2)), 0.3), (mid, 0.97), (mid, 0.03)],
        [(np.sqrt(P_LOW * u.p * p_lo), 0.75)]])

    p = _chart.row_pressures(resolution)
    # The quality labels keep to the low pressures, the other labels inside the dome above them.
    p_x = P_LOW * (P_HIGH / P_LOW) ** 0.3 * u.p
    lines = []  # (family, key, x, y, label requests (text, x, y, target[, fallback]))
    for x in x_lines:
        hx, py = xy(p, _api.props("h", "p", p, "x", x))
        ax.plot(hx, py, **_STYLE["x"])
        lines.append(("x", f"x{x}", hx, py, [(f"x={x:g}", *_split(py <= p_x, hx, py), (0.5, 0.05))]))

    sat_T = _api.saturation(T=np.asarray(T_lines) - u.T_offset, invalid="nan")
    for T_shown, ps in zip(T_lines, np.atleast_1d(sat_T.p)):
        T = T_shown - u.T_offset
        if not _chart.covered(T):
            continue
        name = f"{_chart.number(T_shown)} {u.T_unit}"
        if np.isfinite(ps) and P_LOW <= ps <= P_HIGH:
            # Vapour below the saturation pressure, the dome's horizontal, liquid above it.
            sat = _api.saturation(p=ps)
            pv, pl = p[p < ps * (1 - 2e-3)], p[p > ps * (1 + 2e-3)]
            pv, pl = np.append(pv, ps), np.insert(pl, 0, ps)
            hv = np.append(_api.props("h", "p", pv[:-1], "T", T), sat.hsv)
            hl = np.insert(_api.props("h", "p", pl[1:], "T", T), 0, sat.hsl)
            hx, py = xy(np.concatenate([pv, pl]), np.concatenate([hv, hl]))
            vx, vy = xy(pv, hv)
            lx, ly = xy(pl, hl)
            dx, dy = xy(np.full(50, ps), np.linspace(sat.hsl, sat.hsv, 50))
            # A long vapour stretch gets a second label, high up.
            split = np.sqrt(P_LOW * ps) if ps > 25 * P_LOW else np.inf
            requests = [(name, *_split(pv <= split, vx, vy), (0.5, 0.2)), (name, dx, dy, (0.45, 0.5)),
                        (name, lx, ly, (0.3, 0.9)), (name, *_split(pv > split, vx, vy), (0.5, 0.6))]
        else:
            hx, py = xy(p, _api.props("h", "p", p, "T", T))
            if T > float(np.asarray(_api.saturation(p=P_HIGH).T)):  # vapour over the whole range
                requests = [(name, *_split(py <= np.sqrt(p_lo * p_hi), hx, py), (0.5, 0.2)),
                            (name, *_split(py > np.sqrt(p_lo * p_hi), hx, py), (0.8, 0.75))]
            else:
                requests = [(name, hx, py, (0.2, 0.8))]
        ax.plot(hx, py, **_STYLE["T"])
        lines.append(("T", f"T{T_shown}", hx, py, requests))

    for s_shown in s_lines:
        h = _api.props("h", "p", p, "s", s_shown / u.s)
        st = _api.state(p=p, h=h)
        h = np.where(_chart.covered(st.T), h, np.nan)
        x = np.asarray(st.x)
        hx, py = xy(p, h)
        ax.plot(hx, py, **_STYLE["s"])
        name = f"s={_chart.number(s_shown)}"
        lines.append(("s", f"s{s_shown}", hx, py, [
            (name, *_split(x > 1, hx, py), (0.85, 0.7)), (name, *_split(x < 0, hx, py), (0.15, 0.65)),
            (name, *_split((x >= 0) & (x <= 1) & (py > 1.5 * p_x), hx, py), (0.5, 0.85), True),
            (name, hx, py, (0.5, 0.5), True)]))
    _finish(ax, labels, lines, "ph", u)
    return ax


def _label_lines(labels: LineLabels, lines, order) -> None:
    """Every line an obstacle to the others' labels; then the labels, family by family."""
    for _, key, x, y, _ in lines:
        labels.obstacle(x, y, key=key)
    for family in order:
        # One label per line first, then the further ones, so that no line goes unlabelled for
        # another line's second label.
        for rank in range(max(len(line[4]) for line in lines)):
            for fam, key, _, _, requests in lines:
                if fam == family and rank < len(requests):
                    text, x, y, target, *fallback = requests[rank]
                    labels.along(text, x, y, key=key, target=target, fallback=bool(fallback and fallback[0]),
                                 color=_STYLE[fam]["color"], fontsize=7)


def plot_Ts(ax: Optional[Any] = None, *, states: Any = None, closed: bool = False, units: str = "eng",
            s_range: Optional[Tuple[float, float]] = None, T_range: Optional[Tuple[float, float]] = None,
            isobars: Optional[Sequence[float]] = None, isenthalps: Optional[Sequence[float]] = None,
            qualities: Sequence[float] = _QUALITIES, resolution: int = 400) -> Any:
    """Draws the T-s diagram of R1234ze(E) on a matplotlib Axes and returns it.

    The saturation dome, isobars, isenthalps and lines of constant quality, temperature against
    specific entropy (ASHRAE reference: h = s = 0 for the saturated liquid at -40 °C); the
    tables' boundary, the region outside them shaded, and the dome's estimate above the tables
    up to the critical point.

    Args:
        ax: the Axes to draw on; a new figure's when None.
        states, closed: the states to mark and join, as for :func:`plot_ph` (SI units); the legs
            are straight in (ln p, h), so they follow the isobars and isenthalps here.
        units: ``"eng"`` (°C, kJ/(kg K), bar, kJ/kg) or ``"si"`` (K, J/(kg K), Pa, J/kg).
        s_range, T_range: the frame, in the diagram's units; by default -0.5 to 1.6 kJ/(kg K) and
            -110 to 160 °C: the whole of the tables and the critical point.
        isobars: pressures in the diagram's unit; by default 0.5, 1, 2, 5, 10, 20 and 30 bar (the
            tables' first and last rows, 0.2 and 33.1 bar, are the boundary, written on it).
        isenthalps: enthalpies in the diagram's unit; by default every 50 kJ/kg from 50 to 350.
        qualities: the qualities x of the lines inside the dome.
        resolution: points along every line.
    """
    u = _chart.units_of(units)
    ax = _axes(ax)
    s_lo, s_hi = _chart.span(s_range, (-500.0 * u.s, 1600.0 * u.s), "s_range")
    T_lo, T_hi = _chart.span(T_range, (163.15 + u.T_offset, 433.15 + u.T_offset), "T_range")
    p_lines = _chart.values(isobars, np.array([0.5, 1, 2, 5, 10, 20, 30]) * 1e5 * u.p, "isobars")
    h_lines = _chart.values(isenthalps, np.arange(50.0, 351.0, 50.0) * 1e3 * u.h, "isenthalps")
    x_lines = _chart.values(qualities, _QUALITIES, "qualities")
    ax.set_xlim(s_lo, s_hi)
    ax.set_ylim(T_lo, T_hi)
    labels = LineLabels(ax)

    def xy_of(st):
        return np.asarray(st["s"]) * u.s, np.asarray(st["T"]) + u.T_offset

    def xy(p, h):
        return xy_of(_api.state(p=p, h=h))

    if states is not None:
        _states(ax, labels, states, closed, xy)
    d = _chart.dome()
    _critical_point(ax, labels, d.s_crit * u.s, T_CRIT + u.T_offset, u)
    _dome(ax, labels, d.sl * u.s, d.sv * u.s, d.T + u.T_offset, d.up_sl * u.s, d.up_sv * u.s,
          d.up_T + u.T_offset)
    edge = _chart.outline()
    _boundary(ax, labels, edge, *xy_of(edge), u, rows=(0.75, 0.5), long=False)
    low, high = T_lo + 0.12 * (T_hi - T_lo), T_lo + 0.88 * (T_hi - T_lo)
    _outside_notes(labels, ax, xy_of(edge), [[(high, 0.15), (low, 0.15)], [(low, 0.85), (high, 0.85)]])

    p = _chart.row_pressures(resolution)
    # The quality labels keep to the low temperatures, the other labels inside the dome above them.
    Ts_low, Ts_high = (float(np.asarray(_api.saturation(p=q).T)) + u.T_offset for q in (P_LOW, P_HIGH))
    T_x = Ts_low + 0.3 * (Ts_high - Ts_low)
    lines = []
    for x in x_lines:
        sx, Ty = xy_of(_api.state(p=p, x=np.full(p.size, x)))
        ax.plot(sx, Ty, **_STYLE["x"])
        lines.append(("x", f"x{x}", sx, Ty, [(f"x={x:g}", *_split(Ty <= T_x, sx, Ty), (0.45, 0.05))]))

    for p_shown in p_lines:
        pp = p_shown / u.p
        name = f"{_chart.number(p_shown)} {u.p_unit}"
        if not P_LOW <= pp <= P_HIGH:
            continue
        lo, hi = _chart.coverage(np.array([pp]))
        xs = np.unique(np.concatenate([np.linspace(lo[0], hi[0], resolution), np.linspace(0, 1, 40)]))
        st = _api.state(p=np.full(xs.size, pp), x=xs)
        sx, Ty = xy_of(st)
        ax.plot(sx, Ty, **_STYLE["p"])
        requests = [(name, *_split(xs > 1, sx, Ty), (0.8, 0.5)), (name, *_split((xs >= 0) & (xs <= 1), sx, Ty),
                                                                     (0.45, 0.5))]
        lines.append(("p", f"p{p_shown}", sx, Ty, requests))

    for h_shown in h_lines:
        st = _api.state(p=p, h=np.full(p.size, h_shown / u.h))
        sx, Ty = (np.where(_chart.covered(st.T), v, np.nan) for v in xy_of(st))
        ax.plot(sx, Ty, **_STYLE["h"])
        x = np.asarray(st["x"])
        name = f"h={_chart.number(h_shown)}"
        lines.append(("h", f"h{h_shown}", sx, Ty, [(name, *_split(x > 1, sx, Ty), (0.9, 0.45)),
                                                   (name, *_split((x <= 1) & (Ty > T_x + 0.03 * (Ts_high - Ts_low)),
                                                                  sx, Ty), (0.3, 0.5)),
                                                   (name, sx, Ty, (0.3, 0.2), True)]))
    # Isenthalps before isobars: theirs are the short stretches, the isobars have room anywhere.
    _finish(ax, labels, lines, "Ts", u)
    return ax
