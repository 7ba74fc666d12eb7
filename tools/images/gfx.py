"""Drawing helpers for the image generator: canvases, colours, rounded shapes, soft shadows, Andika text."""
import math

import cairo
from PIL import Image, ImageFilter

SCALE = 2          # PNG pixels per view unit: the app draws our files at twice the density
FONT = "Andika"    # resolved through fontconfig; generate.py checks it really is Andika
OUT = 2.0          # outline width of illustrated shapes, in view units, so every prop shares one line weight
NOTE = "\u266a"    # Andika has no music-note glyph, so text drawing paints this one as a shape


# ---------------------------------------------------------------- colours

def hexc(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


def rgba(c, a=None):
    if isinstance(c, str):
        c = hexc(c)
    if len(c) == 3:
        c = (*c, 1.0)
    return c if a is None else (c[0], c[1], c[2], a)


def mix(c1, c2, t):
    a, b = rgba(c1), rgba(c2)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def light(c, t):
    return mix(c, (1, 1, 1, rgba(c)[3]), t)


def dark(c, t):
    return mix(c, (0, 0, 0, rgba(c)[3]), t)


def luminance(c):
    def ch(v):
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b, _ = rgba(c)
    return 0.2126 * ch(r) + 0.7152 * ch(g) + 0.0722 * ch(b)


def contrast(c1, c2):
    l1, l2 = sorted((luminance(c1), luminance(c2)), reverse=True)
    return (l1 + 0.05) / (l2 + 0.05)


WHITE = (1, 1, 1, 1)
INK = hexc("#2c2a4a")      # dark text colour used everywhere for reading text
ORANGE = hexc("#ff5400")   # the player's orange (255, 84, 0)


# ---------------------------------------------------------------- canvas

class Canvas:
    """A transparent drawing surface measured in view units, backed by pixels at SCALE."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(round(w * SCALE)), int(round(h * SCALE)))
        self.c = cairo.Context(self.surface)
        self.c.scale(SCALE, SCALE)
        self.c.set_line_join(cairo.LINE_JOIN_ROUND)
        self.c.set_line_cap(cairo.LINE_CAP_ROUND)
        fo = cairo.FontOptions()
        fo.set_antialias(cairo.ANTIALIAS_GRAY)
        fo.set_hint_style(cairo.HINT_STYLE_NONE)
        fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
        self.c.set_font_options(fo)

    def save(self, path):
        self.surface.flush()
        self.surface.write_to_png(path)


def src(c, col):
    """Set a colour or a pattern as the source."""
    if isinstance(col, cairo.Pattern):
        c.set_source(col)
    else:
        c.set_source_rgba(*rgba(col))


def linear(x0, y0, x1, y1, stops):
    p = cairo.LinearGradient(x0, y0, x1, y1)
    n = len(stops)
    for i, s in enumerate(stops):
        if isinstance(s, tuple) and len(s) == 2 and isinstance(s[0], (int, float)) and not isinstance(s[1], (int, float)):
            off, col = s
        else:
            off, col = (i / (n - 1) if n > 1 else 0), s
        p.add_color_stop_rgba(off, *rgba(col))
    return p


def radial(cx, cy, r, stops):
    p = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    n = len(stops)
    for i, col in enumerate(stops):
        p.add_color_stop_rgba(i / (n - 1), *rgba(col))
    return p


# ---------------------------------------------------------------- paths

def rrect(c, x, y, w, h, r):
    r = max(0, min(r, w / 2, h / 2))
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def circle(c, cx, cy, r):
    c.new_sub_path()
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.close_path()


def ellipse(c, cx, cy, rx, ry, rot=0.0):
    c.save()
    c.translate(cx, cy)
    c.rotate(rot)
    c.scale(rx, ry)
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.close_path()
    c.restore()


def poly(c, pts, close=True):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    if close:
        c.close_path()


def smooth_poly(c, pts, r):
    """Closed polygon whose corners are rounded with radius r (friendlier than sharp corners)."""
    n = len(pts)
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        if i == 0:
            c.move_to(*a)
        else:
            c.line_to(*a)
        c.curve_to(p1[0], p1[1], p1[0], p1[1], *b)
    c.close_path()


def star(c, cx, cy, r, inner=0.5, n=5, rot=-math.pi / 2, round_=0.18):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = rot + i * math.pi / n
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    smooth_poly(c, pts, r * round_)


def heart(c, cx, cy, s):
    c.move_to(cx, cy + s * 0.9)
    c.curve_to(cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35)
    c.curve_to(cx + s * 0.9, cy - s * 0.9, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9)
    c.close_path()


def fill(c, col, keep=False):
    src(c, col)
    if keep:
        c.fill_preserve()
    else:
        c.fill()


def unit_lw(c, lw):
    """A line width of lw view units whatever scaling the current transform applies."""
    m = c.get_matrix()
    f = math.sqrt(abs(m.xx * m.yy - m.xy * m.yx)) or 1.0
    return lw * SCALE / f


def paint(c, col, line=None, lw=OUT):
    """Fill the current path and outline it with a darker shade of the fill (or `line`)."""
    src(c, col)
    c.fill_preserve()
    if lw:
        base = col if not isinstance(col, cairo.Pattern) else (0.5, 0.5, 0.5, 1)
        src(c, line if line is not None else dark(base, 0.38))
        c.set_line_width(unit_lw(c, lw))
        c.stroke()
    else:
        c.new_path()


def stroke(c, col, lw):
    src(c, col)
    c.set_line_width(lw)
    c.stroke()


# ---------------------------------------------------------------- soft shadow

def shadow(c, pathfn, blur=3.0, dx=0.0, dy=2.5, alpha=0.28, color=(0.1, 0.08, 0.25)):
    """Blurred drop shadow of the path that pathfn(c) builds, painted under whatever comes next."""
    target = c.get_target()
    w, h = target.get_width(), target.get_height()
    tmp = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    t = cairo.Context(tmp)
    t.set_matrix(c.get_matrix())
    t.translate(dx, dy)
    pathfn(t)
    t.set_source_rgba(0, 0, 0, 1)
    t.fill()
    tmp.flush()
    img = Image.frombuffer("RGBA", (w, h), bytes(tmp.get_data()), "raw", "BGRA", 0, 1).getchannel("A")
    img = img.filter(ImageFilter.GaussianBlur(blur * SCALE))
    mask = cairo.ImageSurface.create_for_data(bytearray(Image.merge("RGBA", (img, img, img, img)).tobytes()),
                                              cairo.FORMAT_ARGB32, w, h, w * 4)
    c.save()
    c.identity_matrix()
    c.set_source_rgba(color[0], color[1], color[2], alpha)
    c.mask_surface(mask, 0, 0)
    c.restore()


# ---------------------------------------------------------------- text

def font(c, size, bold=False):
    c.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)


def _segments(s):
    parts = s.split(NOTE)
    for i, p in enumerate(parts):
        if i:
            yield True, NOTE
        if p:
            yield False, p


def text_width(c, s, size, bold=False):
    font(c, size, bold)
    w = 0.0
    for is_note, seg in _segments(s):
        w += size * 0.62 if is_note else c.text_extents(seg).x_advance
    return w


def cap_height(c, size, bold=False):
    font(c, size, bold)
    return -c.text_extents("H").y_bearing


def music_note(c, x, y, size, col, kind=1):
    """A quaver (kind 1) or a pair of beamed quavers (kind 2); (x, y) is the bottom left of the note head."""
    s = size
    src(c, col)
    if kind == 2:
        ellipse(c, x + s * 0.22, y - s * 0.12, s * 0.22, s * 0.16, -0.4)
        ellipse(c, x + s * 0.82, y - s * 0.22, s * 0.22, s * 0.16, -0.4)
        c.fill()
        c.rectangle(x + s * 0.37, y - s * 0.95, s * 0.08, s * 0.83)
        c.rectangle(x + s * 0.97, y - s * 1.05, s * 0.08, s * 0.83)
        c.fill()
        poly(c, [(x + s * 0.37, y - s * 0.95), (x + s * 1.05, y - s * 1.05), (x + s * 1.05, y - s * 0.88), (x + s * 0.37, y - s * 0.78)])
        c.fill()
        return
    ellipse(c, x + s * 0.2, y - s * 0.13, s * 0.21, s * 0.155, -0.4)
    c.fill()
    c.rectangle(x + s * 0.34, y - s * 0.92, s * 0.08, s * 0.8)
    c.fill()
    c.move_to(x + s * 0.38, y - s * 0.92)
    c.curve_to(x + s * 0.5, y - s * 0.7, x + s * 0.75, y - s * 0.72, x + s * 0.66, y - s * 0.4)
    c.curve_to(x + s * 0.62, y - s * 0.6, x + s * 0.5, y - s * 0.62, x + s * 0.42, y - s * 0.62)
    c.close_path()
    c.fill()


def text(c, s, x, y, size, col=INK, bold=False, align="c", outline=None, outline_w=0.0, squeeze=1.0, shadow_col=None):
    """Draw s with its baseline at y; align 'l', 'c' or 'r' about x. Returns the drawn width."""
    w = text_width(c, s, size, bold) * squeeze
    x0 = x - (w / 2 if align == "c" else w if align == "r" else 0)
    layers = []
    if shadow_col is not None:
        layers.append(("shadow", shadow_col))
    if outline is not None and outline_w > 0:
        layers.append(("outline", outline))
    layers.append(("fill", col))
    for kind, lc in layers:
        c.save()
        c.translate(x0, y + (size * 0.06 if kind == "shadow" else 0))
        c.scale(squeeze, 1)
        font(c, size, bold)
        cx = 0.0
        c.new_path()
        for is_note, seg in _segments(s):
            if is_note:
                if kind != "outline":
                    music_note(c, cx + size * 0.08, size * 0.04, size * 0.78, lc)
                cx += size * 0.62
                continue
            c.move_to(cx, 0)
            c.text_path(seg)
            cx += c.text_extents(seg).x_advance
            if kind == "outline":
                src(c, lc)
                c.set_line_width(outline_w * 2 / squeeze)
                c.stroke()
            else:
                src(c, lc)
                c.fill()
        c.restore()
    return w


def text_mid(c, s, x, cy, size, col=INK, bold=False, align="c", **kw):
    """Draw s vertically centred on cy (by cap height, so labels sit optically in the middle)."""
    return text(c, s, x, cy + cap_height(c, size, bold) / 2, size, col, bold, align, **kw)


def fit_size(c, s, maxw, start, smallest, bold=False, step=0.25):
    size = start
    while size > smallest and text_width(c, s, size, bold) > maxw:
        size -= step
    return size


def wrap(c, s, maxw, size, bold=False):
    """Greedy word wrap; a single word wider than maxw stays whole on its own line."""
    lines, cur = [], ""
    for word in s.split():
        trial = (cur + " " + word).strip()
        if cur and text_width(c, trial, size, bold) > maxw:
            lines.append(cur)
            cur = word
        else:
            cur = trial
    if cur:
        lines.append(cur)
    return lines


def balanced_wrap(c, s, maxw, size, nlines, bold=False):
    """Split s into at most nlines lines that each fit, preferring lines of similar width. None if impossible."""
    words = s.split()
    best = None

    def rec(i, left, acc):
        nonlocal best
        if i == len(words):
            widths = [text_width(c, l, size, bold) for l in acc]
            score = (len(acc), max(widths) - min(widths))
            if best is None or score < best[0]:
                best = (score, list(acc))
            return
        if left == 0:
            return
        for j in range(i + 1, len(words) + 1):
            line = " ".join(words[i:j])
            if text_width(c, line, size, bold) > maxw:
                break
            acc.append(line)
            rec(j, left - 1, acc)
            acc.pop()

    rec(0, nlines, [])
    return best[1] if best else None
