"""Reader and checker of the song note-data files (data/mNN.song, data/eNN.song)."""

import re
from dataclasses import dataclass, field
from fractions import Fraction
from pathlib import Path

# MIDI ticks per quarter note; every note length must fall on this grid.
PPQ = 480

SINGLE_KEYS = (
    "number", "title", "origin", "credit", "tempo", "meter",
    "melody-program", "bass-program", "chords-program", "repeats",
)
MULTI_KEYS = ("lyrics", "melody", "chords")

PITCH_CLASS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
ACCIDENTAL = {"": 0, "#": 1, "b": -1}

# Chord qualities as semitones above the root, lowest first.
QUALITIES = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "7": (0, 4, 7, 10),
    "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11),
    "dim": (0, 3, 6),
    "aug": (0, 4, 8),
    "sus4": (0, 5, 7),
    "6": (0, 4, 7, 9),
}

NOTE_RE = re.compile(r"^(R|[A-G][#b]?[0-9]):([0-9][0-9./]*)(~?)$")
CHORD_RE = re.compile(r"^(N|[A-G][#b]?)(maj7|m7|m|7|dim|aug|sus4|6|)?:([0-9][0-9./]*)$")
BEATS_RE = re.compile(r"^([0-9]+)(?:\.([0-9]+))?$|^([0-9]+)/([0-9]+)$")
NAME_RE = re.compile(r"^([me])([0-9]{2})\.song$")

# Softer limits that earn a warning rather than an error.
LYRIC_LINES_USUAL = (4, 6)
LYRIC_LINE_LONG = 48
MELODY_RANGE_USUAL = (57, 79)


class SongFileError(Exception):
    """All the problems found in one song file, each as `file:line: message`."""

    def __init__(self, messages):
        super().__init__("\n".join(messages))
        self.messages = messages


@dataclass
class Note:
    pitch: int | None  # MIDI number, None for a rest
    beats: Fraction
    tie: bool
    line: int
    text: str


@dataclass
class Chord:
    root: int | None  # Pitch class 0..11, None for no chord
    quality: str
    beats: Fraction
    line: int
    text: str

    def intervals(self):
        return QUALITIES[self.quality]


@dataclass
class Song:
    path: Path
    name: str  # File stem: m01 … m40, e01 … e10
    series: str  # "main" or "e"
    index: int  # Number within the series, 1-based
    track: int  # 0 … 49
    number: str = ""
    title: str = ""
    origin: str = ""
    credit: str = ""
    tempo: Fraction = Fraction(0)
    meter: tuple = (4, 4)
    melody_program: int = 0
    bass_program: int = 0
    chords_program: int = 0
    repeats: int = 1
    repeats_line: int = 0
    lyrics: list = field(default_factory=list)
    melody: list = field(default_factory=list)
    chords: list = field(default_factory=list)
    # Beats of the opening pickup bar, 0 when the tune starts on a downbeat.
    pickup: Fraction = Fraction(0)
    warnings: list = field(default_factory=list)

    @property
    def bar_beats(self):
        return Fraction(self.meter[0] * 4, self.meter[1])

    @property
    def tune_beats(self):
        return sum((n.beats for n in self.melody), Fraction(0))

    @property
    def phase(self):
        """Where in its bar the tune's first beat falls, in beats from the downbeat."""
        return (self.bar_beats - self.pickup) % self.bar_beats


def fmt_beats(value):
    value = Fraction(value)
    if value.denominator == 1:
        return str(value.numerator)
    as_float = float(value)
    if abs(round(as_float, 3) - as_float) < 1e-12:
        return f"{as_float:g}"
    return f"{value.numerator}/{value.denominator}"


def track_of(series, index):
    return index - 1 if series == "main" else 39 + index


def strip_comment(text):
    """Drops a comment that starts with a # at the line start or after white space.

    A # glued to a letter is a sharp (C#4, F#m), so it stays.
    """
    match = re.search(r"(^|\s)#", text)
    return text[: match.start()] if match else text


def parse_beats(text):
    match = BEATS_RE.match(text)
    if not match:
        return None
    if match.group(3) is not None:
        denominator = int(match.group(4))
        if denominator == 0:
            return None
        return Fraction(int(match.group(3)), denominator)
    whole, decimals = match.group(1), match.group(2)
    return Fraction(whole + "." + decimals) if decimals else Fraction(int(whole))


