"""Named inputs and outputs over the array interface of the library.

Every function evaluates whole numpy arrays in C++ with the GIL released. The tables below
are built at import from the library's catalogue compiled into the extension (``_core``): the
single-value exports ``<quantity>_<pair>``, the record exports ``computeGenValues_<pair>`` and
``computeSatValues_<pair>`` and the column names the library gives them, the quantities with
their aliases and units, the status codes with their texts and the fluid's constants.
"""
from __future__ import annotations

import contextlib
import numbers
import os
from typing import Dict, Iterator, List, Mapping, NamedTuple, Optional, Tuple, Union

import numpy as np
import numpy.typing as npt

from . import _core

ArrayLike = npt.ArrayLike
Result = Union[np.ndarray, np.float64]

#: Status codes that are not errors: a valid state and a state inside the two-phase dome.
OK_STATUSES: Tuple[int, ...] = tuple(_core.VALID_STATUSES)

#: Status codes of a search that found several states with the inputs (the record holds one of
#: them): their values are kept where the record's state reproduces the inputs.
SEVERAL_STATUSES: Tuple[int, ...] = tuple(_core.SEVERAL_STATUSES)


class Quantity(NamedTuple):
    """A quantity of the library's catalogue."""
    name: str
    aliases: Tuple[str, ...]
    dimension: str
    unit: str  # SI unit
    role: str  # "input", "output" or "derived" (an input read as the inverse of a record field)
    text: str


#: Every quantity by its name: aliases, dimension, SI unit, role and description.
QUANTITIES: Dict[str, Quantity] = {
    name: Quantity(name, tuple(a for a in aliases.split("|") if a), dimension, unit, role, text)
    for name, aliases, dimension, unit, role, text in _core.QUANTITIES
}

#: Other spellings accepted for inputs and outputs (the library's catalogue of quantities).
ALIASES: Dict[str, str] = {alias: q.name for q in QUANTITIES.values() for alias in q.aliases}


class Unit(NamedTuple):
    """A unit of the library's catalogue: the units of a dimension, the one of each system."""
    dimension: str
    label: str
    spellings: Tuple[str, ...]
    si: bool
    eng: bool
    ip: bool
    readable: bool


#: The units of the catalogue, shared with the zizprops tool (``--units``, ``--unit``).
UNITS: Tuple[Unit, ...] = tuple(Unit(d, label, tuple(sp.split("|")), si, eng, ip, rd)
                                for d, label, sp, si, eng, ip, rd in _core.UNITS)
_SYSTEMS = ("si", "eng", "ip")
UnitChoice = Union[None, str, Mapping[str, str]]


def _unit_index(quantity: str, units: UnitChoice) -> Optional[int]:
    """The catalogue index of the unit a quantity is shown in under ``units`` (None: SI).
    ``units`` is a system (``"si"``, ``"eng"``, ``"ip"``) or a mapping from quantity names to
    unit labels; a choice for one quantity also holds for the others of its dimension that
    have none of their own (``{"T": "C"}`` shows Ts in C too)."""
    q = QUANTITIES.get(_canonical(quantity))
    if q is None or units is None:
        return None
    same = [i for i, u in enumerate(UNITS) if u.dimension == q.dimension]
    if isinstance(units, str):
        if units not in _SYSTEMS:
            raise ValueError(f"units={units!r}; use one of {', '.join(map(repr, _SYSTEMS))} or a mapping such as "
                             "{'p': 'bar', 'T': 'C'}")
        chosen = [i for i in same if getattr(UNITS[i], units)]
        return chosen[0] if chosen and chosen[0] != same[0] else None
    label = None
    for name, unit in units.items():
        other = QUANTITIES.get(_canonical(_name(name, "quantity of units")))
        if other is None:
            raise ValueError(f"units: unknown quantity {name!r}")
        if other.name == q.name:
            label = unit
            break
        if other.dimension == q.dimension and label is None:
            label = unit
    if label is None:
        return None
    for i in same:
        if label == UNITS[i].label or label in UNITS[i].spellings:
            return None if i == same[0] else i
    raise ValueError(f"units: {label!r} is no unit of {q.name}; the units are: "
                     f"{', '.join(UNITS[i].label for i in same)}")


def convert(values: ArrayLike, quantity: str, unit: str, *, to_si: bool = False) -> Result:
    """Values of a quantity in SI expressed in ``unit`` (``convert(p, "p", "bar")``), or with
    ``to_si=True`` values in ``unit`` in SI; through the library's unit service, with the bits
    of the zizprops tool. Units: :data:`UNITS`."""
    index = _unit_index(quantity, {quantity: unit})
    a = np.asarray(values, dtype=np.float64)
    if index is None:
        return _shaped(a.ravel().copy(), a.shape)
    return _shaped(_core.convert(index, np.ascontiguousarray(a.ravel()), to_si), a.shape)


def _in_units(values: np.ndarray, quantity: str, units: UnitChoice) -> np.ndarray:
    index = _unit_index(quantity, units)
    return values if index is None else _core.convert(index, np.ascontiguousarray(values, dtype=np.float64), False)

_POLICIES = ("nan", "keep", "raise")

