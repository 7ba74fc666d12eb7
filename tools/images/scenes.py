"""The fifty song pictures: one illustrated scene per song, its title plaque and the first verse.

Page layout the pictures keep to (view units, 480 x 800):
  y 0..60, x 40..160   the hanging-stars decoration, so the title plaque starts below it;
  y 300..600, x < 60    the pinwheel and the peeking cat: no props there;
  y 480..620            the player and the page buttons (two layouts): only calm, pale ground;
  y 620..800            the ground carries on quietly.
"""
import math
import random

import props as P
from gfx import (INK, WHITE, Canvas, circle, contrast, dark, ellipse, fill, hexc, light, linear, mix, paint,
                 poly, rgba, rrect, shadow, smooth_poly, src, text, text_width, fit_size, balanced_wrap,
                 wrap, cap_height)

W, H = 480, 800
HORIZON = 458      # where the ground meets the scene; props stand a little below it
BAND_TOP = 480     # the player band starts here and must stay calm

# sky top, sky bottom, ground, pale band ground, accent (title colour), night?
PALETTES = {
    "day":      ("#6ec3ff", "#d4efff", "#7fd65a", "#eef9e6", "#1f6fd1", False),
    "morning":  ("#ffae8a", "#ffeccc", "#8fdb6a", "#f3fae8", "#d9480f", False),
    "evening":  ("#ff8f87", "#ffd9a8", "#9ccf6e", "#f7f6e6", "#c2255c", False),
    "night":    ("#17215e", "#5d4fa8", "#4f7f93", "#e9e6f7", "#4b34b8", True),
    "lavender": ("#4c3f9e", "#a99cf0", "#7d9fc4", "#ece9fa", "#5f3dc4", True),
    "dusk":     ("#2f3d8f", "#ff9f80", "#7ab08a", "#f4efe9", "#b3372b", True),
    "sakura":   ("#ffc2dc", "#fff0f6", "#a3dc82", "#fbf4f1", "#c2255c", False),
    "desert":   ("#ffc35c", "#fff1c9", "#f0c07a", "#fcf3e1", "#c2410c", False),
    "snow":     ("#9fd0ff", "#eef7ff", "#dfeaf7", "#f5f8fd", "#1c6fc9", False),
    "sea":      ("#5fbdff", "#d8f1ff", "#f3d99e", "#fbf4de", "#1864ab", False),
    "tropical": ("#2ec4ef", "#c6f3ff", "#ffdc7a", "#fff7dc", "#d6336c", False),
    "savanna":  ("#ffbb5c", "#ffe8b5", "#d8c05a", "#f9f3d9", "#b35400", False),
    "spring":   ("#8fdcff", "#e6f9ff", "#7cd65e", "#eefae6", "#2b8a3e", False),
    "green":    ("#aee3c0", "#effbf2", "#5fbf6b", "#e9f6ea", "#1f7a3a", False),
    "mint":     ("#8ee0d0", "#e8fbf6", "#6fcf97", "#eaf8f1", "#0b7a6b", False),
    "indoor":   ("#ffe7a3", "#fff6da", "#e2b27a", "#fbf1e1", "#b5541c", False),
}


