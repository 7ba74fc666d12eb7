"""Buttons, list entries, player parts, decorations and the little apps' icons."""
import math

import props as P
from gfx import (INK, ORANGE, WHITE, Canvas, circle, contrast, dark, ellipse, fill, fit_size, hexc, light,
                 linear, mix, music_note, paint, poly, radial, rgba, rrect, shadow, smooth_poly, src, star, stroke,
                 text, text_mid, text_width, unit_lw, balanced_wrap, wrap, cap_height)

PI = math.pi

BLUE = hexc("#2f7fe8")
PINK = hexc("#e6408a")
GREEN = hexc("#2fb35a")
CORAL = hexc("#f2554a")
PURPLE = hexc("#8a4fe0")
TEAL = hexc("#14a3a0")
SUN = hexc("#ffc21a")


# ---------------------------------------------------------------- building blocks

def candy(c, x, y, w, h, col, r=None, lip=3.0, rim=WHITE, rim_w=2.5):
    """A rounded 'candy' button face at (x, y, w, h): soft shadow, darker lip underneath, gloss on top."""
    col = rgba(col)
    r = h / 2 if r is None else r
    shadow(c, lambda t: rrect(t, x, y + lip, w, h, r), blur=1.8, dy=1.2, alpha=0.32)
    rrect(c, x, y + lip, w, h, r)
    fill(c, dark(col, 0.28))
    rrect(c, x, y, w, h, r)
    fill(c, linear(0, y, 0, y + h, [light(col, 0.28), col, dark(col, 0.06)]))
    c.save()
    rrect(c, x, y, w, h, r)
    c.clip()
    rrect(c, x + min(r, w / 4) * 0.5, y + h * 0.07, w - min(r, w / 4), h * 0.4, h * 0.2)
    fill(c, linear(0, y, 0, y + h * 0.47, [(1, 1, 1, 0.42), (1, 1, 1, 0.06)]))
    c.restore()
    if rim is not None:
        rrect(c, x, y, w, h, r)
        src(c, rim)
        c.set_line_width(rim_w)
        c.stroke()


def disc(c, cx, cy, r, col, lip=2.5, rim=WHITE, rim_w=2.5):
    """Round version of candy()."""
    col = rgba(col)
    shadow(c, lambda t: circle(t, cx, cy + lip, r), blur=1.8, dy=1.0, alpha=0.32)
    circle(c, cx, cy + lip, r)
    fill(c, dark(col, 0.28))
    circle(c, cx, cy, r)
    fill(c, radial(cx - r * 0.3, cy - r * 0.45, r * 1.6, [light(col, 0.35), col, dark(col, 0.1)]))
    ellipse(c, cx, cy - r * 0.48, r * 0.62, r * 0.3)
    fill(c, (1, 1, 1, 0.3))
    if rim is not None:
        circle(c, cx, cy, r)
        src(c, rim)
        c.set_line_width(rim_w)
        c.stroke()


def glyph(c, pathfn, col=WHITE, outline=None, ow=2.4):
    """A symbol: the path that pathfn builds, filled, with a soft darker outline so it reads on any colour."""
    if outline is not None:
        pathfn(c)
        src(c, outline)
        c.set_line_width(ow)
        c.stroke()
    pathfn(c)
    fill(c, col)


def label(c, s, x, cy, size, col=WHITE, outline=None, align="c", maxw=None, bold=True):
    if maxw:
        size = fit_size(c, s, maxw, size, size * 0.7, bold)
    kw = {}
    if outline is not None:
        kw = {"outline": outline, "outline_w": max(1.2, size * 0.09)}
    return text_mid(c, s, x, cy, size, col, bold, align, **kw)


# ---------------------------------------------------------------- symbols

def arrow_path(cx, cy, s, d=1):
    def fn(c):
        pts = [(-0.6, -0.17), (0.02, -0.17), (0.02, -0.46), (0.62, 0), (0.02, 0.46), (0.02, 0.17), (-0.6, 0.17)]
        smooth_poly(c, [(cx + d * px * s, cy + py * s) for px, py in pts], s * 0.09)
    return fn


def house_path(cx, cy, s):
    def fn(c):
        pts = [(-0.42, 0.45), (-0.42, -0.02), (-0.55, -0.02), (0, -0.5), (0.55, -0.02), (0.42, -0.02), (0.42, 0.45)]
        smooth_poly(c, [(cx + px * s, cy + py * s) for px, py in pts], s * 0.08)
    return fn


def house_icon(c, cx, cy, s, door_col, outline):
    glyph(c, lambda t: rrect(t, cx + s * 0.2, cy - s * 0.5, s * 0.14, s * 0.3, s * 0.03), WHITE, outline)
    glyph(c, house_path(cx, cy, s), WHITE, outline)
    rrect(c, cx - s * 0.12, cy + s * 0.12, s * 0.24, s * 0.33, s * 0.1)
    fill(c, door_col)