#: The reference states of h and s: the library's (ASHRAE: zero for the saturated liquid at
#: -40 C), IIR (h = 200 kJ/kg, s = 1 kJ/(kg K) for the saturated liquid at 0 C) and NBP (zero for
#: the saturated liquid at the normal boiling point, 101.325 kPa).
REFERENCES: Tuple[str, ...] = ("ASHRAE", "IIR", "NBP")

# The quantities a reference state shifts: absolute enthalpies (h, hsl, hsv, u) and entropies
# (s, ssl, ssv; not the heat capacities, which share the entropy's unit).
_BY_H = frozenset(q.name for q in QUANTITIES.values() if q.dimension == "enthalpy")
_BY_S = frozenset(q.name for q in QUANTITIES.values() if q.dimension == "entropy" and "entropy" in q.text)

# Inputs given as the inverse of a record input (rho for v).
_INVERSE_INPUT = {q.name: "v" for q in QUANTITIES.values() if q.role == "derived"}

# Outputs computed from others of the same state where the pair has no export of them.
_DERIVED = {
    "u": (("h", "p", "v"), lambda h, p, v: h - p * v),
    "Cv": (("Cp", "CpCv"), lambda cp, k: cp / k),
    "Pr": (("Cp", "mu", "lambda"), lambda cp, mu, lam: cp * mu / lam),
    "nu": (("mu", "v"), lambda mu, v: mu * v),
    "dTsh": (("T", "Ts"), lambda T, Ts: T - Ts),
}
# Outputs that are constants of the fluid, by the library's query.
_CONSTANTS = {"M": "MolarMass", "Tcrit": "Tc", "pcrit": "pc"}
_DERIVED = {k: f for k, f in _DERIVED.items() if k in QUANTITIES}
_CONSTANTS = {k: _core.CONSTANTS[q] for k, q in _CONSTANTS.items() if k in QUANTITIES}

_MAX_THREADS = max(256, 8 * (os.cpu_count() or 1))


class _Record(NamedTuple):
    name: str
    pair: str
    first: int  # column of the first input
    second: int
    columns: Tuple[str, ...]


def _tables():
    gen: Dict[str, _Record] = {}
    sat: Dict[str, _Record] = {}
    for name, pair, first, second, columns in _core.RECORDS:
        rec = _Record(name, pair, first - 1, second - 1, tuple(columns))
        if name in ("computeGenValues_" + pair, "zizExt_computeGenValues_" + pair):  # the extensions too
            gen[pair] = rec
        elif name == "computeSatValues_" + pair:
            sat[pair] = rec
    values: Dict[Tuple[str, str], str] = {}
    for name in _core.VALUES:
        quantity, pair = name.rsplit("_", 1)
        values[(quantity, pair)] = name
    return gen, sat, values


_GEN, _SAT, _VALUES = _tables()

#: The supported input pairs, as (first name, second name) in the library's order.
PAIRS: Tuple[Tuple[str, str], ...] = tuple((r.columns[r.first], r.columns[r.second]) for r in _GEN.values())
_PAIR_OF = {}
for _code, _rec in _GEN.items():
    _a, _b = _rec.columns[_rec.first], _rec.columns[_rec.second]
    _PAIR_OF[(_a, _b)] = (_code, False)
    _PAIR_OF[(_b, _a)] = (_code, True)


class _Plan(NamedTuple):
    # "value": single-value export; "column": record field; "inverse": 1 / another output;
    # "derived": computed from other outputs (_DERIVED); "constant": a constant of the fluid
    kind: str
    export: str  # export name; for "inverse" the output inverted; else the output's name
    status: str  # record whose status applies
    column: int = 0


def _plans(pair: str) -> Dict[str, _Plan]:
    """How each output is answered for a pair: the single-value export of that output and pair
    where one exists, else the field of the pair's general record, else of its saturation
    record; v and rho as the inverse of the other where only one is given; u, Cv, Pr and nu
    from the others where the pair has no export of them; the fluid's constants. Every output
    is judged by the status of the general record: a saturated quantity of a state outside the
    tables is not presented as valid."""
    gen, sat = _GEN[pair], _SAT.get(pair)
    plans: Dict[str, _Plan] = {}
    for j, col in enumerate(gen.columns):
        plans.setdefault(col, _Plan("column", gen.name, gen.name, j))
    if sat is not None:
        for j, col in enumerate(sat.columns[2:], start=2):
            plans.setdefault(col, _Plan("column", sat.name, gen.name, j))
    for (quantity, p), export in _VALUES.items():
        if p == pair:
            plans[quantity] = _Plan("value", export, gen.name)
    for a, b in (("v", "rho"), ("rho", "v")):
        if a not in plans and b in plans:
            plans[a] = _Plan("inverse", b, plans[b].status)
    for name, (parts, _) in _DERIVED.items():
        if name not in plans and all(part in plans for part in parts):
            plans[name] = _Plan("derived", name, plans[parts[0]].status)
    for name in _CONSTANTS:
        plans.setdefault(name, _Plan("constant", name, gen.name))
    return plans


_PLANS = {pair: _plans(pair) for pair in _GEN}


