"""Renders the p-h and T-s diagrams of R1234ze(E) to ph_diagram.png and ts_diagram.png.

Usage: /usr/bin/python3 plot_diagrams.py [OUTDIR]   (default: docs/ of the source tree)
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
    for name, plot in (("ph_diagram.png", z.plot_ph), ("ts_diagram.png", z.plot_Ts)):
        fig, ax = plt.subplots(figsize=(12, 7.5), dpi=110)
        plot(ax)  # units="si" for Pa, K, J/kg and J/(kg K)
        fig.tight_layout()
        fig.savefig(outdir / name)
        plt.close(fig)
        print("wrote", outdir / name)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "docs")
