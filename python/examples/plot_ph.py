"""Renders the p-h diagram of R1234ze(E) to a PNG.

Usage: /usr/bin/python3 plot_ph.py [OUTPUT.png]   (default: docs/ph_diagram.png of the source tree)
"""
import pathlib
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import zizO1234zi as z  # noqa: E402


def main(path):
    fig, ax = plt.subplots(figsize=(11, 7.5), dpi=110)
    z.plot_ph(ax)
    fig.tight_layout()
    fig.savefig(path)
    print("wrote", path)


if __name__ == "__main__":
    default = pathlib.Path(__file__).resolve().parents[2] / "docs" / "ph_diagram.png"
    main(sys.argv[1] if len(sys.argv) > 1 else default)