def _name(name: object, what: str) -> str:
    if not isinstance(name, str):
        raise ValueError(f"{what} {name!r}: give a quantity name as a string")
    return name


def _canonical(name: str) -> str:
    return ALIASES.get(name, name)


def pairs() -> List[Tuple[str, str]]:
    """The supported input pairs, e.g. ``("p", "h")``; either order is accepted, and ``rho``
    wherever ``v`` is."""
    return list(PAIRS)


def outputs(name1: str = "p", name2: str = "x") -> List[str]:
    """The output names :func:`props` answers for the input pair (name1, name2)."""
    pair, _ = _pair(name1, name2)
    return sorted(_PLANS[pair])


def _pair(name1: str, name2: str) -> Tuple[str, bool]:
    a = _canonical(_name(name1, "input"))
    b = _canonical(_name(name2, "input"))
    key = (_INVERSE_INPUT.get(a, a), _INVERSE_INPUT.get(b, b))
    if key not in _PAIR_OF:
        valid = ", ".join(f"{a}-{b}" for a, b in PAIRS)
        raise ValueError(f"unsupported input pair ({name1!r}, {name2!r}); the pairs are: {valid} "
                         f"(rho in place of v)")
    return _PAIR_OF[key]


def _policy(invalid: str) -> None:
    if not isinstance(invalid, str) or invalid not in _POLICIES:
        raise ValueError(f"invalid={invalid!r}; use one of {', '.join(map(repr, _POLICIES))}")


def _threads(threads: Optional[int]) -> int:
    if threads is None:
        return 1
    if (isinstance(threads, bool) or not isinstance(threads, (int, np.integer)) or threads < 1
            or threads > _MAX_THREADS):
        raise ValueError(f"threads={threads!r}; give an integer from 1 to {_MAX_THREADS} or None")
    return int(threads)


def _floats(name: str, values: ArrayLike) -> np.ndarray:
    """values as float64 numbers; anything else (text, complex numbers, objects) is refused."""
    try:
        a = np.asarray(values)
        if a.dtype.kind == "O":  # sequences of mixed objects: real numbers only
            if not all(isinstance(v, numbers.Real) for v in a.ravel()):
                raise TypeError("not every element is a real number")
        elif a.dtype.kind not in "biuf":
            raise TypeError(f"dtype {a.dtype}")
        return a.astype(np.float64, copy=False)
    except (TypeError, ValueError, OverflowError) as e:
        raise ValueError(f"{name}: cannot read {type(values).__name__} as real numbers ({e})") from None


def _flat(a: ArrayLike, b: ArrayLike, names: Tuple[str, str] = ("first input", "second input")
          ) -> Tuple[np.ndarray, np.ndarray, Tuple[int, ...]]:
    """Contiguous float64 copies (or views) of the broadcast inputs, flattened."""
    a = _floats(names[0], a)
    b = _floats(names[1], b)
    try:
        shape = np.broadcast_shapes(a.shape, b.shape)
    except ValueError:
        raise ValueError(f"the inputs' shapes {a.shape} and {b.shape} do not broadcast") from None
    if a.shape != shape:
        a = np.broadcast_to(a, shape)
    if b.shape != shape:
        b = np.broadcast_to(b, shape)
    return np.ascontiguousarray(a).reshape(-1), np.ascontiguousarray(b).reshape(-1), shape


def _shaped(values: np.ndarray, shape: Tuple[int, ...]) -> Result:
    values = values.reshape(shape)
    return values[()] if shape == () else values


def status_text(code: int) -> str:
    """A readable text for a status code of the library (0 valid, 501 two-phase, 302 pressure
    outside the tables, 303 quality outside its row's band, 401-407 solver outcomes, ...)."""
    return _core.STATUS_TEXTS.get(int(code), f"unknown status {int(code)}")


# ---- reference states -----------------------------------------------------------------------

_OFFSETS: Dict[str, Tuple[float, float]] = {"ASHRAE": (0.0, 0.0)}


def _offsets(reference: str) -> Tuple[float, float]:
    """(dh, ds) that turn the library's h and s into those of the reference."""
    if not isinstance(reference, str) or reference.upper() not in REFERENCES:
        raise ValueError(f"reference={reference!r}; use one of {', '.join(map(repr, REFERENCES))}")
    key = reference.upper()
    if key not in _OFFSETS:
        if key == "IIR":  # the saturated liquid at 0 C
            sat = saturation(T=273.15, invalid="raise")
            _OFFSETS[key] = (200e3 - float(sat.hsl), 1e3 - float(sat.ssl))
        else:  # the saturated liquid at the normal boiling point
            sat = saturation(p=101325.0, invalid="raise")
            _OFFSETS[key] = (-float(sat.hsl), -float(sat.ssl))
    return _OFFSETS[key]


def _shift(name: str, offsets: Tuple[float, float]) -> float:
    return offsets[0] if name in _BY_H else offsets[1] if name in _BY_S else 0.0


def reference_offsets(reference: str) -> Tuple[float, float]:
    """``(dh, ds)``: h [J/kg] and s [J/(kg K)] of a reference (``"ASHRAE"``, ``"IIR"``,
    ``"NBP"``) are the library's (ASHRAE) values plus these."""
    return _offsets(reference)


