#!/usr/bin/env python3
# How many colours a PNG screenshot holds, counted up to a few: "1" means a blank screen.
# Standard library only (zlib), for the 8-bit RGB and RGBA images the game writes.
import struct, sys, zlib
def colours(path, most=2):
    """Distinct pixel values, stopping once `most` are seen."""
    data = open(path, "rb").read()
    pos, idat, head = 8, b"", None
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR": head = struct.unpack(">IIBB", body[:10])
        if kind == b"IDAT": idat += body
        pos += 12 + size
    width, height, depth, kind = head
    bpp = {2: 3, 6: 4}[kind]
    raw, stride, prev, seen = zlib.decompress(idat), width * bpp, bytearray(width * bpp), set()
    for y in range(height):
        f, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1: row[i] = (row[i] + a) & 255
            elif f == 2: row[i] = (row[i] + b) & 255
            elif f == 3: row[i] = (row[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        seen.update(bytes(row[i:i + bpp]) for i in range(0, stride, bpp))
        if len(seen) >= most: return len(seen)
        prev = row
    return len(seen)
print(colours(sys.argv[1]))
