"""The pressure-enthalpy diagram of R1234ze(E) (needs matplotlib)."""
from __future__ import annotations

from typing import Any, Optional, Sequence, Tuple

import numpy as np

from . import _api

# The pressure span of the tables [Pa].
P_LOW, P_HIGH = 20e3, 3.31e6


def plot_ph(ax: Optional[Any] = None, *, p_range: Tuple[float, float] = (P_LOW, P_HIGH),
            h_range: Tuple[float, float] = (-40e3, 420e3),
            isotherms: Optional[Sequence[float]] = None, isentropes: Optional[Sequence[float]] = None,
            qualities: Sequence[float] = (0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9),
            resolution: int = 400) -> Any:
    """Draws the p-h diagram of R1234ze(E) on a matplotlib Axes and returns it.

    The saturation dome, isotherms (labelled in C), isentropes (labelled in kJ/(kg K)) and
    lines of constant quality, on a logarithmic pressure axis: p in MPa against h in kJ/kg
    (ASHRAE reference, h = 0 for saturated liquid at -40 C). Isotherms, isentropes and
    qualities are contours of the library's ``T_ph``, ``s_ph`` and ``x_ph`` on a
    ``resolution`` x ``resolution`` grid in (ln p, h); states outside the tables are left out.

    Args:
        ax: the Axes to draw on; a new figure's when None.
        p_range: pressures [Pa] of the plot, within the tables (20 kPa to 3.31 MPa).
        h_range: enthalpies [J/kg] of the plot.
        isotherms: temperatures [C]; by default every 20 C from -60 C to 140 C.
        isentropes: entropies [J/(kg K)]; by default every 100 J/(kg K) from -200 to 1400.
        qualities: the qualities x of the lines inside the dome.
        resolution: grid points per axis of the contours.
    """
    import matplotlib.pyplot as plt

    if ax is None:
        _, ax = plt.subplots(figsize=(10, 7), dpi=100)
    if isotherms is None:
        isotherms = np.arange(-60.0, 141.0, 20.0)
    if isentropes is None:
        isentropes = np.arange(-200.0, 1401.0, 100.0)

    p = np.geomspace(p_range[0], p_range[1], resolution)
    h = np.linspace(h_range[0], h_range[1], resolution)
    P, H = np.meshgrid(p, h, indexing="ij")
    T = _api.props("T", "p", P, "h", H)
    s = _api.props("s", "p", P, "h", H)
    x = _api.props("x", "p", P, "h", H)
    x = np.where((x > 0.0) & (x < 1.0), x, np.nan)
    pm, hk = P / 1e6, H / 1e3

    cs = ax.contour(hk, pm, T - 273.15, levels=list(isotherms), colors="tab:red", linewidths=0.8, linestyles="solid")
    # Isotherm labels in one row near the bottom, where every isotherm is a steep line.
    p_label = np.sqrt(p_range[0] * np.sqrt(p_range[0] * p_range[1]))
    h_label = _api.props("h", "p", p_label, "T", np.asarray(isotherms, dtype=float) + 273.15)
    spots = [(hl / 1e3, p_label / 1e6) for hl in np.atleast_1d(h_label)
             if np.isfinite(hl) and h_range[0] < hl < h_range[1]]
    for text in ax.clabel(cs, fmt="%g C", fontsize=7, inline=False, manual=spots or False):
        text.set_bbox(dict(facecolor="white", edgecolor="none", pad=0.5))
    cs = ax.contour(hk, pm, s, levels=list(isentropes), colors="tab:green", linewidths=0.7, linestyles="--")
    ax.clabel(cs, fmt=lambda v: f"{v / 1e3:g}", fontsize=7, inline_spacing=2)
    cs = ax.contour(hk, pm, x, levels=list(qualities), colors="tab:gray", linewidths=0.7, linestyles=":")
    ax.clabel(cs, fmt="x=%g", fontsize=6, inline_spacing=2)

    ps = np.geomspace(p_range[0], p_range[1], 300)
    sat = _api.saturation(p=ps)
    ax.plot(sat.hsl / 1e3, ps / 1e6, color="tab:blue", lw=1.8, label="saturated liquid")
    ax.plot(sat.hsv / 1e3, ps / 1e6, color="navy", lw=1.8, label="saturated vapour")

    ax.plot([], [], color="tab:red", lw=0.8, label="isotherms [C]")
    ax.plot([], [], color="tab:green", lw=0.7, ls="--", label="isentropes [kJ/(kg K)]")
    ax.plot([], [], color="tab:gray", lw=0.6, ls=":", label="quality x")
    ax.set_yscale("log")
    ax.set_xlim(h_range[0] / 1e3, h_range[1] / 1e3)
    ax.set_ylim(p_range[0] / 1e6, p_range[1] / 1e6)
    ax.set_xlabel("specific enthalpy h [kJ/kg]")
    ax.set_ylabel("pressure p [MPa]")
    ax.set_title("R1234ze(E) pressure-enthalpy diagram (h = s = 0 for saturated liquid at -40 C)")
    ax.grid(True, which="both", alpha=0.25)
    ax.legend(loc="lower right", fontsize=8)
    return ax