# ---- inputs -----------------------------------------------------------------------------------


class _Inputs(NamedTuple):
    pair: str
    first: np.ndarray  # the library's inputs of the pair, flat, in its order and reference
    second: np.ndarray
    shape: Tuple[int, ...]
    names: Tuple[str, str]  # as the caller gave them, in the library's order
    given: Tuple[np.ndarray, np.ndarray]  # the caller's values, flat, in that order


def _inputs(name1: str, value1: ArrayLike, name2: str, value2: ArrayLike, offsets: Tuple[float, float]) -> _Inputs:
    pair, swapped = _pair(name1, name2)
    if swapped:
        name1, value1, name2, value2 = name2, value2, name1, value1
    a, b, shape = _flat(value1, value2, (name1, name2))
    return _Inputs(pair, _to_library(_canonical(name1), a, offsets), _to_library(_canonical(name2), b, offsets),
                   shape, (name1, name2), (a, b))


def _to_library(name: str, values: np.ndarray, offsets: Tuple[float, float]) -> np.ndarray:
    """An input as the library reads it: v for rho, h and s in its reference."""
    if name in _INVERSE_INPUT:
        with np.errstate(all="ignore"):
            values = 1.0 / values
    shift = _shift(name, offsets)
    if shift:
        values = values - shift
    return values


# ---- statuses -------------------------------------------------------------------------------


def _is_error(status: np.ndarray) -> np.ndarray:
    return ~np.isin(status, OK_STATUSES)


_SEVERAL_LO, _SEVERAL_HI = min(SEVERAL_STATUSES), max(SEVERAL_STATUSES)
assert set(SEVERAL_STATUSES) == set(range(_SEVERAL_LO, _SEVERAL_HI + 1))


def _several(status: np.ndarray) -> np.ndarray:
    """The positions of the several-states codes."""
    return np.flatnonzero((status >= _SEVERAL_LO) & (status <= _SEVERAL_HI))


def _record_rows(rec: _Record, first: np.ndarray, second: np.ndarray) -> Tuple[np.ndarray, np.ndarray]:
    first, second = np.ascontiguousarray(first), np.ascontiguousarray(second)
    block = np.empty((first.size, len(rec.columns)))
    status = np.empty(first.size, dtype=np.intc)
    _core.record(rec.name, first, second, block, status, False, 1)
    return block, status


def _reproduces(pair: str, first: np.ndarray, second: np.ndarray, block: Optional[np.ndarray] = None) -> np.ndarray:
    """Whether the state of the pair's record, (p, x), gives back the inputs: T, Ts and dTsh
    within 0.01 K, h within 1e-4 of the latent heat at p, s within 1e-3 of the entropy of
    vaporisation, u as h, v within 1e-4 and p within 1e-6 relative, x within 1e-4."""
    rec = _GEN[pair]
    if block is None:
        block, _ = _record_rows(rec, first, second)
    p, x = block[:, rec.columns.index("p")], block[:, rec.columns.index("x")]
    px, sat = _GEN["px"], _SAT["px"]
    again, status = _record_rows(px, p, x)
    dome, _ = _record_rows(sat, p, np.zeros_like(p))
    got = {name: again[:, j] for j, name in enumerate(px.columns)}
    with np.errstate(all="ignore"):
        got["v"] = 1.0 / got["rho"]
        got["dTsh"] = got["T"] - got["Ts"]
        got["u"] = got["h"] - got["p"] * got["v"]
        latent = dome[:, sat.columns.index("hsv")] - dome[:, sat.columns.index("hsl")]
        svap = dome[:, sat.columns.index("ssv")] - dome[:, sat.columns.index("ssl")]
        ok = ~_is_error(status)
        for name, given in zip(_pair_names(pair), (first, second)):
            tolerance = {"T": 0.01, "Ts": 0.01, "dTsh": 0.01, "h": 1e-4 * latent, "u": 1e-4 * latent, "s": 1e-3 * svap,
                         "v": 1e-4 * np.abs(given), "p": 1e-6 * np.abs(given), "x": 1e-4}[name]
            ok &= np.abs(got[name] - given) <= tolerance
    return ok


def _judge(inp: _Inputs, status: np.ndarray, invalid: str, outs: List[np.ndarray],
           block: Optional[np.ndarray] = None) -> None:
    """Applies the policy to the several-states codes (the core has blanked the other errors
    under "nan"): their values stay where the record's state reproduces the inputs; under
    "raise", the first state that is an error otherwise raises."""
    if invalid == "keep":
        return
    idx = _several(status)
    kept = idx
    if idx.size:
        ok = _reproduces(inp.pair, inp.first[idx], inp.second[idx], None if block is None else block[idx])
        kept, bad = idx[ok], idx[~ok]
        if invalid == "nan":
            for out in outs:
                out[bad] = np.nan
    if invalid == "raise":
        errors = _is_error(status)
        errors[kept] = False
        _raise_first(errors, status, inp.shape, inp.names, *inp.given)


