#!/usr/bin/env python3
"""Writes resources/Bumble.mid, the intro music: a short buzzing tune of our own.

A format-0 Standard MIDI File: sixteenth notes weaving chromatically around a few anchor notes,
over a plain bass, about thirteen seconds long. Run it again only to change the tune.
"""
import pathlib
import struct

TICKS = 240            # per quarter note
SIXTEENTH = TICKS // 4
TEMPO_US = 400000      # a quarter note lasts 0.4 s (150 beats a minute)


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def melody():
    # Each anchor is circled by a semitone above and below, then the line slides to the next.
    anchors = [69, 72, 76, 74, 72, 71, 69, 64, 65, 67, 69, 71, 72, 71, 69, 69]
    notes = []
    for i, a in enumerate(anchors):
        nxt = anchors[(i + 1) % len(anchors)]
        step = 1 if nxt >= a else -1
        notes += [a, a + 1, a, a - 1]
        notes += [a + step, a + 2 * step, a + step, a]
    return notes


def bass():
    roots = [45, 45, 48, 48, 52, 52, 50, 50, 48, 48, 47, 47, 45, 40, 45, 45]
    return [(r, 8 * SIXTEENTH) for r in roots]


def build():
    events = []  # (time, order, bytes); note-offs sort before note-ons at the same time
    t = 0
    for n in melody():
        events.append((t, 1, bytes([0x90, n, 84])))
        events.append((t + SIXTEENTH - 10, 0, bytes([0x80, n, 0])))
        t += SIXTEENTH
    t = 0
    for n, length in bass():
        events.append((t, 1, bytes([0x91, n, 70])))
        events.append((t + length - 20, 0, bytes([0x81, n, 0])))
        t += length
    end = max(e[0] for e in events) + TICKS
    events.sort(key=lambda e: (e[0], e[1]))

    track = bytearray()
    track += vlq(0) + b"\xFF\x51\x03" + TEMPO_US.to_bytes(3, "big")
    track += vlq(0) + bytes([0xC0, 40])   # violin for the tune
    track += vlq(0) + bytes([0xC1, 32])   # acoustic bass below
    now = 0
    for time, _, data in events:
        track += vlq(time - now) + data
        now = time
    track += vlq(end - now) + b"\xFF\x2F\x00"

    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
    return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


if __name__ == "__main__":
    target = pathlib.Path(__file__).resolve().parent.parent / "resources" / "Bumble.mid"
    target.write_bytes(build())
    print(f"wrote {target}")
