"""Illustrated props for the scenes: sky things, plants, buildings, animals, instruments, toys.

Every prop is drawn around an anchor (x, y) - its bottom centre where it stands on the ground unless the
function says otherwise - at scale s, and `f` = -1 mirrors it so animals can face either way.
"""
import math

from gfx import (INK, WHITE, circle, dark, ellipse, fill, hexc, light, linear, mix, paint, poly, radial, rgba,
                 rrect, smooth_poly, src, star, stroke, unit_lw)

PI = math.pi
CHEEK = hexc("#ff8fa3", 0.55)


class local:
    """Context manager: move the origin to the anchor and apply scale and mirroring."""

    def __init__(self, c, x, y, s, f=1, rot=0.0):
        self.c, self.args = c, (x, y, s, f, rot)

    def __enter__(self):
        x, y, s, f, rot = self.args
        self.c.save()
        self.c.translate(x, y)
        if rot:
            self.c.rotate(rot)
        self.c.scale(s * f, s)
        return self.c

    def __exit__(self, *a):
        self.c.restore()


def line(c, pts, col, lw, const=True):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    src(c, col)
    c.set_line_width(unit_lw(c, lw) if const else lw)
    c.stroke()


def blob(c, circles, col, line_col=None, lw=2.0):
    """Union of circles with one shared outline: outline colour underneath, fill on top."""
    lc = line_col if line_col is not None else dark(col, 0.35)
    w = unit_lw(c, lw)
    if lw:
        src(c, lc)
        for (x, y, r) in circles:
            circle(c, x, y, r + w / 2)
        c.fill()
    src(c, col)
    for (x, y, r) in circles:
        circle(c, x, y, r)
    c.fill()


def face(c, cx, cy, r, sleepy=False, smile=True, cheeks=True, ink=INK, wink=False):
    """A friendly face: dot eyes with a glint, a smile, rosy cheeks. r is the head radius."""
    ex, ey = r * 0.36, -r * 0.08
    for i, sx in enumerate((-1, 1)):
        if sleepy or (wink and i == 0):
            c.new_path()
            c.arc(cx + sx * ex, cy + ey, r * 0.13, 0.15 * PI, 0.85 * PI)
            stroke(c, ink, r * 0.07)
        else:
            ellipse(c, cx + sx * ex, cy + ey, r * 0.095, r * 0.125)
            fill(c, ink)
            circle(c, cx + sx * ex + r * 0.03, cy + ey - r * 0.045, r * 0.035)
            fill(c, WHITE)
    if smile:
        c.new_path()
        c.arc(cx, cy + r * 0.1, r * 0.26, 0.18 * PI, 0.82 * PI)
        stroke(c, ink, r * 0.075)
    if cheeks:
        for sx in (-1, 1):
            ellipse(c, cx + sx * r * 0.62, cy + r * 0.2, r * 0.15, r * 0.1)
            fill(c, CHEEK)


def eye(c, x, y, r, ink=INK):
    circle(c, x, y, r)
    fill(c, ink)
    circle(c, x + r * 0.35, y - r * 0.35, r * 0.35)
    fill(c, WHITE)


# ================================================================ sky

def sun(c, cx, cy, r, happy=True, col="#ffd23f"):
    col = rgba(col)
    c.save()
    c.translate(cx, cy)
    for i in range(12):
        a = i * PI / 6 + PI / 12
        c.save()
        c.rotate(a)
        smooth_poly(c, [(r * 1.12, -r * 0.16), (r * 1.55, 0), (r * 1.12, r * 0.16)], r * 0.08)
        c.restore()
    paint(c, mix(col, "#ffa62b", 0.4), lw=0)
    circle(c, 0, 0, r)
    paint(c, radial(-r * 0.3, -r * 0.3, r * 1.4, [light(col, 0.45), col, mix(col, "#ffa62b", 0.5)]),
          line=dark(mix(col, "#ff9f1c", 0.5), 0.15))
    if happy:
        face(c, 0, r * 0.05, r * 0.9)
    c.restore()


def crescent_path(c, cx, cy, r, cut=0.55):
    """Crescent opening to the upper right: the big disc minus a shifted disc."""
    d = r * cut
    ox, oy = d * 0.85, -d * 0.55
    r2 = r * 0.92
    # intersections of circle (0,0,r) and circle (ox,oy,r2)
    dd = math.hypot(ox, oy)
    a = (r * r - r2 * r2 + dd * dd) / (2 * dd)
    h = math.sqrt(max(r * r - a * a, 0))
    mx, my = a * ox / dd, a * oy / dd
    p1 = (mx + h * oy / dd, my - h * ox / dd)
    p2 = (mx - h * oy / dd, my + h * ox / dd)
    a1, a2 = math.atan2(p1[1], p1[0]), math.atan2(p2[1], p2[0])
    b1, b2 = math.atan2(p1[1] - oy, p1[0] - ox), math.atan2(p2[1] - oy, p2[0] - ox)
    c.new_sub_path()
    c.arc_negative(cx, cy, r, a1, a2)
    c.arc(cx + ox, cy + oy, r2, b2, b1)
    c.close_path()


def moon(c, cx, cy, r, col="#fff1a8", happy=True):
    col = rgba(col)
    circle(c, cx, cy, r * 1.5)
    fill(c, radial(cx, cy, r * 1.6, [rgba(col, 0.35), rgba(col, 0.0)]))
    crescent_path(c, cx, cy, r)
    paint(c, linear(cx - r, cy - r, cx + r, cy + r, [light(col, 0.4), col, mix(col, "#ffc94d", 0.5)]),
          line=dark(mix(col, "#e0a400", 0.5), 0.1))
    if happy:
        # the face sits in the thick lower-left part of the crescent, looking up and to the right
        c.new_path()
        c.arc(cx - r * 0.52, cy + r * 0.02, r * 0.11, 0.1 * PI, 0.9 * PI)
        stroke(c, INK, r * 0.065)
        c.new_path()
        c.arc(cx - r * 0.42, cy + r * 0.3, r * 0.17, 0.05 * PI, 0.7 * PI)
        stroke(c, INK, r * 0.065)
        ellipse(c, cx - r * 0.7, cy + r * 0.22, r * 0.1, r * 0.07)
        fill(c, CHEEK)


def twinkle(c, cx, cy, r, col="#ffe066", happy=False, rot=0.0):
    col = rgba(col)
    star(c, cx, cy, r, inner=0.5, rot=-PI / 2 + rot, round_=0.22)
    paint(c, radial(cx - r * 0.2, cy - r * 0.2, r * 1.3, [light(col, 0.5), col, mix(col, "#ffae00", 0.4)]),
          line=dark(mix(col, "#ff9f1c", 0.5), 0.1), lw=1.6 if r > 10 else 1.0)
    if happy:
        face(c, cx, cy + r * 0.08, r * 0.5)


def sparkle(c, cx, cy, r, col=WHITE):
    c.move_to(cx, cy - r)
    c.curve_to(cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy)
    c.curve_to(cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r)
    c.curve_to(cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy)
    c.curve_to(cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r)
    c.close_path()
    fill(c, col)


def cloud(c, cx, cy, w, col="#ffffff", alpha=0.96):
    k = w / 100
    circles = [(cx - 30 * k, cy + 2 * k, 20 * k), (cx - 8 * k, cy - 12 * k, 26 * k), (cx + 20 * k, cy - 4 * k, 22 * k),
               (cx + 36 * k, cy + 6 * k, 14 * k), (cx, cy + 8 * k, 20 * k)]
    ellipse(c, cx + 2 * k, cy + 24 * k, 42 * k, 5 * k)
    fill(c, (0.2, 0.3, 0.5, 0.08))
    blob(c, circles, rgba(col, alpha), line_col=rgba("#c9d8ee", alpha), lw=1.6)


def rainbow(c, cx, cy, r, width=36, alpha=0.9):
    cols = ["#ff5c5c", "#ff9f40", "#ffd93d", "#5ed17a", "#4fa8ff", "#9a7bff"]
    bw = width / len(cols)
    for i, col in enumerate(cols):
        c.new_path()
        c.arc(cx, cy, r - i * bw - bw / 2, PI, 2 * PI)
        src(c, rgba(col, alpha))
        c.set_line_width(bw + 0.6)
        c.set_line_cap(0)
        c.stroke()
    c.set_line_cap(1)


def music_notes(c, pts, cols, size=22):
    from gfx import music_note
    for i, (x, y) in enumerate(pts):
        music_note(c, x, y, size * (1 if i % 2 == 0 else 0.85), cols[i % len(cols)], kind=1 + (i % 3 == 2))


# ================================================================ land

def hill(c, cx, y, w, h, col, line_col=None):
    c.move_to(cx - w / 2, y)
    c.curve_to(cx - w * 0.3, y - h * 1.32, cx + w * 0.3, y - h * 1.32, cx + w / 2, y)
    c.close_path()
    paint(c, linear(0, y - h, 0, y, [light(col, 0.12), col]), line=line_col or dark(col, 0.18), lw=0)