def door_icon(c, cx, cy, s, col="#b86a35", open_=True):
    """A rounded-top door, a little open so a warm light shows."""
    x0, y0, w, h = cx - s * 0.3, cy - s * 0.5, s * 0.6, s * 1.0
    c.new_path()
    c.move_to(x0, y0 + h)
    c.line_to(x0, y0 + w / 2)
    c.arc(cx, y0 + w / 2, w / 2, PI, 2 * PI)
    c.line_to(x0 + w, y0 + h)
    c.close_path()
    paint(c, "#fff1a8", line=WHITE, lw=2.4)
    if open_:
        poly(c, [(x0, y0 + h), (x0, y0 + w * 0.45), (x0 + w * 0.62, y0 + w * 0.25), (x0 + w * 0.62, y0 + h + s * 0.08)])
    else:
        c.move_to(x0, y0 + h)
        c.line_to(x0, y0 + w / 2)
        c.arc(cx, y0 + w / 2, w / 2, PI, 2 * PI)
        c.line_to(x0 + w, y0 + h)
        c.close_path()
    paint(c, col, line=dark(col, 0.35), lw=1.6)
    circle(c, x0 + w * (0.5 if open_ else 0.78), y0 + h * 0.58, s * 0.05)
    fill(c, "#ffd23f")


def share_icon(c, cx, cy, s, col=WHITE, outline=None):
    pts = [(cx + s * 0.3, cy - s * 0.32), (cx - s * 0.3, cy), (cx + s * 0.3, cy + s * 0.32)]
    for (a, b) in ((pts[0], pts[1]), (pts[1], pts[2])):
        if outline is not None:
            c.move_to(*a)
            c.line_to(*b)
            stroke(c, outline, s * 0.13 + 2.4)
    for (a, b) in ((pts[0], pts[1]), (pts[1], pts[2])):
        c.move_to(*a)
        c.line_to(*b)
        stroke(c, col, s * 0.13)
    for p in pts:
        glyph(c, lambda t, p=p: circle(t, p[0], p[1], s * 0.17), col, outline)


def grid_icon(c, cx, cy, s, cols):
    """Nine little rounded squares: 'a list of songs'."""
    k = s / 3
    for i in range(3):
        for j in range(3):
            x = cx - s / 2 + j * k + k * 0.1
            y = cy - s / 2 + i * k + k * 0.1
            rrect(c, x, y, k * 0.8, k * 0.8, k * 0.22)
            paint(c, cols[(i * 3 + j) % len(cols)], line=dark(cols[(i * 3 + j) % len(cols)], 0.3), lw=1.0)


def cross_path(cx, cy, s):
    def fn(c):
        w = s * 0.2
        for a in (PI / 4, -PI / 4):
            c.save()
            c.translate(cx, cy)
            c.rotate(a)
            rrect(c, -s / 2, -w / 2, s, w, w / 2)
            c.restore()
    return fn


def loop_arrows(c, cx, cy, r, col, lw):
    """Two circular arrows chasing each other: 'play again'."""
    for start in (PI * 1.1, PI * 0.1):
        end = start + PI * 0.72
        c.new_path()
        c.arc(cx, cy, r, start, end)
        stroke(c, col, lw)
        ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
        tx, ty = -math.sin(end), math.cos(end)         # direction of travel
        nx, ny = math.cos(end), math.sin(end)          # outward
        hl, hw = lw * 1.5, lw * 1.35
        smooth_poly(c, [(ex + tx * hl, ey + ty * hl), (ex + nx * hw - tx * lw * 0.2, ey + ny * hw - ty * lw * 0.2),
                        (ex - nx * hw - tx * lw * 0.2, ey - ny * hw - ty * lw * 0.2)], lw * 0.3)
        fill(c, col)


# ---------------------------------------------------------------- page buttons (song page)

def list_button(series):
    cv = Canvas(88, 52)
    c = cv.c
    col = BLUE if series == "main" else PINK
    candy(c, 3, 2, 82, 44, col)
    if series == "main":
        cols = ["#ffffff", "#ffe066", "#ffffff", "#ffffff", "#ffffff", "#ffe066", "#ffe066", "#ffffff", "#ffffff"]
    else:
        cols = ["#ffffff", "#ffe3f0", "#ffffff", "#ffe3f0", "#ffffff", "#ffe3f0", "#ffffff", "#ffe3f0", "#ffffff"]
    grid_icon(c, 33, 24, 27, cols)
    badge = "#ffc21a" if series == "main" else "#7a5cff"
    circle(c, 60, 24, 13)
    paint(c, badge, line=WHITE, lw=2.2)
    if series == "main":
        music_note(c, 54.5, 31, 15, WHITE)
    else:
        star(c, 60, 24.5, 8.5, inner=0.5, round_=0.2)
        fill(c, WHITE)
    return cv


