"""A simple heat-pump cycle of R1234ze(E), computed with the library and drawn on its p-h and T-s
diagrams.

Usage: /usr/bin/python3 heat_pump_cycle.py [OUTDIR]   (default: docs/ of the source tree)

Evaporation at -5 °C with 5 K superheat at the compressor inlet (1), compression with an
isentropic efficiency of 0.7 (2), condensation at 45 °C with 3 K subcooling at the condenser
outlet (3), throttling in the expansion valve at constant enthalpy (4); the pressure drops of
the heat exchangers are neglected. Writes heat_pump_ph.png and heat_pump_ts.png.
"""
import pathlib
import sys

import zizO1234zi as z
from plot_diagrams import save  # the example beside this one: one figure to a file

T_EVAP, SUPERHEAT = 273.15 - 5.0, 5.0  # K
T_COND, SUBCOOLING = 273.15 + 45.0, 3.0  # K
ETA_IS = 0.7


def cycle():
    """The four states as dicts of p [Pa], h [J/kg] and a label."""
    p_evap = float(z.saturation(T=T_EVAP, invalid="raise").p)
    p_cond = float(z.saturation(T=T_COND, invalid="raise").p)
    h1 = float(z.props("h", "p", p_evap, "T", T_EVAP + SUPERHEAT, invalid="raise"))
    s1 = float(z.props("s", "p", p_evap, "T", T_EVAP + SUPERHEAT, invalid="raise"))
    h2s = float(z.props("h", "p", p_cond, "s", s1, invalid="raise"))
    h2 = h1 + (h2s - h1) / ETA_IS
    h3 = float(z.props("h", "p", p_cond, "T", T_COND - SUBCOOLING, invalid="raise"))
    return [{"p": p_evap, "h": h1, "label": "1"}, {"p": p_cond, "h": h2, "label": "2"},
            {"p": p_cond, "h": h3, "label": "3"}, {"p": p_evap, "h": h3, "label": "4"}]


def main(outdir):
    outdir = pathlib.Path(outdir)
    outdir.mkdir(parents=True, exist_ok=True)
    states = cycle()
    h1, h2, h3 = states[0]["h"], states[1]["h"], states[2]["h"]
    T2 = float(z.props("T", "p", states[1]["p"], "h", h2))
    print(f"evaporator {states[0]['p'] / 1e5:.3f} bar, condenser {states[1]['p'] / 1e5:.3f} bar, "
          f"discharge {T2 - 273.15:.1f} °C")
    print(f"heating {(h2 - h3) / 1e3:.1f} kJ/kg, compressor {(h2 - h1) / 1e3:.1f} kJ/kg, "
          f"COP heating {(h2 - h3) / (h2 - h1):.2f}")
    for name, plot in (("heat_pump_ph.png", z.plot_ph), ("heat_pump_ts.png", z.plot_Ts)):
        save(plot, outdir / name, "heat pump: evaporation -5 °C, condensation 45 °C, "
             f"isentropic efficiency {ETA_IS}", states=states, closed=True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "docs")