def parse_pitch(text):
    letter, rest = text[0], text[1:]
    accidental = rest[:-1]
    octave = int(rest[-1])
    return 12 * (octave + 1) + PITCH_CLASS[letter] + ACCIDENTAL[accidental]


class _Reader:
    def __init__(self, path):
        self.path = Path(path)
        self.errors = []
        self.warnings = []

    def error(self, line, message):
        self.errors.append(f"{self.path}:{line}: {message}")

    def warn(self, line, message):
        self.warnings.append(f"{self.path}:{line}: warning: {message}")


def read_song(path):
    """Reads and checks one song file; raises SongFileError listing every problem."""
    reader = _Reader(path)
    path = reader.path
    name_match = NAME_RE.match(path.name)
    if not name_match:
        raise SongFileError([f"{path}:1: file name must be mNN.song or eNN.song"])
    series = "main" if name_match.group(1) == "m" else "e"
    index = int(name_match.group(2))
    limit = 40 if series == "main" else 10
    if not 1 <= index <= limit:
        raise SongFileError([f"{path}:1: {path.stem} is outside {name_match.group(1)}01…"
                             f"{name_match.group(1)}{limit:02d}"])
    song = Song(path=path, name=path.stem, series=series, index=index,
                track=track_of(series, index))

    try:
        text = path.read_text(encoding="utf-8")
    except UnicodeDecodeError as exc:
        raise SongFileError([f"{path}:1: not UTF-8 text ({exc.reason})"]) from None
    except OSError as exc:
        raise SongFileError([f"{path}:1: cannot read ({exc.strerror})"]) from None

    seen = {}
    multi = {key: [] for key in MULTI_KEYS}
    lines = text.splitlines()
    for number, raw in enumerate(lines, start=1):
        if "\t" in raw:
            raw = raw.replace("\t", " ")
        stripped = raw.strip()
        if not stripped or stripped.startswith("#"):
            continue
        match = re.match(r"^([A-Za-z][A-Za-z-]*)\s*:(.*)$", stripped)
        if not match:
            reader.error(number, f"expected `key: value`, found {stripped[:40]!r}")
            continue
        key, value = match.group(1), strip_comment(match.group(2)).strip()
        if key in MULTI_KEYS:
            multi[key].append((number, value))
        elif key in SINGLE_KEYS:
            if key in seen:
                reader.error(number, f"second `{key}:` line (first on line {seen[key][0]})")
                continue
            seen[key] = (number, value)
        else:
            reader.error(number, f"unknown key `{key}`")
    end_line = len(lines) + 1
    for key in SINGLE_KEYS:
        if key not in seen:
            reader.error(end_line, f"missing `{key}:` line")
    for key in MULTI_KEYS:
        if not multi[key]:
            reader.error(end_line, f"missing `{key}:` line")

    _read_fields(reader, song, seen)
    _read_lyrics(reader, song, multi["lyrics"])
    melody_bars = _read_melody(reader, song, multi["melody"])
    chord_bars = _read_chords(reader, song, multi["chords"])
    if not reader.errors:
        _check_together(reader, song, melody_bars, chord_bars, multi)
    if reader.errors:
        raise SongFileError(reader.errors)
    song.warnings = reader.warnings
    return song


def _read_fields(reader, song, seen):
    def get(key):
        return seen.get(key, (0, None))

    line, value = get("number")
    if value is not None:
        expected = str(song.index) + ("e" if song.series == "e" else "")
        if value != expected:
            reader.error(line, f"number is {value!r} but file {song.name} holds song {expected}")
        song.number = value

    for key in ("title", "origin", "credit"):
        line, value = get(key)
        if value is None:
            continue
        if not value:
            reader.error(line, f"`{key}:` is empty")
        setattr(song, key, value)

    line, value = get("tempo")
    if value is not None:
        tempo = parse_beats(value) if "/" not in value else None
        if tempo is None or not 30 <= tempo <= 240:
            reader.error(line, f"tempo must be a number of quarter notes per minute, 30…240, "
                               f"not {value!r}")
        else:
            song.tempo = tempo

    line, value = get("meter")
    if value is not None:
        match = re.match(r"^([0-9]+)/([0-9]+)$", value)
        if (not match or not 1 <= int(match.group(1)) <= 16
                or int(match.group(2)) not in (1, 2, 4, 8, 16)):
            reader.error(line, f"meter must look like 3/4 or 6/8, not {value!r}")
        else:
            song.meter = (int(match.group(1)), int(match.group(2)))

    for key in ("melody-program", "bass-program", "chords-program"):
        line, value = get(key)
        if value is None:
            continue
        if not re.match(r"^[0-9]+$", value) or int(value) > 127:
            reader.error(line, f"{key} must be a General MIDI program 0…127, not {value!r}")
        else:
            setattr(song, key.replace("-", "_"), int(value))

    line, value = get("repeats")
    if value is not None:
        if not re.match(r"^[0-9]+$", value) or not 1 <= int(value) <= 20:
            reader.error(line, f"repeats must be a whole number 1…20, not {value!r}")
        else:
            song.repeats = int(value)
            song.repeats_line = line