class Scene:
    """Holds the palette and draws the shared layers: sky, far hills, ground, calm band, lower ground."""

    def __init__(self, c, pal, seed):
        self.c = c
        self.key = pal
        self.sky0, self.sky1, self.ground, self.pale, self.accent, self.night = [
            hexc(v) if isinstance(v, str) else v for v in PALETTES[pal]]
        self.rng = random.Random(seed)
        self.panel_bottom = 0.0

    def sky(self, stars=0):
        c = self.c
        c.rectangle(0, 0, W, HORIZON + 40)
        fill(c, linear(0, 0, 0, HORIZON, [self.sky0, self.sky1]))
        for _ in range(stars):
            x, y = self.rng.uniform(10, 470), self.rng.uniform(8, 430)
            r = self.rng.uniform(2.5, 6)
            if self.rng.random() < 0.35:
                P.sparkle(c, x, y, r * 1.4, (1, 1, 0.85, 0.9))
            else:
                P.twinkle(c, x, y, r, "#fff3a8")

    def hills(self, n=3, col=None, y=HORIZON + 4, h=(40, 70)):
        c = self.c
        base = col or mix(self.ground, self.sky1, 0.45)
        for i in range(n):
            cx = -40 + i * (560 / max(n - 1, 1)) + self.rng.uniform(-30, 30)
            w = self.rng.uniform(240, 320)
            P.hill(c, cx, y, w, self.rng.uniform(*h), mix(base, self.sky1, 0.1 * (i % 2)))

    def land(self, bumps=True, edge=HORIZON):
        """Front ground from the horizon down to the bottom, fading to the pale band colour."""
        c = self.c
        g, pale = self.ground, self.pale
        c.move_to(0, edge)
        if bumps:
            for i in range(6):
                x0 = i * 80
                c.curve_to(x0 + 26, edge - 7 + (i % 2) * 4, x0 + 54, edge - 7 + (i % 2) * 4, x0 + 80, edge)
        else:
            c.line_to(W, edge)
        c.line_to(W, H)
        c.line_to(0, H)
        c.close_path()
        lower = mix(pale, g, 0.22)
        fill(c, linear(0, edge - 8, 0, H, [(0.0, light(g, 0.12)), (0.05, g), (0.11, pale), (0.5, pale), (1.0, lower)]))

    def water(self, top=392, bottom=HORIZON + 6, col="#53c0f0"):
        c = self.c
        c.rectangle(0, top, W, bottom - top + 2)
        fill(c, linear(0, top, 0, bottom, [light(col, 0.15), col]))
        for i in range(int((bottom - top) // 15)):
            yy = top + 10 + i * 15
            for j in range(5):
                xx = 70 + ((j * 97 + i * 53) % 380)
                c.move_to(xx, yy)
                c.curve_to(xx + 6, yy - 3, xx + 11, yy - 3, xx + 17, yy)
                src(c, (1, 1, 1, 0.55))
                c.set_line_width(1.6)
                c.stroke()

    def bottom(self, kind="meadow"):
        """A quieter strip of ground below the controls (y > 655) with a few small things in it."""
        c, r = self.c, random.Random(7)
        g, pale = self.ground, self.pale
        edge = 662
        top_col = mix(pale, g, 0.38 if kind != "snow" else 0.15)
        c.move_to(0, edge)
        for i in range(4):
            x0 = i * 120
            c.curve_to(x0 + 40, edge - 10 + (i % 2) * 14, x0 + 80, edge - 10 + (i % 2) * 14, x0 + 120, edge)
        c.line_to(W, H)
        c.line_to(0, H)
        c.close_path()
        fill(c, linear(0, edge - 10, 0, H, [top_col, mix(pale, g, 0.6 if kind != "snow" else 0.25)]))
        tint = dark(mix(pale, g, 0.8), 0.12)
        petals = ["#ff6f9f", "#ffc23d", "#7f9cff", "#ff8a4d", "#c07bff", "#ffffff"]
        spots = [(70, 712), (130, 760), (205, 700), (268, 748), (330, 708), (392, 764), (446, 716), (30, 780),
                 (240, 790), (160, 722), (420, 792)]
        for i, (x, y) in enumerate(spots):
            if kind == "meadow":
                if i % 3 == 2:
                    P.tuft(c, x, y, 1.3, tint)
                else:
                    P.flower(c, x, y, 0.9, petal=petals[i % len(petals)], stem=dark(g, 0.1), height=20)
            elif kind == "shore":
                if i % 3 == 0:
                    P.twinkle(c, x, y - 8, 9, "#ff9f7a", rot=0.3)
                else:
                    P.shell(c, x, y, 1.3, ["#ffc2d1", "#ffd9b3", "#d7c9ff", "#ffffff"][i % 4])
            elif kind == "snow":
                ellipse(c, x, y, 26, 7)
                fill(c, (1, 1, 1, 0.9))
                if i % 3 == 0:
                    P.sparkle(c, x + 10, y - 16, 5, rgba("#9fc8ff", 0.9))
            elif kind == "night":
                if i % 3 == 2:
                    P.tuft(c, x, y, 1.3, tint)
                elif i % 3 == 1:
                    P.flower(c, x, y, 0.85, petal=light(petals[i % len(petals)], 0.25), stem=dark(g, 0.1), height=18)
                else:
                    circle(c, x, y - 30, 7)
                    fill(c, rgba("#fff3a0", 0.35))
                    circle(c, x, y - 30, 2.6)
                    fill(c, "#fff3a0")
            elif kind == "floor":
                pass
        if kind == "floor":
            ellipse(c, 250, 735, 170, 40)
            paint(c, "#ff9f7a", line=dark("#ff9f7a", 0.2), lw=2)
            ellipse(c, 250, 735, 130, 29)
            paint(c, "#ffd27a", lw=0)
            ellipse(c, 250, 735, 88, 19)
            paint(c, "#8fd3ff", lw=0)

    def _below_panel(self, y, r):
        """Sky things sit below the verse panel when it reaches low (long verses), sinking behind the hills."""
        return min(max(y, self.panel_bottom + r * 1.25), 410)

    def sun(self, x, y, r, **kw):
        P.sun(self.c, x, self._below_panel(y, r), r, **kw)

    def moon(self, x, y, r, **kw):
        P.moon(self.c, x, self._below_panel(y, r), r, **kw)

    def full_moon(self, x, y, r, **kw):
        P.full_moon(self.c, x, self._below_panel(y, r), r, **kw)

    def clouds(self, spots):
        for (x, y, w) in spots:
            P.cloud(self.c, x, y, w)


# ---------------------------------------------------------------- the scenes, one per song

def meadow(sc, sun=(420, 330, 30), clouds=((120, 345, 70), (330, 320, 60)), hills=3):
    sc.sky()
    if sun:
        sc.sun(*sun)
    sc.clouds(clouds)
    if hills:
        sc.hills(hills)
    sc.land()


def m01(sc):  # Frère Jacques: morning bells
    c = sc.c
    meadow(sc, sun=(415, 350, 34), clouds=((180, 330, 60),))
    P.tree(c, 105, 466, 1.04, leaf="#6cc75a")
    P.house(c, 190, 468, 1.23, wall="#fff0d6", roof="#ff8a5c")
    P.church(c, 335, 468, 1.3, roof="#4f7ff0")
    P.flower(c, 250, 474, 1.03, "#ff6fa0")
    P.flower(c, 440, 474, 1.03, "#ffb020")
    P.bird(c, 250, 330, 1.3, "#ff8a5c", flying=True)
    sc.bottom()


def m02(sc):  # Sur le pont d'Avignon: dancing on the bridge
    c = sc.c
    sc.sky()
    sc.sun(420, 320, 28)
    sc.clouds(((130, 330, 64),))
    sc.hills(2)
    sc.water(420, HORIZON + 8, "#5ec8f2")
    P.bridge(c, 90, 470, 452, 44, arches=4)
    P.child(c, 200, 404, 1.17, shirt="#ff5c8a", hair="#6b3e26")
    P.child(c, 250, 404, 1.17, shirt="#4fa8ff", hair="#e0a040", f=-1)
    P.child(c, 330, 404, 1.1, shirt="#ffc83d", hair="#3d2a1e")
    P.music_notes(c, [(150, 360), (290, 340), (380, 370)], ["#ff5c8a", "#4f7ff0", "#ff9f40"])
    sc.land(edge=HORIZON + 8)
    P.tree(c, 440, 474, 0.78, leaf="#5cc45c")
    sc.bottom()


def m03(sc):  # Au clair de la lune: moonlit house
    c = sc.c
    sc.sky(stars=26)
    sc.moon(395, 345, 36)
    sc.hills(3)
    sc.land()
    P.tree(c, 110, 468, 0.98, leaf="#3f9e6a")
    P.house(c, 220, 468, 1.37, wall="#ffe9c2", roof="#6c5ce7", lit=True)
    P.tree(c, 330, 468, 1.17, kind="pine", leaf="#2f8f6a")
    P.cat(c, 290, 472, 0.78, col="#b8b8cc")
    sc.bottom("night")


def m04(sc):  # Savez-vous planter les choux: cabbage garden
    c = sc.c
    meadow(sc, sun=(90, 335, 26), clouds=((360, 330, 70),), hills=2)
    P.fence(c, 120, 470, 440, 26)
    for i, x in enumerate(range(110, 470, 48)):
        P.cabbage(c, x + (i % 2) * 8, 478 - (i % 2) * 6, 1.03)
    P.pail(c, 445, 474, 1.17, "#4fa8ff")
    P.butterfly(c, 250, 360, 1.56, "#ff8fd0")
    P.bird(c, 330, 420, 1.3, "#ff8a5c")
    sc.bottom()


def m05(sc):  # Alouette: larks over the golden field
    c = sc.c
    sc.sky()
    sc.sun(410, 335, 30)
    sc.clouds(((150, 330, 60),))
    sc.hills(3, col="#f2d36b")
    sc.ground = hexc("#e8c85a")
    sc.land()
    for x in range(90, 480, 22):
        P.tuft(c, x, 470 + (x % 3) * 3, 1.0, "#d4a83a")
    P.bird(c, 160, 370, 1.82, "#c99660", flying=True, belly="#fff0d0")
    P.bird(c, 260, 340, 1.56, "#b88552", flying=True, belly="#fff0d0")
    P.bird(c, 330, 400, 1.69, "#d1a070", flying=True, f=-1, belly="#fff0d0")
    sc.bottom()


def m06(sc):  # Alle meine Entchen: ducks on the pond
    c = sc.c
    meadow(sc, sun=(420, 330, 28), clouds=((160, 340, 64),))
    ellipse(c, 290, 449, 190, 30)
    P.paint(c, linear(0, 420, 0, 480, ["#8fdcff", "#4fb9ea"]), line="#3a9ac8", lw=2)
    for i, x in enumerate((170, 240, 300, 350)):
        P.duck(c, x, 454 + (i % 2) * 6, 1.3 if i == 0 else 0.7, col="#ffd23f" if i else "#ffffff", swim=True)
    P.reeds(c, 440, 464, 1.3)
    P.lilypad(c, 400, 448, 26, "#ffb3d1")
    sc.bottom()


def m07(sc):  # Hänschen klein: off into the wide world
    c = sc.c
    sc.sky()
    sc.sun(420, 320, 26)
    P.mountain(c, 200, HORIZON, 240, 130, "#9db5e0")
    P.mountain(c, 370, HORIZON, 220, 110, "#a9c0ea")
    sc.hills(2)
    sc.land()
    c.move_to(260, 470)
    c.curve_to(300, 462, 330, 458, 360, 456)
    src(c, "#e8d2a6")
    c.set_line_width(10)
    c.stroke()
    P.tree(c, 110, 468, 1.04, kind="pine", leaf="#3fae6a")
    P.tree(c, 430, 466, 0.91, kind="pine", leaf="#3fae6a")
    P.child(c, 240, 474, 1.43, shirt="#ff5c5c", hat="#5b8def", stick=True)
    P.house(c, 360, 456, 0.72, wall="#fff0d6", roof="#ff7a59")
    sc.bottom()


def m08(sc):  # Kuckuck: the cuckoo calls from the wood
    c = sc.c
    meadow(sc, sun=None, clouds=((380, 320, 64), (170, 340, 50)))
    P.tree(c, 110, 468, 1.17, kind="pine", leaf="#3fae6a")
    P.tree(c, 220, 470, 1.62, leaf="#5cc45c")
    P.tree(c, 350, 468, 1.3, kind="pine", leaf="#3fae6a")
    P.tree(c, 440, 470, 1.04, leaf="#7bd15a")
    P.bird(c, 232, 388, 1.69, "#8f8fb0", belly="#f1ecf9")
    P.flower(c, 290, 476, 1.03, "#ff6fa0")
    P.flower(c, 160, 476, 1.03, "#ffd23f")
    P.flower(c, 400, 476, 1.03, "#9fb8ff")
    sc.bottom()


def m09(sc):  # Schlaf, Kindlein, schlaf: sheep under the moon
    c = sc.c
    sc.sky(stars=24)
    sc.moon(400, 340, 34, col="#fff6c4")
    sc.hills(2)
    P.hill(c, 270, HORIZON + 6, 380, 46, mix(sc.ground, "#ffffff", 0.25))
    sc.land()
    P.sheep(c, 170, 466, 1.3)
    P.sheep(c, 260, 448, 1.04, f=-1)
    P.sheep(c, 340, 468, 1.3)
    P.house(c, 440, 466, 0.78, wall="#ffe9c2", roof="#6c5ce7", lit=True, chimney=False)
    sc.bottom("night")


def m10(sc):  # Sakura
    c = sc.c
    sc.sky()
    P.mountain(c, 300, HORIZON, 300, 120, "#b9c7f0")
    sc.hills(2, col="#c7e6a6")
    sc.land()
    P.tree(c, 120, 470, 1.43, kind="blossom", leaf="#ffb3d1", trunk="#8d5a3b")
    P.tree(c, 250, 466, 1.04, kind="blossom", leaf="#ffc6de", trunk="#8d5a3b")
    P.tree(c, 390, 470, 1.49, kind="blossom", leaf="#ffa8c9", trunk="#8d5a3b")
    for i in range(14):
        x, y = sc.rng.uniform(80, 470), sc.rng.uniform(320, 450)
        ellipse(c, x, y, 3.4, 2.2, sc.rng.uniform(0, 3))
        fill(c, "#ff8fbf")
    sc.bottom()


def m11(sc):  # Usagi: rabbits hop under the full moon
    c = sc.c
    sc.sky(stars=20)
    sc.full_moon(330, 372, 44)
    sc.hills(3)
    sc.land()
    P.pampas(c, 110, 474, 1.3)
    P.pampas(c, 450, 472, 1.1)
    P.rabbit(c, 190, 476, 1.3)
    P.rabbit(c, 280, 470, 1.1, hop=True, f=-1)
    P.rabbit(c, 370, 476, 1.2, col="#f1e4d4")
    sc.bottom("night")


def m12(sc):  # Arirang: over the mountain pass
    c = sc.c
    sc.sky()
    sc.sun(400, 330, 24)
    sc.clouds(((160, 330, 60),))
    for i, (cx, w, h, col) in enumerate(((150, 320, 90, "#9fd9c0"), (360, 340, 100, "#86cdb0"), (250, 360, 60, "#6fc49c"))):
        P.hill(c, cx, HORIZON + 4, w, h, hexc(col))
    c.move_to(300, 470)
    c.curve_to(260, 452, 330, 430, 300, 404)
    src(c, "#f3e2bd")
    c.set_line_width(8)
    c.stroke()
    sc.land()
    for (x, y, s) in ((110, 468, 0.8), (380, 466, 0.75), (440, 470, 0.9), (200, 440, 0.5)):
        P.tree(c, x, y, s, kind="pine", leaf="#2f9e7a")
    P.bird(c, 250, 360, 1.43, "#ff8a5c", flying=True)
    sc.bottom()


def m13(sc):  # Mo Li Hua: the jasmine flower
    c = sc.c
    meadow(sc, sun=(420, 330, 24), clouds=((150, 336, 60),), hills=2)
    for (x, y, s) in ((130, 472, 1.3), (260, 470, 1.6), (390, 472, 1.3)):
        P.bush(c, x, y, s, leaf="#4fae5a")
        for k in range(7):
            fx = x + sc.rng.uniform(-26, 26) * s / 1.3
            fy = y - sc.rng.uniform(10, 34) * s / 1.3
            for i in range(5):
                a = i * 2 * math.pi / 5
                circle(c, fx + 3 * math.cos(a), fy + 3 * math.sin(a), 2.6)
            fill(c, "#ffffff")
            circle(c, fx, fy, 1.5)
            fill(c, "#ffd23f")
    P.butterfly(c, 200, 370, 1.56, "#b197fc")
    P.butterfly(c, 330, 390, 1.3, "#ffa8d6", f=-1)
    sc.bottom()


def m14(sc):  # Santa Lucia: boats under the evening star
    c = sc.c
    sc.sky(stars=14)
    sc.moon(400, 330, 28)
    sc.water(392, HORIZON + 10, "#4d8fd6")
    P.lighthouse(c, 110, 416, 1.04)
    P.sailboat(c, 250, 440, 1.17, hull="#ff7a59", sail="#fff6e0")
    P.rowboat(c, 380, 452, 0.91, col="#ffd23f", rower="#ff5c8a")
    sc.land(edge=HORIZON + 10)
    sc.bottom("shore")


def m15(sc):  # La Cucaracha: a dancing beetle in the desert
    c = sc.c
    sc.sky()
    sc.sun(410, 330, 30)
    sc.hills(3, col="#f3c48a")
    sc.land()
    P.cactus(c, 120, 470, 1.56)
    P.cactus(c, 420, 468, 1.17, col="#5fc47a")
    P.beetle(c, 240, 472, 2.08)
    P.beetle(c, 330, 470, 1.56, col="#e07b53", f=-1)
    P.maracas(c, 280, 410, 1.04)
    sc.bottom()


def m16(sc):  # De Colores: all the colours of spring
    c = sc.c
    sc.sky()
    P.rainbow(c, 280, HORIZON, 170, 42)
    sc.clouds(((120, 440, 60), (440, 440, 64)))
    sc.hills(2)
    sc.land()
    cols = ["#ff5c5c", "#ff9f40", "#ffd23f", "#5ed17a", "#4fa8ff", "#9a7bff", "#ff6fb5"]
    for i, x in enumerate(range(96, 470, 30)):
        P.flower(c, x, 476 - (i % 2) * 6, 1.03, cols[i % len(cols)])
    P.bird(c, 210, 360, 1.43, "#ff5c8a", flying=True)
    P.bird(c, 360, 350, 1.3, "#4fa8ff", flying=True, f=-1)
    sc.bottom()


def m17(sc):  # Los Pollitos Dicen: the hen and her chicks
    c = sc.c
    meadow(sc, sun=(420, 330, 28), clouds=((160, 335, 60),), hills=2)
    P.barn(c, 390, 462, 1.1)
    P.fence(c, 90, 320, 458, 24)
    P.hen(c, 170, 476, 1.69)
    for i, x in enumerate((230, 262, 300, 330)):
        P.chick(c, x, 478 - (i % 2) * 4, 1.3, f=-1 if i % 2 else 1)
    sc.bottom()


def m18(sc):  # Arroz con Leche: a warm bowl in a sunny town
    c = sc.c
    sc.sky()
    sc.sun(420, 325, 26)
    sc.hills(2, col="#e9d39a")
    for (x, s) in ((120, 0.9), (200, 1.05), (300, 0.95)):
        P.house(c, x, HORIZON + 4, s, wall="#ffffff", roof="#f08c3a", door="#4f7ff0", chimney=False)
    sc.ground = hexc("#f2cf8a")
    sc.land()
    rrect(c, 350, 446, 110, 10, 4)
    P.paint(c, "#c98b4a", lw=1.6)
    for lx in (360, 446):
        rrect(c, lx, 454, 6, 22, 3)
        P.paint(c, "#a8703a", lw=1.3)
    P.bowl(c, 405, 446, 1.56, col="#4fa8ff")
    P.flower(c, 250, 476, 1.03, "#ff5c5c")
    sc.bottom()


def m19(sc):  # Sarasponda: windmills and tulips
    c = sc.c
    sc.sky()
    sc.clouds(((130, 330, 66), (420, 340, 56)))
    sc.hills(2)
    P.windmill(c, 170, HORIZON + 4, 1.3)
    P.windmill(c, 360, HORIZON - 4, 0.98, sail="#5b9cff", rot=0.9)
    sc.land()
    cols = ["#ff4d6d", "#ffd23f", "#ff8a3d", "#ff6fb5"]
    for i, x in enumerate(range(90, 470, 20)):
        P.tulip(c, x, 478 - (i % 2) * 5, 0.86, cols[(i // 3) % 4])
    sc.bottom()


def m20(sc):  # Kumbaya: around the campfire
    c = sc.c
    sc.sky(stars=22)
    sc.moon(410, 330, 26)
    sc.hills(3)
    sc.land()
    P.tree(c, 110, 466, 1.17, kind="pine", leaf="#2f7f6a")
    P.tree(c, 440, 466, 1.04, kind="pine", leaf="#2f7f6a")
    P.tent(c, 350, 468, 1.43, col="#ff8a5c")
    P.campfire(c, 240, 468, 1.43)
    c.save()
    c.translate(240, 452)
    c.scale(1, 0.45)
    circle(c, 0, 0, 62)
    fill(c, P.radial(0, 0, 62, [rgba("#ffc83d", 0.4), rgba("#ffc83d", 0)]))
    c.restore()
    P.stone(c, 180, 476, 1.04, "#b9b2c9", happy=False)
    P.stone(c, 300, 478, 0.91, "#c9b8a6", happy=False)
    sc.bottom("night")


def m21(sc):  # Shosholoza: the train across the plain
    c = sc.c
    sc.sky()
    sc.sun(380, 380, 44)
    sc.hills(2, col="#e8c77a")
    sc.land()
    P.tree(c, 128, 462, 1.43, kind="acacia", leaf="#8cc63f")
    rrect(c, 80, 464, 400, 5, 2)
    fill(c, "#a8703a")
    for x in range(86, 480, 16):
        rrect(c, x, 466, 8, 5, 1.5)
        fill(c, "#8a5a2b")
    P.train(c, 420, 466, 1.3, cols=("#ff5c5c", "#ffb020", "#4fa8ff", "#5ed17a"))
    sc.bottom()


def m22(sc):  # Sansa Kroma: the hawk circles over the village and the hen guards her chicks
    c = sc.c
    sc.sky()
    sc.sun(420, 330, 28)
    sc.clouds(((140, 340, 60),))
    sc.hills(2, col="#c9dc7a")
    sc.land()
    P.tree(c, 455, 468, 0.95, kind="palm", leaf="#4caf50")
    P.hut(c, 120, 466, 1.1)
    P.hut(c, 380, 462, 0.85, wall="#f0c08a")
    P.bird(c, 250, 360, 2.2, "#a8683a", flying=True, belly="#f3dcc0")
    P.hen(c, 215, 478, 1.2, col="#f4e4cc")
    for i, x in enumerate((265, 295, 322)):
        P.chick(c, x, 478 - (i % 2) * 3, 1.0, f=-1 if i == 1 else 1)
    sc.bottom()


def m23(sc):  # Obwisana: the stone-passing game by the river
    c = sc.c
    meadow(sc, sun=(420, 330, 28), clouds=((160, 336, 64),), hills=2)
    c.move_to(60, 440)
    c.curve_to(200, 424, 300, 452, 480, 432)
    c.line_to(480, 452)
    c.curve_to(300, 470, 200, 444, 60, 458)
    c.close_path()
    P.paint(c, "#7fd3f7", line="#4fb0dd", lw=1.6)
    P.tree(c, 440, 440, 1.04, kind="palm", leaf="#4caf50")
    for i, (x, col) in enumerate(((130, "#c9b8e8"), (200, "#f0b39b"), (270, "#a8d8c8"), (340, "#f5d38a"), (410, "#b9c7f0"))):
        P.stone(c, x, 478 - (i % 2) * 4, 1.56, col)
    sc.bottom()


def m24(sc):  # Kye Kye Kule: sing and move along
    c = sc.c
    sc.sky()
    sc.sun(410, 330, 30)
    sc.hills(2, col="#cfe07a")
    sc.land()
    P.tree(c, 120, 464, 1.3, kind="acacia", leaf="#8cc63f")
    P.child(c, 230, 474, 1.43, shirt="#ffb020", hair="#2b1d16", skin="#a86b45")
    P.child(c, 300, 474, 1.43, shirt="#5ed17a", hair="#2b1d16", skin="#8d5a3b", f=-1)
    P.drum(c, 380, 476, 1.43, col="#ff7a59")
    P.music_notes(c, [(200, 390), (340, 380)], ["#c2255c", "#1f6fd1"])
    sc.bottom()


def m25(sc):  # Row, Row, Row Your Boat
    c = sc.c
    sc.sky()
    sc.sun(420, 325, 26)
    sc.clouds(((150, 330, 64),))
    sc.hills(3)
    for x in (90, 200, 330, 450):
        P.tree(c, x, 402, 0.72, leaf="#5cc45c")
    sc.water(398, HORIZON + 10, "#55c2f0")
    P.rowboat(c, 250, 446, 1.56, col="#ff7a59", rower="#4fa8ff")
    P.fish(c, 400, 430, 1.43, "#ffb020", rot=-0.5)
    P.fish(c, 130, 440, 1.17, "#ff8fb1", f=-1, rot=0.4)
    sc.land(edge=HORIZON + 10)
    sc.bottom()


def m26(sc):  # Oh! Susanna: a banjo on my knee
    c = sc.c
    meadow(sc, sun=(420, 328, 28), clouds=((170, 340, 60),))
    P.house(c, 130, 468, 1.23, wall="#e8c39e", roof="#b5541c")
    P.tree(c, 420, 468, 1.23, leaf="#6cc75a")
    P.banjo(c, 290, 461, 1.82, rot=-0.45)
    P.music_notes(c, [(220, 400), (340, 380)], ["#c2255c", "#1f6fd1"])
    P.flower(c, 200, 476, 1.03, "#ffd23f")
    sc.bottom()


def m27(sc):  # Polly Wolly Doodle: all the day
    c = sc.c
    meadow(sc, sun=(410, 330, 30), clouds=((160, 335, 60),))
    P.fence(c, 90, 470, 466, 30)
    P.bird(c, 180, 434, 1.56, "#ff8a5c")
    P.bird(c, 300, 434, 1.56, "#4fa8ff", f=-1)
    P.butterfly(c, 240, 380, 1.56, "#ff8fd0")
    P.butterfly(c, 390, 400, 1.3, "#ffd23f", f=-1)
    for x in (120, 230, 350, 450):
        P.flower(c, x, 478, 1.03, "#ff6fa0")
    sc.bottom()


def m28(sc):  # Skip to My Lou
    c = sc.c
    meadow(sc, sun=(110, 330, 26), clouds=((320, 330, 60),))
    P.barn(c, 380, 462, 1.17)
    P.child(c, 200, 470, 1.43, shirt="#ff5c8a", hair="#e0a040")
    P.child(c, 260, 474, 1.3, shirt="#4fa8ff", hair="#6b3e26", f=-1)
    P.butterfly(c, 160, 390, 1.43, "#b197fc")
    P.butterfly(c, 300, 370, 1.3, "#ff8fd0")
    sc.bottom()


def m29(sc):  # She'll Be Coming 'Round the Mountain
    c = sc.c
    sc.sky()
    sc.sun(420, 325, 26)
    P.mountain(c, 260, HORIZON, 360, 150, "#9db5e0")
    sc.hills(2)
    sc.land()
    c.move_to(90, 474)
    c.curve_to(200, 462, 250, 430, 270, 400)
    src(c, "#eddcb6")
    c.set_line_width(9)
    c.stroke()
    P.horse(c, 200, 476, 1.3, col="#ffffff", mane="#d9cbb0")
    P.horse(c, 350, 476, 1.17, col="#ffffff", mane="#d9cbb0", f=-1)
    P.tree(c, 440, 470, 1.04, kind="pine", leaf="#3fae6a")
    sc.bottom()


def m30(sc):  # Yankee Doodle: the pony with a feather
    c = sc.c
    meadow(sc, sun=(420, 328, 28), clouds=((150, 335, 60),))
    P.tree(c, 110, 466, 1.17, leaf="#6cc75a")
    P.horse(c, 250, 476, 1.62, col="#c98b5a", hat="#5b8def")
    P.house(c, 400, 466, 1.04, wall="#fff0d6", roof="#ff5c5c")
    sc.bottom()


def m31(sc):  # Hush, Little Baby: a lullaby, a mockingbird and a sparkling ring
    c = sc.c
    sc.sky(stars=22)
    sc.moon(400, 338, 30)
    sc.hills(3)
    sc.land()
    P.house(c, 150, 468, 1.2, wall="#ffe9c2", roof="#8a6cf0", lit=True)
    P.tree(c, 330, 470, 1.25, leaf="#4e9f6a", trunk="#8d5a3b")
    P.bird(c, 322, 398, 1.2, "#b7b7c9", belly="#f4f4fa")
    P.music_notes(c, [(352, 372), (376, 392)], ["#ffe066", "#ff9fc4"], size=18)
    P.sparkle(c, 255, 420, 9, "#ffffff")
    P.sparkle(c, 440, 420, 6, "#ffe9a8")
    sc.bottom("night")


def m32(sc):  # Kalinka: the berry bush in the garden
    c = sc.c
    meadow(sc, sun=(420, 330, 26), clouds=((170, 336, 60),), hills=2)
    P.tree(c, 110, 468, 1.23, kind="birch", leaf="#9be070")
    P.bush(c, 220, 470, 1.95, leaf="#4fae5a", berry="#e63946")
    P.bush(c, 330, 470, 1.56, leaf="#5cbf5a", berry="#ff4d6d")
    P.balalaika(c, 420, 470, 1.17, rot=0.25)
    sc.bottom()


def m33(sc):  # Korobeiniki: a snowy village
    c = sc.c
    sc.sky()
    sc.clouds(((140, 330, 60), (380, 320, 70)))
    sc.hills(3, col="#f4f8ff")
    sc.land()
    for (x, s) in ((110, 0.9), (330, 0.8)):
        P.tree(c, x, 468, s, kind="pine", leaf="#2f9e7a")
        for (dx, dy) in ((-12, -50), (0, -74), (8, -94)):
            ellipse(c, x + dx * s, 468 + dy * s, 10 * s, 3.5 * s)
            fill(c, "#ffffff")
    P.house(c, 220, 468, 1.3, wall="#ffd6a5", roof="#ffffff", door="#c0392b", lit=True)
    P.house(c, 420, 464, 0.98, wall="#b9d4ff", roof="#ffffff", door="#8d5a3b", lit=True)
    for _ in range(30):
        x, y = sc.rng.uniform(70, 475), sc.rng.uniform(300, 460)
        circle(c, x, y, sc.rng.uniform(1.6, 3.2))
        fill(c, (1, 1, 1, 0.95))
    sc.bottom("snow")


def m34(sc):  # The Birch Tree in the field
    c = sc.c
    meadow(sc, sun=(420, 328, 24), clouds=((180, 334, 60),), hills=2)
    for (x, s) in ((110, 1.0), (180, 1.25), (270, 0.9), (390, 1.15)):
        P.tree(c, x, 470, s, kind="birch", leaf="#9be070")
    P.bird(c, 330, 380, 1.3, "#ff8a5c", flying=True)
    for x in (150, 230, 330, 450):
        P.flower(c, x, 478, 0.92, "#ffffff", center="#ffd23f")
    sc.bottom()


def m35(sc):  # Molly Malone: cockles and mussels
    c = sc.c
    sc.sky()
    sc.clouds(((130, 330, 60),))
    sc.water(410, HORIZON, "#6cc6f0")
    for (x, wall, door) in ((110, "#ffe08a", "#c0392b"), (180, "#b9e3c6", "#4f7ff0"), (250, "#ffc2d1", "#2b8a3e")):
        P.house(c, x, 446, 0.98, wall=wall, roof="#6b6b80", door=door, chimney=True)
    P.sailboat(c, 400, 430, 0.65, hull="#4fa8ff")
    sc.land(edge=HORIZON)
    P.wheelbarrow(c, 330, 474, 1.82, col="#ff7a59")
    P.bird(c, 420, 360, 1.3, "#ffffff", flying=True, f=-1, belly="#e8eef8")
    for (x, col) in ((180, "#ffc2d1"), (230, "#d7c9ff"), (450, "#ffd9b3")):
        P.shell(c, x, 478, 1.1, col)
    sc.bottom("shore")


def m36(sc):  # The Ash Grove
    c = sc.c
    sc.sky()
    sc.sun(240, 420, 34, col="#ffb347")
    sc.hills(3)
    sc.land()
    for (x, s, col) in ((110, 1.1, "#4caf50"), (200, 0.9, "#6cc75a"), (300, 1.3, "#3e9e4a"), (420, 1.0, "#5cc45c")):
        P.tree(c, x, 470, s, leaf=col)
    P.bird(c, 250, 350, 1.3, "#ff5c8a", flying=True)
    P.bird(c, 360, 330, 1.17, "#4fa8ff", flying=True, f=-1)
    sc.bottom()


def m37(sc):  # Greensleeves: green meadows and a lute
    c = sc.c
    sc.sky()
    sc.clouds(((150, 330, 60), (400, 340, 54)))
    for (cx, w, h, col) in ((120, 300, 70, "#8fd49a"), (380, 320, 90, "#79c98a")):
        P.hill(c, cx, HORIZON + 4, w, h, hexc(col))
    sc.land()
    P.tree(c, 110, 466, 1.1, leaf="#3e9e4a")
    P.tree(c, 430, 466, 1.23, leaf="#2f8f45")
    P.guitar(c, 270, 468, 1.56, col="#e8a04a", rot=0.35)
    P.flower(c, 190, 476, 1.03, "#ffffff")
    P.flower(c, 350, 476, 1.03, "#ff9fc4")
    P.butterfly(c, 200, 380, 1.3, "#8fd9a8")
    sc.bottom()


def m38(sc):  # Sambalele: a beach party
    c = sc.c
    sc.sky()
    sc.sun(410, 330, 30)
    sc.water(404, HORIZON, "#2fc1e8")
    sc.land(edge=HORIZON)
    P.tree(c, 130, 468, 1.5, kind="palm", leaf="#3fb04a")
    P.tree(c, 430, 466, 1.17, kind="palm", leaf="#3fb04a")
    P.maracas(c, 240, 476, 1.69, cols=("#ff5c8a", "#ffd23f"))
    P.drum(c, 320, 478, 1.43, col="#4fa8ff")
    P.music_notes(c, [(200, 380), (300, 360), (360, 400)], ["#d6336c", "#1f6fd1", "#e8590c"])
    sc.bottom("shore")


def m39(sc):  # Tumbalalaika: music on a starry evening
    c = sc.c
    sc.sky(stars=20)
    sc.moon(410, 335, 28)
    sc.hills(2)
    sc.land()
    P.house(c, 140, 468, 1.3, wall="#ffe9c2", roof="#c0392b", lit=True)
    P.tree(c, 440, 468, 1.1, kind="pine", leaf="#2f7f6a")
    P.balalaika(c, 300, 466, 1.76, col="#ff5c5c", rot=0.3)
    P.music_notes(c, [(230, 390), (370, 370)], ["#ffe066", "#ff9fc4"])
    sc.bottom("night")


def m40(sc):  # Vem kan segla förutan vind: sailing on a calm sea
    c = sc.c
    sc.sky()
    sc.sun(410, 330, 26)
    sc.clouds(((160, 332, 60),))
    sc.water(396, HORIZON + 10, "#4fb6ea")
    P.hill(c, 140, 400, 160, 24, hexc("#8fd49a"))
    P.lighthouse(c, 150, 396, 0.72)
    P.sailboat(c, 300, 448, 1.3, hull="#2f7fe0", sail="#ffffff", flag="#ffd23f")
    P.bird(c, 220, 360, 1.17, "#ffffff", flying=True, belly="#e8eef8")
    P.bird(c, 390, 372, 1.04, "#ffffff", flying=True, f=-1, belly="#e8eef8")
    sc.land(edge=HORIZON + 10)
    sc.bottom("shore")


def e01(sc):  # Twinkle, Twinkle, Little Star
    c = sc.c
    sc.sky(stars=30)
    P.twinkle(c, 320, 372, 54, "#ffe066", happy=True)
    sc.moon(150, 404, 22)
    sc.hills(3)
    sc.land()
    P.house(c, 420, 468, 0.91, wall="#ffe9c2", roof="#6c5ce7", lit=True)
    P.tree(c, 110, 468, 0.91, kind="pine", leaf="#2f7f6a")
    sc.bottom("night")


def e02(sc):  # Baa, Baa, Black Sheep
    c = sc.c
    meadow(sc, sun=(420, 328, 26), clouds=((160, 334, 60),))
    P.fence(c, 90, 470, 452, 24)
    P.sheep(c, 190, 476, 2.08, wool="#4a4a5e", skin="#2e2e3a")
    for (x, s) in ((300, 1.2), (345, 1.2), (392, 1.2)):
        P.wool_bag(c, x, 478, s)
    sc.bottom()


def e03(sc):  # Mary Had a Little Lamb
    c = sc.c
    meadow(sc, sun=(420, 326, 24), clouds=((150, 334, 60),))
    P.house(c, 400, 466, 1.23, wall="#ffd6a5", roof="#c0392b")
    P.child(c, 190, 476, 1.56, shirt="#ff6fb5", hair="#e0a040")
    P.sheep(c, 270, 478, 1.49)
    for x in (120, 330):
        P.flower(c, x, 478, 1.03, "#ffd23f")
    sc.bottom()


def e04(sc):  # Humpty Dumpty sat on a wall
    c = sc.c
    meadow(sc, sun=(420, 330, 26), clouds=((150, 336, 60),))
    P.wall(c, 150, 370, 476, 52)
    P.egg_face(c, 258, 424, 1.82)
    P.flower(c, 110, 476, 1.03, "#ff6fa0")
    P.flower(c, 420, 476, 1.03, "#ffd23f")
    P.tree(c, 440, 466, 1.04, leaf="#5cc45c")
    sc.bottom()


def e05(sc):  # Hickory Dickory Dock: a mouse and a tall clock
    c = sc.c
    c.rectangle(0, 0, W, HORIZON + 20)
    fill(c, linear(0, 0, 0, HORIZON, ["#ffe9a8", "#fff6da"]))
    for x in range(0, W, 40):
        c.rectangle(x, 0, 18, HORIZON + 20)
        fill(c, (1, 1, 1, 0.35))
    rrect(c, 320, 330, 110, 90, 10)
    P.paint(c, "#bfe8ff", line="#c98b4a", lw=4)
    P.line(c, [(375, 330), (375, 420)], "#c98b4a", 3)
    P.line(c, [(320, 375), (430, 375)], "#c98b4a", 3)
    P.cloud(c, 350, 355, 36)
    sc.ground = hexc("#d9a36a")
    sc.pale = hexc("#fbf1e1")
    sc.land(bumps=False)
    for x in range(0, W, 60):
        P.line(c, [(x, HORIZON + 2), (x - 8, HORIZON + 19)], rgba("#b97e48", 0.5), 1.4)
    P.clock(c, 200, 474, 1.05)
    P.mouse(c, 206, 340, 1.4)
    P.mouse(c, 300, 474, 1.43, f=-1)
    sc.bottom("floor")


def e06(sc):  # London Bridge Is Falling Down
    c = sc.c
    sc.sky()
    sc.clouds(((120, 330, 60), (400, 330, 60)))
    sc.water(410, HORIZON + 10, "#5fb8e6")
    P.bridge(c, 80, 480, 452, 40, arches=3, towers=True, col="#e2c9a4")
    P.sailboat(c, 300, 470, 0.59, hull="#ff5c5c")
    sc.land(edge=HORIZON + 10)
    sc.bottom()


def e07(sc):  # Old MacDonald Had a Farm
    c = sc.c
    meadow(sc, sun=(110, 328, 24), clouds=((300, 330, 56),), hills=2)
    P.barn(c, 390, 466, 1.3)
    P.fence(c, 90, 320, 458, 24)
    P.cow(c, 160, 476, 1.3)
    P.pig(c, 270, 478, 1.23, f=-1)
    P.chick(c, 320, 477, 1.17)
    P.duck(c, 455, 476, 0.91, f=-1)
    sc.bottom()


def e08(sc):  # Hey Diddle Diddle: the cow jumped over the moon
    c = sc.c
    sc.sky(stars=24)
    sc.moon(310, 404, 30)
    P.cow(c, 280, 380, 0.95, rot=-0.25)
    sc.hills(2)
    sc.land()
    P.cat(c, 140, 476, 1.3, col="#ffae5c")
    P.fiddle(c, 172, 470, 0.91, rot=0.6)
    P.dish_spoon(c, 400, 478, 1.56)
    sc.bottom("night")


def e09(sc):  # Jack and Jill went up the hill
    c = sc.c
    sc.sky()
    sc.sun(420, 325, 26)
    sc.clouds(((120, 330, 60),))
    P.hill(c, 300, HORIZON + 6, 380, 86, hexc("#8fdc6a"))
    sc.land()
    P.well(c, 300, 376, 1.17)
    P.child(c, 210, 430, 1.23, shirt="#4fa8ff", hair="#6b3e26", pail_col="#ffd23f")
    P.child(c, 390, 432, 1.23, shirt="#ff6fb5", hair="#e0a040", f=-1)
    P.flower(c, 110, 476, 1.03, "#ff6fa0")
    sc.bottom()


def e10(sc):  # Pop Goes the Weasel
    c = sc.c
    meadow(sc, sun=(420, 328, 26), clouds=((160, 336, 60),), hills=2)
    P.bush(c, 260, 466, 2.86, leaf="#4fae5a", berry="#8e44ad")
    P.weasel(c, 130, 478, 1.43)
    P.weasel(c, 410, 476, 1.17, col="#b9773f", f=-1)
    P.butterfly(c, 330, 380, 1.3, "#ffd23f")
    sc.bottom()


SCENES = {
    "m01": ("morning", m01), "m02": ("day", m02), "m03": ("night", m03), "m04": ("spring", m04),
    "m05": ("morning", m05), "m06": ("day", m06), "m07": ("day", m07), "m08": ("spring", m08),
    "m09": ("lavender", m09), "m10": ("sakura", m10), "m11": ("lavender", m11), "m12": ("mint", m12),
    "m13": ("spring", m13), "m14": ("dusk", m14), "m15": ("desert", m15), "m16": ("day", m16),
    "m17": ("morning", m17), "m18": ("desert", m18), "m19": ("spring", m19), "m20": ("night", m20),
    "m21": ("savanna", m21), "m22": ("savanna", m22), "m23": ("day", m23), "m24": ("savanna", m24),
    "m25": ("day", m25), "m26": ("morning", m26), "m27": ("spring", m27), "m28": ("day", m28),
    "m29": ("day", m29), "m30": ("spring", m30), "m31": ("lavender", m31), "m32": ("spring", m32),
    "m33": ("snow", m33), "m34": ("day", m34), "m35": ("sea", m35), "m36": ("evening", m36),
    "m37": ("green", m37), "m38": ("tropical", m38), "m39": ("lavender", m39), "m40": ("sea", m40),
    "e01": ("night", e01), "e02": ("spring", e02), "e03": ("sakura", e03), "e04": ("day", e04),
    "e05": ("indoor", e05), "e06": ("day", e06), "e07": ("morning", e07), "e08": ("night", e08),
    "e09": ("day", e09), "e10": ("spring", e10),
}


# songs whose scene was drawn for a different title than FORMAT.md's list gives (the song was replaced)
DRAWN_FOR = {"m11": "Usagi", "m22": "Sansa Kroma", "m31": "Hush, Little Baby"}


def same_title(a, b):
    norm = lambda t: "".join(ch for ch in t.lower() if ch.isalnum())
    return norm(a) == norm(b)


# ---------------------------------------------------------------- title and verse

def number_badge(c, cx, cy, r, label, col):
    shadow(c, lambda t: circle(t, cx, cy, r), blur=2, dy=1.5, alpha=0.25)
    circle(c, cx, cy, r)
    paint(c, col, line=WHITE, lw=3)
    size = r * (1.05 if len(label) < 2 else 0.86 if len(label) == 2 else 0.72)
    from gfx import text_mid
    text_mid(c, label, cx, cy, size, WHITE, bold=True)


def title_plaque(c, song, accent):
    """The title, big, on a white rounded plaque with the song's number in a coloured badge."""
    x0, x1, top = 16, 464, 66
    inner_l = x0 + 64
    maxw = x1 - inner_l - 16
    title = song["title"]
    size = fit_size(c, title, maxw, 34, 25, bold=True)
    lines = [title]
    if text_width(c, title, size, True) > maxw:
        for s in (30, 28, 26, 24, 22, 20):
            lines = balanced_wrap(c, title, maxw, s, 2, bold=True)
            if lines:
                size = s
                break
        else:
            size, lines = 20, wrap(c, title, maxw, 20, True)[:2]
    lh = size * 1.12
    h = max(60, len(lines) * lh + 22)
    shadow(c, lambda t: rrect(t, x0, top, x1 - x0, h, 22), blur=4, dy=3, alpha=0.3)
    rrect(c, x0, top, x1 - x0, h, 22)
    paint(c, WHITE, line=light(accent, 0.55), lw=3)
    number_badge(c, x0 + 34, top + h / 2, 22, song["number"], accent)
    ink = accent if contrast(accent, WHITE) >= 4.5 else dark(accent, 0.35)
    cx = (inner_l + x1 - 8) / 2
    capc = cap_height(c, size, True)
    block = (len(lines) - 1) * lh + capc
    y = top + (h - block) / 2 + capc
    for ln in lines:
        text(c, ln, cx, y, size, ink, bold=True)
        y += lh
    return top + h


def _verse_layout(c, lines, size, inner):
    """Lines as shown at this size: a line too wide for `inner` is split in two balanced halves (or more)."""
    shown = []
    for l in lines:
        if text_width(c, l, size) <= inner:
            shown.append(l)
        else:
            shown += balanced_wrap(c, l, inner, size, 2) or wrap(c, l, inner, size)
    return shown


def verse_panel(c, song, accent, top):
    """The first verse on a light panel: large dark text (22 down to 18 units), lines centred.

    The panel may be 428 wide while it ends above y 298; lower than that it must keep clear of the pinwheel
    at the left (x < 66), so it narrows to 402. Shrinking the text is preferred over splitting lines, and
    splitting over going below 18 units."""
    lines = song["lyrics"]
    pad_x, pad_y = 20, 14
    wide, narrow = 428 - 2 * pad_x, 402 - 2 * pad_x

    def height(n, size):
        lh = size * 1.3
        return n * lh + 2 * pad_y - (lh - size * 1.05)

    best = None
    size = 22.0
    while size >= 18:
        for inner in (wide, narrow):
            shown = _verse_layout(c, lines, size, inner)
            if inner == wide and top + height(len(shown), size) > 298:
                continue
            # fewest lines first (no splitting if at all possible), then the largest text
            key = (len(shown), -size)
            if best is None or key < best[0]:
                best = (key, size, shown)
            break
        size -= 0.5
    _, size, shown = best
    h = height(len(shown), size)
    lh = size * 1.3
    w = max(280, max(text_width(c, l, size) for l in shown) + 2 * pad_x + 12)
    w = min(w, 428 if top + h <= 298 else 402)
    x0 = 240 - w / 2 if top + h <= 298 else max(66, 240 - w / 2)
    shadow(c, lambda t: rrect(t, x0, top, w, h, 22), blur=4, dy=3, alpha=0.25)
    rrect(c, x0, top, w, h, 22)
    paint(c, (1, 0.995, 0.965, 0.96), line=light(accent, 0.7), lw=2.5)
    y = top + pad_y + cap_height(c, size) + (size * 1.05 - cap_height(c, size)) * 0.55
    for l in shown:
        text(c, l, x0 + w / 2, y, size, INK)
        y += lh
    return top + h


def song_picture(song):
    pal, fn = SCENES[song["stem"]]
    # lay the text out first on a scratch canvas so the scene knows how low the verse panel reaches
    scratch = Canvas(W, H)
    panel_bottom = verse_panel(scratch.c, song, (0, 0, 0, 1), title_plaque(scratch.c, song, (0, 0, 0, 1)) + 10)
    cv = Canvas(W, H)
    sc = Scene(cv.c, pal, song["stem"])
    sc.panel_bottom = panel_bottom
    fn(sc)
    bottom = title_plaque(cv.c, song, sc.accent)
    verse_panel(cv.c, song, sc.accent, bottom + 10)
    return cv
