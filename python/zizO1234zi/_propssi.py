"""CoolProp's calling convention over the package: ``PropsSI(output, name1, value1, name2,
value2, fluid)``, so that a script written for it runs by changing its import.

The keys are the aliases of the library's catalogue (``P``, ``T``, ``H``/``Hmass``,
``S``/``Smass``, ``D``/``Dmass``, ``Q``, ``U``/``Umass``, ``C``/``Cpmass``, ``O``/``Cvmass``,
``A``, ``V``, ``L``, ``I``, ``Prandtl``, ``M``, ``Tcrit``, ``pcrit``) or its own names; h, s and
u follow the IIR reference, as CoolProp reports this fluid.
"""
from __future__ import annotations

import numpy as np

from . import _api, _core

# The library's fluid ("R1234ze") with the isomer's mark and the usual backend prefix, in any case.
_FLUID = _core.FLUID.lower()
_FLUIDS = frozenset({_FLUID, _FLUID + "(e)", _FLUID + "e", _FLUID.replace("r", "r-", 1) + "(e)",
                     _FLUID.replace("r", "r-", 1)})
_BACKENDS = ("heos::",)


def _fluid(fluid: object) -> None:
    name = fluid.strip().lower() if isinstance(fluid, str) else None
    for prefix in _BACKENDS:
        if name is not None and name.startswith(prefix):
            name = name[len(prefix):]
    if name not in _FLUIDS:
        raise ValueError(f"fluid {fluid!r}: this library has only R1234ze(E) (also spelt 'R1234ZE(E)', "
                         f"'R1234ze', 'HEOS::R1234ze(E)')")


def PropsSI(output, name1, value1=None, name2=None, value2=None, fluid=None):  # noqa: N802 (CoolProp's name)
    """A property of R1234ze(E) as CoolProp's ``PropsSI`` gives it.

    ``PropsSI("T", "P", 1e6, "H", 4e5, "R1234ze(E)")`` is the temperature [K] at 1 MPa and
    h = 400 kJ/kg (IIR reference: h = 200 kJ/kg, s = 1 kJ/(kg K) for the saturated liquid at
    0 C). The constants take no state: ``PropsSI("Tcrit", "R1234ze(E)")`` (or with empty
    input names). Scalars give a float, arrays (broadcast against each other) an array.

    Unlike CoolProp, ``Q`` is the library's enthalpy-based quality, extended beyond the dome
    (below 0 subcooled liquid, above 1 superheated vapour) rather than -1 outside it, and is
    accepted as an input in that range too.

    Raises:
        ValueError: a fluid other than R1234ze(E), an unknown key or input pair, inputs that
            are not real numbers, or a state outside the tables (the message names its status).
    """
    if fluid is None and name2 is None and value1 is None:  # PropsSI(output, fluid)
        fluid, name1 = name1, ""
    _fluid(fluid)
    key = _api._canonical(_api._name(output, "output"))
    if key in _api._CONSTANTS and not name1 and not name2:
        return float(_api._CONSTANTS[key])
    scalar = np.ndim(value1) == 0 and np.ndim(value2) == 0
    out = _api.props(output, name1, value1, name2, value2, invalid="raise", reference="IIR")
    return float(out) if scalar else out
