"""A simple heat-pump cycle of R1234ze(E), written as for CoolProp: only the import differs.

Usage: /usr/bin/python3 coolprop_cycle.py

Evaporation at -5 C with 5 K superheat, condensation at 40 C with 3 K subcooling, a compressor of
70 % isentropic efficiency and an isenthalpic valve. Enthalpies are in the IIR reference, as
CoolProp gives them; a state outside the library's tables raises ValueError naming its status.
"""
import numpy as np

from zizO1234zi import PropsSI  # with CoolProp: from CoolProp.CoolProp import PropsSI

FLUID = "R1234ze(E)"


def cycle(T_evap, T_cond, superheat=5.0, subcooling=3.0, eta_is=0.7):
    """The four states and the figures of merit; temperatures in K (scalars or arrays)."""
    p_evap = PropsSI("P", "T", T_evap, "Q", 1, FLUID)
    p_cond = PropsSI("P", "T", T_cond, "Q", 0, FLUID)
    # 1: evaporator outlet, superheated vapour
    T1 = T_evap + superheat
    h1 = PropsSI("H", "T", T1, "P", p_evap, FLUID)
    s1 = PropsSI("S", "T", T1, "P", p_evap, FLUID)
    rho1 = PropsSI("D", "T", T1, "P", p_evap, FLUID)
    # 2: compressor outlet
    h2s = PropsSI("H", "P", p_cond, "S", s1, FLUID)
    h2 = h1 + (h2s - h1) / eta_is
    T2 = PropsSI("T", "P", p_cond, "H", h2, FLUID)
    # 3: condenser outlet, subcooled liquid
    T3 = T_cond - subcooling
    h3 = PropsSI("H", "T", T3, "P", p_cond, FLUID)
    # 4: after the valve
    h4 = h3
    x4 = PropsSI("Q", "P", p_evap, "H", h4, FLUID)
    q_evap = h1 - h4
    w = h2 - h1
    return {
        "p_evap": p_evap, "p_cond": p_cond, "T2": T2, "x4": x4, "h1": h1, "h2": h2, "h3": h3,
        "COP_heating": (h2 - h3) / w, "COP_cooling": q_evap / w,
        "VHC": rho1 * (h2 - h3),  # volumetric heating capacity, J/m3 of suction gas
    }


def main():
    c = cycle(273.15 - 5.0, 273.15 + 40.0)
    print(f"evaporating at {c['p_evap'] / 1e5:.3f} bar, condensing at {c['p_cond'] / 1e5:.3f} bar")
    print(f"h1 = {c['h1'] / 1e3:.2f} kJ/kg, h2 = {c['h2'] / 1e3:.2f} kJ/kg, h3 = {c['h3'] / 1e3:.2f} kJ/kg")
    print(f"discharge temperature {c['T2'] - 273.15:.2f} C, quality after the valve {c['x4']:.4f}")
    print(f"COP heating {c['COP_heating']:.3f}, cooling {c['COP_cooling']:.3f}, "
          f"volumetric heating capacity {c['VHC'] / 1e3:.0f} kJ/m3")

    # The same calls on arrays: a sweep of condensing temperatures.
    T_cond = np.arange(30.0, 71.0, 10.0) + 273.15
    sweep = cycle(273.15 - 5.0, T_cond)
    for T, cop in zip(T_cond, sweep["COP_heating"]):
        print(f"  condensing at {T - 273.15:.0f} C: COP heating {cop:.3f}")

    print(f"critical point {PropsSI('Tcrit', FLUID):.3f} K, {PropsSI('pcrit', FLUID) / 1e6:.4f} MPa")
    try:  # above the tables' top pressure (3.31 MPa)
        PropsSI("H", "T", 400.0, "P", 5e6, FLUID)
    except ValueError as e:
        print("outside the tables:", e)


if __name__ == "__main__":
    main()
