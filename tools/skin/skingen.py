#!/usr/bin/env python3
"""Writes a skin folder ("skin.ini" and its bitmaps) from a readable description.

Usage: skingen.py DESCRIPTION OUTPUT_FOLDER

The description is line based; a line whose first non-blank character is '#'
is a comment (so '#rrggbb' colours need no escaping). Blocks:

  palette ... end           name = r,g,b | #rrggbb | other-name
  define NAME ... end        drawing operations reusable with "use NAME dx dy"
  image FILE WxH ... end     one 24-bit BMP
  states F1 F2 F3 F4 WxH ... end
                             four BMPs drawn with the states normal, over, down
                             and disabled (a colour "@name" picks name_over and
                             so on, falling back to name)
  imagelist FILE WIDTH ... end
                             tiles packed in rows; each "tile NAME WxH [states]
                             ... end" becomes an entry of [IMAGELISTINFO]; with
                             "states" four tiles NAME, NAME_OVER, NAME_DOWN,
                             NAME_DISABLED are made
  ini ... end                text of skin.ini; ${colour} becomes "r,g,b"
  include PATTERN            reads the descriptions that match PATTERN (relative
                             to this file's folder, '*' allowed, sorted by name)
                             into the same skin: one palette, one image list
                             (later "imagelist" blocks of the same file add
                             tiles), the ini text in reading order

Drawing operations (coordinates relative to the image or tile):
  fill C | rect X Y W H C | frame X Y W H T C | round X Y W H R C
  circle CX CY R C | tri X1 Y1 X2 Y2 X3 Y3 C | use NAME DX DY
"""
import glob
import os
import re
import struct
import sys

STATES = ("normal", "over", "down", "disabled")


class DescriptionError(Exception):
    pass


def strip_comment(line):
    return "" if line.lstrip().startswith("#") else line


def parse_colour_literal(text):
    text = text.strip()
    if re.fullmatch(r"#[0-9a-fA-F]{6}", text):
        return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))
    m = re.fullmatch(r"(\d+)\s*,\s*(\d+)\s*,\s*(\d+)", text)
    if m:
        rgb = tuple(int(v) for v in m.groups())
        if all(0 <= v <= 255 for v in rgb):
            return rgb
    return None