def _raise_first(errors: np.ndarray, status: np.ndarray, shape: Tuple[int, ...], names: Tuple[str, str],
                 first: np.ndarray, second: np.ndarray) -> None:
    bad = np.flatnonzero(errors)
    if bad.size:
        i = int(bad[0])
        where = f" {tuple(int(k) for k in np.unravel_index(i, shape))}" if shape else ""
        code = int(status[i])
        count = f" ({bad.size} of {status.size} states invalid)" if shape else ""
        raise ValueError(f"the state{where} {names[0]}={float(first[i])!r}, {names[1]}={float(second[i])!r} "
                         f"has status {code}: {status_text(code)}{count}")


# ---- props --------------------------------------------------------------------------------------


def props(output: str, name1: str, value1: ArrayLike, name2: str, value2: ArrayLike, *,
          invalid: str = "nan", reference: str = "ASHRAE", threads: Optional[int] = None,
          units: UnitChoice = None) -> Result:
    """One property at the states given by two inputs, in the spirit of ``PropsSI``.

    ``props("T", "p", p, "h", h)`` is the temperature [K] at pressure p [Pa] and enthalpy
    h [J/kg]. The inputs broadcast against each other (any shapes numpy broadcasts); the
    result has the broadcast shape, a ``numpy.float64`` when both inputs are scalars.

    Values have the bits of the flat C functions: the single-value export of the output and
    pair where one exists (``T`` from (p, h) is ``T_ph``, ``h`` from (p, T) is ``h_pT``,
    ``p`` from (T, x) is ``p_Tx``), else the field of the pair's record
    (``computeGenValues_<pair>``, or ``computeSatValues_<pair>`` for saturated quantities
    such as ``hsl`` or ``sigma``). Where the library gives only the density ``rho`` or only the
    specific volume ``v`` of a pair, the other is its inverse, ``1 / value``; ``u`` is
    ``h - p v``, ``Cv`` is ``Cp / CpCv``, and ``Pr`` and ``nu`` are ``Cp mu / lambda`` and
    ``mu v`` where the pair has no export of them.

    props or state: a single-value export and the record's field of the same quantity are
    separate interpolations and can differ in the last digits (on (p, h) states, ``T_ph`` and
    the T field of ``computeGenValues_ph`` differ by up to about 1.6e-5 K). Use ``props`` for
    one quantity with the bits of its flat function, :func:`state` when several quantities
    must belong to one and the same state of a record.

    Args:
        output: the property: ``"T"``, ``"Ts"``, ``"p"``, ``"x"``, ``"h"``, ``"s"``, ``"rho"``,
            ``"v"``, ``"u"``, ``"Cp"``, ``"Cv"``, ``"mu"``, ``"lambda"``, ``"c"``, ``"CpCv"``,
            ``"n_is"``, ``"Pr"``, ``"dTglide"``, saturated ``"hsl"``, ``"hsv"``, ``"sigma"``,
            ..., the constants ``"M"``, ``"Tcrit"``, ``"pcrit"``; :func:`outputs` lists those
            of a pair. CoolProp's keys are aliases (:data:`ALIASES`): ``P``, ``T``,
            ``H``/``Hmass``, ``S``/``Smass``, ``D``/``Dmass``, ``Q``, ``U``/``Umass``,
            ``C``/``Cpmass``, ``O``/``Cvmass``, ``A``, ``V``, ``L``, ``I``, ``Prandtl``.
        name1, name2: the input names of a supported pair in either order (:func:`pairs`):
            p [Pa], T [K], Ts (saturation temperature) [K], x (enthalpy-based quality
            (h - h_l) / (h_v - h_l)) [-], h [J/kg], s [J/(kg K)], v [m3/kg] or rho [kg/m3],
            dTsh (T - Ts) [K], or their aliases.
        value1, value2: the input values (array-like of real numbers).
        invalid: what states outside the tables give, judged by the status of the pair's
            record: ``"nan"`` (default) NaN where the status is an error (neither 0 nor 501),
            except the several-states codes (401-405) whose record state reproduces the
            inputs; ``"keep"`` the library's extrapolated value; ``"raise"`` a ``ValueError``
            naming the first bad state and its status text.
        reference: the reference state of h and s, inputs and outputs: ``"ASHRAE"`` (the
            library's: zero for the saturated liquid at -40 C), ``"IIR"`` (200 kJ/kg and
            1 kJ/(kg K) for the saturated liquid at 0 C) or ``"NBP"`` (zero for the saturated
            liquid at 101.325 kPa).
        threads: split the states over this many threads (disjoint slices; large arrays only).
        units: the unit of the result: SI (default), a system ``"eng"`` (bar, C, kJ/kg, ...)
            or ``"ip"`` (psi, F, Btu/lbm, ...), or a mapping ``{"p": "bar", "T": "C"}``, as the
            zizprops tool's ``--units`` and ``--unit`` (:data:`UNITS`). Inputs stay in SI.

    Raises:
        ValueError: unknown output, unsupported pair (the message lists the valid ones),
            inputs that are not real numbers or do not broadcast, a bad option, or an invalid
            state under ``invalid="raise"``.
    """
    _policy(invalid)
    nthreads = _threads(threads)
    offsets = _offsets(reference)
    inp = _inputs(name1, value1, name2, value2, offsets)
    plans = _PLANS[inp.pair]
    key = _canonical(_name(output, "output"))
    if key not in plans:
        raise ValueError(f"unknown output {output!r} for the pair {'-'.join(_pair_names(inp.pair))}; "
                         f"the outputs are: {', '.join(sorted(plans))}")
    out, status = _evaluate(plans, plans[key], inp.first, inp.second, invalid, nthreads)
    _judge(inp, status, invalid, [out])
    shift = _shift(key, offsets)
    if shift:
        out += shift
    return _shaped(_in_units(out, key, units), inp.shape)


