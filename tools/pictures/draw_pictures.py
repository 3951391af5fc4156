#!/usr/bin/env python3
"""Draws the pictures of the result pages into resources/picture/.

Plain shapes, drawn with 4x4 supersampling; PNG and GIF written by hand, so nothing
beyond the Python standard library is needed. Run from the source tree's top:
    python3 tools/pictures/draw_pictures.py
The drawn files are kept in the tree; run this again only to change them.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'resources', 'picture')
SAMPLES = 4


def rgb(text):
    text = text.lstrip('#')
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


class Canvas:
    def __init__(self, w, h, background=None):
        self.w, self.h = w, h
        bg = (0.0, 0.0, 0.0, 0.0) if background is None else tuple(c / 255 for c in rgb(background)) + (1.0,)
        self.px = [list(bg) for _ in range(w * h)]

    def fill(self, inside, colour, alpha=1.0):
        r, g, b = (c / 255 for c in rgb(colour))
        for y in range(self.h):
            for x in range(self.w):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES):
                            hits += 1
                cover = alpha * hits / (SAMPLES * SAMPLES)
                if cover == 0:
                    continue
                p = self.px[y * self.w + x]
                a = cover + p[3] * (1 - cover)
                for i, c in enumerate((r, g, b)):
                    p[i] = (c * cover + p[i] * p[3] * (1 - cover)) / a
                p[3] = a
        return self

    def rgba_bytes(self):
        rows = []
        for y in range(self.h):
            row = bytearray([0])
            for x in range(self.w):
                p = self.px[y * self.w + x]
                row += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in p)
            rows.append(bytes(row))
        return b''.join(rows)


def png(canvas, path):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    head = struct.pack('>IIBBBBB', canvas.w, canvas.h, 8, 6, 0, 0, 0)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', head) + chunk(b'IDAT', zlib.compress(canvas.rgba_bytes(), 9))
    data += chunk(b'IEND', b'')
    write(path, data)


def gif(frames, path, delay_cs):
    """An animated GIF; pixels under half alpha become the transparent index 0."""
    w, h = frames[0].w, frames[0].h
    palette = [(255, 255, 255)]
    index_of = {}
    indexed = []
    for frame in frames:
        pixels = []
        for p in frame.px:
            if p[3] < 0.5:
                pixels.append(0)
                continue
            # Blend onto white, then round to a coarse grid so the palette stays small.
            c = tuple(int(round((v * p[3] + (1 - p[3])) * 255)) // 16 * 16 for v in p[:3])
            if c not in index_of:
                index_of[c] = len(palette)
                palette.append(c)
            pixels.append(index_of[c])
        indexed.append(pixels)
    assert len(palette) <= 256
    bits = max(1, (len(palette) - 1).bit_length())
    size = 1 << bits
    table = b''.join(bytes(c) for c in palette) + b'\0\0\0' * (size - len(palette))
    out = bytearray(b'GIF89a' + struct.pack('<HHBBB', w, h, 0x80 | (bits - 1), 0, 0) + table)
    out += b'\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00'
    for pixels in indexed:
        out += b'\x21\xf9\x04' + struct.pack('<BHBB', 0x09, delay_cs, 0, 0)
        out += b'\x2c' + struct.pack('<HHHHB', 0, 0, w, h, 0)
        min_code = max(2, bits)
        out += bytes([min_code]) + sub_blocks(lzw(pixels, min_code)) + b'\0'
    out += b'\x3b'
    write(path, bytes(out))


def lzw(pixels, min_code):
    """The simplest valid stream: a clear code before the table would grow past 9 bits."""
    clear, end = 1 << min_code, (1 << min_code) + 1
    width = min_code + 1
    codes = []
    count = 0
    for p in pixels:
        if count == 0:
            codes.append(clear)
        codes.append(p)
        count += 1
        if count >= (1 << width) - (1 << min_code) - 3:
            count = 0
    codes.append(end)
    acc, nbits, out = 0, 0, bytearray()
    for code in codes:
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xff)
            acc >>= 8
            nbits -= 8
    if nbits:
        out.append(acc & 0xff)
    return bytes(out)


def sub_blocks(data):
    return b''.join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))


def write(path, data):
    full = os.path.join(OUT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'wb') as f:
        f.write(data)


# Shapes: each returns a test of whether a point lies inside.
def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1, a0, a1):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.degrees(math.atan2(cy - y, x - cx))
        return r0 <= d <= r1 and a0 <= a <= a1
    return inside


def segment(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
    return inside


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def scaled(shape, factor):
    return lambda x, y: shape(x * factor, y * factor)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def speaker(colour, waves=2, size=20, k=1.0):
    c = Canvas(size, size)
    body = [(3, 7.5), (6.5, 7.5), (11, 3.5), (11, 16.5), (6.5, 12.5), (3, 12.5)]
    c.fill(polygon([(x * k, y * k) for x, y in body]), colour)
    for i in range(waves):
        r = 4.2 + 3.2 * i
        c.fill(ring(11 * k, 10 * k, r * k, (r + 1.6) * k, -50, 50), colour)
    return c


def star(colour, size=14):
    cx, cy, outer, inner = size / 2, size / 2 + 0.6, size / 2 - 0.5, size / 5
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.radians(90 + 36 * k)
        points.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return Canvas(size, size).fill(polygon(points), colour)


def chevron(down, colour='#999999', size=12):
    c = Canvas(size, size)
    y0, y1 = (4, 8) if down else (8, 4)
    c.fill(segment(2.5, y0, 6, y1, 1.8), colour).fill(segment(6, y1, 9.5, y0, 1.8), colour)
    return c


def round_button(draw_symbol, colour='#b8c4cf', size=36):
    c = Canvas(size, size).fill(circle(size / 2, size / 2, size / 2 - 1), colour)
    draw_symbol(c)
    return c


def nav_symbol(c):
    for y in (12, 18, 24):
        c.fill(segment(11, y, 25, y, 2.2), '#ffffff')


def top_symbol(c, colour='#ffffff', factor=1.0):
    c.fill(scaled(segment(11, 10.5, 25, 10.5, 2.2), factor), colour)
    c.fill(scaled(polygon([(18, 13), (25, 21), (21, 21), (21, 27), (15, 27), (15, 21), (11, 21)]), factor), colour)


def home_symbol(c, colour='#ffffff', factor=1.0):
    c.fill(scaled(polygon([(18, 9), (27, 17.5), (24.5, 17.5), (24.5, 27), (20.5, 27), (20.5, 21), (15.5, 21),
                           (15.5, 27), (11.5, 27), (11.5, 17.5), (9, 17.5)]), factor), colour)


def tab(fill, border, top=None):
    c = Canvas(136, 27, background=fill)
    c.fill(rect(0, 0, 1, 27), border).fill(rect(135, 0, 136, 27), border)
    c.fill(rect(0, 0, 136, 1), border)
    if top:
        c.fill(rect(0, 0, 136, 2.5), top)
    return c


def enter_button(colour):
    c = Canvas(62, 26).fill(rounded(0.5, 0.5, 61.5, 25.5, 5), colour)
    c.fill(segment(22, 13, 38, 13, 2.4), '#ffffff')
    c.fill(polygon([(42, 13), (35, 7.5), (35, 18.5)]), '#ffffff')
    c.fill(segment(41, 7, 41, 13, 2.4), '#ffffff')
    return c


def glyph(draw_symbol, colour, size=30, drawn_for=36):
    """A symbol of the round buttons alone, for a button that has its own background."""
    c = Canvas(size, size)
    draw_symbol(c, colour, drawn_for / size)
    return c


def switch_sprite(colour='#999999', size=12, gap=20):
    """Two states of a fold switch, far enough apart that a tall line shows only one:
    open (pointing down) on top, shut (pointing right) below."""
    c = Canvas(size, size * 2 + gap)
    c.fill(segment(2.5, 4, 6, 8, 1.8), colour).fill(segment(6, 8, 9.5, 4, 1.8), colour)
    y = size + gap
    c.fill(segment(4, y + 2.5, 8, y + 6, 1.8), colour).fill(segment(8, y + 6, 4, y + 9.5, 1.8), colour)
    return c


def help_icon(colour, size=16):
    c = Canvas(size, size).fill(circle(8, 8, 7.5), colour)
    c.fill(ring(8, 6.2, 2.2, 3.8, -60, 180), '#ffffff')
    c.fill(segment(9.4, 8.6, 8, 9.8, 1.6), '#ffffff').fill(segment(8, 9.8, 8, 10.4, 1.6), '#ffffff')
    return c.fill(circle(8, 12.7, 1.1), '#ffffff')


def main():
    png(speaker('#307bb2'), 'queryresult_picture/speaker.png')
    png(speaker('#f08a24'), 'queryresult_picture/speaker_hover.png')
    gif([speaker('#f08a24', waves) for waves in (0, 1, 2)], 'lexorin/pronounce_play.gif', 25)
    gif([speaker('#0988e9', waves, 26, 1.3) for waves in (0, 1, 2)], 'translation_picture/pronounce_play.gif', 25)
    gif([speaker('#4c87f7', waves, 16) for waves in (0, 1, 2)], 'homepage/pronounce_play.gif', 25)
    png(star('#f5a623'), 'queryresult_picture/star_used.png')
    png(star('#dcdcdc'), 'queryresult_picture/star_unused.png')
    png(chevron(True), 'queryresult_picture/unfold.png')
    png(chevron(False), 'queryresult_picture/fold.png')
    png(round_button(nav_symbol), 'queryresult_picture/nav_icon.png')
    png(round_button(nav_symbol, '#307bb2'), 'queryresult_picture/nav_icon_hover.png')
    png(round_button(top_symbol), 'queryresult_picture/back_top.png')
    png(round_button(top_symbol, '#307bb2'), 'queryresult_picture/back_top_hover.png')
    png(round_button(home_symbol), 'queryresult_picture/back_home.png')
    png(round_button(home_symbol, '#307bb2'), 'queryresult_picture/back_home_hover.png')
    png(tab('#fafafa', '#dddddd'), 'queryresult_picture/tab_normal.png')
    png(tab('#eef6fc', '#dddddd'), 'queryresult_picture/tab_hover.png')
    png(tab('#ffffff', '#dddddd', '#0988ca'), 'queryresult_picture/tab_selected.png')
    png(glyph(home_symbol, '#ffffff'), 'queryresult_picture/btn_home_normal.png')
    png(glyph(home_symbol, '#bfe0ff'), 'queryresult_picture/btn_home_hover.png')
    png(glyph(home_symbol, '#8fc3f2'), 'queryresult_picture/btn_home_press.png')
    png(glyph(top_symbol, '#ffffff'), 'queryresult_picture/btn_top_nor.png')
    png(glyph(top_symbol, '#bfe0ff'), 'queryresult_picture/btn_top_hover.png')
    png(glyph(top_symbol, '#8fc3f2'), 'queryresult_picture/btn_top_pressed.png')
    png(switch_sprite(), 'queryresult_picture/switch_sprite.png')
    png(speaker('#307bb2'), 'lexorin/pronounce_normal.png')
    png(speaker('#f08a24'), 'lexorin/pronounce_hover.png')
    png(help_icon('#959595'), 'oxford_picture/help_n.png')
    png(help_icon('#0988ea'), 'oxford_picture/help_h.png')
    png(help_icon('#0079d7'), 'oxford_picture/help_p.png')
    png(enter_button('#307bb2'), 'offline_queryresult_picture/offline_enter_normal.png')
    png(enter_button('#4a93c9'), 'offline_queryresult_picture/offline_enter_hover.png')
    png(enter_button('#245d87'), 'offline_queryresult_picture/offline_enter_press.png')


if __name__ == '__main__':
    main()
