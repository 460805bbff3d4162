"""Named inputs and outputs over the array interface of the library.

Every function evaluates whole numpy arrays in C++ with the GIL released. The tables below
are built at import from the export lists compiled into the extension (``_core``): the
single-value exports ``<quantity>_<pair>``, the record exports ``computeGenValues_<pair>`` and
``computeSatValues_<pair>`` and the column names the library gives them.
"""
from __future__ import annotations

import contextlib
import os
from typing import Dict, Iterator, List, Mapping, NamedTuple, Optional, Tuple, Union

import numpy as np
import numpy.typing as npt

from . import _core

ArrayLike = npt.ArrayLike
Result = Union[np.ndarray, np.float64]

#: Status codes that are not errors: a valid state and a state inside the two-phase dome.
OK_STATUSES: Tuple[int, ...] = tuple(_core.VALID_STATUSES)

#: Other spellings accepted for inputs and outputs (the library's catalogue of quantities).
ALIASES: Dict[str, str] = {
    alias: name for name, aliases, *_ in _core.QUANTITIES for alias in aliases.split("|") if alias
}

_POLICIES = ("nan", "keep", "raise")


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
        if name == "computeGenValues_" + pair:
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
    kind: str  # "value": single-value export; "column": record field; "inverse": 1 / another output
    export: str  # export name, or for "inverse" the output inverted
    status: str  # record whose status applies
    column: int = 0


def _plans(pair: str) -> Dict[str, _Plan]:
    """How each output is answered for a pair: the single-value export of that output and pair
    where one exists, else the field of the pair's general record, else of its saturation
    record; v and rho as the inverse of the other where only one is given."""
    gen, sat = _GEN[pair], _SAT.get(pair)
    plans: Dict[str, _Plan] = {}
    for j, col in enumerate(gen.columns):
        plans.setdefault(col, _Plan("column", gen.name, gen.name, j))
    if sat is not None:
        for j, col in enumerate(sat.columns[2:], start=2):
            plans.setdefault(col, _Plan("column", sat.name, sat.name, j))
    for (quantity, p), export in _VALUES.items():
        if p == pair:
            owner = plans.get(quantity)
            plans[quantity] = _Plan("value", export, owner.status if owner else gen.name)
    for a, b in (("v", "rho"), ("rho", "v")):
        if a not in plans and b in plans:
            plans[a] = _Plan("inverse", b, plans[b].status)
    return plans


_PLANS = {pair: _plans(pair) for pair in _GEN}


def _canonical(name: str) -> str:
    return ALIASES.get(name, name)


def pairs() -> List[Tuple[str, str]]:
    """The supported input pairs, e.g. ``("p", "h")``; either order is accepted."""
    return list(PAIRS)


def outputs(name1: str = "p", name2: str = "x") -> List[str]:
    """The output names :func:`props` answers for the input pair (name1, name2)."""
    pair, _ = _pair(name1, name2)
    return sorted(_PLANS[pair])


def _pair(name1: str, name2: str) -> Tuple[str, bool]:
    key = (_canonical(name1), _canonical(name2))
    if key not in _PAIR_OF:
        valid = ", ".join(f"{a}-{b}" for a, b in PAIRS)
        raise ValueError(f"unsupported input pair ({name1!r}, {name2!r}); the pairs are: {valid}")
    return _PAIR_OF[key]


def _policy(invalid: str) -> None:
    if invalid not in _POLICIES:
        raise ValueError(f"invalid={invalid!r}; use one of {', '.join(map(repr, _POLICIES))}")


def _threads(threads: Optional[int]) -> int:
    if threads is None:
        return 1
    if isinstance(threads, bool) or not isinstance(threads, (int, np.integer)) or threads < 1:
        raise ValueError(f"threads={threads!r}; give a positive integer or None")
    return int(threads)


def _flat(a: ArrayLike, b: ArrayLike) -> Tuple[np.ndarray, np.ndarray, Tuple[int, ...]]:
    """Contiguous float64 copies (or views) of the broadcast inputs, flattened."""
    a = np.asarray(a, dtype=np.float64)
    b = np.asarray(b, dtype=np.float64)
    shape = np.broadcast_shapes(a.shape, b.shape)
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


def _raise_first(status: np.ndarray, shape: Tuple[int, ...], names: Tuple[str, str],
                 first: np.ndarray, second: np.ndarray) -> None:
    bad = np.flatnonzero((status != 0) & (status != 501))
    if bad.size:
        i = int(bad[0])
        where = np.unravel_index(i, shape) if shape else ()
        code = int(status[i])
        raise ValueError(
            f"state {tuple(int(k) for k in where)} ({names[0]}={first[i]!r}, {names[1]}={second[i]!r}) "
            f"has status {code}: {status_text(code)} ({bad.size} of {status.size} states invalid)")


