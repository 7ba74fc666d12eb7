#!/usr/bin/env python3
"""Regenerates every picture of the app: assets/images/ (PNGs + manifest.json), assets/icon.png, assets/fonts/.

Run from anywhere:  python3 tools/images/generate.py [--allow-missing] [--jobs N]
Needs Debian's python3-cairo, python3-pil, pngquant and fonts-sil-andika. Output is deterministic.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REEXEC_FLAG = "IMAGES_GENERATE_REEXEC"

try:
    import cairo  # noqa: F401
    import PIL  # noqa: F401
except ImportError:
    # a python3 from another installation comes first on PATH on some machines; Debian's has the modules
    system_py = "/usr/bin/python3"
    if os.path.exists(system_py) and not os.environ.get(REEXEC_FLAG) and \
            os.path.realpath(sys.executable) != os.path.realpath(system_py):
        os.environ[REEXEC_FLAG] = "1"
        os.execv(system_py, [system_py, os.path.abspath(__file__)] + sys.argv[1:])
    sys.exit("generate.py: needs pycairo and Pillow (apt-get install python3-cairo python3-pil)")

import argparse
import gzip
import json
import multiprocessing
import shutil
import subprocess
import tempfile

sys.path.insert(0, HERE)
import backgrounds  # noqa: E402
import scenes  # noqa: E402
import songs  # noqa: E402
import ui  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
SONG_DIR = os.path.join(REPO, "tools", "songs", "data")
FORMAT_MD = os.path.join(REPO, "tools", "songs", "FORMAT.md")
IMAGES = os.path.join(REPO, "assets", "images")
FONTS = os.path.join(REPO, "assets", "fonts")
ICON = os.path.join(REPO, "assets", "icon.png")
ANDIKA_DIR = "/usr/share/fonts/truetype/andika"
ANDIKA_DOC = "/usr/share/doc/fonts-sil-andika"

# where the app places the list entries (left x, right x per row, row tops); used to check for overlaps
LIST_ROW_TOPS = [3, 31, 59, 87, 115, 142, 170, 198, 225, 250, 277, 307, 332, 359, 386, 414, 442, 468, 495, 525]
LIST_LEFT_X, LIST_LEFT_W, LIST_RIGHT_W, LIST_H = 2, 222, 194, 24
SCREEN_BUTTON_BOX = (432, 0, 44, 44)


def fail(msg):
    sys.exit(f"generate.py: {msg}")


# ---------------------------------------------------------------- checks

def check_tools():
    if shutil.which("pngquant") is None:
        fail("pngquant is not installed (apt-get install pngquant)")
    for face in ("Andika-Regular.ttf", "Andika-Bold.ttf"):
        if not os.path.exists(os.path.join(ANDIKA_DIR, face)):
            fail(f"{ANDIKA_DIR}/{face} is missing (apt-get install fonts-sil-andika)")
    # the text is drawn through fontconfig by family name: make sure that name really gives Andika
    for pattern in ("Andika", "Andika:bold"):
        try:
            got = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True, check=True).stdout
        except (OSError, subprocess.CalledProcessError):
            fail("fc-match (fontconfig) is not available to find the Andika font")
        if "andika" not in got.lower():
            fail(f"fontconfig resolves '{pattern}' to {got!r}, not Andika")


def list_right_x(row):
    return 228 if row < 2 else 238 if row == 6 else 237


def check_list_layout():
    boxes = []
    for r, top in enumerate(LIST_ROW_TOPS):
        boxes.append((f"j{r + 1}", LIST_LEFT_X, top, LIST_LEFT_W, LIST_H))
        boxes.append((f"j{r + 21}", list_right_x(r), top, LIST_RIGHT_W, LIST_H))
    boxes.append(("object34",) + SCREEN_BUTTON_BOX)
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            if a[1] < b[1] + b[3] and b[1] < a[1] + a[3] and a[2] < b[2] + b[4] and b[2] < a[2] + a[4]:
                fail(f"press areas of {a[0]} and {b[0]} would overlap")
        if a[1] + a[3] > 480:
            fail(f"{a[0]} would reach past the right edge of the view")


def load_songs(allow_missing):
    fallback = songs.fallback_titles(FORMAT_MD) if allow_missing else None
    stems = songs.MAIN + songs.ESERIES
    missing = [s for s in stems if not os.path.exists(os.path.join(SONG_DIR, s + ".song"))]
    if missing and not allow_missing:
        more = f" (and {len(missing) - 1} more)" if len(missing) > 1 else ""
        fail(f"{os.path.relpath(os.path.join(SONG_DIR, missing[0] + '.song'), REPO)} does not exist yet{more}; "
             f"run with --allow-missing for a draft")
    out = {}
    for s in stems:
        try:
            out[s] = songs.load(SONG_DIR, s, allow_missing, fallback)
        except songs.SongError as e:
            fail(str(e))
    return out


# ---------------------------------------------------------------- the image list

def build_jobs(song_info):
    """(manifest name, file, width, height, xorigin, yorigin, builder, args) for every image."""
    jobs = []

    def add(name, file, w, h, xo, yo, builder, *args):
        jobs.append((name, file, w, h, xo, yo, builder, args))

    for s in songs.MAIN + songs.ESERIES:
        num = songs.song_number(s)
        add(f"o_{num}", f"o_{num}.png", 480, 800, 0, 0, "song", s)
    for r in range(20):
        add(f"j{r + 1}", f"j{r + 1}.png", LIST_LEFT_W, LIST_H, 0, 0, "entry", songs.MAIN[r], LIST_LEFT_W, r % 9)
        add(f"j{r + 21}", f"j{r + 21}.png", LIST_RIGHT_W, LIST_H, 0, 0, "entry", songs.MAIN[r + 20], LIST_RIGHT_W,
            (r + 5) % 9)
    for i, s in enumerate(songs.ESERIES):
        add(f"j{i + 1}e", f"j{i + 1}e.png", 120, 120, 0, 0, "tile", s, i)
    add("object7", "object7.png", 88, 52, 0, 0, "list_button", "main")
    add("object7e", "object7e.png", 88, 52, 0, 0, "list_button", "e")
    add("o_back", "o_back.png", 84, 52, 0, 0, "arrow", -1)
    add("o_next", "o_next.png", 84, 52, 0, 0, "arrow", 1)
    add("spr_button", "spr_button.png", 18, 18, 9, 9, "knob")
    add("spr_play#0", "spr_play_0.png", 44, 44, 22, 22, "play", 0)
    add("spr_play#1", "spr_play_1.png", 44, 44, 22, 22, "play", 1)
    add("spr_loop#0", "spr_loop_0.png", 40, 40, 20, 20, "loop", 0)
    add("spr_loop#1", "spr_loop_1.png", 40, 40, 20, 20, "loop", 1)
    add("obint", "obint.png", 120, 60, 0, 0, "bunting")
    add("omuter", "omuter.png", 48, 48, 24, 24, "pinwheel")
    add("ucing", "ucing.png", 110, 72, 0, 0, "cat")
    add("oendog", "oendog.png", 26, 32, 13, 32, "egg")
    add("bintang", "bintang.png", 40, 40, 20, 20, "star")
    add("object34", "object34.png", 44, 44, 0, 0, "door")
    add("object250", "object250.png", 80, 56, 0, 0, "cover_button")
    add("object256", "object256.png", 80, 56, 0, 0, "home", 80, 56, None)
    add("o_main", "o_main.png", 120, 56, 0, 0, "home", 120, 56, "Home")
    add("exit_promo", "exit_promo.png", 120, 56, 0, 0, "bye")
    add("exit_iklan", "exit_iklan.png", 200, 64, 0, 0, "more_apps")
    add("o_share", "o_share.png", 120, 56, 0, 0, "share")
    for app in ("Halvaro", "Tevrino", "Morisket", "Quenlit"):
        add(f"o_{app.lower()}1", f"o_{app.lower()}1.png", 104, 104, 0, 0, "link", app)
        add(f"o_{app.lower()}", f"o_{app.lower()}.png", 224, 220, 0, 0, "tile_app", app)
    add("o_promo", "o_promo.png", 104, 104, 0, 0, "link", "Pallowen")
    add("object77", "object77.png", 104, 104, 0, 0, "link", "Vistrel")
    add("o_sarvelin", "o_sarvelin.png", 480, 800, 0, 0, "more_backdrop")
    add("exit_game", "exit_game.png", 44, 44, 0, 0, "close")
    add("bg_cover", "bg_cover.png", 480, 800, 0, 0, "cover")
    add("bg_rm_main", "bg_rm_main.png", 480, 800, 0, 0, "home_bg")
    add("bg_room3", "bg_room3.png", 480, 800, 0, 0, "goodbye")
    add("@icon", "icon.png", 256, 256, 0, 0, "icon")
    return jobs


BUILDERS = {
    "song": lambda si, s: scenes.song_picture(si[s]),
    "entry": lambda si, s, w, ci: ui.list_entry(si[s]["number"], si[s]["title"], w, ci),
    "tile": lambda si, s, i: ui.elist_tile(i, si[s]["number"].rstrip("e"), si[s]["title"]),
    "list_button": lambda si, series: ui.list_button(series),
    "arrow": lambda si, d: ui.arrow_button(d),
    "knob": lambda si: ui.seek_knob(),
    "play": lambda si, f: ui.play_button(f),
    "loop": lambda si, f: ui.loop_button(f),
    "bunting": lambda si: ui.bunting(),
    "pinwheel": lambda si: ui.pinwheel(),
    "cat": lambda si: ui.peeking_cat(),
    "egg": lambda si: ui.small_egg(),
    "star": lambda si: ui.deco_star(),
    "door": lambda si: ui.home_door_button(),
    "cover_button": lambda si: ui.cover_button(),
    "home": lambda si, w, h, word: ui.home_button(w, h, word),
    "bye": lambda si: ui.bye_button(),
    "more_apps": lambda si: ui.more_apps_button(),
    "share": lambda si: ui.share_button(),
    "link": lambda si, app: ui.store_link(app),
    "tile_app": lambda si, app: ui.app_tile(app),
    "more_backdrop": lambda si: backgrounds.more_apps_backdrop(),
    "close": lambda si: ui.close_button(),
    "cover": lambda si: backgrounds.cover(),
    "home_bg": lambda si: backgrounds.home(),
    "goodbye": lambda si: backgrounds.goodbye(),
    "icon": lambda si: backgrounds.app_icon(),
}

_SONGS = {}


def _init(song_info):
    _SONGS.update(song_info)


def render(job_and_dir):
    (name, file, w, h, xo, yo, builder, args), outdir = job_and_dir
    cv = BUILDERS[builder](_SONGS, *args)
    raw = os.path.join(outdir, "raw-" + file)
    out = os.path.join(outdir, file)
    cv.save(raw)
    # 8-bit palettes keep the 50 full-screen pictures small; pngquant exits 99 when it cannot reach the
    # quality floor, and then the lossless file is kept
    if name == "@icon":
        # the launcher icon stays lossless: it is small and is shown large
        os.replace(raw, out)
        return None
    big = w * h >= 480 * 800
    quality = "80-98" if big else "85-100"
    r = subprocess.run(["pngquant", "--quality", quality, "--speed", "1", "--strip", "--force", "--output", out, raw],
                       capture_output=True, text=True)
    if r.returncode == 99:
        shutil.copyfile(raw, out)
    elif r.returncode != 0:
        return f"pngquant failed on {file}: {r.stderr.strip() or r.returncode}"
    os.remove(raw)
    return None


# ---------------------------------------------------------------- fonts

def ofl_text():
    """The font licence: a shipped OFL.txt if there is one, else the licence text in Debian's copyright file."""
    for cand in ("OFL.txt", "OFL.txt.gz"):
        p = os.path.join(ANDIKA_DOC, cand)
        if os.path.exists(p):
            opener = gzip.open if p.endswith(".gz") else open
            with opener(p, "rt", encoding="utf-8") as fh:
                return fh.read()
    p = os.path.join(ANDIKA_DOC, "copyright")
    if not os.path.exists(p):
        fail(f"no licence text for Andika found in {ANDIKA_DOC}")
    with open(p, encoding="utf-8") as fh:
        lines = fh.read().split("\n")
    # the stand-alone 'License: OFL-1.1-RFN' paragraph holds the full text, each line indented by one space
    body, inside = [], False
    for ln in lines:
        if ln.startswith("License: OFL") and not inside:
            inside = True
            body = []
            continue
        if inside:
            if ln.startswith(" "):
                body.append("" if ln.strip() == "." else ln[1:])
            elif ln.strip() == "":
                if len(body) > 20:
                    break
                inside = False
            else:
                if len(body) > 20:
                    break
                inside = False
    if len(body) < 20 or "SIL OPEN FONT LICENSE" not in "\n".join(body):
        fail(f"could not find the Open Font License text in {p}")
    return "\n".join(body).rstrip() + "\n"