# what each list button opens, in words, for the grown-ups: painted under the button on the title and home
# pictures (the button itself stays icon-only, the song page's button row has no room for words)
LIST_LABELS = {"main": ("Songs of", "the world"), "e": ("Nursery", "rhymes")}
LIST_LABEL_MAX_W = 106      # the two buttons are 24 units apart: the labels must keep to their own column


def list_label(c, series, bx, by, bw=88):
    """The name tag under the list button whose top left is (bx, by): a soft pill in the button's colour
    with a little notch pointing up at the button, two short lines of bold Andika inside."""
    col = BLUE if series == "main" else PINK
    lines = LIST_LABELS[series]
    ink = dark(col, 0.42)
    face = light(col, 0.88)
    size = 15.5
    for ln in lines:
        size = min(size, fit_size(c, ln, LIST_LABEL_MAX_W - 20, 15.5, 13, True))
    lead = size * 1.08
    w = min(LIST_LABEL_MAX_W, max(text_width(c, ln, size, True) for ln in lines) + 24)
    h = lead + size * 1.28
    cx = bx + bw / 2
    top = by + 57
    x0 = cx - w / 2
    if contrast(ink, face) < 4.5:
        raise ValueError(f"the {series} list label's ink is too faint on its pill")

    def tag(t):
        r = 14
        t.new_sub_path()
        t.move_to(x0 + r, top)
        # a little notch on the top edge points up at the button
        t.line_to(cx - 7, top)
        t.line_to(cx - 1.4, top - 5)
        t.curve_to(cx - 0.5, top - 5.8, cx + 0.5, top - 5.8, cx + 1.4, top - 5)
        t.line_to(cx + 7, top)
        t.arc(x0 + w - r, top + r, r, -PI / 2, 0)
        t.arc(x0 + w - r, top + h - r, r, 0, PI / 2)
        t.arc(x0 + r, top + h - r, r, PI / 2, PI)
        t.arc(x0 + r, top + r, r, PI, 1.5 * PI)
        t.close_path()

    shadow(c, tag, blur=1.6, dy=1.4, alpha=0.26)
    tag(c)
    paint(c, linear(0, top, 0, top + h, [WHITE, face]), line=light(col, 0.3), lw=2.0)
    y1 = top + h / 2 - lead / 2
    for i, ln in enumerate(lines):
        text_mid(c, ln, cx, y1 + i * lead, size, ink, bold=True)


def arrow_button(d):
    cv = Canvas(84, 52)
    c = cv.c
    candy(c, 3, 2, 78, 44, GREEN)
    glyph(c, arrow_path(42, 24, 34, d), WHITE, dark(GREEN, 0.35))
    return cv


# ---------------------------------------------------------------- player

def seek_knob():
    cv = Canvas(18, 18)
    c = cv.c
    shadow(c, lambda t: circle(t, 9, 9.6, 7), blur=0.9, dy=0.4, alpha=0.35)
    circle(c, 9, 9, 7.2)
    fill(c, WHITE)
    circle(c, 9, 9, 5.2)
    fill(c, radial(7.8, 7.5, 7, [light(ORANGE, 0.3), ORANGE, dark(ORANGE, 0.08)]))
    return cv


def play_button(frame):
    cv = Canvas(44, 44)
    c = cv.c
    disc(c, 22, 21, 19, ORANGE, lip=2.0, rim_w=2.5)
    if frame == 0:
        glyph(c, lambda t: smooth_poly(t, [(16.5, 11), (31.5, 21), (16.5, 31)], 2.6), WHITE, dark(ORANGE, 0.3), 2.0)
    else:
        for x in (14.5, 24.5):
            glyph(c, lambda t, x=x: rrect(t, x, 12, 5.6, 18, 2.4), WHITE, dark(ORANGE, 0.3), 2.0)
    return cv


def loop_button(frame):
    cv = Canvas(40, 40)
    c = cv.c
    if frame == 0:
        disc(c, 20, 19, 16.5, "#f4f4f8", lip=1.8, rim="#cfd0dc", rim_w=2.0)
        loop_arrows(c, 20, 19, 8.6, "#9a9bad", 3.0)
    else:
        circle(c, 20, 19.5, 19)
        fill(c, rgba("#ffb380", 0.45))
        disc(c, 20, 19, 16.5, "#fff0e3", lip=1.8, rim=ORANGE, rim_w=2.6)
        loop_arrows(c, 20, 19, 8.6, ORANGE, 3.4)
    return cv


# ---------------------------------------------------------------- decorations

