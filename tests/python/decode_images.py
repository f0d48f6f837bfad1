"""Decodes image files with independent readers for the JUnit suites.

    decode_images.py TOOL:IMAGE:RAW ...

TOOL is "pillow" or "tifffile". Each IMAGE is decoded and its samples are written to RAW in row
order, little-endian, channels interleaved; one line per image goes to standard output:
"<height> <width> <channels> <dtype>".
"""
import sys

import numpy as np


def decode(tool, path):
    if tool == "tifffile":
        import tifffile
        return tifffile.imread(path)
    from PIL import Image
    with Image.open(path) as image:
        return np.asarray(image)


def main(arguments):
    for argument in arguments:
        tool, image, raw = argument.split(":", 2)
        samples = np.ascontiguousarray(decode(tool, image))
        channels = samples.shape[2] if samples.ndim == 3 else 1
        samples.astype(samples.dtype.newbyteorder("<")).tofile(raw)
        print(samples.shape[0], samples.shape[1], channels, samples.dtype.name)


if __name__ == "__main__":
    main(sys.argv[1:])
