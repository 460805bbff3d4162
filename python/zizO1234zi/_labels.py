"""Labels along the lines of a diagram, placed at draw time without collisions.

The layer is one matplotlib artist. It lays its labels out when the figure is drawn, in display
pixels and with the renderer's own text extents, so the layout follows whatever size and
layout the Axes finally get (``tight_layout``, ``savefig(dpi=...)``, a resized window). Every
label is a small rotated rectangle; it is placed on its line where it lies inside the frame,
overlaps no label placed before it and covers no hard obstacle (the dome, the table boundary,
a drawn cycle), preferring spots that cover few other lines and lie near its target. A label
without such a spot is left out rather than drawn over something else.
"""
from __future__ import annotations

import math
from typing import List, NamedTuple, Optional, Sequence, Tuple

import numpy as np
from matplotlib.artist import Artist
from matplotlib.text import Text
from matplotlib.transforms import IdentityTransform

# Cost of covering one sample point (2 px apart) of another line, in pixels of distance from the
# label's target: a crossing line costs about as much as moving the label 150-250 px.
_SOFT_COST = 30.0
_STEP = 2.0  # px between the sample points of obstacle lines


class _Rect(NamedTuple):
    cx: float
    cy: float
    ux: float  # unit vector along the text
    uy: float
    hw: float  # half width and half height [px]
    hh: float


class _Request(NamedTuple):
    text: str
    x: np.ndarray  # data coordinates of the stretch of line the label may sit on
    y: np.ndarray
    key: Optional[str]  # the label's own line: not an obstacle to it
    target: Tuple[float, float]  # preferred spot, axes fraction
    style: dict
    offsets: Optional[Sequence[Tuple[float, float]]]  # for labels beside a point: directions
    fallback: bool  # only if no label of the same key was placed


def _pieces(xy: np.ndarray) -> List[np.ndarray]:
    """The finite runs of a polyline."""
    good = np.isfinite(xy).all(axis=1)
    runs, start = [], None
    for i, g in enumerate(np.append(good, False)):
        if g and start is None:
            start = i
        elif not g and start is not None:
            if i - start >= 2:
                runs.append(xy[start:i])
            start = None
    return runs


def _resample(xy: np.ndarray, step: float) -> Tuple[np.ndarray, np.ndarray]:
    """Points every ``step`` px along a polyline, and their arc lengths."""
    seg = np.hypot(*np.diff(xy, axis=0).T)
    arc = np.concatenate(([0.0], np.cumsum(seg)))
    if arc[-1] <= 0.0:
        return xy[:1], arc[:1]
    s = np.arange(0.0, arc[-1] + 1e-9, step)
    return np.column_stack([np.interp(s, arc, xy[:, 0]), np.interp(s, arc, xy[:, 1])]), s


def _corners(r: _Rect) -> np.ndarray:
    vx, vy = -r.uy, r.ux
    return np.array([[r.cx + sx * r.hw * r.ux + sy * r.hh * vx, r.cy + sx * r.hw * r.uy + sy * r.hh * vy]
                     for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1))])


def _overlaps(r: _Rect, placed: np.ndarray) -> bool:
    """Whether the rectangle overlaps any of the placed ones (rows cx, cy, ux, uy, hw, hh):
    a test of the enclosing circles, then the separating-axis test of the near ones."""
    if placed.size == 0:
        return False
    near = placed[np.hypot(placed[:, 0] - r.cx, placed[:, 1] - r.cy)
                  <= np.hypot(placed[:, 4], placed[:, 5]) + math.hypot(r.hw, r.hh)]
    if near.size == 0:
        return False
    ca = _corners(r)  # 4 x 2
    cb = np.stack([_corners(_Rect(*row)) for row in near])  # m x 4 x 2
    axes = np.empty((len(near), 4, 2))
    axes[:, 0], axes[:, 1] = (r.ux, r.uy), (-r.uy, r.ux)
    axes[:, 2] = near[:, 2:4]
    axes[:, 3, 0], axes[:, 3, 1] = -near[:, 3], near[:, 2]
    pa = np.einsum("cj,mkj->mkc", ca, axes)
    pb = np.einsum("mcj,mkj->mkc", cb, axes)
    separated = (pa.max(-1) < pb.min(-1)) | (pb.max(-1) < pa.min(-1))
    return bool((~separated.any(axis=1)).any())