def props(output: str, name1: str, value1: ArrayLike, name2: str, value2: ArrayLike, *,
          invalid: str = "nan", threads: Optional[int] = None) -> Result:
    """One property at the states given by two inputs, in the spirit of ``PropsSI``.

    ``props("T", "p", p, "h", h)`` is the temperature [K] at pressure p [Pa] and enthalpy
    h [J/kg]. The inputs broadcast against each other (any shapes numpy broadcasts); the
    result has the broadcast shape, a ``numpy.float64`` when both inputs are scalars.

    Values have the bits of the flat C functions: the single-value export of the output and
    pair where one exists (``T`` from (p, h) is ``T_ph``, ``h`` from (p, T) is ``h_pT``,
    ``p`` from (T, x) is ``p_Tx``), else the field of the pair's record
    (``computeGenValues_<pair>``, or ``computeSatValues_<pair>`` for saturated quantities
    such as ``hsl`` or ``sigma``). Where the library gives only the density ``rho`` or only the
    specific volume ``v`` of a pair, the other is its inverse, ``1 / value``.

    Args:
        output: the property: ``"T"``, ``"Ts"``, ``"p"``, ``"x"``, ``"h"``, ``"s"``, ``"rho"``,
            ``"v"``, ``"Cp"`` (or ``"cp"``), ``"mu"``, ``"lambda"``, ``"c"``, ``"CpCv"``,
            ``"n_is"``, ``"dTglide"``, saturated ``"hsl"``, ``"hsv"``, ``"sigma"``, ...;
            :func:`outputs` lists those of a pair.
        name1, name2: the input names of a supported pair in either order (:func:`pairs`):
            p [Pa], T [K], Ts (saturation temperature) [K], x (enthalpy-based quality
            (h - h_l) / (h_v - h_l)) [-], h [J/kg], s [J/(kg K)], v [m3/kg],
            dTsh (T - Ts) [K]. ``P``, ``H``, ``S``, ``Q`` are accepted for p, h, s, x.
        value1, value2: the input values (array-like).
        invalid: what states outside the tables give, judged by the status of the pair's
            record: ``"nan"`` (default) NaN where the status is neither 0 nor 501 (two-phase
            states keep their values); ``"keep"`` the library's extrapolated value;
            ``"raise"`` a ``ValueError`` naming the first bad state and its status text.
        threads: split the states over this many threads (disjoint slices; large arrays only).

    Raises:
        ValueError: unknown output, unsupported pair (the message lists the valid ones), or an
            invalid state under ``invalid="raise"``.
    """
    _policy(invalid)
    nthreads = _threads(threads)
    pair, swapped = _pair(name1, name2)
    if swapped:
        value1, value2 = value2, value1
    plans = _PLANS[pair]
    key = _canonical(output)
    if key not in plans:
        raise ValueError(f"unknown output {output!r} for the pair {'-'.join(_pair_names(pair))}; "
                         f"the outputs are: {', '.join(sorted(plans))}")
    plan = plans[key]
    first, second, shape = _flat(value1, value2)
    out, status = _evaluate(plans, plan, first, second, invalid, nthreads)
    if invalid == "raise":
        _raise_first(status, shape, _pair_names(pair), first, second)
    return _shaped(out, shape)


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
        with np.errstate(divide="ignore", invalid="ignore"):
            np.divide(1.0, inner, out=out)
        return out, status
    if plan.kind == "value":
        want = invalid != "keep"
        status = np.empty(n if want else 0, dtype=np.intc)
        _core.value(plan.export, first, second, out, plan.status if want else "", status, nan, threads)
        return out, status
    status = np.empty(n, dtype=np.intc)
    _core.column(plan.export, plan.column, first, second, out, status, nan, threads)
    return out, status


class State:
    """The properties of a set of states, each an array of the input's broadcast shape.

    Fields are read as attributes (``st.T``, ``st.h``) or by name (``st["lambda"]``, since
    ``lambda`` is a Python keyword; ``st.lambda_`` works too). ``fields`` lists them in the
    library's order; ``status`` holds the record's status code of every state.
    """

    def __init__(self, record: str, fields: Tuple[str, ...], block: np.ndarray, status: np.ndarray,
                 shape: Tuple[int, ...], extra: Optional[Dict[str, np.ndarray]] = None):
        self._record = record
        self._index = {name: j for j, name in enumerate(fields)}
        self._block = block
        self._shape = shape
        self._extra = extra or {}
        self.status = _shaped(status, shape)
        names = list(fields) + [k for k in self._extra if k not in self._index]
        for a, b in (("v", "rho"), ("rho", "v")):
            if a not in names and b in names:
                names.append(a)
        self.fields: Tuple[str, ...] = tuple(names)

    @property
    def record(self) -> str:
        """The library export the fields come from."""
        return self._record

    def __getitem__(self, name: str) -> Result:
        key = _canonical(name)
        if key in self._extra:
            return _shaped(self._extra[key], self._shape)
        if key in self._index:
            return _shaped(self._block[:, self._index[key]], self._shape)
        if key in self.fields:  # v or rho, as the inverse of the other
            with np.errstate(divide="ignore", invalid="ignore"):
                return 1.0 / self["rho" if key == "v" else "v"]
        raise KeyError(f"no field {name!r}; the fields are: {', '.join(self.fields)}")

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
        return f"<{type(self).__name__} of {self._record}, shape {self._shape}: {', '.join(self.fields)}>"


