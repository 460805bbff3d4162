"""Renders the p-h diagram of R1234ze(E) to ph_diagram.png.

Usage: /usr/bin/python3 plot_ph.py [OUTDIR]   (default: docs/ of the source tree)
"""
import pathlib
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import zizO1234zi as z  # noqa: E402


def main(outdir):
    outdir = pathlib.Path(outdir)
    outdir.mkdir(parents=True, exist_ok=True)
    fig, ax = plt.subplots(figsize=(12, 7.5), dpi=110)
    z.plot_ph(ax)  # units="si" for Pa and J/kg
    fig.tight_layout()
    fig.savefig(outdir / "ph_diagram.png")
    print("wrote", outdir / "ph_diagram.png")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "docs")