def mountain(c, cx, y, w, h, col="#8fa7d6", snow=True):
    pts = [(cx - w / 2, y), (cx - w * 0.08, y - h), (cx + w * 0.08, y - h), (cx + w / 2, y)]
    smooth_poly(c, pts, h * 0.18)
    paint(c, linear(0, y - h, 0, y, [light(col, 0.15), col]), lw=0)
    if snow:
        sw = w * 0.16
        pts = [(cx - sw * 1.3, y - h * 0.62), (cx - w * 0.08, y - h), (cx + w * 0.08, y - h), (cx + sw * 1.3, y - h * 0.62),
               (cx + sw * 0.55, y - h * 0.7), (cx, y - h * 0.6), (cx - sw * 0.55, y - h * 0.7)]
        smooth_poly(c, pts, h * 0.05)
        fill(c, "#ffffff")


def tuft(c, x, y, s, col):
    with local(c, x, y, s):
        for dx, hgt, lean in ((-5, 10, -3), (0, 14, 0), (5, 10, 3)):
            c.move_to(dx - 2.2, 0)
            c.curve_to(dx - 1, -hgt * 0.5, dx + lean, -hgt * 0.8, dx + lean, -hgt)
            c.curve_to(dx + 1, -hgt * 0.5, dx + 2.2, -hgt * 0.3, dx + 2.2, 0)
            c.close_path()
            fill(c, col)


def flower(c, x, y, s, petal="#ff6fa0", center="#ffd23f", stem="#4caf50", n=5, height=26):
    with local(c, x, y, s):
        c.move_to(0, 0)
        c.curve_to(-2, -height * 0.4, 2, -height * 0.7, 0, -height)
        stroke(c, stem, 2.6)
        ellipse(c, 4.5, -height * 0.38, 5, 2.4, -0.5)
        fill(c, stem)
        pr = 5.2
        for i in range(n):
            a = i * 2 * PI / n - PI / 2
            circle(c, 6.2 * math.cos(a), -height + 6.2 * math.sin(a), pr)
            paint(c, petal, lw=1.2)
        circle(c, 0, -height, 4.4)
        paint(c, center, lw=1.2)


def tulip(c, x, y, s, col="#ff4d6d", stem="#43a047"):
    with local(c, x, y, s):
        c.move_to(0, 0)
        c.line_to(0, -24)
        stroke(c, stem, 2.6)
        c.move_to(0, -4)
        c.curve_to(-9, -8, -10, -16, -8, -20)
        c.curve_to(-3, -16, -1, -10, 0, -4)
        fill(c, stem)
        c.move_to(-8, -36)
        c.line_to(-4, -31)
        c.line_to(0, -37)
        c.line_to(4, -31)
        c.line_to(8, -36)
        c.curve_to(9, -26, 6, -22, 0, -22)
        c.curve_to(-6, -22, -9, -26, -8, -36)
        c.close_path()
        paint(c, col, lw=1.4)


def cabbage(c, x, y, s):
    with local(c, x, y, s):
        ellipse(c, 0, -3, 22, 6)
        fill(c, (0, 0, 0, 0.1))
        for dx, r, col in ((-12, 11, "#5fb548"), (12, 11, "#5fb548"), (0, 15, "#7fcf5a"), (-5, 10, "#a6e07a"),
                           (5, 10, "#a6e07a"), (0, 8, "#c8f09a")):
            circle(c, dx, -13 + (15 - r) * 0.6, r)
            paint(c, col, lw=1.4)
        for a in (-0.6, 0.6):
            c.move_to(0, -6)
            c.line_to(10 * math.sin(a), -6 - 12 * math.cos(a))
            stroke(c, "#4f9a3c", 1.2)


def tree(c, x, y, s, kind="round", leaf="#5cc45c", trunk="#a86b3c", fruit=None):
    with local(c, x, y, s):
        if kind == "pine":
            rrect(c, -5, -16, 10, 16, 2)
            paint(c, trunk, lw=1.5)
            for i, (w, top) in enumerate(((46, -62), (38, -84), (28, -104))):
                base = top + 42 - i * 4
                smooth_poly(c, [(-w / 2, base), (0, top), (w / 2, base)], 5)
                paint(c, mix(leaf, "#1e6b4a", 0.35 - i * 0.08), lw=1.6)
            return
        if kind == "palm":
            c.move_to(-4, 0)
            c.curve_to(-6, -40, 2, -70, 10, -92)
            c.line_to(16, -90)
            c.curve_to(9, -66, 4, -40, 6, 0)
            c.close_path()
            paint(c, "#c98b4a", lw=1.5)
            for i in range(5):
                yy = -14 - i * 16
                c.move_to(-4 + i * 1.6, yy)
                c.line_to(5 + i * 2, yy - 2)
                stroke(c, "#a06a34", 1.2)
            for a, ln in ((-2.7, 44), (-2.2, 46), (-1.4, 40), (-0.6, 46), (-0.1, 42)):
                cx, cy = 13, -92
                ex, ey = cx + ln * math.cos(a), cy + ln * math.sin(a) + 16
                c.move_to(cx, cy)
                c.curve_to(cx + ln * 0.5 * math.cos(a), cy + ln * 0.5 * math.sin(a) - 14, ex, ey - 8, ex, ey)
                c.curve_to(ex - 4, ey - 16, cx + ln * 0.4 * math.cos(a), cy + ln * 0.4 * math.sin(a) - 2, cx, cy + 4)
                c.close_path()
                paint(c, leaf, lw=1.4)
            for dx in (-3, 4):
                circle(c, 13 + dx, -86, 4.5)
                paint(c, "#8a5a2b", lw=1.2)
            return
        if kind == "acacia":
            c.move_to(-4, 0)
            c.line_to(-3, -40)
            c.line_to(-22, -62)
            c.line_to(-17, -64)
            c.line_to(0, -46)
            c.line_to(16, -66)
            c.line_to(21, -63)
            c.line_to(4, -40)
            c.line_to(5, 0)
            c.close_path()
            paint(c, "#9c6a3f", lw=1.5)
            blob(c, [(-30, -70, 12), (-12, -76, 16), (10, -77, 16), (30, -71, 13), (0, -70, 14)], leaf)
            return
        if kind == "birch":
            rrect(c, -5, -96, 10, 96, 4)
            paint(c, "#fbfbf4", line="#9a9a90", lw=1.5)
            for yy, w in ((-20, 5), (-38, 4), (-60, 6), (-78, 4), (-10, 3)):
                rrect(c, -5 if yy % 3 else 0, yy, w, 2.4, 1.2)
                fill(c, "#3d3d3d")
            blob(c, [(-16, -92, 16), (12, -96, 18), (0, -112, 18), (-2, -84, 14)], leaf)
            for (lx, ly) in ((-12, -100), (8, -110), (14, -88)):
                ellipse(c, lx, ly, 4, 2.5, 0.6)
                fill(c, light(leaf, 0.35))
            return
        # round leafy tree (also blossom)
        c.move_to(-6, 0)
        c.curve_to(-5, -20, -6, -34, -4, -46)
        c.line_to(4, -46)
        c.curve_to(5, -34, 4, -20, 7, 0)
        c.close_path()
        paint(c, trunk, lw=1.5)
        canopy = [(-20, -58, 18), (18, -58, 18), (0, -76, 22), (-12, -46, 14), (12, -46, 14)]
        blob(c, canopy, leaf)
        ellipse(c, -8, -80, 9, 5, -0.5)
        fill(c, light(leaf, 0.35))
        if kind == "blossom":
            for (fx, fy) in ((-22, -60), (-6, -84), (12, -74), (20, -52), (-12, -44), (4, -56), (-26, -48), (26, -64)):
                for i in range(5):
                    a = i * 2 * PI / 5
                    circle(c, fx + 2.6 * math.cos(a), fy + 2.6 * math.sin(a), 2.2)
                fill(c, "#ffffff")
                circle(c, fx, fy, 1.4)
                fill(c, "#ff6f9f")
        if fruit:
            for (fx, fy) in ((-18, -58), (10, -72), (20, -50), (-4, -48)):
                circle(c, fx, fy, 3.6)
                paint(c, fruit, lw=1.0)


def bush(c, x, y, s, leaf="#4fb04f", berry=None):
    with local(c, x, y, s):
        blob(c, [(-16, -12, 12), (0, -18, 15), (16, -12, 12), (0, -8, 12)], leaf)
        if berry:
            for (bx, by) in ((-14, -14), (-4, -24), (8, -16), (16, -8), (-6, -8), (2, -12), (12, -24)):
                circle(c, bx, by, 3.0)
                paint(c, berry, lw=1.0)
                circle(c, bx - 0.8, by - 0.9, 0.9)
                fill(c, (1, 1, 1, 0.8))