def state(*, invalid: str = "nan", threads: Optional[int] = None, **inputs: ArrayLike) -> State:
    """Every property of the general record at the states given by two keyword inputs.

    ``state(p=p, h=h)`` evaluates ``computeGenValues_ph``: the returned :class:`State` has
    the record's fields (p, x, T, Ts, h, rho or v, s, Cp, mu, lambda, CpCv, n_is, c, dTglide,
    and dTsh for the pairs given by it) as arrays of the broadcast shape, and ``status``.
    Any two keywords of a supported pair (:func:`pairs`), in any order; ``rho`` or ``v``,
    whichever the record lacks, is the inverse of the other. ``invalid`` and ``threads`` as in
    :func:`props`; under ``"nan"`` every field of an error state is NaN.
    """
    _policy(invalid)
    nthreads = _threads(threads)
    if len(inputs) != 2:
        raise ValueError(f"state() takes two inputs of a supported pair, got {sorted(inputs)}")
    (n1, v1), (n2, v2) = inputs.items()
    pair, swapped = _pair(n1, n2)
    if swapped:
        v1, v2 = v2, v1
    return _record_state(_GEN[pair], v1, v2, invalid, nthreads)


def _record_state(rec: _Record, v1: ArrayLike, v2: ArrayLike, invalid: str, threads: int,
                  extra: Optional[Tuple[str, str, ArrayLike]] = None, cls=State) -> State:
    first, second, shape = _flat(v1, v2)
    n = first.size
    # Every column of these records is written (the inputs are copied to theirs first).
    block = np.empty((n, len(rec.columns)))
    status = np.empty(n, dtype=np.intc)
    _core.record(rec.name, first, second, block, status, invalid == "nan", threads)
    extras = {}
    if extra is not None:
        name, export, x = extra
        values = np.empty(n)
        _core.value(export, first, np.broadcast_to(np.float64(x), (n,)).copy(), values, "",
                    np.empty(0, dtype=np.intc), False, threads)
        if invalid == "nan":
            values[(status != 0) & (status != 501)] = np.nan
        extras[name] = values
    if invalid == "raise":
        _raise_first(status, shape, (rec.columns[rec.first], rec.columns[rec.second]), first, second)
    return cls(rec.name, rec.columns, block, status, shape, extras)


class Phase(Mapping):
    """The saturated liquid or vapour of a :class:`Saturation`: ``rho``, ``h``, ``s``, ``Cp``,
    ``mu``, ``lambda``, ``c`` by attribute or by name."""

    def __init__(self, owner: State, suffix: str):
        self._names = {f[: -len(suffix)]: f for f in owner.fields if f.endswith(suffix)}
        self._owner = owner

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


class Saturation(State):
    """Saturated liquid and vapour: the fields of the saturation record (``rhosl``, ``rhosv``,
    ``hsl``, ``hsv``, ``ssl``, ``ssv``, ``Cpsl``, ``Cpsv``, ``musl``, ``musv``, ``lambdasl``,
    ``lambdasv``, ``sigma`` surface tension [N/m], ``csl``, ``csv``), ``p`` and ``T``, and the
    two phases as ``liquid`` and ``vapour`` (``sat.liquid.h`` is ``sat.hsl``)."""

    @property
    def liquid(self) -> Phase:
        return Phase(self, "sl")

    @property
    def vapour(self) -> Phase:
        return Phase(self, "sv")


def saturation(*, p: Optional[ArrayLike] = None, T: Optional[ArrayLike] = None, invalid: str = "nan",
               threads: Optional[int] = None) -> Saturation:
    """The saturated states at pressures ``p`` [Pa] or at saturation temperatures ``T`` [K].

    ``saturation(p=p)`` is ``computeSatValues_px`` at x = 0 with ``T`` from ``Ts_px``;
    ``saturation(T=T)`` is ``computeSatValues_Tx`` at x = 0 with ``p`` from ``p_Tx``. The
    saturated states are those of the top of the tables (3.33 MPa) above it. ``invalid`` and
    ``threads`` as in :func:`props`, judged by the record's status.
    """
    _policy(invalid)
    nthreads = _threads(threads)
    if (p is None) == (T is None):
        raise ValueError("saturation() takes exactly one of p= or T=")
    if p is not None:
        return _record_state(_SAT["px"], p, 0.0, invalid, nthreads, ("T", _VALUES[("Ts", "px")], 0.0), Saturation)
    return _record_state(_SAT["Tx"], T, 0.0, invalid, nthreads, ("p", _VALUES[("p", "Tx")], 0.0), Saturation)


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
