"""Advance widths of the lettering font, read from its TrueType file, so that
words can be sized to fit their pictures before they are rendered."""
import functools
import struct
import subprocess

from svg import FONT


@functools.lru_cache(maxsize=None)
def _font():
    found = subprocess.run(["fc-match", "-f", "%{file}", f"{FONT}:bold"],
                           check=True, capture_output=True, text=True).stdout
    if FONT.lower() not in found.lower():
        raise SystemExit(f"the {FONT} font is not installed (fc-match gave {found!r}); "
                         "run make asset-deps")
    with open(found, "rb") as f:
        data = f.read()
    tables = {}
    count = struct.unpack(">H", data[4:6])[0]
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i: 28 + 16 * i])
        tables[tag.decode()] = (offset, length)
    units = struct.unpack(">H", data[tables["head"][0] + 18: tables["head"][0] + 20])[0]
    metrics = struct.unpack(">H", data[tables["hhea"][0] + 34: tables["hhea"][0] + 36])[0]
    hmtx = tables["hmtx"][0]
    advances = [struct.unpack(">H", data[hmtx + 4 * i: hmtx + 4 * i + 2])[0] for i in range(metrics)]
    return units, advances, _cmap(data, tables["cmap"][0])


def _cmap(data, base):
    """Character -> glyph index from the format 4 (BMP) subtable."""
    count = struct.unpack(">H", data[base + 2: base + 4])[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", data[base + 4 + 8 * i: base + 12 + 8 * i])
        sub = base + offset
        if struct.unpack(">H", data[sub: sub + 2])[0] == 4 and (platform, encoding) in ((3, 1), (0, 3), (0, 4)):
            return _format4(data, sub)
    raise SystemExit("the lettering font has no Unicode character map")


def _format4(data, sub):
    segs = struct.unpack(">H", data[sub + 6: sub + 8])[0] // 2
    def array(start):
        return struct.unpack(f">{segs}H", data[start: start + 2 * segs])
    ends = array(sub + 14)
    starts = array(sub + 16 + 2 * segs)
    deltas = struct.unpack(f">{segs}h", data[sub + 16 + 4 * segs: sub + 16 + 6 * segs])
    range_base = sub + 16 + 6 * segs
    ranges = array(range_base)
    mapping = {}
    for s in range(segs):
        for code in range(starts[s], min(ends[s], 0xFFFE) + 1):
            if ranges[s] == 0:
                glyph = (code + deltas[s]) & 0xFFFF
            else:
                at = range_base + 2 * s + ranges[s] + 2 * (code - starts[s])
                glyph = struct.unpack(">H", data[at: at + 2])[0]
                glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
            mapping[code] = glyph
    return mapping


def width(content, size):
    """Width of a line of lettering at a font size, in the same units."""
    units, advances, cmap = _font()
    total = 0
    for ch in content:
        glyph = cmap.get(ord(ch), 0)
        total += advances[min(glyph, len(advances) - 1)]
    return total * size / units


def fitting_size(content, max_width, max_size):
    """The largest font size (at most max_size) at which the line fits max_width."""
    return min(max_size, max_size * max_width / width(content, max_size))