def cactus(c, x, y, s, col="#52b96a"):
    with local(c, x, y, s):
        rrect(c, -9, -62, 18, 62, 9)
        paint(c, col, lw=1.6)
        c.move_to(-9, -26)
        c.line_to(-20, -26)
        c.curve_to(-24, -26, -24, -30, -24, -32)
        c.line_to(-24, -44)
        src(c, dark(col, 0.38))
        c.set_line_width(10 + unit_lw(c, 3.2))
        c.stroke()
        c.move_to(-9, -26)
        c.line_to(-20, -26)
        c.curve_to(-24, -26, -24, -30, -24, -32)
        c.line_to(-24, -44)
        src(c, col)
        c.set_line_width(10)
        c.stroke()
        c.move_to(9, -34)
        c.line_to(19, -34)
        c.curve_to(22, -34, 22, -38, 22, -40)
        c.line_to(22, -50)
        src(c, dark(col, 0.38))
        c.set_line_width(9 + unit_lw(c, 3.2))
        c.stroke()
        c.move_to(9, -34)
        c.line_to(19, -34)
        c.curve_to(22, -34, 22, -38, 22, -40)
        c.line_to(22, -50)
        src(c, col)
        c.set_line_width(9)
        c.stroke()
        rrect(c, -9, -62, 18, 62, 9)
        fill(c, col)
        for yy in (-50, -36, -20):
            line(c, [(-3, yy), (-3, yy + 6)], light(col, 0.45), 1.2)
            line(c, [(3, yy + 4), (3, yy + 10)], light(col, 0.45), 1.2)
        for i in range(5):
            a = i * 2 * PI / 5
            circle(c, 2.5 * math.cos(a), -62 + 2.5 * math.sin(a), 2.4)
        fill(c, "#ff6fa0")


def reeds(c, x, y, s):
    with local(c, x, y, s):
        for dx, h in ((-8, 40), (0, 52), (8, 36)):
            line(c, [(dx, 0), (dx + 1, -h)], "#5a9e44", 2.0)
            rrect(c, dx - 2.6, -h - 10, 5.2, 14, 2.6)
            fill(c, "#8a5a2b")
        c.move_to(-4, 0)
        c.curve_to(-14, -14, -16, -24, -18, -30)
        c.curve_to(-10, -22, -4, -12, 0, 0)
        fill(c, "#6cbf4f")


def lilypad(c, x, y, w, flower_col=None):
    c.save()
    c.translate(x, y)
    c.scale(1, 0.38)
    c.move_to(0, 0)
    c.arc(0, 0, w / 2, 0.15, 2 * PI - 0.15)
    c.close_path()
    c.restore()
    paint(c, "#6cc24a", lw=1.4)
    if flower_col:
        for i in range(6):
            a = i * PI / 3
            ellipse(c, x + 4 * math.cos(a), y - 3 + 2 * math.sin(a), 4, 2.2, a)
        fill(c, flower_col)
        circle(c, x, y - 3, 1.8)
        fill(c, "#ffd23f")