def _pair_names(pair: str) -> Tuple[str, str]:
    rec = _GEN[pair]
    return rec.columns[rec.first], rec.columns[rec.second]


def _evaluate(plans: Mapping[str, _Plan], plan: _Plan, first: np.ndarray, second: np.ndarray,
              invalid: str, threads: int) -> Tuple[np.ndarray, np.ndarray]:
    n = first.size
    out = np.empty(n)
    nan = invalid == "nan"
    if plan.kind == "inverse":
        inner, status = _evaluate(plans, plans[plan.export], first, second, invalid, threads)
        with np.errstate(all="ignore"):
            np.divide(1.0, inner, out=out)
        return out, status
    if plan.kind == "derived":
        parts, formula = _DERIVED[plan.export]
        values = [_evaluate(plans, plans[part], first, second, invalid, threads) for part in parts]
        with np.errstate(all="ignore"):
            return formula(*(v for v, _ in values)), values[0][1]
    if plan.kind == "value":
        want = invalid != "keep"
        status = np.empty(n if want else 0, dtype=np.intc)
        _core.value(plan.export, first, second, out, plan.status if want else "", status, nan, threads)
        return out, status
    status = np.empty(n, dtype=np.intc)
    if plan.kind == "constant":  # the record gives the status
        _core.column(plan.status, 0, first, second, out, status, False, threads)
        out.fill(_CONSTANTS[plan.export])
    elif plan.status == plan.export:
        _core.column(plan.export, plan.column, first, second, out, status, nan, threads)
        return out, status
    else:  # a field of the saturation record, judged by the general record's status
        _core.column(plan.export, plan.column, first, second, out, status, False, threads)
        _core.column(plan.status, 0, first, second, np.empty(n), status, False, threads)
    if nan:
        out[_is_error(status) & ~((status >= _SEVERAL_LO) & (status <= _SEVERAL_HI))] = np.nan
    return out, status


# ---- state and saturation ---------------------------------------------------------------------


def _brief(values: Result) -> str:
    a = np.asarray(values)
    if a.ndim == 0:
        return f"{a.item():.7g}" if a.dtype.kind == "f" else str(a.item())
    return np.array2string(a, threshold=6, edgeitems=2, max_line_width=100,
                           formatter={"float_kind": lambda v: f"{v:.7g}"})


class State:
    """The properties of a set of states, each an array of the input's broadcast shape.

    Fields are read as attributes (``st.T``, ``st.h``) or by name (``st["lambda"]``, since
    ``lambda`` is a Python keyword; ``st.lambda_`` works too), also by the aliases of
    :func:`props` (``st.D``, ``st.Hmass``). ``fields`` lists them in the library's order, then
    those computed from them (``u``, ``Cv``, ...); ``status`` holds the record's status code of
    every state; ``reference`` names the reference state of h and s.
    """

    def __init__(self, record: str, fields: Tuple[str, ...], block: np.ndarray, status: np.ndarray,
                 shape: Tuple[int, ...], extra: Optional[Dict[str, np.ndarray]] = None,
                 reference: str = "ASHRAE", units: UnitChoice = None):
        self._record = record
        self._index = {name: j for j, name in enumerate(fields)}
        self._block = block
        self._shape = shape
        self._extra = extra or {}
        self._offsets = _offsets(reference)
        self._units = units
        if units is not None:
            _unit_index("p", units)  # a bad choice fails here, not at the first field
        self.reference = reference.upper()
        self.status = _shaped(status, shape)
        names = list(fields) + [k for k in self._extra if k not in self._index]
        for a, b in (("v", "rho"), ("rho", "v")):
            if a not in names and b in names:
                names.append(a)
        for name, (parts, _) in _DERIVED.items():
            if name not in names and all(part in names for part in parts):
                names.append(name)
        self.fields: Tuple[str, ...] = tuple(names)

    @property
    def record(self) -> str:
        """The library export the fields come from."""
        return self._record

    def _raw(self, key: str) -> np.ndarray:
        """A field in the library's reference, flat."""
        if key in self._extra:
            return self._extra[key]
        if key in self._index:
            return self._block[:, self._index[key]]
        with np.errstate(all="ignore"):
            if key in ("v", "rho"):
                return 1.0 / self._raw("rho" if key == "v" else "v")
            parts, formula = _DERIVED[key]
            return formula(*(self._raw(part) for part in parts))

    def __getitem__(self, name: str) -> Result:
        key = _canonical(name) if isinstance(name, str) else name
        if key not in self.fields:
            raise KeyError(f"no field {name!r}; the fields are: {', '.join(self.fields)}")
        values = self._raw(key)
        shift = _shift(key, self._offsets)
        return _shaped(_in_units(values + shift if shift else values, key, self._units), self._shape)

    def __getattr__(self, name: str) -> Result:
        if name.startswith("_"):
            raise AttributeError(name)
        try:
            return self[name]
        except KeyError as e:
            raise AttributeError(str(e)) from None

    def __dir__(self) -> List[str]:
        return sorted(set(super().__dir__()) | {f for f in self.fields if f.isidentifier()})

    def as_dict(self) -> Dict[str, Result]:
        """Every field by name, and the status."""
        d = {name: self[name] for name in self.fields}
        d["status"] = self.status
        return d

    def __repr__(self) -> str:
        lines = [f"{name} = {_brief(self[name])}" for name in self.fields] + [f"status = {_brief(self.status)}"]
        return (f"<{type(self).__name__} of {self._record}, shape {self._shape}, reference {self.reference}\n  "
                + "\n  ".join(lines) + ">")