def bunting():
    cv = Canvas(120, 60)
    c = cv.c
    c.move_to(2, 3)
    c.curve_to(30, 22, 90, 22, 118, 3)
    stroke(c, "#b08a6a", 1.4)
    cols = ["#ff5c5c", "#ffc21a", "#4fa8ff", "#5ed17a", "#ff6fb5"]
    for i, t in enumerate((0.12, 0.31, 0.5, 0.69, 0.88)):
        # point on the curved string
        x = (1 - t) ** 3 * 2 + 3 * (1 - t) ** 2 * t * 30 + 3 * (1 - t) * t ** 2 * 90 + t ** 3 * 118
        y = (1 - t) ** 3 * 3 + 3 * (1 - t) ** 2 * t * 22 + 3 * (1 - t) * t ** 2 * 22 + t ** 3 * 3
        drop = [14, 24, 30, 22, 12][i]
        c.move_to(x, y)
        c.line_to(x, y + drop)
        stroke(c, "#b08a6a", 1.0)
        P.twinkle(c, x, y + drop + 8, 8.5 if i % 2 == 0 else 7.5, cols[i], rot=0.15 * (i - 2))
    return cv


def pinwheel():
    cv = Canvas(48, 48)
    c = cv.c
    cx = cy = 24
    cols = ["#ff5c5c", "#ffc21a", "#4fa8ff", "#5ed17a"]
    shadow(c, lambda t: circle(t, cx, cy, 18), blur=1.6, dy=1.2, alpha=0.2)
    for i in range(4):
        c.save()
        c.translate(cx, cy)
        c.rotate(i * PI / 2)
        c.move_to(0, 0)
        c.line_to(0, -20)
        c.curve_to(10, -20, 19, -12, 19, -1)
        c.curve_to(12, -3, 6, -3, 0, 0)
        c.close_path()
        paint(c, cols[i], line=dark(cols[i], 0.3), lw=1.3)
        c.move_to(0, 0)
        c.line_to(0, -20)
        c.curve_to(5, -16, 6, -8, 0, 0)
        fill(c, (1, 1, 1, 0.35))
        c.restore()
    circle(c, cx, cy, 3.6)
    paint(c, WHITE, line="#b08a6a", lw=1.2)
    return cv


def peeking_cat():
    cv = Canvas(110, 72)
    c = cv.c
    col = hexc("#ffae5c")
    # body lying off-screen to the left, head and paws peeking in on the right (image x > 60)
    ellipse(c, 40, 52, 40, 16)
    paint(c, col, lw=1.8)
    for px in (88, 100):
        ellipse(c, px, 64, 7.5, 5)
        paint(c, light(col, 0.3), lw=1.4)
        for k in (-2.5, 0, 2.5):
            P.line(c, [(px + k, 66), (px + k, 68)], dark(col, 0.35), 0.9)
    for ex, tip in ((72, 66), (96, 104)):
        smooth_poly(c, [(ex - 8, 22), (tip, 3), (ex + 8, 20)], 2.5)
        paint(c, col, lw=1.6)
        smooth_poly(c, [(ex - 4, 21), (tip + (1 if tip > ex else -1), 9), (ex + 4, 20)], 1.2)
        fill(c, "#ffb3c7")
    ellipse(c, 84, 36, 25, 21)
    paint(c, col, lw=1.8)
    for sx in (-6, 0, 6):
        P.line(c, [(84 + sx, 16.5), (84 + sx * 0.8, 22)], dark(col, 0.25), 1.6)
    ellipse(c, 86, 43, 11, 7.5)
    fill(c, light(col, 0.55))
    P.face(c, 85, 36, 17)
    for sy in (-1.5, 2):
        P.line(c, [(96, 41 + sy * 0.4), (107, 40 + sy * 1.5)], dark(col, 0.45), 0.9)
        P.line(c, [(74, 41 + sy * 0.4), (63, 40 + sy * 1.5)], dark(col, 0.45), 0.9)
    return cv


def small_egg():
    cv = Canvas(26, 32)
    c = cv.c
    shadow(c, lambda t: ellipse(t, 13, 30, 9, 1.8), blur=1.0, dy=0, alpha=0.3)
    c.move_to(13, 30.5)
    c.curve_to(24, 30.5, 24, 14, 19.5, 7)
    c.curve_to(16, 1.5, 10, 1.5, 6.5, 7)
    c.curve_to(2, 14, 2, 30.5, 13, 30.5)
    c.close_path()
    paint(c, linear(0, 2, 0, 31, ["#fffdf5", "#ffe9c7"]), line="#d9b98a", lw=1.4)
    for (x, y, col) in ((9, 14, "#ff8fb1"), (16, 11, "#7fc8ff"), (15, 22, "#ffc94d"), (8.5, 23, "#8fe0a0")):
        circle(c, x, y, 2.2)
        fill(c, col)
    c.move_to(4.5, 18)
    c.curve_to(9, 15, 17, 21, 21.5, 17)
    stroke(c, "#ff8fb1", 1.2)
    return cv


def deco_star():
    cv = Canvas(40, 40)
    c = cv.c
    shadow(c, lambda t: star(t, 20, 21, 16, inner=0.5, round_=0.22), blur=1.4, dy=1.2, alpha=0.25)
    P.twinkle(c, 20, 20.5, 16.5, "#ffd43b", happy=True)
    P.sparkle(c, 33, 8, 3.2, WHITE)
    return cv


# ---------------------------------------------------------------- screen buttons