def fence(c, x0, x1, y, h=26, col="#ffffff"):
    n = int((x1 - x0) // 14)
    for i in range(n + 1):
        px = x0 + i * (x1 - x0) / max(n, 1)
        smooth_poly(c, [(px - 4.5, y), (px - 4.5, y - h + 4), (px, y - h), (px + 4.5, y - h + 4), (px + 4.5, y)], 1.5)
        paint(c, col, line="#b7a58c", lw=1.4)
    for yy in (y - h * 0.35, y - h * 0.7):
        rrect(c, x0 - 6, yy - 2.2, x1 - x0 + 12, 4.4, 2)
        paint(c, col, line="#b7a58c", lw=1.2)


def water(c, x0, x1, y0, y1, col="#5cc7f0"):
    c.rectangle(x0, y0, x1 - x0, y1 - y0)
    fill(c, linear(0, y0, 0, y1, [light(col, 0.1), col, dark(col, 0.05)]))
    for i in range(int((y1 - y0) // 16)):
        yy = y0 + 10 + i * 16
        for j in range(6):
            xx = x0 + 30 + ((j * 83 + i * 47) % max(int(x1 - x0 - 50), 1))
            c.move_to(xx, yy)
            c.curve_to(xx + 5, yy - 3, xx + 9, yy - 3, xx + 14, yy)
            src(c, (1, 1, 1, 0.5))
            c.set_line_width(1.6)
            c.stroke()


def ripple(c, x, y, w):
    for k, a in ((1.0, 0.6), (0.7, 0.4)):
        ellipse(c, x, y, w * k / 2, w * k / 7)
        src(c, (1, 1, 1, a))
        c.set_line_width(1.4)
        c.stroke()


# ================================================================ buildings

def house(c, x, y, s, wall="#ffe3b3", roof="#ff7a59", door="#8d5a3b", lit=False, chimney=True, f=1):
    with local(c, x, y, s, f):
        if chimney:
            rrect(c, 12, -66, 10, 20, 2)
            paint(c, dark(roof, 0.1), lw=1.4)
        rrect(c, -30, -44, 60, 44, 4)
        paint(c, wall, lw=1.6)
        smooth_poly(c, [(-38, -40), (0, -72), (38, -40)], 5)
        paint(c, roof, lw=1.6)
        rrect(c, -8, -24, 16, 24, 7)
        paint(c, door, lw=1.4)
        circle(c, 4, -11, 1.4)
        fill(c, "#ffd23f")
        win = "#ffe066" if lit else "#bfe8ff"
        for wx in (-22, 12):
            rrect(c, wx, -34, 11, 11, 2.5)
            paint(c, win, line=dark(wall, 0.45), lw=1.4)
            line(c, [(wx + 5.5, -34), (wx + 5.5, -23)], dark(wall, 0.45), 1.0)
            line(c, [(wx, -28.5), (wx + 11, -28.5)], dark(wall, 0.45), 1.0)
        circle(c, 0, -54, 5)
        paint(c, win, line=dark(roof, 0.4), lw=1.3)


def church(c, x, y, s, wall="#fff4e0", roof="#5b8def"):
    with local(c, x, y, s):
        rrect(c, -10, -60, 56, 60, 4)
        paint(c, wall, lw=1.6)
        smooth_poly(c, [(-14, -56), (18, -82), (50, -56)], 5)
        paint(c, light(roof, 0.2), lw=1.6)
        for wx in (4, 26):
            rrect(c, wx, -44, 10, 18, 5)
            paint(c, "#bfe8ff", line=dark(wall, 0.45), lw=1.3)
        rrect(c, -40, -112, 34, 112, 4)
        paint(c, wall, lw=1.6)
        smooth_poly(c, [(-44, -108), (-23, -150), (-2, -108)], 4)
        paint(c, roof, lw=1.6)
        line(c, [(-23, -150), (-23, -162)], "#e0a400", 2.0)
        line(c, [(-28, -157), (-18, -157)], "#e0a400", 2.0)
        rrect(c, -34, -100, 22, 26, 11)
        paint(c, dark(wall, 0.35), lw=1.2)
        # the bell, ringing
        c.move_to(-30, -78)
        c.curve_to(-30, -96, -16, -96, -16, -78)
        c.close_path()
        paint(c, "#ffc83d", lw=1.3)
        circle(c, -23, -77, 2.4)
        fill(c, "#c98a00")
        rrect(c, -31, -28, 16, 28, 8)
        paint(c, "#9b6a45", lw=1.4)
        circle(c, -23, -58, 6)
        paint(c, "#ffffff", line=dark(wall, 0.45), lw=1.2)
        line(c, [(-23, -58), (-23, -62), ], INK, 1.0)
        line(c, [(-23, -58), (-20, -58)], INK, 1.0)


def barn(c, x, y, s, col="#e5533d"):
    with local(c, x, y, s):
        smooth_poly(c, [(-42, 0), (-42, -50), (-26, -72), (26, -72), (42, -50), (42, 0)], 4)
        paint(c, col, lw=1.8)
        smooth_poly(c, [(-46, -48), (-28, -76), (28, -76), (46, -48), (40, -46), (24, -68), (-24, -68), (-40, -46)], 2)
        paint(c, "#ffffff", line="#b9b0a8", lw=1.2)
        rrect(c, -18, -38, 36, 38, 3)
        paint(c, light(col, 0.15), line="#ffffff", lw=3)
        line(c, [(-16, -36), (16, -2)], "#ffffff", 3)
        line(c, [(16, -36), (-16, -2)], "#ffffff", 3)
        rrect(c, -9, -62, 18, 14, 3)
        paint(c, "#ffe08a", line="#ffffff", lw=2.4)
        line(c, [(-6, -52), (0, -57), (6, -51)], "#d9a441", 1.6)


def windmill(c, x, y, s, col="#fff4e0", sail="#ff8a5c", rot=0.35):
    with local(c, x, y, s):
        smooth_poly(c, [(-20, 0), (-13, -72), (13, -72), (20, 0)], 4)
        paint(c, col, lw=1.6)
        smooth_poly(c, [(-17, -70), (0, -90), (17, -70)], 4)
        paint(c, "#8d5a3b", lw=1.6)
        rrect(c, -6, -20, 12, 20, 6)
        paint(c, "#8d5a3b", lw=1.3)
        rrect(c, -5, -52, 10, 12, 5)
        paint(c, "#bfe8ff", line=dark(col, 0.45), lw=1.2)
        c.save()
        c.translate(0, -76)
        for i in range(4):
            c.save()
            c.rotate(rot + i * PI / 2)
            rrect(c, -2, -58, 4, 58, 2)
            paint(c, "#8d5a3b", lw=1.0)
            rrect(c, 2, -56, 14, 42, 3)
            paint(c, rgba(sail, 0.95), lw=1.3)
            for k in range(1, 4):
                line(c, [(2, -56 + k * 10.5), (16, -56 + k * 10.5)], dark(sail, 0.3), 0.9)
            c.restore()
        c.restore()
        circle(c, 0, -76, 5)
        paint(c, "#ffd23f", lw=1.3)


def bridge(c, x0, x1, y, h=40, col="#e8c39e", arches=3, towers=False):
    w = x1 - x0
    c.move_to(x0, y - h)
    c.line_to(x1, y - h)
    c.line_to(x1, y)
    aw = w / arches
    for i in range(arches):
        ax1 = x1 - i * aw
        ax0 = ax1 - aw
        c.line_to(ax1 - aw * 0.12, y)
        c.curve_to(ax1 - aw * 0.12, y - h * 0.75, ax0 + aw * 0.12, y - h * 0.75, ax0 + aw * 0.12, y)
    c.line_to(x0, y)
    c.close_path()
    paint(c, col, lw=1.8)
    # stones between the arches
    for i in range(arches + 1):
        bx = min(max(x0 + i * aw, x0 + 12), x1 - 12)
        for k in range(2):
            rrect(c, bx - 5 + (k * 6 - 3), y - h + 8 + k * 9, 10, 6, 2)
            fill(c, dark(col, 0.08))
    rrect(c, x0 - 4, y - h - 8, w + 8, 10, 4)
    paint(c, dark(col, 0.08), lw=1.6)
    if towers:
        for tx in (x0 + aw, x1 - aw):
            rrect(c, tx - 14, y - h - 62, 28, 62, 3)
            paint(c, light(col, 0.1), lw=1.6)
            smooth_poly(c, [(tx - 18, y - h - 60), (tx, y - h - 88), (tx + 18, y - h - 60)], 4)
            paint(c, "#5b8def", lw=1.6)
            rrect(c, tx - 5, y - h - 48, 10, 16, 5)
            paint(c, "#bfe8ff", line=dark(col, 0.45), lw=1.2)
            line(c, [(tx, y - h - 88), (tx, y - h - 100)], "#8d5a3b", 1.6)
            poly(c, [(tx, y - h - 100), (tx + 12, y - h - 96), (tx, y - h - 92)])
            fill(c, "#ff5c5c")


def tent(c, x, y, s, col="#ff8a5c"):
    with local(c, x, y, s):
        smooth_poly(c, [(-34, 0), (0, -48), (34, 0)], 4)
        paint(c, col, lw=1.6)
        smooth_poly(c, [(-10, 0), (0, -26), (10, 0)], 2)
        paint(c, dark(col, 0.3), lw=1.2)
        line(c, [(0, -48), (0, -56)], "#8d5a3b", 2)
        poly(c, [(0, -56), (10, -53), (0, -50)])
        fill(c, "#ffd23f")


def lighthouse(c, x, y, s):
    with local(c, x, y, s):
        smooth_poly(c, [(-14, 0), (-9, -70), (9, -70), (14, 0)], 3)
        paint(c, "#ffffff", line="#9aa5b8", lw=1.6)
        for yy in (-14, -42):
            poly(c, [(-13.4, yy), (-12.2, yy - 14), (12.2, yy - 14), (13.4, yy)])
            fill(c, "#ff5c5c")
        rrect(c, -11, -86, 22, 16, 3)
        paint(c, "#ffe066", line="#9aa5b8", lw=1.4)
        smooth_poly(c, [(-13, -86), (0, -98), (13, -86)], 3)
        paint(c, "#ff5c5c", lw=1.4)
        rrect(c, -4, -12, 8, 12, 4)
        fill(c, "#6d8bb5")


def well(c, x, y, s):
    with local(c, x, y, s):
        rrect(c, -24, -26, 48, 26, 6)
        paint(c, "#c9ced8", lw=1.6)
        c.save()
        rrect(c, -22, -24, 44, 22, 5)
        c.clip()
        for yy, off in ((-19, 0), (-9, 8)):
            for bx in range(-30 + off, 22, 16):
                rrect(c, bx, yy, 13, 7, 2.5)
                fill(c, "#b0b7c4")
        c.restore()
        for px in (-20, 20):
            rrect(c, px - 2.5, -64, 5, 40, 2)
            paint(c, "#9c6a3f", lw=1.3)
        smooth_poly(c, [(-30, -60), (0, -80), (30, -60)], 3)
        paint(c, "#ff7a59", lw=1.5)
        line(c, [(0, -62), (0, -46)], "#8d5a3b", 1.2)
        pail(c, 0, -36, 0.6)


def pail(c, x, y, s, col="#5b9cff"):
    with local(c, x, y, s):
        c.new_path()
        c.arc(0, -22, 13, PI, 2 * PI)
        stroke(c, "#6b6b80", 1.8)
        smooth_poly(c, [(-14, -22), (14, -22), (10, 0), (-10, 0)], 2.5)
        paint(c, col, lw=1.6)
        ellipse(c, 0, -22, 14, 3.4)
        paint(c, "#8fdcff", line=dark(col, 0.35), lw=1.2)


def clock(c, x, y, s, wood="#b5713d"):
    with local(c, x, y, s):
        rrect(c, -16, -110, 32, 110, 6)
        paint(c, wood, lw=1.8)
        c.move_to(-20, -98)
        c.curve_to(-20, -128, 20, -128, 20, -98)
        c.close_path()
        paint(c, dark(wood, 0.08), lw=1.8)
        circle(c, 0, -102, 14)
        paint(c, "#fffaf0", line=dark(wood, 0.4), lw=1.6)
        for i in range(12):
            a = i * PI / 6
            circle(c, 10.5 * math.cos(a), -102 + 10.5 * math.sin(a), 0.9)
            fill(c, INK)
        line(c, [(0, -102), (0, -110)], INK, 1.8)
        line(c, [(0, -102), (5, -102)], INK, 1.8)
        rrect(c, -10, -78, 20, 56, 5)
        paint(c, "#ffe9c4", line=dark(wood, 0.4), lw=1.4)
        line(c, [(0, -76), (4, -38)], "#c98a00", 1.4)
        circle(c, 4.3, -36, 5)
        paint(c, "#ffc83d", lw=1.2)
        rrect(c, -18, -8, 36, 8, 3)
        paint(c, dark(wood, 0.12), lw=1.4)


def wall(c, x0, x1, y, h, col="#e07b53"):
    rrect(c, x0, y - h, x1 - x0, h, 3)
    paint(c, col, lw=1.8)
    rows = int(h // 12)
    c.save()
    rrect(c, x0 + 1, y - h + 1, x1 - x0 - 2, h - 2, 3)
    c.clip()
    for r in range(rows):
        yy = y - h + r * (h / rows)
        off = 0 if r % 2 else 11
        for bx in range(int(x0 + off - 22), int(x1), 22):
            x_a, x_b = max(bx + 1.5, x0 + 2), min(bx + 20.5, x1 - 2)
            if x_b - x_a > 4:
                rrect(c, x_a, yy + 1.5, x_b - x_a, h / rows - 3, 2.4)
                fill(c, light(col, 0.12))
    c.restore()


# ================================================================ vehicles

def rowboat(c, x, y, s, col="#ff7a59", f=1, rower=None):
    with local(c, x, y, s, f):
        if rower:
            child(c, 0, -12, 0.62, shirt=rower)
        smooth_poly(c, [(-44, -20), (44, -20), (32, 0), (-32, 0)], 6)
        paint(c, col, lw=1.8)
        rrect(c, -42, -21, 84, 5, 2.5)
        paint(c, "#ffffff", line=dark(col, 0.35), lw=1.2)
        line(c, [(8, -27), (48, 2)], "#9c6a3f", 2.6)
        ellipse(c, 48, 2, 8, 3.4, 0.62)
        paint(c, "#c98b4a", lw=1.2)


def sailboat(c, x, y, s, hull="#ff5c5c", sail="#ffffff", f=1, flag="#ffd23f"):
    with local(c, x, y, s, f):
        line(c, [(0, -16), (0, -96)], "#8d5a3b", 2.6)
        poly(c, [(0, -96), (14, -92), (0, -88)])
        fill(c, flag)
        c.move_to(3, -90)
        c.curve_to(26, -66, 36, -40, 38, -22)
        c.line_to(3, -22)
        c.close_path()
        paint(c, sail, line="#a9b6c8", lw=1.6)
        c.move_to(-3, -76)
        c.curve_to(-18, -58, -26, -40, -28, -22)
        c.line_to(-3, -22)
        c.close_path()
        paint(c, light(hull, 0.55), line="#a9b6c8", lw=1.6)
        smooth_poly(c, [(-48, -18), (48, -18), (34, 0), (-34, 0)], 6)
        paint(c, hull, lw=1.8)
        for wx in (-20, 0, 20):
            circle(c, wx, -9, 3)
            paint(c, "#ffffff", line=dark(hull, 0.35), lw=1.0)


def train(c, x, y, s, cols=("#ff5c5c", "#ffb020", "#4fa8ff"), f=1):
    with local(c, x, y, s, f):
        # engine at the front (right), cars behind
        for i, col in enumerate(cols[1:]):
            cx = -52 - i * 52
            rrect(c, cx - 22, -34, 44, 26, 5)
            paint(c, col, lw=1.6)
            rrect(c, cx - 16, -29, 12, 10, 3)
            paint(c, "#e8f7ff", line=dark(col, 0.4), lw=1.2)
            rrect(c, cx + 4, -29, 12, 10, 3)
            paint(c, "#e8f7ff", line=dark(col, 0.4), lw=1.2)
            line(c, [(cx + 22, -14), (cx + 30, -14)], "#6b6b80", 2.2)
            for wx in (cx - 12, cx + 12):
                circle(c, wx, -7, 7)
                paint(c, "#4a4a66", lw=1.2)
                circle(c, wx, -7, 2.4)
                fill(c, "#c9ced8")
        col = cols[0]
        rrect(c, -22, -58, 24, 50, 5)
        paint(c, col, lw=1.6)
        rrect(c, -17, -52, 14, 14, 3)
        paint(c, "#e8f7ff", line=dark(col, 0.4), lw=1.2)
        rrect(c, -4, -36, 40, 28, 10)
        paint(c, light(col, 0.15), lw=1.6)
        rrect(c, 18, -54, 10, 20, 3)
        paint(c, "#4a4a66", lw=1.4)
        rrect(c, -26, -62, 32, 7, 3)
        paint(c, dark(col, 0.15), lw=1.4)
        for wx, r in ((-10, 8), (14, 7), (30, 6)):
            circle(c, wx, -8, r)
            paint(c, "#4a4a66", lw=1.2)
            circle(c, wx, -8, r * 0.35)
            fill(c, "#c9ced8")
        poly(c, [(36, -12), (46, -2), (36, -2)])
        paint(c, "#ffd23f", lw=1.2)
        blob(c, [(24, -64, 6), (32, -74, 8), (44, -82, 10)], (1, 1, 1, 0.9), line_col="#d0d8e8", lw=1.2)


def wheelbarrow(c, x, y, s, col="#4fa8ff"):
    with local(c, x, y, s):
        line(c, [(-44, -30), (-22, -18)], "#9c6a3f", 3)
        line(c, [(-20, -14), (-26, 0)], "#9c6a3f", 2.4)
        for (sx, sy, sc) in ((-14, -30, "#ffb3c7"), (-2, -33, "#ffe0b3"), (10, -31, "#c9b3ff"), (-8, -36, "#b3e6ff"),
                             (4, -38, "#ffd0b3")):
            shell(c, sx, sy, 1.0, sc)
        smooth_poly(c, [(-28, -28), (26, -28), (18, -8), (-20, -8)], 4)
        paint(c, col, lw=1.8)
        circle(c, 12, -6, 8)
        paint(c, "#4a4a66", lw=1.4)
        circle(c, 12, -6, 2.6)
        fill(c, "#c9ced8")


def shell(c, x, y, s, col="#ffb3c7"):
    with local(c, x, y, s):
        c.move_to(-8, 0)
        c.curve_to(-9, -9, 9, -9, 8, 0)
        c.close_path()
        paint(c, col, lw=1.0)
        for a in (-0.9, -0.3, 0.3, 0.9):
            line(c, [(0, 0), (7 * math.sin(a), -6.5 * math.cos(a))], dark(col, 0.3), 0.8)


# ================================================================ people & animals

def child(c, x, y, s, shirt="#ff5c5c", hair="#6b3e26", skin="#f7c9a1", hat=None, stick=False, f=1, pail_col=None):
    with local(c, x, y, s, f):
        for lx in (-5, 5):
            rrect(c, lx - 3, -16, 6, 16, 3)
            paint(c, "#4a5a8a", lw=1.2)
        smooth_poly(c, [(-11, -14), (-8, -40), (8, -40), (11, -14)], 5)
        paint(c, shirt, lw=1.5)
        line(c, [(8, -36), (15, -24)], skin, 4.2)
        line(c, [(-8, -36), (-15, -26)], skin, 4.2)
        circle(c, 0, -52, 13)
        paint(c, skin, lw=1.5)
        c.new_path()
        c.arc(0, -53, 13.5, PI * 1.05, PI * 1.95)
        c.line_to(9, -58)
        c.curve_to(4, -56, -4, -56, -11, -58)
        c.close_path()
        paint(c, hair, lw=1.2)
        face(c, 1.5, -50, 11)
        if hat:
            ellipse(c, 0, -63, 17, 3.6)
            paint(c, hat, lw=1.3)
            rrect(c, -9, -76, 18, 14, 5)
            paint(c, hat, lw=1.3)
            if hat == "#5b8def" or True:
                c.move_to(6, -72)
                c.curve_to(16, -86, 26, -84, 30, -80)
                c.curve_to(22, -80, 14, -76, 8, -68)
                c.close_path()
                paint(c, "#ffd23f", lw=1.1)
        if stick:
            line(c, [(16, -24), (20, 2)], "#8d5a3b", 2.4)
            line(c, [(-15, -26), (-22, -46)], "#8d5a3b", 2.0)
            rrect(c, -32, -56, 14, 12, 5)
            paint(c, "#ff8a5c", lw=1.2)
        if pail_col:
            pail(c, 17, -12, 0.5, pail_col)


def duck(c, x, y, s, col="#ffd23f", f=1, swim=False):
    with local(c, x, y, s, f):
        smooth_poly(c, [(-14, -20), (-27, -27), (-22, -10)], 3)
        paint(c, col, lw=1.5)
        ellipse(c, -2, -14, 20, 12)
        paint(c, col, lw=1.6)
        c.move_to(-12, -17)
        c.curve_to(-6, -26, 6, -20, 6, -13)
        c.curve_to(-2, -8, -10, -10, -12, -17)
        c.close_path()
        paint(c, light(col, 0.3), lw=1.2)
        circle(c, 12, -30, 10)
        paint(c, col, lw=1.6)
        ellipse(c, 12, -21, 6, 3)
        fill(c, col)
        smooth_poly(c, [(19, -31), (30, -29), (20, -25)], 2)
        paint(c, "#ff8c1a", lw=1.3)
        eye(c, 14.5, -33, 1.9)
        ellipse(c, 10, -27, 2.4, 1.5)
        fill(c, CHEEK)
        if swim:
            ripple(c, 0, -2, 50)
        else:
            for lx in (-6, 4):
                line(c, [(lx, -3), (lx, 2)], "#ff8c1a", 2)
                line(c, [(lx - 3, 2), (lx + 4, 2)], "#ff8c1a", 2.2)


def chick(c, x, y, s, col="#ffe14d", f=1):
    with local(c, x, y, s, f):
        for lx in (-4, 4):
            line(c, [(lx, -4), (lx, 0), (lx + 3, 0)], "#ff8c1a", 1.8)
        ellipse(c, 0, -13, 12, 11)
        paint(c, col, lw=1.5)
        circle(c, 3, -24, 8)
        paint(c, col, lw=1.5)
        ellipse(c, -4, -12, 6, 4, -0.4)
        paint(c, light(col, 0.35), lw=1.0)
        smooth_poly(c, [(9, -26), (15, -24), (9, -21)], 1)
        paint(c, "#ff8c1a", lw=1.0)
        eye(c, 5.5, -26, 1.5)
        line(c, [(2, -32), (3, -36)], col, 1.5)


def hen(c, x, y, s, col="#ffffff", f=1):
    with local(c, x, y, s, f):
        for lx in (-6, 6):
            line(c, [(lx, -8), (lx, 0), (lx + 4, 0)], "#ff8c1a", 2.2)
        c.move_to(-26, -34)
        c.curve_to(-30, -44, -22, -50, -18, -44)
        c.curve_to(-12, -46, -8, -44, -10, -36)
        paint(c, "#ff8a5c", lw=1.4)
        ellipse(c, -2, -22, 24, 16)
        paint(c, col, line="#c2b8ad", lw=1.6)
        circle(c, 16, -38, 11)
        paint(c, col, line="#c2b8ad", lw=1.6)
        blob(c, [(12, -50, 4), (17, -52, 4.5), (22, -49, 3.5)], "#ff4d4d")
        smooth_poly(c, [(25, -40), (33, -37), (25, -34)], 1.5)
        paint(c, "#ffb020", lw=1.2)
        ellipse(c, 24, -31, 2.6, 3.6)
        fill(c, "#ff4d4d")
        eye(c, 19, -41, 2)
        ellipse(c, -6, -22, 12, 8, -0.3)
        paint(c, light("#e8e0d6", 0.3), line="#c2b8ad", lw=1.2)


def bird(c, x, y, s, col="#4fa8ff", f=1, flying=False, belly="#fff3c4"):
    """Round little bird; when flying its anchor is its body centre."""
    with local(c, x, y, s, f):
        oy = 0 if flying else -12
        if not flying:
            for lx in (-3, 3):
                line(c, [(lx, -3), (lx, 1)], "#ff8c1a", 1.6)
        c.move_to(-10, oy - 2)
        c.line_to(-20, oy - 8)
        c.line_to(-19, oy + 1)
        paint(c, dark(col, 0.1), lw=1.2)
        ellipse(c, 0, oy, 12, 10)
        paint(c, col, lw=1.5)
        ellipse(c, 3, oy + 4, 7, 5)
        fill(c, belly)
        smooth_poly(c, [(11, oy - 4), (18, oy - 1), (11, oy + 1)], 1)
        paint(c, "#ffb020", lw=1.0)
        eye(c, 6, oy - 4, 1.6)
        if flying:
            c.move_to(-4, oy - 4)
            c.curve_to(-8, oy - 20, 2, oy - 24, 4, oy - 6)
            c.close_path()
            paint(c, light(col, 0.2), lw=1.3)
        else:
            ellipse(c, -4, oy, 6, 4, -0.3)
            paint(c, light(col, 0.2), lw=1.1)


def frog(c, x, y, s, col="#6cd05a", f=1):
    with local(c, x, y, s, f):
        ellipse(c, -14, -4, 9, 4)
        paint(c, dark(col, 0.05), lw=1.4)
        ellipse(c, 14, -4, 9, 4)
        paint(c, dark(col, 0.05), lw=1.4)
        ellipse(c, 0, -16, 20, 15)
        paint(c, col, lw=1.6)
        ellipse(c, 0, -12, 12, 8)
        fill(c, light(col, 0.45))
        for ex in (-10, 10):
            circle(c, ex, -30, 7)
            paint(c, col, lw=1.5)
            circle(c, ex, -31, 4.4)
            fill(c, WHITE)
            eye(c, ex + 0.8, -31, 2.6)
        c.new_path()
        c.arc(0, -24, 10, 0.15 * PI, 0.85 * PI)
        stroke(c, dark(col, 0.5), 1.4)
        for cx in (-13, 13):
            ellipse(c, cx, -19, 3, 2)
            fill(c, CHEEK)


def sheep(c, x, y, s, wool="#ffffff", skin="#4a4a5e", f=1):
    with local(c, x, y, s, f):
        for lx in (-14, -5, 6, 14):
            rrect(c, lx - 2.6, -14, 5.2, 14, 2.6)
            paint(c, skin, lw=1.0)
        wl = "#c9c3d6" if wool == "#ffffff" else dark(wool, 0.5)
        blob(c, [(-16, -24, 10), (-4, -30, 11), (8, -29, 11), (17, -22, 9), (0, -18, 12), (-12, -16, 8), (12, -16, 8)],
             wool, line_col=wl, lw=1.6)
        ellipse(c, 22, -28, 9, 11, -0.3)
        paint(c, skin, lw=1.3)
        ellipse(c, 14, -34, 5, 2.6, -0.5)
        paint(c, skin, lw=1.1)
        blob(c, [(18, -38, 4), (23, -39, 4.2), (27, -36, 3.4)], wool, line_col=wl, lw=1.2)
        eye(c, 25, -29, 1.7, ink="#ffffff" if skin != "#ffffff" else INK)
        circle(c, 25.4, -29.2, 0.9)
        fill(c, INK)
        ellipse(c, 26, -23, 2.2, 1.4)
        fill(c, CHEEK)


def wool_bag(c, x, y, s, col="#f2e2c4"):
    with local(c, x, y, s):
        c.move_to(-12, 0)
        c.curve_to(-16, -14, -12, -22, -6, -26)
        c.line_to(6, -26)
        c.curve_to(12, -22, 16, -14, 12, 0)
        c.close_path()
        paint(c, col, lw=1.5)
        line(c, [(-7, -26), (7, -26)], "#c0392b", 2.2)
        blob(c, [(-3, -30, 4), (3, -31, 4), (0, -34, 4)], "#3d3d4f", lw=1.0)


def cow(c, x, y, s, f=1, rot=0.0):
    with local(c, x, y, s, f, rot):
        for lx in (-20, -10, 12, 22):
            rrect(c, lx - 3.4, -18, 6.8, 18, 3)
            paint(c, "#ffffff", line="#9a94a8", lw=1.2)
            rrect(c, lx - 3.4, -4, 6.8, 4, 1.5)
            fill(c, "#6b5a4a")
        c.move_to(-28, -30)
        c.curve_to(-36, -26, -36, -16, -34, -12)
        stroke(c, "#9a94a8", 1.6)
        rrect(c, -30, -44, 60, 30, 14)
        paint(c, "#ffffff", line="#9a94a8", lw=1.6)
        for (sx, sy, rx, ry) in ((-14, -34, 8, 6), (6, -38, 6, 4.5), (14, -26, 5, 4)):
            ellipse(c, sx, sy, rx, ry, 0.3)
            fill(c, "#4a4a5e")
        ellipse(c, 2, -14, 5, 3)
        fill(c, "#ffb3c7")
        ellipse(c, 32, -46, 12, 12)
        paint(c, "#ffffff", line="#9a94a8", lw=1.5)
        for hx in (25, 39):
            smooth_poly(c, [(hx - 2.5, -55), (hx + (hx - 32) * 0.3, -64), (hx + 2.5, -55)], 1.2)
            paint(c, "#fff1c4", lw=1.0)
        ellipse(c, 20, -50, 5, 2.8, -0.4)
        paint(c, "#ffffff", line="#9a94a8", lw=1.2)
        ellipse(c, 36, -38, 9, 6.5)
        paint(c, "#ffb3c7", lw=1.3)
        for nx in (33, 39):
            circle(c, nx, -38, 1.3)
            fill(c, dark("#ffb3c7", 0.4))
        eye(c, 29, -49, 1.9)
        eye(c, 37, -49, 1.9)


def pig(c, x, y, s, f=1):
    col = "#ffb3c7"
    with local(c, x, y, s, f):
        for lx in (-12, -4, 6, 14):
            rrect(c, lx - 3, -12, 6, 12, 3)
            paint(c, dark(col, 0.05), lw=1.1)
        ellipse(c, 0, -20, 22, 14)
        paint(c, col, lw=1.5)
        c.move_to(-22, -22)
        c.curve_to(-28, -28, -24, -32, -28, -34)
        stroke(c, dark(col, 0.35), 1.4)
        circle(c, 20, -28, 11)
        paint(c, col, lw=1.5)
        for ex in (14, 24):
            smooth_poly(c, [(ex - 4, -36), (ex, -44), (ex + 4, -36)], 1.5)
            paint(c, col, lw=1.1)
        ellipse(c, 28, -25, 5, 4)
        paint(c, dark(col, 0.12), lw=1.1)
        for nx in (26.5, 29.5):
            circle(c, nx, -25, 1)
            fill(c, dark(col, 0.5))
        eye(c, 18, -31, 1.7)
        eye(c, 24, -32, 1.5)


def cat(c, x, y, s, col="#ffae5c", f=1, stripes=True):
    with local(c, x, y, s, f):
        c.move_to(-14, -6)
        c.curve_to(-34, -6, -32, -30, -26, -34)
        stroke(c, dark(col, 0.38), 7.5)
        c.move_to(-14, -6)
        c.curve_to(-34, -6, -32, -30, -26, -34)
        stroke(c, col, 5)
        ellipse(c, 0, -18, 16, 18)
        paint(c, col, lw=1.6)
        ellipse(c, 2, -14, 8, 11)
        fill(c, light(col, 0.55))
        for px in (-6, 6):
            ellipse(c, px, -2, 5, 3.4)
            paint(c, light(col, 0.3), lw=1.2)
        for ex in (-11, 11):
            smooth_poly(c, [(ex - 7, -44), (ex + (2 if ex > 0 else -2), -58), (ex + 7, -46)], 2)
            paint(c, col, lw=1.5)
            smooth_poly(c, [(ex - 3.5, -46), (ex + (1 if ex > 0 else -1), -54), (ex + 3.5, -47)], 1)
            fill(c, "#ffb3c7")
        ellipse(c, 0, -42, 17, 14)
        paint(c, col, lw=1.6)
        if stripes:
            for sx in (-5, 0, 5):
                line(c, [(sx, -56), (sx * 0.8, -51)], dark(col, 0.25), 1.6)
        face(c, 0, -41, 12, cheeks=True)
        for sx in (-1, 1):
            for dy in (-1.5, 2):
                line(c, [(sx * 9, -38 + dy * 0.4), (sx * 19, -38 + dy * 1.4)], dark(col, 0.45), 0.9)


def mouse(c, x, y, s, col="#b8b8cc", f=1):
    with local(c, x, y, s, f):
        c.move_to(-12, -4)
        c.curve_to(-24, -2, -24, -14, -32, -12)
        stroke(c, "#ff9fb5", 1.6)
        ellipse(c, -2, -9, 13, 9)
        paint(c, col, lw=1.4)
        circle(c, 10, -14, 7)
        paint(c, col, lw=1.4)
        circle(c, 7, -22, 5.5)
        paint(c, col, lw=1.3)
        circle(c, 7, -22, 3.2)
        fill(c, "#ffb3c7")
        circle(c, 17, -13, 1.8)
        fill(c, "#ff6f91")
        eye(c, 12.5, -16, 1.4)


def weasel(c, x, y, s, col="#c97d44", f=1):
    with local(c, x, y, s, f):
        c.move_to(-26, -10)
        c.curve_to(-40, -12, -44, -26, -36, -30)
        stroke(c, dark(col, 0.38), 8.5)
        c.move_to(-26, -10)
        c.curve_to(-40, -12, -44, -26, -36, -30)
        stroke(c, col, 6)
        circle(c, -36, -30, 3.6)
        fill(c, "#4a3a30")
        for lx in (-18, -10, 10, 16):
            rrect(c, lx - 2.6, -10, 5.2, 10, 2.6)
            paint(c, dark(col, 0.1), lw=1.1)
        rrect(c, -26, -22, 48, 16, 8)
        paint(c, col, lw=1.5)
        rrect(c, -16, -12, 30, 6, 3)
        fill(c, "#fff1dc")
        c.move_to(14, -16)
        c.curve_to(16, -30, 20, -36, 26, -38)
        c.line_to(32, -30)
        c.curve_to(26, -26, 24, -20, 22, -12)
        c.close_path()
        paint(c, col, lw=1.4)
        ellipse(c, 30, -38, 10, 7.5)
        paint(c, col, lw=1.5)
        ellipse(c, 32, -35, 6, 4)
        fill(c, "#fff1dc")
        circle(c, 24, -45, 3.4)
        paint(c, col, lw=1.2)
        circle(c, 39.5, -38, 1.8)
        fill(c, INK)
        eye(c, 31, -41, 1.6)


def beetle(c, x, y, s, col="#c85a3a", f=1):
    with local(c, x, y, s, f):
        for lx in (-10, 0, 10):
            line(c, [(lx, -8), (lx + 3, 0)], INK, 1.8)
        ellipse(c, -2, -14, 18, 12)
        paint(c, col, lw=1.6)
        line(c, [(-2, -26), (-2, -3)], dark(col, 0.4), 1.3)
        for (sx, sy) in ((-10, -16), (5, -18), (-6, -8), (8, -9)):
            circle(c, sx, sy, 2.4)
            fill(c, dark(col, 0.35))
        circle(c, 17, -14, 8)
        paint(c, "#4a3a30", lw=1.4)
        for ax in (0, 5):
            c.move_to(17 + ax * 0.3, -21)
            c.curve_to(18 + ax, -30, 22 + ax, -32, 25 + ax, -30)
            stroke(c, INK, 1.3)
        face(c, 18.5, -14, 6.5, ink="#ffffff", cheeks=True)


def butterfly(c, x, y, s, col="#ff8fd0", f=1):
    with local(c, x, y, s, f):
        for sx in (-1, 1):
            ellipse(c, sx * 8, -6, 8, 7, sx * 0.5)
            paint(c, col, lw=1.2)
            ellipse(c, sx * 6, 5, 5.5, 5, -sx * 0.4)
            paint(c, light(col, 0.3), lw=1.2)
            circle(c, sx * 8, -6, 2.4)
            fill(c, (1, 1, 1, 0.85))
        rrect(c, -1.8, -10, 3.6, 20, 1.8)
        fill(c, INK)
        for sx in (-1, 1):
            c.move_to(0, -10)
            c.curve_to(sx * 2, -16, sx * 5, -18, sx * 6, -18)
            stroke(c, INK, 0.9)


def fish(c, x, y, s, col="#ff8a5c", f=1, rot=0.0):
    with local(c, x, y, s, f, rot):
        smooth_poly(c, [(-14, 0), (-24, -8), (-24, 8)], 2)
        paint(c, dark(col, 0.08), lw=1.2)
        ellipse(c, 0, 0, 16, 10)
        paint(c, col, lw=1.4)
        c.new_path()
        c.arc(-2, 0, 7, -0.5 * PI, 0.5 * PI)
        stroke(c, dark(col, 0.25), 1.1)
        eye(c, 8, -2, 1.8)


def stone(c, x, y, s, col="#b9b2c9", happy=True):
    with local(c, x, y, s):
        ellipse(c, 0, -10, 16, 11)
        paint(c, col, lw=1.6)
        ellipse(c, -6, -15, 5, 2.5, -0.3)
        fill(c, light(col, 0.4))
        if happy:
            face(c, 0, -9, 8)


def egg_face(c, x, y, s, col="#fff6e6", f=1, sash="#ff5c5c"):
    """Humpty-style egg: anchor at the bottom of the egg."""
    with local(c, x, y, s, f):
        c.move_to(0, 0)
        c.curve_to(22, 0, 22, -30, 14, -42)
        c.curve_to(8, -52, -8, -52, -14, -42)
        c.curve_to(-22, -30, -22, 0, 0, 0)
        c.close_path()
        paint(c, col, line="#c9b89a", lw=1.8)
        c.move_to(-19, -18)
        c.curve_to(-8, -12, 8, -12, 19, -18)
        c.line_to(18.6, -12)
        c.curve_to(8, -6, -8, -6, -18.6, -12)
        c.close_path()
        paint(c, sash, lw=1.2)
        face(c, 0, -28, 13)
        for sx in (-1, 1):
            line(c, [(sx * 17, -22), (sx * 26, -14)], "#f7c9a1", 3)
            line(c, [(sx * 6, -1), (sx * 8, 8)], "#4a5a8a", 3)


def campfire(c, x, y, s):
    with local(c, x, y, s):
        for a in (-0.35, 0.35):
            c.save()
            c.rotate(a)
            rrect(c, -20, -6, 40, 8, 4)
            paint(c, "#9c6a3f", lw=1.4)
            c.restore()
        for (k, col) in ((1.0, "#ff7a2b"), (0.68, "#ffc83d"), (0.35, "#fff1a8")):
            c.move_to(0, -2)
            c.curve_to(-16 * k, -4, -18 * k, -20 * k, -6 * k, -32 * k - 4)
            c.curve_to(-6 * k, -22 * k, 0, -26 * k, 2 * k, -44 * k - 2)
            c.curve_to(10 * k, -30 * k, 18 * k, -20 * k, 12 * k, -4)
            c.close_path()
            paint(c, col, lw=1.2 if k == 1 else 0)
        for (sx, sy) in ((-14, -44), (12, -52), (2, -62)):
            circle(c, sx, sy, 1.6)
            fill(c, "#ffd23f")


def horse(c, x, y, s, col="#c98b5a", mane="#6b3e26", f=1, hat=None):
    with local(c, x, y, s, f):
        for lx in (-18, -10, 12, 20):
            rrect(c, lx - 3, -24, 6, 24, 3)
            paint(c, col, lw=1.2)
            rrect(c, lx - 3.4, -4, 6.8, 4, 1.5)
            fill(c, "#4a3a30")
        c.move_to(-24, -34)
        c.curve_to(-36, -32, -38, -18, -34, -12)
        c.curve_to(-32, -22, -28, -26, -24, -28)
        paint(c, mane, lw=1.2)
        rrect(c, -26, -44, 52, 24, 12)
        paint(c, col, lw=1.6)
        smooth_poly(c, [(14, -38), (20, -64), (34, -66), (30, -40)], 6)
        paint(c, col, lw=1.5)
        rrect(c, 22, -70, 26, 15, 7)
        paint(c, col, lw=1.5)
        ellipse(c, 44, -61, 4.6, 5.4)
        fill(c, light(col, 0.25))
        circle(c, 45, -62, 1.0)
        fill(c, INK)
        smooth_poly(c, [(22, -68), (24, -80), (29, -69)], 1.5)
        paint(c, col, lw=1.2)
        blob(c, [(19, -66, 4.5), (16, -58, 4.5), (14, -50, 4), (22, -71, 4)], mane, lw=1.0)
        eye(c, 32, -65, 1.9)
        if hat:
            ellipse(c, 28, -74, 10, 2.5)
            paint(c, hat, lw=1.1)
            rrect(c, 22, -84, 12, 10, 3)
            paint(c, hat, lw=1.1)
            c.move_to(32, -80)
            c.curve_to(40, -94, 48, -94, 50, -90)
            c.curve_to(44, -90, 38, -86, 34, -76)
            c.close_path()
            paint(c, "#ff5c5c", lw=1.0)


def dish_spoon(c, x, y, s):
    with local(c, x, y, s):
        ellipse(c, -14, -16, 14, 14)
        paint(c, "#ffffff", line="#9aa5b8", lw=1.6)
        ellipse(c, -14, -16, 9, 9)
        paint(c, "#d8ecff", line="#b8c8dc", lw=1.0)
        face(c, -14, -16, 8)
        line(c, [(-26, -8), (-32, 0)], "#f7c9a1", 2.2)
        line(c, [(10, -8), (18, 0)], "#c9ced8", 2.6)
        ellipse(c, 8, -22, 6, 9, 0.3)
        paint(c, "#dfe4ee", line="#9aa5b8", lw=1.4)
        line(c, [(10, -14), (14, -6)], "#9aa5b8", 2.6)
        face(c, 8, -23, 5, cheeks=False)


def bowl(c, x, y, s, col="#5bb6ff"):
    with local(c, x, y, s):
        blob(c, [(-14, -24, 8), (-2, -27, 9), (11, -25, 8), (4, -22, 7)], "#fffbf0", line_col="#d9cbb0", lw=1.2)
        for (dx, dy) in ((-8, -28), (4, -30), (10, -24)):
            ellipse(c, dx, dy, 2.2, 1.3, 0.4)
            fill(c, "#c98b5a")
        line(c, [(14, -26), (26, -46)], "#c9ced8", 3)
        c.move_to(-26, -22)
        c.curve_to(-26, 4, 26, 4, 26, -22)
        c.close_path()
        paint(c, col, lw=1.8)
        for dx in (-12, 0, 12):
            circle(c, dx, -11, 2.4)
            fill(c, "#ffffff")
        for dx in (-10, 4):
            c.move_to(dx, -36)
            c.curve_to(dx - 5, -42, dx + 5, -46, dx, -52)
            stroke(c, (1, 1, 1, 0.8), 2.2)


# ================================================================ instruments

def drum(c, x, y, s, col="#ff7a59"):
    with local(c, x, y, s):
        smooth_poly(c, [(-18, -44), (18, -44), (12, -20), (8, 0), (-8, 0), (-12, -20)], 3)
        paint(c, col, lw=1.7)
        for yy in (-36, -26):
            line(c, [(-15, yy), (15, yy)], light(col, 0.5), 2)
        for i in range(5):
            xx = -14 + i * 7
            line(c, [(xx, -44), (xx + 3.5, -30), (xx + 7, -44)], "#fff1c4", 1.2)
        ellipse(c, 0, -44, 18, 5)
        paint(c, "#fff1dc", line=dark(col, 0.35), lw=1.6)


def banjo(c, x, y, s, rot=-0.5):
    with local(c, x, y, s, rot=rot):
        rrect(c, -3, -78, 6, 60, 2)
        paint(c, "#9c6a3f", lw=1.3)
        rrect(c, -5, -90, 10, 14, 3)
        paint(c, "#8a5a2b", lw=1.3)
        circle(c, 0, -10, 18)
        paint(c, "#d9a441", lw=1.6)
        circle(c, 0, -10, 14)
        paint(c, "#fffaf0", line="#c9b89a", lw=1.2)
        for dx in (-2, 0, 2):
            line(c, [(dx, -84), (dx, -4)], "#9aa5b8", 0.7)


def guitar(c, x, y, s, col="#ff9f40", rot=0.4):
    with local(c, x, y, s, rot=rot):
        rrect(c, -3.5, -84, 7, 56, 2)
        paint(c, "#8a5a2b", lw=1.3)
        rrect(c, -6, -96, 12, 14, 3)
        paint(c, "#6b3e26", lw=1.3)
        blob(c, [(0, -30, 12), (0, -12, 16)], col)
        circle(c, 0, -22, 5)
        fill(c, "#6b3e26")
        rrect(c, -7, -8, 14, 3, 1.5)
        fill(c, "#6b3e26")
        for dx in (-1.5, 0, 1.5):
            line(c, [(dx, -90), (dx, -6)], "#fff1c4", 0.6)


def balalaika(c, x, y, s, col="#ff5c5c", rot=0.3):
    with local(c, x, y, s, rot=rot):
        rrect(c, -3, -88, 6, 60, 2)
        paint(c, "#8a5a2b", lw=1.3)
        smooth_poly(c, [(-6, -100), (6, -100), (6, -86), (-6, -86)], 2)
        paint(c, "#6b3e26", lw=1.2)
        smooth_poly(c, [(0, -40), (24, 0), (-24, 0)], 4)
        paint(c, col, lw=1.7)
        circle(c, 0, -14, 4.5)
        fill(c, "#6b3e26")
        for k in range(3):
            circle(c, -10 + k * 10, -5, 1.8)
            fill(c, "#ffd23f")
        for dx in (-1.5, 0, 1.5):
            line(c, [(dx, -94), (dx, -4)], "#fff1c4", 0.6)


def fiddle(c, x, y, s, rot=0.5):
    with local(c, x, y, s, rot=rot):
        c.move_to(0, -14)
        c.curve_to(16, -14, 16, -30, 8, -32)
        c.curve_to(12, -36, 12, -48, 0, -48)
        c.curve_to(-12, -48, -12, -36, -8, -32)
        c.curve_to(-16, -30, -16, -14, 0, -14)
        c.close_path()
        paint(c, "#d27a33", lw=1.6)
        rrect(c, -2.5, -76, 5, 40, 2)
        paint(c, "#4a3a30", lw=1.1)
        circle(c, 0, -78, 3.6)
        paint(c, "#4a3a30", lw=1.0)
        for dx in (-4.5, 4.5):
            line(c, [(dx, -34), (dx, -26)], "#4a3a30", 1.4)
        rrect(c, -5, -22, 10, 3, 1.5)
        fill(c, "#4a3a30")
        for dx in (-1, 1):
            line(c, [(dx, -74), (dx, -20)], "#fff1c4", 0.6)
    with local(c, x, y, s, rot=rot - 1.1):
        line(c, [(-30, -40), (30, -40)], "#8a5a2b", 2.0)
        line(c, [(-28, -37), (28, -37)], "#fff1dc", 0.9)


def maracas(c, x, y, s, cols=("#ff5c5c", "#ffd23f")):
    with local(c, x, y, s):
        for i, (dx, rot) in enumerate(((-10, -0.35), (10, 0.35))):
            c.save()
            c.translate(dx, 0)
            c.rotate(rot)
            rrect(c, -2.5, -24, 5, 24, 2.5)
            paint(c, "#9c6a3f", lw=1.2)
            ellipse(c, 0, -34, 11, 13)
            paint(c, cols[i % 2], lw=1.6)
            for k in range(3):
                circle(c, -5 + k * 5, -36 + (k % 2) * 5, 1.8)
                fill(c, "#ffffff")
            c.restore()


def balloon(c, x, y, s, col="#ff5c5c"):
    """Anchor is the end of the string."""
    with local(c, x, y, s):
        c.move_to(0, 0)
        c.curve_to(-6, -14, 6, -24, 0, -38)
        stroke(c, "#9aa5b8", 1.0)
        ellipse(c, 0, -58, 16, 20)
        paint(c, col, lw=1.5)
        poly(c, [(-3, -37), (3, -37), (0, -40)])
        paint(c, col, lw=1.0)
        ellipse(c, -6, -66, 4, 7, 0.4)
        fill(c, (1, 1, 1, 0.55))


def full_moon(c, cx, cy, r, col="#fff3b0"):
    circle(c, cx, cy, r * 1.6)
    fill(c, radial(cx, cy, r * 1.7, [rgba(col, 0.4), rgba(col, 0.0)]))
    circle(c, cx, cy, r)
    paint(c, radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, [light(col, 0.5), col, mix(col, "#ffd36b", 0.4)]),
          line=dark(mix(col, "#e0a400", 0.5), 0.1))
    for (dx, dy, rr) in ((-0.45, -0.4, 0.14), (0.5, 0.35, 0.1), (0.42, -0.5, 0.08)):
        circle(c, cx + dx * r, cy + dy * r, rr * r)
        fill(c, rgba(mix(col, "#e0b84d", 0.5), 0.5))
    face(c, cx, cy + r * 0.08, r * 0.75, sleepy=True)


def rabbit(c, x, y, s, col="#ffffff", f=1, hop=False):
    line_col = "#c9c3d6" if col == "#ffffff" else dark(col, 0.38)
    with local(c, x, y - (8 if hop else 0), s, f):
        ellipse(c, -4, -14, 16, 13)
        paint(c, col, line=line_col, lw=1.6)
        circle(c, -19, -16, 5.5)
        paint(c, col, line=line_col, lw=1.3)
        ellipse(c, 6, -3, 8, 3.6)
        paint(c, col, line=line_col, lw=1.2)
        for ex, rot in ((6, -0.25), (13, 0.2)):
            c.save()
            c.translate(ex, -36)
            c.rotate(rot)
            ellipse(c, 0, -12, 4.6, 13)
            paint(c, col, line=line_col, lw=1.4)
            ellipse(c, 0, -11, 2.2, 9)
            fill(c, "#ffb3c7")
            c.restore()
        circle(c, 10, -28, 11)
        paint(c, col, line=line_col, lw=1.6)
        eye(c, 14, -30, 1.9)
        circle(c, 20.4, -26.5, 1.5)
        fill(c, "#ff8fa3")
        ellipse(c, 12, -23.5, 2.6, 1.6)
        fill(c, CHEEK)


def pampas(c, x, y, s):
    """Silver grass of the autumn moon-viewing night."""
    with local(c, x, y, s):
        for (dx, h, lean) in ((-6, 54, -10), (0, 64, 2), (7, 50, 12)):
            c.move_to(dx, 0)
            c.curve_to(dx, -h * 0.5, dx + lean * 0.5, -h * 0.8, dx + lean, -h)
            stroke(c, "#b8a97a", 1.6)
            ellipse(c, dx + lean * 0.95, -h + 6, 4, 11, lean * 0.03)
            fill(c, rgba("#f4ead0", 0.95))


def hut(c, x, y, s, wall="#e8b07a", roof="#d9a441"):
    """A round house with a thatched cone roof."""
    with local(c, x, y, s):
        rrect(c, -24, -36, 48, 36, 6)
        paint(c, wall, lw=1.6)
        c.move_to(-8, 0)
        c.line_to(-8, -16)
        c.arc(0, -16, 8, math.pi, 2 * math.pi)
        c.line_to(8, 0)
        c.close_path()
        paint(c, "#8d5a3b", lw=1.3)
        smooth_poly(c, [(-34, -32), (0, -70), (34, -32)], 5)
        paint(c, roof, lw=1.6)
        for k in range(1, 4):
            line(c, [(-34 + k * 8.5, -33), (-4 + k * 1.5, -60)], dark(roof, 0.22), 1.1)
            line(c, [(34 - k * 8.5, -33), (4 - k * 1.5, -60)], dark(roof, 0.22), 1.1)
