"""Property-based tests of the package's surface: any shapes, dtypes, NaN and infinite inputs,
names and options give either values of the right shape whose good rows do not depend on the
rest of the array, or a ValueError; nothing crashes or hangs."""
import numpy as np
import pytest

hypothesis = pytest.importorskip("hypothesis")
from hypothesis import given, settings, strategies as st  # noqa: E402
from hypothesis.extra import numpy as hnp  # noqa: E402

import zizO1234zi as z  # noqa: E402
from zizO1234zi import _api  # noqa: E402

from conftest import PAIR_CODES, random_inputs  # noqa: E402

FAST = settings(max_examples=50, deadline=None, derandomize=True, database=None)
PER_PAIR = settings(max_examples=20, deadline=None, derandomize=True, database=None)

POOL = random_inputs(4000, seed=21)
SPECIAL = [np.nan, np.inf, -np.inf, 0.0, -0.0, -1.0, 1e300, -1e300, 5e-324, 777777777.0]
POLICIES = ("nan", "keep", "raise")
KNOWN = set(_api.QUANTITIES) | set(_api.ALIASES)


def same(a, b):
    """Equal bits, or NaN in both."""
    a, b = np.asarray(a, dtype=np.float64), np.asarray(b, dtype=np.float64)
    both_nan = np.isnan(a) & np.isnan(b)
    return a.shape == b.shape and bool(np.all(both_nan | (a.view(np.uint64) == b.view(np.uint64))))


def values_of(name):
    """Inputs of a quantity: states of the tables, special values and any float."""
    return st.one_of(st.sampled_from(list(POOL[name])), st.sampled_from(SPECIAL),
                     st.floats(allow_nan=True, allow_infinity=True))


def states(name1, name2, max_size=12):
    return st.integers(0, max_size).flatmap(
        lambda n: st.tuples(st.lists(values_of(name1), min_size=n, max_size=n),
                            st.lists(values_of(name2), min_size=n, max_size=n)))


def _error_rows(a, b, name1, name2, reference):
    """Rows whose status is an error and that are not a kept several-states row."""
    keep = z.state(**{name1: a, name2: b}, invalid="keep", reference=reference)
    nan = z.state(**{name1: a, name2: b}, reference=reference)
    errors = ~np.isin(keep.status, z.OK_STATUSES)
    several = np.isin(keep.status, z.SEVERAL_STATUSES)
    return errors & ~(several & np.isfinite(nan.p))


@pytest.mark.parametrize("pair", PAIR_CODES)
@PER_PAIR
@given(data=st.data())
def test_every_pair_and_policy(pair, data):
    name1, name2 = _api._pair_names(pair)
    a, b = map(np.array, data.draw(states(name1, name2)))
    policy = data.draw(st.sampled_from(POLICIES))
    reference = data.draw(st.sampled_from(z.REFERENCES))
    output = data.draw(st.sampled_from(z.outputs(name1, name2)))
    keep = z.props(output, name1, a, name2, b, invalid="keep", reference=reference)
    assert keep.shape == a.shape and keep.dtype == np.float64
    bad = _error_rows(a, b, name1, name2, reference)
    if policy == "raise":
        if bad.any():
            with pytest.raises(ValueError, match="status"):
                z.props(output, name1, a, name2, b, invalid="raise", reference=reference)
            return
        got = z.props(output, name1, a, name2, b, invalid="raise", reference=reference)
    else:
        got = z.props(output, name2, b, name1, a, invalid=policy, reference=reference)  # either order
    assert got.shape == a.shape and got.dtype == np.float64
    if policy == "nan":
        assert np.isnan(got[bad]).all()
        assert same(got[~bad], keep[~bad])
    else:
        assert same(got, keep)
    # Every row is what it is alone: no state depends on the others in the array.
    for i in range(a.size):
        assert same(got[i], z.props(output, name1, a[i], name2, b[i], invalid="keep" if policy == "keep" else "nan",
                                    reference=reference))
    st_ = z.state(**{name1: a, name2: b}, invalid="nan" if policy == "raise" else policy)
    assert st_.status.shape == a.shape and all(np.shape(st_[f]) == a.shape for f in st_.fields)


def elements(dtype, typical):
    """Values a dtype can hold: typical ones of the quantity where they fit."""
    kind = np.dtype(dtype).kind
    if kind == "b":
        return st.booleans()
    if kind == "f":
        def cast(v):
            with np.errstate(over="ignore"):  # 1e300 is inf in float32
                return np.array(v).astype(dtype)
        return st.one_of(st.sampled_from(typical), st.sampled_from(SPECIAL)).map(cast)
    info = np.iinfo(dtype)
    return st.one_of(st.sampled_from([v for v in typical if info.min <= v <= info.max]),
                     st.integers(info.min, info.max)).map(lambda v: np.array(v).astype(dtype))


DTYPES = [np.float64, np.float32, np.int32, np.int64, np.uint8, np.bool_]


@FAST
@given(shapes=hnp.mutually_broadcastable_shapes(num_shapes=2, max_dims=3, max_side=4),
       dtypes=st.tuples(st.sampled_from(DTYPES), st.sampled_from(DTYPES)), data=st.data())
