"""Turns an X window dump (xwd, 24/32 bits per pixel, TrueColor) into a PNG
file with nothing but the standard library, so that screenshots need no
image package."""

import struct
import zlib

_FIELDS = ("header_size", "file_version", "pixmap_format", "pixmap_depth", "width", "height",
           "xoffset", "byte_order", "bitmap_unit", "bitmap_bit_order", "bitmap_pad",
           "bits_per_pixel", "bytes_per_line", "visual_class", "red_mask", "green_mask",
           "blue_mask", "bits_per_rgb", "colormap_entries", "ncolors")


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _channel_offsets(header):
    """Byte offsets of red, green and blue inside one pixel as stored."""
    size = header["bits_per_pixel"] // 8
    offsets = []
    for mask in (header["red_mask"], header["green_mask"], header["blue_mask"]):
        shift = (mask & -mask).bit_length() - 1
        byte = shift // 8
        offsets.append(byte if header["byte_order"] == 0 else size - 1 - byte)
    return size, offsets


def convert(xwd_bytes):
    header = dict(zip(_FIELDS, struct.unpack(">20I", xwd_bytes[:80])))
    if header["pixmap_format"] != 2 or header["bits_per_pixel"] not in (24, 32):
        raise ValueError("only 24/32-bit ZPixmap dumps are supported")
    width, height, stride = header["width"], header["height"], header["bytes_per_line"]
    start = header["header_size"] + 12 * header["ncolors"]
    size, (red, green, blue) = _channel_offsets(header)
    rows = bytearray()
    row_rgb = bytearray(3 * width)
    for y in range(height):
        row = xwd_bytes[start + y * stride:start + y * stride + size * width]
        row_rgb[0::3] = row[red::size]
        row_rgb[1::3] = row[green::size]
        row_rgb[2::3] = row[blue::size]
        rows += b"\0" + row_rgb
    return (b"\x89PNG\r\n\x1a\n"
            + _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + _chunk(b"IDAT", zlib.compress(bytes(rows), 6))
            + _chunk(b"IEND", b""))