def _read_lyrics(reader, song, entries):
    for line, value in entries:
        if not value:
            reader.error(line, "`lyrics:` line is empty")
        elif len(value) > LYRIC_LINE_LONG:
            reader.warn(line, f"lyrics line has {len(value)} characters; "
                              f"over {LYRIC_LINE_LONG} may not fit the picture")
        song.lyrics.append(value)
    if entries and not LYRIC_LINES_USUAL[0] <= len(entries) <= LYRIC_LINES_USUAL[1]:
        reader.warn(entries[0][0], f"{len(entries)} lyrics lines; the picture expects "
                                   f"{LYRIC_LINES_USUAL[0]}…{LYRIC_LINES_USUAL[1]}")


def _tokens(entries):
    """Yields (line, token, first_on_line, last_on_line) for the joined `key:` lines."""
    for line, value in entries:
        parts = value.split()
        for position, token in enumerate(parts):
            yield line, token, position == 0, position == len(parts) - 1


def _parse_duration(reader, line, token, text):
    beats = parse_beats(text)
    if beats is None or beats <= 0:
        reader.error(line, f"bad length in {token!r}: write beats as 1, 1.5 or 1/3")
        return None
    if (beats * PPQ).denominator != 1:
        reader.error(line, f"length {text} in {token!r} is finer than 1/{PPQ} of a beat")
        return None
    return beats


def _read_sequence(reader, entries, what, parse_item):
    """Reads melody or chord tokens and their bar lines.

    Returns (items, bars), where bars lists (first line, beats) for each bar, or None when
    the sequence has no bar lines at all.
    """
    items, bars = [], []
    current, current_line = Fraction(0), None
    saw_bar = False
    bar_line_of_previous = None
    for line, token, first, last in _tokens(entries):
        if token == "|":
            saw_bar = True
            if current_line is None:
                # An empty bar is harmless only where one line ends with | and the next
                # begins with one, or at the very start and end.
                if bar_line_of_previous is not None and bar_line_of_previous[0] == line:
                    reader.error(line, f"empty bar in {what}")
                bar_line_of_previous = (line, token)
                continue
            bars.append((current_line, current))
            current, current_line = Fraction(0), None
            bar_line_of_previous = (line, token)
            continue
        if "|" in token:
            reader.error(line, f"bar line glued to {token!r}: put spaces around |")
            continue
        item = parse_item(line, token)
        if item is None:
            continue
        items.append(item)
        if current_line is None:
            current_line = line
        current += item.beats
    if current_line is not None:
        bars.append((current_line, current))
    if not saw_bar:
        return items, None
    return items, bars