def test_shapes_and_dtypes(shapes, dtypes, data):
    (s1, s2), shape = shapes.input_shapes, shapes.result_shape
    p = data.draw(hnp.arrays(dtypes[0], s1, elements=elements(dtypes[0], [1, 200, 20000, 1000000, 3000000])))
    h = data.draw(hnp.arrays(dtypes[1], s2, elements=elements(dtypes[1], [0, 1, 150, 100000, 250000, 400000])))
    T = z.props("T", "p", p, "h", h)
    assert np.shape(T) == shape and np.asarray(T).dtype == np.float64
    assert same(T, z.props("T", "p", p.astype(np.float64), "h", h.astype(np.float64)))
    st_ = z.state(p=p, h=h)
    assert st_.T.shape == shape and st_.status.shape == shape and st_.status.dtype == np.intc
    if shape:  # a reversed view is read as its values
        view = np.broadcast_to(p, shape)[..., ::-1]
        assert same(z.props("T", "p", view, "h", 2e5), z.props("T", "p", view.copy(), "h", 2e5))


names = st.one_of(st.text(max_size=8), st.sampled_from(["density", "temperature", "P ", "h2", "Lambda", "T_",
                                                        "cP", "pc", "Tc", "rhoo"]))


@FAST
@given(name=names, where=st.integers(0, 2))
def test_unknown_names_are_value_errors(name, where):
    if name in KNOWN:
        return
    args = ["T", "p", 1e6, "h", 3e5]
    args[(0, 1, 3)[where]] = name
    with pytest.raises(ValueError, match="unknown output|unsupported input pair"):
        z.props(*args)
    with pytest.raises((ValueError, TypeError)):
        z.state(**{name: 1.0, "p": 1e6})


@FAST
@given(bad=st.one_of(st.none(), st.integers(), st.floats(), st.lists(st.integers(), max_size=2),
                     st.sampled_from([b"T", object(), ("T",)])))
def test_non_string_names_are_value_errors(bad):
    for args in ((bad, "p", 1e6, "h", 3e5), ("T", bad, 1e6, "h", 3e5), ("T", "p", 1e6, bad, 3e5)):
        with pytest.raises(ValueError):
            z.props(*args)
        with pytest.raises(ValueError):
            z.PropsSI(*args, "R1234ze(E)")


@FAST
@given(bad=st.one_of(st.text(min_size=1, max_size=5).filter(lambda t: not _is_number(t)),
                     st.complex_numbers(allow_nan=False).filter(lambda c: c.imag != 0),
                     st.dictionaries(st.text(max_size=2), st.integers(), max_size=2),
                     st.sampled_from([object(), [[1.0], [2.0, 3.0]], np.array(["1", "x"]),
                                      np.array([1 + 2j]), np.array([None, 1.0], dtype=object)])))
def test_values_that_are_not_real_numbers_are_value_errors(bad):
    with pytest.raises(ValueError):
        z.props("T", "p", bad, "h", 3e5)
    with pytest.raises(ValueError):
        z.state(p=1e6, h=bad)
    with pytest.raises(ValueError):
        z.saturation(T=bad)


def _is_number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


@FAST
@given(n=st.integers(1, 5), m=st.integers(1, 5))
def test_shapes_that_do_not_broadcast_are_value_errors(n, m):
    if n == m or 1 in (n, m):
        assert z.props("T", "p", np.full(n, 1e6), "h", np.full(m, 3e5)).shape == (max(n, m),)
        return
    with pytest.raises(ValueError, match="broadcast"):
        z.props("T", "p", np.full(n, 1e6), "h", np.full(m, 3e5))


@FAST
@given(invalid=st.one_of(st.sampled_from(POLICIES), st.text(max_size=6), st.none(), st.integers()),
       reference=st.one_of(st.sampled_from(z.REFERENCES), st.text(max_size=6), st.none()),
       threads=st.one_of(st.none(), st.integers(-3, 10**4), st.floats(), st.booleans()))
def test_options_are_checked(invalid, reference, threads):
    ok = (invalid in POLICIES and isinstance(reference, str) and reference.upper() in z.REFERENCES
          and (threads is None or (type(threads) is int and 1 <= threads <= _api._MAX_THREADS)))
    call = lambda: z.props("T", "p", [1e6, 2e6], "h", [3e5, 2e5], invalid=invalid, reference=reference,  # noqa: E731
                           threads=threads)
    if ok:
        assert call().shape == (2,)
    else:
        with pytest.raises(ValueError):
            call()


@FAST
@given(values=st.lists(st.one_of(st.floats(), st.sampled_from(SPECIAL + [2e4, 3.31e6, 222.4, 377.72])),
                       max_size=10), by=st.sampled_from(["p", "T"]), policy=st.sampled_from(POLICIES))
def test_saturation_of_any_value(values, by, policy):
    values = np.array(values, dtype=np.float64)
    (p_lo, p_hi), (T_lo, T_hi) = z.saturation_range()
    lo, hi = (p_lo, p_hi) if by == "p" else (T_lo, T_hi)
    keep = z.saturation(**{by: values}, invalid="keep")
    inside = (values >= lo) & (values <= hi)
    assert np.isin(keep.status[~inside], (302, 304)).all()
    bad = ~np.isin(keep.status, z.OK_STATUSES)
    if policy == "raise" and bad.any():
        with pytest.raises(ValueError, match="status"):
            z.saturation(**{by: values}, invalid="raise")
        return
    sat = z.saturation(**{by: values}, invalid=policy)
    assert np.array_equal(sat.status, keep.status)
    for f in sat.fields:
        if policy == "nan":
            assert np.isnan(sat[f][bad]).all()
        assert same(sat[f][~bad], keep[f][~bad]) and np.isfinite(sat[f][~bad]).all()