def home_door_button():
    cv = Canvas(44, 44)
    c = cv.c
    disc(c, 22, 20.5, 18.5, CORAL, lip=2.2)
    door_icon(c, 22, 21, 22)
    return cv


def cover_button():
    cv = Canvas(80, 56)
    c = cv.c
    candy(c, 3, 2, 74, 48, PURPLE, r=20)
    # a little framed picture: the cover
    rrect(c, 23, 11, 34, 28, 5)
    paint(c, "#bfe8ff", line=WHITE, lw=3)
    c.save()
    rrect(c, 23, 11, 34, 28, 5)
    c.clip()
    P.hill(c, 34, 40, 36, 10, hexc("#6fd05a"))
    P.hill(c, 52, 40, 30, 7, hexc("#8fdc6a"))
    c.restore()
    circle(c, 48.5, 19.5, 4.2)
    fill(c, "#ffc21a")
    music_note(c, 27, 28, 10, "#e6408a")
    return cv


def home_button(w, h, word=None):
    cv = Canvas(w, h)
    c = cv.c
    candy(c, 3, 2, w - 6, h - 8, GREEN, r=20)
    if word:
        house_icon(c, 30, 24.5, 26, "#ff8a3d", dark(GREEN, 0.35))
        label(c, word, 47 + (w - 3 - 47) / 2 - 2, 24, 22, WHITE, outline=dark(GREEN, 0.35), maxw=w - 60)
    else:
        house_icon(c, w / 2, 24.5, 30, "#ff8a3d", dark(GREEN, 0.35))
    return cv


def bye_button():
    cv = Canvas(120, 56)
    c = cv.c
    candy(c, 3, 2, 114, 48, CORAL, r=20)
    door_icon(c, 30, 26, 30)
    label(c, "Bye!", 77, 25, 24, WHITE, outline=dark(CORAL, 0.35))
    return cv