def state(*, invalid: str = "nan", reference: str = "ASHRAE", threads: Optional[int] = None,
          units: UnitChoice = None, **inputs: ArrayLike) -> State:
    """Every property of the general record at the states given by two keyword inputs.

    ``state(p=p, h=h)`` evaluates ``computeGenValues_ph``: the returned :class:`State` has
    the record's fields (p, x, T, Ts, h, rho or v, s, Cp, mu, lambda, CpCv, n_is, c, dTglide,
    and dTsh for the pairs given by it) as arrays of the broadcast shape, ``u`` and ``Cv``,
    and ``status``. Any two keywords of a supported pair (:func:`pairs`, ``rho`` in place of
    ``v``, or the aliases of :func:`props`), in any order; ``rho`` or ``v``, whichever the
    record lacks, is the inverse of the other. ``invalid``, ``reference``, ``threads`` and
    ``units`` (of the fields) as in :func:`props`; under ``"nan"`` every field of an error
    state is NaN.

    The fields are those of one state of the record; a single-value export of the same quantity
    (what :func:`props` gives) is a separate interpolation and can differ in the last digits
    (up to about 1.6e-5 K in T on (p, h) states). Use ``state`` when several quantities must
    belong to one state, ``props`` for the bits of one flat function.
    """
    _policy(invalid)
    nthreads = _threads(threads)
    offsets = _offsets(reference)
    if len(inputs) != 2:
        raise ValueError(f"state() takes two inputs of a supported pair, got {sorted(inputs)}")
    (n1, v1), (n2, v2) = inputs.items()
    inp = _inputs(n1, v1, n2, v2, offsets)
    rec = _GEN[inp.pair]
    block, status = _block(rec, inp.first, inp.second, invalid, nthreads)
    _judge(inp, status, invalid, [block], block)
    return State(rec.name, rec.columns, block, status, inp.shape, reference=reference, units=units)


def _block(rec: _Record, first: np.ndarray, second: np.ndarray, invalid: str,
           threads: int) -> Tuple[np.ndarray, np.ndarray]:
    n = first.size
    # Every column of these records is written (the inputs are copied to theirs first).
    block = np.empty((n, len(rec.columns)))
    status = np.empty(n, dtype=np.intc)
    _core.record(rec.name, np.ascontiguousarray(first), np.ascontiguousarray(second), block, status,
                 invalid == "nan", threads)
    return block, status


class Phase(Mapping):
    """The saturated liquid or vapour of a :class:`Saturation`: ``rho``, ``h``, ``s``, ``Cp``,
    ``mu``, ``lambda``, ``c`` by attribute or by name."""

    def __init__(self, owner: State, suffix: str, label: str):
        self._names = {f[: -len(suffix)]: f for f in owner.fields if f.endswith(suffix)}
        self._owner = owner
        self._label = label

    def __getitem__(self, name: str) -> Result:
        return self._owner[self._names[_canonical(name)]]

    def __getattr__(self, name: str) -> Result:
        if name.startswith("_"):
            raise AttributeError(name)
        try:
            return self[name]
        except KeyError:
            raise AttributeError(f"no field {name!r}; the fields are: {', '.join(self._names)}") from None

    def __iter__(self) -> Iterator[str]:
        return iter(self._names)

    def __len__(self) -> int:
        return len(self._names)

    def __repr__(self) -> str:
        lines = [f"{name} = {_brief(self[name])}" for name in self._names]
        return (f"<saturated {self._label}, shape {self._owner._shape}, reference {self._owner.reference}\n  "
                + "\n  ".join(lines) + ">")


class Saturation(State):
    """Saturated liquid and vapour: the fields of the saturation record (``rhosl``, ``rhosv``,
    ``hsl``, ``hsv``, ``ssl``, ``ssv``, ``Cpsl``, ``Cpsv``, ``musl``, ``musv``, ``lambdasl``,
    ``lambdasv``, ``sigma`` surface tension [N/m], ``csl``, ``csv``), ``p`` and ``T``, and the
    two phases as ``liquid`` and ``vapour`` (``sat.liquid.h`` is ``sat.hsl``)."""

    @property
    def liquid(self) -> Phase:
        return Phase(self, "sl", "liquid")

    @property
    def vapour(self) -> Phase:
        return Phase(self, "sv", "vapour")


