"""Renders the p-h and T-s diagrams of R1234ze(E) to ph_diagram.png and ts_diagram.png.

Usage: /usr/bin/python3 plot_diagrams.py [OUTDIR]   (default: docs/ of the source tree)
"""
import pathlib
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import zizO1234zi as z  # noqa: E402


def save(plot, path, subtitle=None, **kwargs):
    """Draws plot (z.plot_ph or z.plot_Ts) with kwargs on a figure of its own and writes it to path."""
    fig, ax = plt.subplots(figsize=(12, 7.5), dpi=110)
    plot(ax, **kwargs)  # units="si" for Pa, K, J/kg and J/(kg K)
    if subtitle:
        ax.set_title(ax.get_title() + "\n" + subtitle, fontsize=10)
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)
    print("wrote", path)


def main(outdir):
    outdir = pathlib.Path(outdir)
    outdir.mkdir(parents=True, exist_ok=True)
    for name, plot in (("ph_diagram.png", z.plot_ph), ("ts_diagram.png", z.plot_Ts)):
        save(plot, outdir / name)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "docs")
