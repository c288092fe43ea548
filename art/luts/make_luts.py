#!/usr/bin/env python3
"""Writes the three lookup pictures that the lit shader reads, into assets/textures/luts.

env_brdf_lut.png: the split-sum scale (red) and bias (green) of a rough surface's reflection of its surroundings, by the
cosine between normal and view (across) and roughness (down), from a GGX distribution integrated by importance sampling.
rim_lut.png: how strongly an edge glows, by one minus that cosine (across).
specular_lut.png: the sun's highlight, by the cosine between normal and half vector (across): a soft band near 1.

Run it again after changing a curve: python3 art/luts/make_luts.py
"""
import math
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "textures" / "luts"


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                     chunk(b"IEND", b""))


def byte(value):
    return max(0, min(255, round(value * 255)))


def hammersley(i, count):
    bits = int(f"{i:032b}"[::-1], 2)
    return i / count, bits / 2**32


def env_brdf(n_dot_v, roughness, samples=96):
    alpha = roughness * roughness
    view = (math.sqrt(1 - n_dot_v * n_dot_v), 0.0, n_dot_v)
    scale = bias = 0.0
    for i in range(samples):
        u, w = hammersley(i, samples)
        phi = 2 * math.pi * u
        cos_theta = math.sqrt((1 - w) / (1 + (alpha * alpha - 1) * w))
        sin_theta = math.sqrt(1 - cos_theta * cos_theta)
        half = (sin_theta * math.cos(phi), sin_theta * math.sin(phi), cos_theta)
        v_dot_h = sum(a * b for a, b in zip(view, half))
        light_z = 2 * v_dot_h * half[2] - view[2]
        if light_z <= 0:
            continue
        k = alpha / 2
        visibility = (n_dot_v / (n_dot_v * (1 - k) + k)) * (light_z / (light_z * (1 - k) + k))
        weighted = visibility * max(v_dot_h, 0) / (max(half[2], 1e-4) * n_dot_v)
        fresnel = (1 - max(v_dot_h, 0)) ** 5
        scale += (1 - fresnel) * weighted
        bias += fresnel * weighted
    return scale / samples, bias / samples


def smoothstep(edge0, edge1, x):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    size = 32
    rows = []
    for y in range(size):
        roughness = (y + 0.5) / size
        row = []
        for x in range(size):
            scale, bias = env_brdf(max((x + 0.5) / size, 1e-3), roughness)
            row += [byte(scale), byte(bias), 0, 255]
        rows.append(row)
    write_png(OUT / "env_brdf_lut.png", size, size, rows)

    width = 128
    # The square of the edge, as the rim always was, eased in so that faces turned to the eye stay clear of it.
    rim = [byte(smoothstep(0.1, 1.0, (x + 0.5) / width) ** 1.6) for x in range(width)]
    write_png(OUT / "rim_lut.png", width, 2, [sum(([v, v, v, 255] for v in rim), [])] * 2)
    # A narrow, soft highlight: nothing below a cosine of 0.9, full strength from 0.985.
    spec = [byte(smoothstep(0.9, 0.985, (x + 0.5) / width)) for x in range(width)]
    write_png(OUT / "specular_lut.png", width, 2, [sum(([v, v, v, 255] for v in spec), [])] * 2)


if __name__ == "__main__":
    main()