def install_fonts():
    os.makedirs(FONTS, exist_ok=True)
    shutil.copyfile(os.path.join(ANDIKA_DIR, "Andika-Regular.ttf"), os.path.join(FONTS, "font0.ttf"))
    with open(os.path.join(FONTS, "OFL.txt"), "w", encoding="utf-8") as fh:
        fh.write(ofl_text())


# ---------------------------------------------------------------- main

def manifest(jobs):
    images = {}
    order = []
    for (name, file, w, h, xo, yo, builder, args) in jobs:
        if name.startswith("@"):
            continue
        base = name.split("#")[0]
        if base not in images:
            images[base] = {"width": w, "height": h, "xorigin": xo, "yorigin": yo, "frames": []}
            order.append(base)
        images[base]["frames"].append(file)
    # one picture serves every song's back and next button
    back, nxt = images.pop("o_back"), images.pop("o_next")
    order = [n for n in order if n not in ("o_back", "o_next")]
    for s in songs.MAIN + songs.ESERIES:
        num = songs.song_number(s)
        images[f"o_back{num}"] = dict(back, frames=list(back["frames"]))
        images[f"o_next{num}"] = dict(nxt, frames=list(nxt["frames"]))
        order += [f"o_back{num}", f"o_next{num}"]
    return {"images": {n: images[n] for n in order}}


