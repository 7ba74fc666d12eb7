"""Reads the song files (tools/songs/data/*.song) for the titles and first verses shown on the pictures."""
import os
import re

MAIN = [f"m{i:02d}" for i in range(1, 41)]
ESERIES = [f"e{i:02d}" for i in range(1, 11)]


class SongError(Exception):
    pass


def song_number(stem):
    """'m07' -> '7', 'e03' -> '3e': the number as the song file and the app write it."""
    n = int(stem[1:])
    return f"{n}e" if stem[0] == "e" else str(n)


def fallback_titles(format_md):
    """Titles from the list in FORMAT.md, keyed by file stem, for drafts made before the song files exist."""
    titles = {}
    with open(format_md, encoding="utf-8") as fh:
        text = fh.read()
    for m in re.finditer(r"\b([me]\d\d) (\d+e?) (.+?)(?= · |\n|$)", text):
        stem, title = m.group(1), m.group(3).strip()
        if stem[0] == "m":
            title = re.sub(r"\s*\([^)]*\)\s*$", "", title)
        titles[stem] = title
    return titles


def parse(path):
    info = {"lyrics": []}
    with open(path, encoding="utf-8") as fh:
        for lineno, raw in enumerate(fh, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            key, sep, value = line.partition(":")
            if not sep:
                continue
            key = key.strip()
            value = re.sub(r"\s+#.*$", "", value).strip()
            if key == "lyrics":
                if value:
                    info["lyrics"].append(value)
            elif key in ("number", "title", "origin"):
                info[key] = value
    return info


def load(data_dir, stem, allow_missing=False, fallback=None):
    """Title, origin and verse of one song; raises SongError with a one-line reason when unusable."""
    path = os.path.join(data_dir, stem + ".song")
    want = song_number(stem)
    if not os.path.exists(path):
        if not allow_missing:
            raise SongError(f"{path} does not exist yet (run again with --allow-missing for a draft)")
        title = (fallback or {}).get(stem)
        if not title:
            raise SongError(f"{path} does not exist and FORMAT.md lists no title for {stem}")
        return {"stem": stem, "number": want, "title": title, "origin": "", "lyrics": ["\u266a la la la \u266a"],
                "draft": True}
    try:
        info = parse(path)
    except (OSError, UnicodeDecodeError) as e:
        raise SongError(f"{path}: cannot read it ({e})")
    if info.get("number") != want:
        raise SongError(f"{path}: 'number:' is {info.get('number')!r}, expected {want!r}")
    if not info.get("title"):
        raise SongError(f"{path}: has no 'title:' line")
    if not info["lyrics"]:
        raise SongError(f"{path}: has no 'lyrics:' lines")
    if len(info["lyrics"]) > 8:
        raise SongError(f"{path}: has {len(info['lyrics'])} 'lyrics:' lines; the picture holds at most 8")
    return {"stem": stem, "number": want, "title": info["title"], "origin": info.get("origin", ""),
            "lyrics": info["lyrics"], "draft": False}
