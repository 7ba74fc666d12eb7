"""Full-screen backgrounds (cover, home, goodbye, more apps) and the app icon."""
import math
import random

import props as P
import ui
from gfx import (INK, WHITE, Canvas, circle, dark, ellipse, fill, hexc, light, linear, mix, music_note, paint,
                 radial, rgba, rrect, shadow, smooth_poly, src, star, stroke, text, text_mid, text_width, font,
                 cap_height)

W, H = 480, 800
PI = math.pi
# where the app stands the two list buttons (object7, object7e) on the title and the home screen (app/app.cpp)
COVER_LIST_BUTTONS = (("main", 140, 380), ("e", 252, 380))
HOME_LIST_BUTTONS = (("main", 140, 300), ("e", 252, 300))
RAINBOW = ["#ff4d4d", "#ff9f1c", "#ffc21a", "#3cc35a", "#2f9bff", "#8a5cff", "#ff4f9a"]


def bouncy_word(c, word, cx, baseline, size, cols, outline_w=5.0, tilt=0.07, bounce=6.0):
    """A playful word: each letter its own colour, a thick white outline and a soft shadow, bobbing."""
    font(c, size, True)
    advs = [c.text_extents(ch).x_advance for ch in word]
    total = sum(advs) + (len(word) - 1) * size * 0.02
    x = cx - total / 2

    def letters(fn):
        xx = x
        for i, ch in enumerate(word):
            c.save()
            c.translate(xx + advs[i] / 2, baseline - bounce * math.sin(i * 1.3 + 0.4))
            c.rotate(tilt * math.sin(i * 1.9 + 1.0))
            fn(i, ch, advs[i])
            c.restore()
            xx += advs[i] + size * 0.02

    def path(i, ch, adv):
        font(c, size, True)
        c.move_to(-adv / 2, 0)
        c.text_path(ch)

    shadow(c, lambda t: _word_path(t, word, x, baseline + 4, size, advs, tilt, bounce, outline_w), blur=3.5, dy=0,
           alpha=0.32)
    letters(lambda i, ch, adv: (path(i, ch, adv), src(c, dark(cols[i % len(cols)], 0.35)),
                                c.set_line_width(outline_w * 2 + 3.2), c.stroke()))
    letters(lambda i, ch, adv: (path(i, ch, adv), src(c, WHITE), c.set_line_width(outline_w * 2), c.stroke()))
    letters(lambda i, ch, adv: (path(i, ch, adv),
                                src(c, linear(0, -size * 0.75, 0, 0, [light(cols[i % len(cols)], 0.3), cols[i % len(cols)]])),
                                c.fill()))
    letters(lambda i, ch, adv: (c.save(), path(i, ch, adv), c.clip(), c.rectangle(-adv, -size, adv * 2, size * 0.42),
                                src(c, (1, 1, 1, 0.22)), c.fill(), c.restore()))


def _word_path(t, word, x, baseline, size, advs, tilt, bounce, ow):
    font(t, size, True)
    xx = x
    for i, ch in enumerate(word):
        t.save()
        t.translate(xx + advs[i] / 2, baseline - bounce * math.sin(i * 1.3 + 0.4))
        t.rotate(tilt * math.sin(i * 1.9 + 1.0))
        t.move_to(-advs[i] / 2, 0)
        t.text_path(ch)
        t.restore()
        xx += advs[i] + size * 0.02
    # the shadow should include the thick outline: stroke it onto the shadow mask now, shadow() fills the rest
    t.set_line_width(ow * 2 + 3)
    t.stroke_preserve()


def ribbon(c, s, cx, cy, size, col, pad=22):
    font(c, size, True)
    w = text_width(c, s, size, True) + pad * 2
    h = size * 1.7
    x0, y0 = cx - w / 2, cy - h / 2
    for sx in (-1, 1):
        ex = cx + sx * (w / 2 + 4)
        smooth_poly(c, [(ex - sx * 24, y0 + 8), (ex + sx * 22, y0 + 8), (ex + sx * 10, cy + 4 + 4), (ex + sx * 22, y0 + h + 8),
                        (ex - sx * 24, y0 + h + 8)], 4)
        fill(c, dark(col, 0.2))
    shadow(c, lambda t: rrect(t, x0, y0, w, h, h / 2), blur=3, dy=3, alpha=0.3)
    rrect(c, x0, y0, w, h, h / 2)
    paint(c, linear(0, y0, 0, y0 + h, [light(col, 0.2), col]), line=WHITE, lw=3)
    text_mid(c, s, cx, cy, size, WHITE, bold=True, outline=dark(col, 0.3), outline_w=1.6)