def _inside(points: np.ndarray, r: _Rect) -> np.ndarray:
    d = points - (r.cx, r.cy)
    u = d @ (r.ux, r.uy)
    v = d @ (-r.uy, r.ux)
    return (np.abs(u) <= r.hw) & (np.abs(v) <= r.hh)


class LineLabels(Artist):
    """Labels of the lines of one Axes, and the obstacles they avoid (see the module's text)."""

    def __init__(self, ax):
        super().__init__()
        self._ax = ax
        self._requests: List[_Request] = []
        self._obstacles: List[Tuple[np.ndarray, bool, Optional[str]]] = []
        self.placed: List[Tuple[str, _Rect]] = []  # the last layout (for tests and inspection)
        self.left_out: List[str] = []
        self.set_figure(ax.figure)
        self.set_zorder(3.5)
        self.set_in_layout(False)
        ax.add_artist(self)

    def obstacle(self, x, y, *, hard: bool = False, key: Optional[str] = None) -> None:
        """A line (data coordinates) labels avoid: never covered when ``hard``, else at a cost.
        The labels of the same ``key`` sit on it and ignore it."""
        self._obstacles.append((np.column_stack([np.asarray(x, float), np.asarray(y, float)]), hard, key))

    def along(self, text: str, x, y, *, key: Optional[str] = None, target: Tuple[float, float] = (0.5, 0.5),
              fallback: bool = False, **style) -> None:
        """A label on the stretch (x, y) of a line, turned along it, centred on the line; with
        ``fallback``, only where the line got no label of its ``key`` before."""
        self._requests.append(_Request(text, np.asarray(x, float), np.asarray(y, float), key, target, style, None,
                                       fallback))

    def beside(self, text: str, x: float, y: float, *, offsets: Sequence[Tuple[float, float]] = ((1, 1),),
               key: Optional[str] = None, **style) -> None:
        """A horizontal label next to the point (x, y): the first of the directions ``offsets``
        (in order of preference) where it collides with nothing."""
        self._requests.append(_Request(text, np.array([x], float), np.array([y], float), key, (0.5, 0.5), style,
                                       tuple(offsets), False))

    # -- layout -------------------------------------------------------------------------------
    def _display(self, xy: np.ndarray) -> np.ndarray:
        with np.errstate(invalid="ignore", divide="ignore"):
            return self._ax.transData.transform(xy)

    def _text(self, req: _Request) -> Text:
        style = dict(fontsize=7, color="black")
        style.update(req.style)
        t = Text(0.0, 0.0, req.text, ha="center", va="center", rotation_mode="anchor", **style)
        t.set_figure(self.figure)
        t.set_transform(IdentityTransform())
        return t

    def _layout(self, renderer):
        frame = self._ax.bbox
        margin = renderer.points_to_pixels(1.0)
        lo = np.array([frame.x0 + margin, frame.y0 + margin])
        hi = np.array([frame.x1 - margin, frame.y1 - margin])
        ids = {}
        pts, hard, keys = [], [], []
        for xy, is_hard, key in self._obstacles:
            kid = ids.setdefault(key, len(ids)) if key is not None else -1
            for piece in _pieces(self._display(xy)):
                p, _ = _resample(piece, _STEP)
                keep = ((p >= lo) & (p <= hi)).all(axis=1)
                pts.append(p[keep])
                hard.append(np.full(keep.sum(), is_hard))
                keys.append(np.full(keep.sum(), kid))
        pts_all = np.concatenate(pts) if pts else np.empty((0, 2))
        order = np.argsort(pts_all[:, 0], kind="stable")
        pts_all = pts_all[order]
        hard_all = (np.concatenate(hard) if hard else np.empty(0, bool))[order]
        keys_all = (np.concatenate(keys) if keys else np.empty(0, int))[order]
        diagonal = math.hypot(frame.width, frame.height)
        pad = renderer.points_to_pixels(2.0)
        placed: List[Tuple[Text, _Rect]] = []
        rects = np.empty((0, 6))
        self.left_out = []

        def free(r: _Rect, own: Optional[str]) -> Optional[float]:
            """The cost of the rectangle's cover, None where it may not go."""
            corners = _corners(r)
            if (corners < lo).any() or (corners > hi).any():
                return None
            if _overlaps(r, rects):
                return None
            reach = r.hw * abs(r.ux) + r.hh * abs(r.uy)
            i0, i1 = np.searchsorted(pts_all[:, 0], [r.cx - reach, r.cx + reach])
            near = pts_all[i0:i1]
            inside = _inside(near, r)
            if own is not None:
                inside &= keys_all[i0:i1] != ids.get(own, -2)
            if hard_all[i0:i1][inside].any():
                return None
            return _SOFT_COST * int(inside.sum())

        labelled = set()
        for req in self._requests:
            if req.fallback and req.key in labelled:
                continue
            text = self._text(req)
            box = text.get_window_extent(renderer)
            hw, hh = box.width / 2 + pad, box.height / 2 + pad
            best: Optional[Tuple[float, _Rect]] = None
            room = req.offsets is not None  # whether the line has a stretch long enough for the label
            if req.offsets is not None:
                anchor = self._display(np.column_stack([req.x, req.y]))[0]
                gap = renderer.points_to_pixels(4.0)
                for rank, (dx, dy) in enumerate(req.offsets):
                    n = math.hypot(dx, dy) or 1.0
                    dx, dy = dx / n, dy / n
                    # Far enough along (dx, dy) that the box clears the point by the gap.
                    reach = min(hw / abs(dx) if dx else math.inf, hh / abs(dy) if dy else math.inf) + gap
                    r = _Rect(anchor[0] + dx * reach, anchor[1] + dy * reach, 1.0, 0.0, hw, hh)
                    cost = free(r, req.key)
                    if cost is not None and (best is None or cost + rank < best[0]):
                        best = (cost + rank, r)
                        if cost == 0:
                            break
            else:
                target = np.array([frame.x0 + req.target[0] * frame.width, frame.y0 + req.target[1] * frame.height])
                for piece in _pieces(self._display(np.column_stack([req.x, req.y]))):
                    p, s = _resample(piece, max(1.0, hh / 3))
                    if s[-1] < 2 * hw:
                        continue
                    room = True
                    for c in np.arange(hw, s[-1] - hw + 1e-9, max(2.0, hh / 2)):
                        i0, i1 = np.searchsorted(s, [c - hw, c + hw])
                        i1 = min(i1, len(s) - 1)
                        chord = p[i1] - p[i0]
                        length = math.hypot(*chord)
                        if length < hw:  # the line folds back within the label
                            continue
                        ux, uy = chord / length
                        # Read left to right, and upwards where the line is about vertical.
                        if (uy < 0) if abs(ux) < 0.3 else (ux < 0):
                            ux, uy = -ux, -uy
                        centre = np.array([np.interp(c, s, p[:, 0]), np.interp(c, s, p[:, 1])])
                        window = p[i0:i1 + 1] - centre
                        if np.abs(window @ (-uy, ux)).max() > 0.45 * hh:  # too curved under the text
                            continue
                        r = _Rect(centre[0], centre[1], ux, uy, hw, hh)
                        cost = free(r, req.key)
                        if cost is None:
                            continue
                        cost += float(np.hypot(*(centre - target))) * 400.0 / diagonal
                        if best is None or cost < best[0]:
                            best = (cost, r)
            if best is None:
                if room:
                    self.left_out.append(req.text)
                continue
            r = best[1]
            text.set_position((r.cx, r.cy))
            text.set_rotation(math.degrees(math.atan2(r.uy, r.ux)))
            text.set_bbox(dict(boxstyle="square,pad=0.25", facecolor=self._ax.get_facecolor(), edgecolor="none"))
            placed.append((text, r))
            labelled.add(req.key)
            rects = np.vstack([rects, r])
        return placed

    def draw(self, renderer):
        if not self.get_visible():
            return
        placed = self._layout(renderer)
        self.placed = [(t.get_text(), r) for t, r in placed]
        for text, _ in placed:
            text.draw(renderer)
        self.stale = False
