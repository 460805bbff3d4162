"""R1234ze(E) properties on numpy arrays, from the zizO1234zi library.

    >>> import numpy as np, zizO1234zi as z
    >>> z.props("T", "p", 1e6, "h", 3e5)               # T_ph: temperature [K]
    >>> st = z.state(p=np.full(3, 1e6), h=[2e5, 3e5, 4e5])
    >>> st.T, st.rho, st.status
    >>> z.saturation(T=300.0).sigma                     # surface tension [N/m]
    >>> z.PropsSI("H", "T", 300.0, "Q", 1.0, "R1234ze(E)")   # CoolProp's call, IIR reference

SI units throughout (Pa, K, J/kg, J/(kg K), kg/m3, m3/kg, Pa s, W/(m K), m/s, N/m).
Enthalpy and entropy follow the ASHRAE reference (h = 0 and s = 0 for the saturated liquid at
-40 C) unless ``reference="IIR"`` or ``"NBP"`` is given. Every call evaluates its whole array in
C++ with the GIL released; the values have the bits of the library's flat C functions.
"""
from ._api import (UNITS, Unit, convert, ALIASES, OK_STATUSES, PAIRS, QUANTITIES, REFERENCES, SEVERAL_STATUSES, Phase, Quantity,
                   Saturation, State, get_interpolation, interpolation, library_path, outputs, pairs, props,
                   reference_offsets, saturation, saturation_range, set_interpolation, state, status_text)
from ._propssi import PropsSI
from .diagram import plot_ph, plot_Ts

__all__ = ["props", "convert", "UNITS", "Unit", "state", "saturation", "status_text", "interpolation", "get_interpolation",
           "set_interpolation", "pairs", "outputs", "plot_ph", "plot_Ts", "library_path", "PropsSI", "reference_offsets",
           "saturation_range", "State", "Saturation", "Phase", "Quantity", "PAIRS", "ALIASES", "QUANTITIES",
           "OK_STATUSES", "SEVERAL_STATUSES", "REFERENCES"]
from ._version import __version__  # noqa: E402  (written by the build)