def sky(c, top, bottom, h=H):
    c.rectangle(0, 0, W, h)
    fill(c, linear(0, 0, 0, h, [top, bottom]))


def meadow(c, y, col, pale, bumps=((0, 0),)):
    c.move_to(0, y)
    for i in range(4):
        x0 = i * 120
        c.curve_to(x0 + 40, y - 14 + (i % 2) * 20, x0 + 80, y - 14 + (i % 2) * 20, x0 + 120, y)
    c.line_to(W, H)
    c.line_to(0, H)
    c.close_path()
    fill(c, linear(0, y - 14, 0, H, [col, pale]))


def confetti(c, n, area, seed, alpha=0.85):
    r = random.Random(seed)
    x0, y0, x1, y1 = area
    for i in range(n):
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        col = rgba(RAINBOW[i % len(RAINBOW)], alpha)
        k = i % 3
        if k == 0:
            c.save()
            c.translate(x, y)
            c.rotate(r.uniform(0, PI))
            rrect(c, -5, -2, 10, 4, 2)
            fill(c, col)
            c.restore()
        elif k == 1:
            circle(c, x, y, r.uniform(2.2, 3.6))
            fill(c, col)
        else:
            star(c, x, y, r.uniform(4, 6), rot=r.uniform(0, 1))
            fill(c, col)


# ---------------------------------------------------------------- cover

