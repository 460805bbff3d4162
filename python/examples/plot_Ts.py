"""Renders the T-s diagram of R1234ze(E) to ts_diagram.png.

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
    z.plot_Ts(ax)  # units="si" for K and J/(kg K)
    fig.tight_layout()
    fig.savefig(outdir / "ts_diagram.png")
    print("wrote", outdir / "ts_diagram.png")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "docs")