class Skin:
    def __init__(self):
        self.palette = {}
        self.defines = {}
        self.images = []      # (file, width, height, ops, state)
        self.imagelist = None  # (file, width, tiles[(name, w, h, ops, state)])
        self.ini = []
        self.reading = set()  # descriptions read so far: an include never reads one twice

    def colour(self, name, state, where):
        if name.startswith("@"):
            base = name[1:]
            name = base + "_" + state if state != "normal" and base + "_" + state in self.palette else base
        literal = parse_colour_literal(name)
        if literal:
            return literal
        seen = set()
        while name in self.palette and name not in seen:
            seen.add(name)
            value = self.palette[name]
            literal = parse_colour_literal(value)
            if literal:
                return literal
            name = value
        raise DescriptionError("%s: unknown colour %r" % (where, name))


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[(0, 0, 0)] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x, y, w, h, c):
        for yy in range(max(0, y), min(self.h, y + h)):
            row = self.px[yy]
            for xx in range(max(0, x), min(self.w, x + w)):
                row[xx] = c

    def round(self, x, y, w, h, r, c):
        r = max(0, min(r, w // 2, h // 2))
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                dx = max(x + r - xx - 0.5, xx + 0.5 - (x + w - r), 0)
                dy = max(y + r - yy - 0.5, yy + 0.5 - (y + h - r), 0)
                if dx * dx + dy * dy <= r * r:
                    self.put(xx, yy, c)

    def circle(self, cx, cy, r, c):
        for yy in range(cy - r, cy + r + 1):
            for xx in range(cx - r, cx + r + 1):
                if (xx - cx) ** 2 + (yy - cy) ** 2 <= r * r:
                    self.put(xx, yy, c)

    def tri(self, pts, c):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def side(a, b, px, py):
            return (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0])

        for yy in range(min(ys), max(ys) + 1):
            for xx in range(min(xs), max(xs) + 1):
                px, py = xx + 0.5, yy + 0.5
                s = [side(pts[i], pts[(i + 1) % 3], px, py) for i in range(3)]
                if all(v >= 0 for v in s) or all(v <= 0 for v in s):
                    self.put(xx, yy, c)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.put(ox + x, oy + y, other.px[y][x])

    def bmp(self):
        pad = (4 - (self.w * 3) % 4) % 4
        rows = []
        for y in range(self.h - 1, -1, -1):
            rows.append(b"".join(struct.pack("BBB", b, g, r) for r, g, b in self.px[y]) + b"\0" * pad)
        data = b"".join(rows)
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        return header + info + data


def ints(args, count, where):
    if len(args) != count:
        raise DescriptionError("%s: expected %d numbers" % (where, count))
    try:
        return [int(a) for a in args]
    except ValueError:
        raise DescriptionError("%s: not a number in %r" % (where, args))


def draw(skin, canvas, ops, state, dx=0, dy=0, depth=0):
    if depth > 16:
        raise DescriptionError("'use' nested too deeply")
    for where, op, args in ops:
        if op == "fill":
            canvas.rect(0, 0, canvas.w, canvas.h, skin.colour(args[0], state, where))
        elif op == "rect":
            x, y, w, h = ints(args[:4], 4, where)
            canvas.rect(x + dx, y + dy, w, h, skin.colour(args[4], state, where))
        elif op == "frame":
            x, y, w, h, t = ints(args[:5], 5, where)
            c = skin.colour(args[5], state, where)
            x += dx
            y += dy
            canvas.rect(x, y, w, t, c)
            canvas.rect(x, y + h - t, w, t, c)
            canvas.rect(x, y, t, h, c)
            canvas.rect(x + w - t, y, t, h, c)
        elif op == "round":
            x, y, w, h, r = ints(args[:5], 5, where)
            canvas.round(x + dx, y + dy, w, h, r, skin.colour(args[5], state, where))
        elif op == "circle":
            cx, cy, r = ints(args[:3], 3, where)
            canvas.circle(cx + dx, cy + dy, r, skin.colour(args[3], state, where))
        elif op == "tri":
            v = ints(args[:6], 6, where)
            pts = [(v[0] + dx, v[1] + dy), (v[2] + dx, v[3] + dy), (v[4] + dx, v[5] + dy)]
            canvas.tri(pts, skin.colour(args[6], state, where))
        elif op == "use":
            if args[0] not in skin.defines:
                raise DescriptionError("%s: unknown definition %r" % (where, args[0]))
            ox, oy = ints(args[1:3], 2, where)
            draw(skin, canvas, skin.defines[args[0]], state, dx + ox, dy + oy, depth + 1)
        else:
            raise DescriptionError("%s: unknown operation %r" % (where, op))


def size(text, where):
    m = re.fullmatch(r"(\d+)x(\d+)", text)
    if not m:
        raise DescriptionError("%s: expected WxH, got %r" % (where, text))
    return int(m.group(1)), int(m.group(2))


def parse(path, skin=None, depth=0):
    if depth > 8:
        raise DescriptionError("%s: 'include' nested too deeply" % path)
    skin = skin or Skin()
    skin.reading.add(os.path.abspath(path))
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    i = 0

    def where(n):
        return "%s:%d" % (path, n + 1)

    def next_words():
        """The next line that is not blank or a comment, split into words."""
        nonlocal i
        while i < len(lines):
            n = i
            i += 1
            words = strip_comment(lines[n]).split()
            if words:
                return n, words
        return None, None

    def ops_until_end():
        ops = []
        while True:
            n, raw = next_words()
            if raw is None:
                raise DescriptionError("%s: missing 'end'" % path)
            if raw[0] == "end":
                return ops
            if raw[0] == "tile":
                raise DescriptionError("%s: 'tile' outside an imagelist" % where(n))
            ops.append((where(n), raw[0], raw[1:]))

    while True:
        n, words = next_words()
        if words is None:
            break
        kind = words[0]
        if kind == "palette":
            while i < len(lines):
                line = strip_comment(lines[i]).strip()
                i += 1
                if line == "end":
                    break
                if line:
                    name, _, value = line.partition("=")
                    skin.palette[name.strip()] = value.strip()
        elif kind == "define":
            skin.defines[words[1]] = ops_until_end()
        elif kind == "image":
            w, h = size(words[2], where(n))
            skin.images.append((words[1], w, h, ops_until_end(), "normal"))
        elif kind == "states":
            if len(words) != 6:
                raise DescriptionError("%s: states takes four files and a size" % where(n))
            w, h = size(words[5], where(n))
            ops = ops_until_end()
            for file, state in zip(words[1:5], STATES):
                skin.images.append((file, w, h, ops, state))
        elif kind == "imagelist":
            tiles = []
            while True:
                m, tw = next_words()
                if tw is None or tw[0] == "end":
                    break
                if tw[0] != "tile":
                    raise DescriptionError("%s: expected 'tile'" % where(m))
                w, h = size(tw[2], where(m))
                ops = ops_until_end()
                if len(tw) > 3 and tw[3] == "states":
                    for state in STATES:
                        suffix = "" if state == "normal" else "_" + state.upper()
                        tiles.append((tw[1] + suffix, w, h, ops, state))
                else:
                    tiles.append((tw[1], w, h, ops, "normal"))
            if skin.imagelist and skin.imagelist[0] == words[1]:
                skin.imagelist[2].extend(tiles)
            elif skin.imagelist:
                raise DescriptionError("%s: a second image list %r" % (where(n), words[1]))
            else:
                skin.imagelist = (words[1], int(words[2]), tiles)
        elif kind == "ini":
            while i < len(lines):
                line = lines[i]
                i += 1
                if line.strip() == "end":
                    break
                skin.ini.append((where(i - 1), line))
        elif kind == "include":
            if len(words) != 2:
                raise DescriptionError("%s: include takes one pattern" % where(n))
            pattern = os.path.join(os.path.dirname(os.path.abspath(path)), words[1])
            matches = sorted(glob.glob(pattern))
            if not matches and not glob.has_magic(words[1]):
                raise DescriptionError("%s: no file %r" % (where(n), words[1]))
            for part in matches:
                if os.path.abspath(part) not in skin.reading:
                    parse(part, skin, depth + 1)
        else:
            raise DescriptionError("%s: unknown block %r" % (where(n), kind))
    return skin


def write(skin, out):
    os.makedirs(out, exist_ok=True)
    files = {}
    for file, w, h, ops, state in skin.images:
        canvas = Canvas(w, h)
        draw(skin, canvas, ops, state)
        files[file] = canvas.bmp()

    entries = []
    if skin.imagelist:
        file, width, tiles = skin.imagelist
        placed, x, y, row = [], 0, 0, 0
        for name, w, h, ops, state in tiles:
            if x > 0 and x + w > width:
                x, y, row = 0, y + row, 0
            placed.append((name, x, y, w, h, ops, state))
            entries.append("%s,%d,%d,%d,%d" % (name, x, y, w, h))
            x += w
            row = max(row, h)
        sheet = Canvas(max(width, 1), max(y + row, 1))
        sheet.rect(0, 0, sheet.w, sheet.h, (255, 0, 255))
        for name, tx, ty, w, h, ops, state in placed:
            tile = Canvas(w, h)
            draw(skin, tile, ops, state)
            sheet.blit(tile, tx, ty)
        files[file] = sheet.bmp()

    text = []
    for where, line in skin.ini:
        def colour(m):
            return "%d,%d,%d" % skin.colour(m.group(1), "normal", where)
        text.append(re.sub(r"\$\{([^}]+)\}", colour, line))
    if entries:
        text.append("[IMAGELISTINFO]")
        text += ["%d=%s" % (k + 1, e) for k, e in enumerate(entries)]
    body = "\r\n".join(text) + "\r\n"
    try:
        files["skin.ini"] = body.encode("ascii")
    except UnicodeEncodeError:
        files["skin.ini"] = b"\xff\xfe" + body.encode("utf-16-le")

    for name, data in files.items():
        target = os.path.join(out, name)
        old = None
        if os.path.exists(target):
            with open(target, "rb") as f:
                old = f.read()
        if old != data:
            with open(target + ".tmp", "wb") as f:
                f.write(data)
            os.replace(target + ".tmp", target)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        write(parse(argv[1]), argv[2])
    except (DescriptionError, OSError, IndexError) as e:
        print("skingen: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