def cover():
    cv = Canvas(W, H)
    c = cv.c
    sky(c, hexc("#6cc8ff"), hexc("#e6f7ff"), 520)
    P.rainbow(c, 240, 330, 230, 54, alpha=0.55)
    P.sun(c, 72, 72, 40)
    P.cloud(c, 400, 70, 90)
    P.cloud(c, 110, 300, 70)
    P.cloud(c, 390, 300, 64)
    # the meadow: calm from 380 to 720 where the buttons stand
    P.hill(c, 100, 420, 340, 60, hexc("#a9e38c"))
    P.hill(c, 400, 420, 320, 50, hexc("#9bdc7c"))
    meadow(c, 410, hexc("#86d864"), hexc("#eaf8df"))
    c.rectangle(0, 470, W, 330)
    fill(c, linear(0, 430, 0, 800, [rgba("#eaf8df", 0), rgba("#f2faea", 0.9), rgba("#eaf6dd", 1)]))
    bouncy_word(c, "Pelvanis", 240, 208, 92, ["#ff4d4d", "#ff9f1c", "#ffc21a", "#3cc35a", "#2f9bff", "#8a5cff",
                                               "#ff4f9a", "#ff7a1c"])
    ribbon(c, "Songs for little ones", 240, 262, 24, hexc("#e6408a"))
    for series, bx, by in COVER_LIST_BUTTONS:
        ui.list_label(c, series, bx, by)
    P.music_notes(c, [(40, 160), (430, 150), (70, 236), (408, 236), (210, 96), (300, 106)],
                  ["#ff4f9a", "#2f9bff", "#ff9f1c", "#8a5cff", "#3cc35a", "#ff4d4d"], size=26)
    # friends along the hill line and at the very bottom
    P.tree(c, 40, 420, 1.0, leaf="#5cc45c")
    P.tree(c, 450, 418, 0.9, leaf="#6cc75a")
    P.bird(c, 170, 48, 1.3, "#ff8a5c", flying=True)
    P.bird(c, 300, 40, 1.1, "#2f9bff", flying=True, f=-1)
    c.rectangle(0, 722, W, 78)
    fill(c, linear(0, 722, 0, 800, [rgba("#bfe8a6", 0), rgba("#a6dc88", 0.9)]))
    P.cat(c, 60, 794, 1.1)
    P.duck(c, 150, 792, 1.2)
    P.frog(c, 240, 794, 1.2)
    P.sheep(c, 330, 794, 1.2, f=-1)
    P.chick(c, 410, 794, 1.3, f=-1)
    P.chick(c, 445, 792, 1.0, f=-1)
    for x in (100, 200, 285, 380):
        P.flower(c, x, 796, 0.9, RAINBOW[(x // 40) % len(RAINBOW)])
    return cv


# ---------------------------------------------------------------- home screen

def home():
    cv = Canvas(W, H)
    c = cv.c
    sky(c, hexc("#7ccfff"), hexc("#f0faff"), 640)
    P.sun(c, 408, 104, 30)
    P.cloud(c, 90, 90, 84)
    P.cloud(c, 270, 200, 60)
    P.cloud(c, 420, 210, 50)
    bunt = ui.bunting()
    for x0 in (0, 120, 240, 360):
        c.save()
        c.translate(x0, 0)
        c.scale(0.5, 0.5)
        c.set_source_surface(bunt.surface, 0, 0)
        c.paint()
        c.restore()
    bouncy_word(c, "Pelvanis", 220, 168, 58, ["#ff4d4d", "#ff9f1c", "#ffc21a", "#3cc35a", "#2f9bff", "#8a5cff",
                                              "#ff4f9a", "#ff7a1c"], outline_w=3.6, bounce=4)
    # calm middle (y 250..560) for the two big buttons: just soft sky and a faint rainbow glow
    ellipse(c, 240, 410, 230, 170)
    fill(c, radial(240, 410, 240, [rgba("#ffffff", 0.55), rgba("#ffffff", 0)]))
    for series, bx, by in HOME_LIST_BUTTONS:
        ui.list_label(c, series, bx, by)
    P.hill(c, 90, 630, 300, 50, hexc("#a9e38c"))
    P.hill(c, 400, 630, 300, 64, hexc("#9bdc7c"))
    meadow(c, 620, hexc("#86d864"), hexc("#d9f3c8"))
    P.tree(c, 60, 640, 1.2, leaf="#5cc45c")
    P.tree(c, 430, 636, 1.0, kind="pine", leaf="#3fae6a")
    P.house(c, 345, 640, 0.9, wall="#fff0d6", roof="#ff7a59")
    P.duck(c, 150, 712, 1.3)
    P.chick(c, 195, 714, 1.1)
    P.cat(c, 280, 724, 1.1)
    P.sheep(c, 400, 748, 1.2, f=-1)
    P.frog(c, 90, 782, 1.1)
    for x, y in ((40, 720), (230, 770), (330, 790), (460, 780), (140, 760)):
        P.flower(c, x, y, 1.0, RAINBOW[(x // 30) % len(RAINBOW)])
    return cv


# ---------------------------------------------------------------- goodbye screen

def goodbye():
    cv = Canvas(W, H)
    c = cv.c
    sky(c, hexc("#8e86f0"), hexc("#ffd9c2"), 700)
    r = random.Random(3)
    for _ in range(16):
        P.twinkle(c, r.uniform(20, 460), r.uniform(90, 330), r.uniform(3, 6), "#fff3a8")
    P.moon(c, 420, 120, 28)
    # heading on a soft cloud-like panel so it reads on the evening sky
    shadow(c, lambda t: rrect(t, 48, 12, 384, 60, 30), blur=3, dy=3, alpha=0.25)
    rrect(c, 48, 12, 384, 60, 30)
    paint(c, (1, 1, 1, 0.92), line=hexc("#c9b8ff"), lw=3)
    text_mid(c, "See you soon!", 240, 42, 36, hexc("#5f3dc4"), bold=True)
    P.hill(c, 100, 690, 320, 50, hexc("#b9d98e"))
    P.hill(c, 400, 690, 320, 60, hexc("#a7d283"))
    meadow(c, 680, hexc("#98cf7a"), hexc("#dcefc9"))
    P.cat(c, 90, 780, 1.3)
    P.sheep(c, 200, 784, 1.1)
    P.duck(c, 300, 780, 1.2, f=-1)
    P.tree(c, 430, 770, 1.0, leaf="#5cb45c")
    # a waving paw for the cat
    P.line(c, [(104, 748), (116, 728)], "#ffae5c", 6)
    circle(c, 117, 726, 4.5)
    paint(c, "#ffc98f", line=dark("#ffae5c", 0.38), lw=1.4)
    for x, y in ((40, 790), (250, 794), (360, 792), (470, 786)):
        P.flower(c, x, y, 0.9, RAINBOW[(x // 30) % len(RAINBOW)])
    return cv


# ---------------------------------------------------------------- more apps page

def more_apps_backdrop():
    cv = Canvas(W, H)
    c = cv.c
    sky(c, hexc("#ffe1f0"), hexc("#e0ecff"))
    confetti(c, 90, (0, 40, W, 800), seed=11, alpha=0.55)
    # heading band (y < 38); the close button sits over its right end
    c.move_to(0, 0)
    c.line_to(W, 0)
    c.line_to(W, 22)
    c.curve_to(W, 34, W - 10, 38, W - 22, 38)
    c.line_to(22, 38)
    c.curve_to(10, 38, 0, 34, 0, 22)
    c.close_path()
    fill(c, linear(0, 0, 0, 38, [hexc("#a46cf0"), hexc("#7c4ddb")]))
    text_mid(c, "More apps for you!", 218, 19.5, 25, WHITE, bold=True, outline=hexc("#4b2a99"), outline_w=1.6)
    for (x, y, s, col) in ((70, 640, 1.3, "#ff4d4d"), (110, 620, 1.5, "#ffc21a"), (150, 650, 1.2, "#2f9bff"),
                           (340, 630, 1.4, "#3cc35a"), (385, 610, 1.6, "#ff4f9a"), (425, 645, 1.25, "#8a5cff")):
        P.balloon(c, x, y + 90, s, col)
    meadow(c, 742, hexc("#a6dc88"), hexc("#8fd36e"))
    P.cat(c, 240, 790, 1.2)
    P.chick(c, 190, 792, 1.2)
    P.duck(c, 300, 792, 1.1, f=-1)
    return cv


# ---------------------------------------------------------------- app icon

def app_icon():
    cv = Canvas(256, 256)   # 512 x 512 pixels
    c = cv.c
    rrect(c, 0, 0, 256, 256, 56)
    fill(c, linear(0, 0, 0, 256, [hexc("#ffb13d"), hexc("#ff5a5f")]))
    c.save()
    rrect(c, 0, 0, 256, 256, 56)
    c.clip()
    for i in range(12):
        c.save()
        c.translate(128, 140)
        c.rotate(i * PI / 6)
        c.move_to(0, 0)
        c.line_to(-22, -220)
        c.line_to(22, -220)
        c.close_path()
        fill(c, (1, 1, 1, 0.1))
        c.restore()
    P.hill(c, 60, 262, 220, 40, hexc("#7fd65a"))
    P.hill(c, 200, 262, 220, 34, hexc("#6cc94f"))
    c.restore()
    # a big smiling pair of notes
    col = hexc("#3b6cf0")
    shadow(c, lambda t: _note_pair(t, 6), blur=5, dy=5, alpha=0.35)
    _note_pair(c, 0)
    src(c, WHITE)
    c.set_line_width(12)
    c.stroke_preserve()
    fill(c, linear(0, 50, 0, 210, [light(col, 0.2), col]))
    for (hx, hy) in ((86, 188), (176, 172)):
        P.face(c, hx, hy, 25)
    for (x, y, r, sc) in ((46, 54, 16, "#fff3a8"), (212, 44, 12, "#ffffff"), (222, 110, 9, "#fff3a8")):
        P.twinkle(c, x, y, r, sc, rot=0.2)
    return cv


def _note_pair(c, grow):
    """Path of two beamed notes; `grow` fattens it (for the shadow)."""
    g = grow
    ellipse(c, 86, 186, 34 + g, 26 + g, -0.35)
    ellipse(c, 176, 170, 34 + g, 26 + g, -0.35)
    rrect(c, 106 - g, 66 - g, 14 + 2 * g, 124 + g, 6)
    rrect(c, 196 - g, 50 - g, 14 + 2 * g, 124 + g, 6)
    c.move_to(106 - g, 66 - g)
    c.line_to(210 + g, 50 - g)
    c.line_to(210 + g, 84 + g)
    c.line_to(106 - g, 100 + g)
    c.close_path()