def more_apps_button():
    cv = Canvas(200, 64)
    c = cv.c
    candy(c, 3, 2, 194, 55, PURPLE, r=24)
    grid = ["#ff5c5c", "#ffc21a", "#5ed17a", "#4fa8ff"]
    for i in range(4):
        x = 22 + (i % 2) * 15
        y = 14 + (i // 2) * 15
        rrect(c, x, y, 13, 13, 4)
        paint(c, grid[i], line=WHITE, lw=1.8)
    label(c, "More apps", 119, 29, 25, WHITE, outline=dark(PURPLE, 0.35), maxw=140)
    return cv


def share_button():
    cv = Canvas(120, 56)
    c = cv.c
    candy(c, 3, 2, 114, 48, TEAL, r=20)
    share_icon(c, 30, 25.5, 26, WHITE, dark(TEAL, 0.35))
    label(c, "Share", 76, 25, 22, WHITE, outline=dark(TEAL, 0.35), maxw=64)
    return cv


def close_button():
    cv = Canvas(44, 44)
    c = cv.c
    disc(c, 22, 20.5, 18.5, CORAL, lip=2.2)
    glyph(c, cross_path(22, 20.5, 19), WHITE, dark(CORAL, 0.35))
    return cv


# ---------------------------------------------------------------- the maker's other apps

APPS = {
    # name: (colour, what it is, blurb)
    "Halvaro": ("#9b5de5", "colouring", "Colour with happy crayons!"),
    "Tevrino": ("#2f7fe8", "letters", "Play with friendly letters!"),
    "Morisket": ("#2fb35a", "counting", "Count beads, ducks and stars!"),
    "Quenlit": ("#3b3f9f", "stories", "Sweet stories for sleepy time."),
    "Pallowen": ("#ff8a1f", "animals", "Hear what the animals say!"),
    "Vistrel": ("#ef476f", "puzzles", "Easy puzzles for little hands."),
}


def app_icon(c, cx, cy, r, name):
    """Each app's own round icon, the same on link buttons and tiles."""
    col = hexc(APPS[name][0])
    disc(c, cx, cy, r, col, lip=r * 0.06, rim_w=max(2.0, r * 0.06))
    k = r / 40
    c.save()
    c.translate(cx, cy)
    c.scale(k, k)
    c.save()
    circle(c, 0, 0, 38)
    c.clip()
    if name == "Halvaro":           # a palette and a brush
        c.move_to(-24, 14)
        c.curve_to(-40, -6, -20, -30, 4, -27)
        c.curve_to(28, -24, 32, -2, 22, 8)
        c.curve_to(14, 16, 2, 6, -4, 16)
        c.curve_to(-8, 24, -16, 24, -24, 14)
        c.close_path()
        paint(c, "#fff3dc", line=dark(col, 0.35), lw=2)
        for (x, y, pc) in ((-16, -6, "#ff5c5c"), (-6, -17, "#ffc21a"), (8, -17, "#5ed17a"), (17, -6, "#4fa8ff")):
            circle(c, x, y, 5.6)
            paint(c, pc, lw=1.2)
        c.save()
        c.rotate(-0.8)
        rrect(c, -3, 6, 6, 30, 3)
        paint(c, "#c98b4a", lw=1.4)
        rrect(c, -4, -2, 8, 9, 2)
        paint(c, "#c9ced8", lw=1.2)
        c.move_to(-4, -2)
        c.curve_to(-5, -10, 0, -16, 0, -18)
        c.curve_to(0, -16, 5, -10, 4, -2)
        c.close_path()
        paint(c, "#ff5c8a", lw=1.3)
        c.restore()
    elif name == "Tevrino":         # three letter blocks
        for (x, y, rot, bc, ch) in ((-16, 8, -0.12, "#ff5c5c", "A"), (15, 10, 0.1, "#ffc21a", "B"), (0, -15, 0.05, "#5ed17a", "C")):
            c.save()
            c.translate(x, y)
            c.rotate(rot)
            rrect(c, -13, -13, 26, 26, 6)
            paint(c, bc, line=WHITE, lw=2)
            text_mid(c, ch, 0, 0.5, 20, WHITE, bold=True, outline=dark(bc, 0.35), outline_w=1.2)
            c.restore()
    elif name == "Morisket":        # a little abacus
        rrect(c, -27, -24, 54, 48, 7)
        paint(c, "#fff3dc", line="#b5713d", lw=3)
        rows = (("#ff5c5c", 3), ("#ffc21a", 2), ("#4fa8ff", 4))
        for i, (bc, n) in enumerate(rows):
            y = -12 + i * 12
            P.line(c, [(-24, y), (24, y)], "#b5713d", 1.6)
            for j in range(n):
                ellipse(c, -17 + j * 8.6, y, 4.3, 4.8)
                paint(c, bc, lw=1.1)
    elif name == "Quenlit":         # a bedtime book under the moon
        P.moon(c, 12, -16, 12, happy=False)
        for (x, y, r) in ((-18, -20, 4), (-6, -28, 2.6), (24, 4, 2.6)):
            P.twinkle(c, x, y, r, "#ffe066")
        c.move_to(0, 2)
        c.curve_to(-10, -4, -22, -4, -30, 0)
        c.line_to(-30, 24)
        c.curve_to(-22, 20, -10, 20, 0, 26)
        c.curve_to(10, 20, 22, 20, 30, 24)
        c.line_to(30, 0)
        c.curve_to(22, -4, 10, -4, 0, 2)
        c.close_path()
        paint(c, "#fffaf0", line="#c9b89a", lw=2)
        P.line(c, [(0, 2), (0, 26)], "#c9b89a", 1.6)
        for yy in (7, 13):
            P.line(c, [(-24, yy), (-6, yy + 2)], "#d8d0e8", 1.6)
            P.line(c, [(6, yy + 2), (24, yy)], "#d8d0e8", 1.6)
    elif name == "Pallowen":        # a friendly lion
        for i in range(12):
            a = i * PI / 6
            circle(c, 20 * math.cos(a), 2 + 20 * math.sin(a), 10)
        fill(c, "#c2571a")
        circle(c, 0, 2, 21)
        paint(c, "#ffd27a", line="#c2571a", lw=1.6)
        for ex in (-14, 14):
            circle(c, ex, -14, 5)
            paint(c, "#ffd27a", line="#c2571a", lw=1.4)
        P.face(c, 0, 2, 17)
        ellipse(c, 0, 5, 4, 2.8)
        fill(c, "#8a4a2a")
    elif name == "Vistrel":         # a jigsaw piece
        c.move_to(-20, -20)
        c.line_to(-6, -20)
        c.arc_negative(0, -22, 7, PI * 0.85, PI * 0.15)
        c.line_to(20, -20)
        c.line_to(20, -6)
        c.arc(22, 0, 7, -PI * 0.65, PI * 0.65)
        c.line_to(20, 20)
        c.line_to(-20, 20)
        c.line_to(-20, 6)
        c.arc_negative(-18, 0, 7, PI * 0.6, -PI * 0.6)
        c.close_path()
        paint(c, "#ffd23f", line=WHITE, lw=2.4)
        P.face(c, 0, 2, 14)
    c.restore()
    c.restore()


def name_tag(c, name, cx, cy, maxw, size=16):
    size = fit_size(c, name, maxw - 16, size, 11, True)
    w = text_width(c, name, size, True) + 18
    shadow(c, lambda t: rrect(t, cx - w / 2, cy - 12, w, 24, 12), blur=1.4, dy=1, alpha=0.25)
    rrect(c, cx - w / 2, cy - 12, w, 24, 12)
    paint(c, WHITE, line=light(APPS[name][0], 0.4), lw=1.6)
    text_mid(c, name, cx, cy, size, dark(APPS[name][0], 0.25), bold=True)


def store_link(name):
    cv = Canvas(104, 104)
    c = cv.c
    app_icon(c, 52, 41, 35, name)
    name_tag(c, name, 52, 89, 100)
    return cv


def app_tile(name):
    cv = Canvas(224, 220)
    c = cv.c
    col = hexc(APPS[name][0])
    shadow(c, lambda t: rrect(t, 6, 5, 212, 206, 28), blur=3, dy=3, alpha=0.3)
    rrect(c, 6, 5, 212, 206, 28)
    fill(c, WHITE)
    c.save()
    rrect(c, 6, 5, 212, 206, 28)
    c.clip()
    c.rectangle(6, 5, 212, 118)
    fill(c, linear(0, 5, 0, 123, [light(col, 0.78), light(col, 0.6)]))
    for i, (x, y) in enumerate(((28, 26), (196, 34), (40, 104), (186, 102), (112, 14))):
        P.sparkle(c, x, y, 5 if i % 2 else 4, (1, 1, 1, 0.9))
    c.restore()
    rrect(c, 6, 5, 212, 206, 28)
    src(c, light(col, 0.45))
    c.set_line_width(2.5)
    c.stroke()
    app_icon(c, 112, 66, 48, name)
    size = fit_size(c, name, 190, 28, 18, True)
    text_mid(c, name, 112, 146, size, dark(col, 0.3) if contrast(col, WHITE) < 4.5 else col, bold=True)
    blurb = APPS[name][2]
    bs = fit_size(c, blurb, 196, 16, 12.5)
    lines = [blurb] if text_width(c, blurb, bs) <= 196 else (balanced_wrap(c, blurb, 196, 15, 2) or [blurb])
    if len(lines) > 1:
        bs = 15
    y0 = 180 - (len(lines) - 1) * 9
    for i, ln in enumerate(lines):
        text_mid(c, ln, 112, y0 + i * 18, bs, INK)
    return cv


# ---------------------------------------------------------------- list entries

LIST_COLOURS = ["#e8453c", "#f26b0f", "#e89a00", "#3aa845", "#10a39a", "#2f7fe8", "#5b5fe0", "#9a4fd6", "#e0408a"]


def _text_colour_ok(col):
    """Darken a list colour until white bold text on it reads well (contrast at least 3.2)."""
    col = hexc(col) if isinstance(col, str) else col
    while contrast(col, WHITE) < 3.2:
        col = dark(col, 0.06)
    return col


def fit_title(c, title, maxw, start, smallest, bold=True, min_squeeze=0.88):
    """Largest size (then a slight horizontal squeeze) at which the title fits on one line; if it still
    cannot, drop whole words from the end and add an ellipsis. Returns (text, size, squeeze)."""
    size = fit_size(c, title, maxw, start, smallest, bold)
    w = text_width(c, title, size, bold)
    if w <= maxw:
        return title, size, 1.0
    if w * min_squeeze <= maxw:
        return title, size, maxw / w
    words = title.split()
    while len(words) > 1:
        words.pop()
        t = " ".join(words).rstrip(",;:") + "\u2026"
        w = text_width(c, t, size, bold)
        if w * min_squeeze <= maxw:
            return t, size, min(1.0, maxw / w)
    return title, size, maxw / text_width(c, title, size, bold)


def list_entry(number, title, width, colour_index):
    cv = Canvas(width, 24)
    c = cv.c
    col = _text_colour_ok(LIST_COLOURS[colour_index % len(LIST_COLOURS)])
    x, y, w, h = 1.5, 1.2, width - 3, 20.3
    shadow(c, lambda t: rrect(t, x, y + 1.6, w, h, h / 2), blur=0.9, dy=0.5, alpha=0.3)
    rrect(c, x, y + 1.6, w, h, h / 2)
    fill(c, dark(col, 0.3))
    rrect(c, x, y, w, h, h / 2)
    fill(c, linear(0, y, 0, y + h, [light(col, 0.22), col]))
    c.save()
    rrect(c, x, y, w, h, h / 2)
    c.clip()
    rrect(c, x + 20, y + 1.2, w - 30, h * 0.38, h * 0.19)
    fill(c, (1, 1, 1, 0.22))
    c.restore()
    rrect(c, x, y, w, h, h / 2)
    src(c, (1, 1, 1, 0.9))
    c.set_line_width(1.3)
    c.stroke()
    # the number in a white circle
    cx, cy, r = x + h / 2 + 0.6, y + h / 2, h / 2 - 1.6
    circle(c, cx, cy, r)
    fill(c, WHITE)
    ns = 11.5 if len(number) == 1 else 10.5
    text_mid(c, number, cx, cy + 0.2, ns, col, bold=True)
    tx = cx + r + 5
    maxw = x + w - 9 - tx
    t, size, sq = fit_title(c, title, maxw, 14.5, 10.5, min_squeeze=0.8)
    text_mid(c, t, tx, cy + 0.3, size, WHITE, bold=True, align="l", squeeze=sq, shadow_col=dark(col, 0.45))
    return cv


ELIST_PICTURES = ["star", "sheep", "lamb", "egg", "clock", "bridge", "farm", "moon", "hill", "weasel"]
ELIST_COLOURS = ["#ffe9a8", "#dff3d8", "#ffe0ec", "#dcecff", "#ffe6cc", "#d9f2f7", "#fff0c2", "#e6defc", "#e4f6d4",
                 "#ffdcd2"]
ELIST_ACCENTS = ["#e8590c", "#2b8a3e", "#d6336c", "#1c6fc9", "#b5541c", "#0b7285", "#c2410c", "#5f3dc4", "#2b8a3e",
                 "#c92a2a"]


def elist_picture(c, kind, cx, by):
    """The little picture of each rhyme; (cx, by) is the bottom centre of the picture area."""
    if kind == "star":
        P.twinkle(c, cx, by - 26, 24, "#ffd43b", happy=True)
        P.sparkle(c, cx - 30, by - 44, 4, "#ffffff")
        P.sparkle(c, cx + 28, by - 8, 3.5, "#ffffff")
    elif kind == "sheep":
        P.sheep(c, cx - 6, by, 1.25, wool="#4a4a5e", skin="#2e2e3a")
        P.wool_bag(c, cx + 32, by, 0.9)
    elif kind == "lamb":
        P.sheep(c, cx - 4, by, 1.3)
        P.flower(c, cx + 34, by, 0.7, "#ff6fa0", height=18)
    elif kind == "egg":
        P.wall(c, cx - 30, cx + 30, by, 16, "#e07b53")
        P.egg_face(c, cx, by - 16, 0.75)
    elif kind == "clock":
        P.clock(c, cx - 6, by, 0.4)
        P.mouse(c, cx - 4, by - 51, 0.8)
        P.mouse(c, cx + 24, by, 0.8, f=-1)
    elif kind == "bridge":
        c.rectangle(cx - 40, by - 10, 80, 10)
        fill(c, "#7fd3f7")
        c.save()
        c.translate(cx, by)
        c.scale(0.62, 0.62)
        P.bridge(c, -64, 64, -2, 30, arches=2, towers=True, col="#e2c9a4")
        c.restore()
    elif kind == "farm":
        P.barn(c, cx - 10, by, 0.58)
        P.chick(c, cx + 30, by, 0.8, f=-1)
    elif kind == "moon":
        P.moon(c, cx + 8, by - 18, 18)
        P.cow(c, cx - 10, by - 22, 0.45, rot=-0.25)
    elif kind == "hill":
        P.hill(c, cx, by, 90, 26, hexc("#8fdc6a"))
        P.pail(c, cx, by - 23, 0.85, "#4fa8ff")
        P.child(c, cx - 28, by - 6, 0.5, shirt="#4fa8ff")
        P.child(c, cx + 28, by - 6, 0.5, shirt="#ff6fb5", hair="#e0a040", f=-1)
    elif kind == "weasel":
        P.bush(c, cx + 20, by, 0.9, berry="#8e44ad")
        P.weasel(c, cx - 10, by, 0.85)


def elist_tile(index, number_label, title):
    cv = Canvas(120, 120)
    c = cv.c
    bg = hexc(ELIST_COLOURS[index])
    acc = hexc(ELIST_ACCENTS[index])
    x, y, w, h = 3, 2, 114, 112
    shadow(c, lambda t: rrect(t, x, y + 3, w, h, 24), blur=2, dy=1.5, alpha=0.3)
    rrect(c, x, y + 3, w, h, 24)
    fill(c, dark(bg, 0.22))
    rrect(c, x, y, w, h, 24)
    fill(c, linear(0, y, 0, y + h, [light(bg, 0.5), bg]))
    rrect(c, x, y, w, h, 24)
    src(c, WHITE)
    c.set_line_width(2.5)
    c.stroke()
    c.save()
    rrect(c, x + 2, y + 2, w - 4, h - 4, 22)
    c.clip()
    elist_picture(c, ELIST_PICTURES[index], 70, 58)
    c.restore()
    # the number, big, in a badge
    circle(c, 24, 23, 16)
    paint(c, acc, line=WHITE, lw=2.5)
    text_mid(c, number_label, 24, 23, 21 if len(number_label) == 1 else 17, WHITE, bold=True)
    # the title in two or three lines
    maxw = 104
    lines, size = None, 14.5
    for size in (14.5, 14, 13.5, 13, 12.5, 12, 11.5, 11):
        lines = balanced_wrap(c, title, maxw, size, 2, bold=True) or balanced_wrap(c, title, maxw, size, 3, bold=True)
        if lines:
            break
    if not lines:
        lines = wrap(c, title, maxw, size, True)[:3]
    lh = size * 1.08
    cap = cap_height(c, size, True)
    block = (len(lines) - 1) * lh + cap
    ty = 87 - block / 2 + cap
    for ln in lines:
        text(c, ln, 60, ty, size, dark(acc, 0.2), bold=True)
        ty += lh
    return cv
