#!/usr/bin/env python3
"""Writes seed inputs holding frames of the largest size each socket accepts, which the small
seed corpus lacks: a trading frame with a 32,767-byte payload (and its CRC-32) and a quote frame
with a 1 MiB payload, each followed by a small frame of its kind, and each cut in several reads.

Usage: make_large_seeds.py DIR. Writes DIR/trade (for fuzz_trade_frames), DIR/quote (for
fuzz_quote_frames) and DIR/read (both, with the selector byte of fuzz_socket_read).
"""

import os
import struct
import sys
import zlib

TRADE_MAX_PAYLOAD = 32767
QUOTE_MAX_PAYLOAD = 1 << 20


def varint(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def filler(size):
    """A protocol-buffers field 1 of `size` bytes in all: a long string."""
    for digits in range(1, 6):
        body = size - 1 - digits
        if len(varint(body)) == digits:
            return b"\x0a" + varint(body) + bytes(b"0123456789"[i % 10] for i in range(body))
    raise ValueError(size)


def trade_frame(message_type, payload):
    header = struct.pack(">hBB8xI", len(payload), message_type, 0, zlib.crc32(payload))
    return header + payload


def quote_frame(payload):
    return struct.pack(">4xi", len(payload)) + payload


def main(out):
    # The first byte of an input seeds the sizes of the reads (see fuzz_input.h).
    trade = b"\x07" + trade_frame(0x0F, filler(TRADE_MAX_PAYLOAD)) + trade_frame(0x0E, b"")
    quote = b"\x07" + quote_frame(filler(QUOTE_MAX_PAYLOAD)) + quote_frame(b"")
    for name, data in (("trade", trade), ("quote", quote)):
        os.makedirs(os.path.join(out, name), exist_ok=True)
        with open(os.path.join(out, name, "largest"), "wb") as seed:
            seed.write(data)
    os.makedirs(os.path.join(out, "read"), exist_ok=True)
    for selector, name, data in ((b"\x00", "trade", trade), (b"\x01", "quote", quote)):
        with open(os.path.join(out, "read", name + "_largest"), "wb") as seed:
            seed.write(selector + data)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