def main():
    ap = argparse.ArgumentParser(description="Regenerate the app's pictures.")
    ap.add_argument("--allow-missing", action="store_true",
                    help="draft pictures for songs whose file does not exist yet (title from FORMAT.md)")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1), help="parallel renderers")
    args = ap.parse_args()
    if args.jobs < 1:
        fail("--jobs must be at least 1")

    check_tools()
    check_list_layout()
    song_info = load_songs(args.allow_missing)
    drafts = [s for s, v in song_info.items() if v["draft"]]
    # each scene was drawn for one song; say so when a song file now carries a different song
    listed = songs.fallback_titles(FORMAT_MD)
    mismatched = []
    for s, v in song_info.items():
        meant = scenes.DRAWN_FOR.get(s, listed.get(s, ""))
        if not v["draft"] and meant and not scenes.same_title(meant, v["title"]) \
                and not scenes.same_title(meant.split(",")[0], v["title"].split("(")[0]):
            mismatched.append(f"{s} (scene drawn for '{meant}', song is '{v['title']}')")
    jobs = build_jobs(song_info)

    tmp = tempfile.mkdtemp(prefix="images-gen-")
    try:
        work = [(j, tmp) for j in jobs]
        if args.jobs == 1:
            _init(song_info)
            errors = [render(w) for w in work]
        else:
            with multiprocessing.get_context("fork").Pool(args.jobs, initializer=_init, initargs=(song_info,)) as pool:
                errors = pool.map(render, work, chunksize=1)
        errors = [e for e in errors if e]
        if errors:
            fail(errors[0])
        os.makedirs(IMAGES, exist_ok=True)
        for f in os.listdir(IMAGES):
            if f.endswith((".png", ".svg")) or f == "manifest.json":
                os.remove(os.path.join(IMAGES, f))
        for (name, file, *_rest) in jobs:
            dest = ICON if name == "@icon" else os.path.join(IMAGES, file)
            shutil.copyfile(os.path.join(tmp, file), dest)
        with open(os.path.join(IMAGES, "manifest.json"), "w", encoding="utf-8") as fh:
            json.dump(manifest(jobs), fh, indent=1, ensure_ascii=False)
            fh.write("\n")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    install_fonts()

    total = sum(os.path.getsize(os.path.join(IMAGES, f)) for f in os.listdir(IMAGES))
    print(f"generate.py: wrote {len(os.listdir(IMAGES))} files to assets/images ({total / 1e6:.1f} MB), "
          f"assets/icon.png and assets/fonts/")
    if mismatched:
        print("generate.py: WARNING - picture scenes may not fit these songs: " + "; ".join(mismatched))
    if drafts:
        print(f"generate.py: DRAFT - {len(drafts)} song files missing, their pictures use placeholder verses: "
              + " ".join(drafts))


if __name__ == "__main__":
    main()