_SAT_T_RANGE: List[Tuple[float, float]] = []


def saturation_range() -> Tuple[Tuple[float, float], Tuple[float, float]]:
    """``((p_min, p_max), (T_min, T_max))``: the saturated states of the tables, from the
    pressure of their first row (20 kPa) to that of their last (3.31 MPa), and the saturation
    temperatures there."""
    p = np.array([_core.CONSTANTS["pbegin"], _core.CONSTANTS["pend"]])
    if not _SAT_T_RANGE:
        T = np.empty(2)
        _core.value(_VALUES[("Ts", "px")], p, np.zeros(2), T, "", np.empty(0, dtype=np.intc), False, 1)
        _SAT_T_RANGE.append((float(T[0]), float(T[1])))
    return (float(p[0]), float(p[1])), _SAT_T_RANGE[0]


def saturation(*, p: Optional[ArrayLike] = None, T: Optional[ArrayLike] = None, invalid: str = "nan",
               reference: str = "ASHRAE", threads: Optional[int] = None, units: UnitChoice = None) -> Saturation:
    """The saturated states at pressures ``p`` [Pa] or at saturation temperatures ``T`` [K].

    ``saturation(p=p)`` is ``computeSatValues_px`` at x = 0 with ``T`` from ``Ts_px``;
    ``saturation(T=T)`` is ``computeSatValues_Tx`` at x = 0 with ``p`` from ``p_Tx``.
    Only the tables' saturated states are valid (:func:`saturation_range`): a pressure outside
    20 kPa to 3.31 MPa has status 302, a temperature outside the saturation temperatures there
    (222.4 K to 377.72 K) status 304, whatever the record says (the records give the state at
    the top of the tables above it). ``invalid``, ``reference``, ``threads`` and ``units`` as in
    :func:`props`, judged by that status.
    """
    _policy(invalid)
    nthreads = _threads(threads)
    offsets = _offsets(reference)
    if (p is None) == (T is None):
        raise ValueError("saturation() takes exactly one of p= or T=")
    (p_lo, p_hi), (T_lo, T_hi) = saturation_range()
    if p is not None:
        rec, name, given, extra, export, lo, hi, code = _SAT["px"], "p", p, "T", ("Ts", "px"), p_lo, p_hi, \
            _core.PRESSURE_OUT
    else:
        rec, name, given, extra, export, lo, hi, code = _SAT["Tx"], "T", T, "p", ("p", "Tx"), T_lo, T_hi, \
            _core.TS_OUT
    first, zero, shape = _flat(given, 0.0, (name, "x"))
    block, status = _block(rec, first, zero, "keep", nthreads)
    values = np.empty(first.size)
    _core.value(_VALUES[export], first, zero, values, "", np.empty(0, dtype=np.intc), False, nthreads)
    status[~((first >= lo) & (first <= hi))] = code
    # A several-states code stands where the saturated state matches the input.
    idx = _several(status)
    if idx.size and name == "T":
        Ts = np.empty(idx.size)
        _core.value(_VALUES[("Ts", "px")], values[idx], np.zeros(idx.size), Ts, "", np.empty(0, dtype=np.intc),
                    False, 1)
        idx = idx[np.abs(Ts - first[idx]) <= 0.01]
    errors = _is_error(status)
    errors[idx] = False
    if invalid == "nan":
        block[errors] = np.nan
        values[errors] = np.nan
    elif invalid == "raise":
        _raise_first(errors, status, shape, (name, "x"), first, zero)
    return Saturation(rec.name, rec.columns, block, status, shape, {extra: values}, reference, units)


_MODES = {"bilinear": True, "bicubic": False}


def get_interpolation() -> str:
    """The interpolation of the whole process: ``"bilinear"`` (default) or ``"bicubic"``."""
    return "bilinear" if _core.get_bilinear() else "bicubic"


def set_interpolation(mode: str) -> None:
    """Selects the interpolation for the whole process (the library's global ``Use_bilinear``).
    Not to be changed while other threads evaluate."""
    if mode not in _MODES:
        raise ValueError(f"interpolation {mode!r}; use 'bilinear' or 'bicubic'")
    _core.set_bilinear(_MODES[mode])


@contextlib.contextmanager
def interpolation(mode: str) -> Iterator[None]:
    """``with interpolation("bicubic"): ...`` evaluates with that interpolation and restores
    the previous one afterwards, also when the block raises.

    The setting is process-wide (the library's global ``Use_bilinear``): it applies to every
    thread of the process while the block runs, so do not switch while other threads evaluate.
    """
    previous = get_interpolation()
    set_interpolation(mode)
    try:
        yield
    finally:
        set_interpolation(previous)


def library_path() -> str:
    """The path of the loaded libzizO1234zi shared library."""
    return os.path.normpath(_core.library_path())
