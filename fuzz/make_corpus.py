#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz target (see Harness.h for the input format): for every
export selector a real state with drawn typical values in bilinear mode, table limits and their
neighbours in bicubic mode, and special values in either mode. Deterministic."""
import os
import random
import sys

EXPORTS = 170  # selectors 0 .. EXPORTS - 1, one per flat export (the selector byte wraps)
INPUTS = 4     # drawn values per seed, more than any export reads

def seed(selector, bicubic, rng, tag):
    out = bytearray([selector, 1 if bicubic else 0])
    out += rng.randrange(65536).to_bytes(2, "little") + rng.randrange(65536).to_bytes(2, "little")
    for _ in range(INPUTS):
        out += tag(rng)
    return bytes(out)

def typical(rng):
    return bytes([2 + 4 * rng.randrange(3), rng.randrange(256)])

def limit(rng):
    return bytes([1 + 4 * rng.randrange(64), rng.randrange(3)])

def special(rng):
    return bytes([4 * rng.randrange(16)])

def main(directory):
    rng = random.Random(1)
    os.makedirs(directory, exist_ok=True)
    for name in os.listdir(directory):
        os.remove(os.path.join(directory, name))
    for i in range(EXPORTS):
        for kind, bicubic, tag in (("typical", False, typical), ("limit", True, limit), ("special", i % 2 == 1, special)):
            with open(os.path.join(directory, "%03d_%s" % (i, kind)), "wb") as f:
                f.write(seed(i, bicubic, rng, tag))

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus"))