def _read_melody(reader, song, entries):
    def parse(line, token):
        match = NOTE_RE.match(token)
        if not match:
            reader.error(line, f"bad melody note {token!r}: write PITCH:BEATS like C4:1 or R:2")
            return None
        pitch_text, beats_text, tie = match.groups()
        beats = _parse_duration(reader, line, token, beats_text)
        if beats is None:
            return None
        pitch = None
        if pitch_text != "R":
            pitch = parse_pitch(pitch_text)
            if not 21 <= pitch <= 108:
                reader.error(line, f"{pitch_text} is off the keyboard (A0…C8)")
                return None
        elif tie:
            reader.error(line, f"a rest cannot be tied: {token!r}")
            return None
        return Note(pitch, beats, bool(tie), line, token)

    items, bars = _read_sequence(reader, entries, "melody", parse)
    song.melody = items
    for index, note in enumerate(items):
        if not note.tie:
            continue
        following = items[index + 1] if index + 1 < len(items) else None
        if following is None:
            reader.error(note.line, f"{note.text} is tied but is the last note")
        elif following.pitch != note.pitch:
            target = "a rest" if following.pitch is None else following.text
            reader.error(note.line, f"{note.text} is tied to {target} (line {following.line}); "
                                    f"a tie joins notes of the same pitch")
    pitches = [n.pitch for n in items if n.pitch is not None]
    if entries and not pitches and not reader.errors:
        reader.error(entries[0][0], "melody has no notes, only rests")
    if pitches:
        low, high = min(pitches), max(pitches)
        if low < MELODY_RANGE_USUAL[0] or high > MELODY_RANGE_USUAL[1]:
            reader.warn(entries[0][0], f"melody spans MIDI {low}…{high}, wider than the "
                                       f"usual {MELODY_RANGE_USUAL[0]}…{MELODY_RANGE_USUAL[1]}")
    return bars


def _read_chords(reader, song, entries):
    def parse(line, token):
        match = CHORD_RE.match(token)
        if not match:
            reader.error(line, f"bad chord {token!r}: write SYMBOL:BEATS like G7:2, F#m:1 or N:4")
            return None
        root_text, quality, beats_text = match.groups()
        quality = quality or ""
        beats = _parse_duration(reader, line, token, beats_text)
        if beats is None:
            return None
        if root_text == "N":
            if quality:
                reader.error(line, f"no-chord N takes no quality: {token!r}")
                return None
            return Chord(None, "", beats, line, token)
        root = (PITCH_CLASS[root_text[0]] + ACCIDENTAL[root_text[1:]]) % 12
        return Chord(root, quality, beats, line, token)

    items, bars = _read_sequence(reader, entries, "chords", parse)
    song.chords = items
    return bars


def _check_bars(reader, song, bars, what):
    """Checks bar lengths against the meter; returns the pickup length in beats."""
    size = song.bar_beats
    meter = f"{song.meter[0]}/{song.meter[1]}"
    pickup = Fraction(0)
    first_line, first_beats = bars[0]
    if first_beats > size:
        reader.error(first_line, f"{what} bar 1 has {fmt_beats(first_beats)} beats; "
                                 f"a {meter} bar holds {fmt_beats(size)}")
    elif first_beats < size:
        pickup = first_beats
    if len(bars) == 1:
        if pickup:
            reader.error(first_line, f"{what} is a single short bar of "
                                     f"{fmt_beats(first_beats)} beats")
        return pickup
    for number, (line, beats) in enumerate(bars[1:-1], start=2):
        if beats != size:
            reader.error(line, f"{what} bar {number} has {fmt_beats(beats)} beats; "
                               f"a {meter} bar holds {fmt_beats(size)}")
    last_line, last_beats = bars[-1]
    expected = size - pickup
    if last_beats != expected:
        if pickup:
            reader.error(last_line, f"{what} last bar has {fmt_beats(last_beats)} beats; after a "
                                    f"pickup of {fmt_beats(pickup)} it must hold "
                                    f"{fmt_beats(expected)}")
        else:
            reader.error(last_line, f"{what} bar {len(bars)} (the last) has "
                                    f"{fmt_beats(last_beats)} beats; a {meter} bar holds "
                                    f"{fmt_beats(size)}")
    return pickup


def _check_together(reader, song, melody_bars, chord_bars, multi):
    pickups = {}
    if melody_bars is not None:
        pickups["melody"] = _check_bars(reader, song, melody_bars, "melody")
    if chord_bars is not None:
        pickups["chords"] = _check_bars(reader, song, chord_bars, "chords")
    if len(pickups) == 2 and pickups["melody"] != pickups["chords"]:
        reader.error(multi["chords"][0][0],
                     f"chords start with a pickup of {fmt_beats(pickups['chords'])} beats but "
                     f"the melody with {fmt_beats(pickups['melody'])}")
    song.pickup = pickups.get("melody", pickups.get("chords", Fraction(0)))
    melody_total = song.tune_beats
    chord_total = sum((c.beats for c in song.chords), Fraction(0))
    if melody_total != chord_total:
        reader.error(multi["chords"][0][0],
                     f"melody has {fmt_beats(melody_total)} beats but chords have "
                     f"{fmt_beats(chord_total)}")
