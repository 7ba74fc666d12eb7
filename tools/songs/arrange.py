"""Turns a checked song into melody, bass and chord notes and writes them as a MIDI file."""

import math
import struct
from dataclasses import dataclass
from fractions import Fraction

from songfile import PPQ, fmt_beats

# Silence before the first note, so a player's first frames are not clipped.
LEAD_IN_SECONDS = 0.2
# The last notes ring this much longer than written, as a gentle ending.
FINAL_HOLD_SECONDS = 0.6
# How long the synthesiser renders past the last note-off, for the release tail.
RENDER_TAIL_SECONDS = 2.8

MELODY, BASS, CHORDS = 0, 1, 2
PART_NAMES = {MELODY: "melody", BASS: "bass", CHORDS: "chords"}
PAN = {MELODY: 64, BASS: 58, CHORDS: 72}
REVERB_SEND = 40

# Lowest bass root (E2) and lowest note of the accompaniment voicing (G3).
BASS_FLOOR = 40
VOICING_FLOOR = 55

# Programs that sustain on their own sound best as held chords; accordions and organs
# as off-beat chords; everything plucked or struck as a broken chord.
OFFBEAT_PROGRAMS = set(range(16, 24))
ARPEGGIO_PROGRAMS = set(range(0, 16)) | set(range(24, 40)) | {45, 46, 47} | set(range(104, 109))


@dataclass
class NoteEvent:
    start: int  # Ticks
    end: int
    channel: int
    pitch: int
    velocity: int


@dataclass
class Meter:
    bar: Fraction  # Beats (quarter notes) in a bar
    beat: Fraction  # Felt beat: a quarter in 3/4, a dotted quarter in 6/8
    beats_per_bar: int
    compound: bool
    pulse: Fraction  # Distance between bass notes

    @classmethod
    def of(cls, numerator, denominator):
        unit = Fraction(4, denominator)
        compound = denominator >= 8 and numerator % 3 == 0 and numerator > 3
        if compound:
            beat, count = unit * 3, numerator // 3
        else:
            beat, count = unit, numerator
        if compound or count <= 2:
            pulse = beat
        elif count % 2 == 0:
            pulse = beat * 2
        else:
            pulse = beat * count
        return cls(unit * numerator, beat, count, compound, pulse)


def chord_style(program):
    if program in OFFBEAT_PROGRAMS:
        return "offbeat"
    if program in ARPEGGIO_PROGRAMS:
        return "arpeggio"
    return "held"


def voicing(chord):
    """Chord tones placed in the window G3…F#4, lowest first."""
    pitches = []
    for interval in chord.intervals():
        pitch_class = (chord.root + interval) % 12
        pitches.append(VOICING_FLOOR + (pitch_class - VOICING_FLOOR) % 12)
    return sorted(set(pitches))


def bass_root(chord):
    return BASS_FLOOR + (chord.root - BASS_FLOOR) % 12


def bass_fifth(chord):
    fifth = {"dim": 6, "aug": 8}.get(chord.quality, 7)
    return bass_root(chord) + fifth


class Timing:
    """Converts beats into ticks and ticks into seconds at the song's tempo."""

    def __init__(self, song):
        self.us_per_quarter = round(60_000_000 / song.tempo)
        self.seconds_per_tick = self.us_per_quarter / 1_000_000 / PPQ
        self.lead_in = round(LEAD_IN_SECONDS / self.seconds_per_tick)

    def ticks(self, beats):
        value = Fraction(beats) * PPQ
        if value.denominator != 1:
            raise ValueError(f"{fmt_beats(beats)} beats fall off the tick grid")
        return int(value)

    def of_seconds(self, seconds):
        return round(seconds / self.seconds_per_tick)

    def seconds(self, ticks):
        return ticks * self.seconds_per_tick


def chord_segments(song):
    """(start, end, chord) in beats from the tune's start, no-chord spans included."""
    segments, position = [], Fraction(0)
    for chord in song.chords:
        segments.append((position, position + chord.beats, chord))
        position += chord.beats
    return segments


def _gap(timing, length):
    """A short breath between notes: an eighth of the note, at most 70 ms."""
    return max(1, min(length // 8, timing.of_seconds(0.07)))


def melody_notes(song, timing):
    """The tune once, ties merged: (start beat, beats, pitch, tie-free)."""
    notes, position, index = [], Fraction(0), 0
    items = song.melody
    while index < len(items):
        note = items[index]
        start, length = position, note.beats
        while items[index].tie:
            index += 1
            length += items[index].beats
        position = start + length
        index += 1
        if note.pitch is not None:
            notes.append((start, length, note.pitch))
    return notes


def _downbeat(song, position):
    return (position + song.phase) % song.bar_beats == 0


def arrange(song):
    """Every note of the whole track, as ticks from the file's start."""
    timing = Timing(song)
    meter = Meter.of(*song.meter)
    tune = timing.ticks(song.tune_beats)
    hold = timing.of_seconds(FINAL_HOLD_SECONDS)
    segments = chord_segments(song)
    last_chord = max((i for i, seg in enumerate(segments) if seg[2].root is not None),
                     default=None)
    events = []

    melody = melody_notes(song, timing)
    for repeat in range(song.repeats):
        offset = timing.lead_in + repeat * tune
        final = repeat == song.repeats - 1
        for number, (start, length, pitch) in enumerate(melody):
            begin = offset + timing.ticks(start)
            ticks = timing.ticks(length)
            end = begin + ticks - _gap(timing, ticks)
            if final and number == len(melody) - 1 and start + length == song.tune_beats:
                end = begin + ticks + hold
            if _downbeat(song, start):
                velocity = 104
            elif (start + song.phase) % meter.beat == 0:
                velocity = 98
            else:
                velocity = 92
            events.append(NoteEvent(begin, end, MELODY, pitch, velocity))

        for number, (start, end, chord) in enumerate(segments):
            if chord.root is None:
                continue
            ending = final and number == last_chord
            events.extend(_bass(song, timing, meter, offset, segments, number, ending, hold))
            events.extend(_accompaniment(song, timing, meter, offset, start, end, chord,
                                         ending, hold))
    return _untangle(events), timing


def _bass(song, timing, meter, offset, segments, number, ending, hold):
    start, end, chord = segments[number]
    if ending:
        begin = offset + timing.ticks(start)
        return [NoteEvent(begin, offset + timing.ticks(end) + hold, BASS, bass_root(chord), 80)]
    # Bass notes fall on every pulse inside the chord, and on the chord change itself.
    points = [start]
    first_pulse = start + (-(start + song.phase)) % meter.pulse
    point = first_pulse if first_pulse > start else first_pulse + meter.pulse
    while point < end:
        points.append(point)
        point += meter.pulse
    notes = []
    previous_root = True
    for index, point in enumerate(points):
        downbeat = _downbeat(song, point)
        if index == 0:
            use_root = True
        elif downbeat and song.bar_beats > meter.pulse:
            use_root = True
        else:
            use_root = not previous_root
        pitch = bass_root(chord) if use_root else bass_fifth(chord)
        previous_root = use_root
        finish = points[index + 1] if index + 1 < len(points) else end
        begin = offset + timing.ticks(point)
        ticks = timing.ticks(finish - point)
        velocity = 84 if downbeat else 76
        notes.append(NoteEvent(begin, begin + ticks - max(_gap(timing, ticks), ticks // 10),
                               BASS, pitch, velocity))
    return notes


def _accompaniment(song, timing, meter, offset, start, end, chord, ending, hold):
    pitches = voicing(chord)
    if ending:
        begin = offset + timing.ticks(start)
        finish = offset + timing.ticks(end) + hold
        return [NoteEvent(begin, finish, CHORDS, p, 58) for p in pitches]
    style = chord_style(song.chords_program)
    if style == "held":
        return _held(song, timing, offset, start, end, pitches)
    if style == "offbeat":
        return _offbeat(song, timing, meter, offset, start, end, pitches)
    return _arpeggio(song, timing, meter, offset, start, end, pitches)


def _grid(song, start, end, step, shift=Fraction(0)):
    """Points inside [start, end) that lie `shift` after a multiple of step in bar time."""
    position = start + (shift - (start + song.phase)) % step
    while position < end:
        yield position
        position += step


def _held(song, timing, offset, start, end, pitches):
    strikes = [start] + [p for p in _grid(song, start, end, song.bar_beats) if p > start]
    notes = []
    for index, point in enumerate(strikes):
        finish = strikes[index + 1] if index + 1 < len(strikes) else end
        begin = offset + timing.ticks(point)
        ticks = timing.ticks(finish - point)
        notes.extend(NoteEvent(begin, begin + ticks - _gap(timing, ticks), CHORDS, p, 54)
                     for p in pitches)
    return notes


def _offbeat(song, timing, meter, offset, start, end, pitches):
    if meter.pulse > meter.beat:
        # Beats between the bass notes: 2 and 3 in 3/4, 2 and 4 in 4/4.
        points = [p for p in _grid(song, start, end, meter.beat)
                  if (p + song.phase) % meter.pulse != 0]
        length = meter.beat / 2
    elif meter.compound:
        unit = meter.beat / 3
        points = list(_grid(song, start, end, meter.beat, unit)) + \
            list(_grid(song, start, end, meter.beat, unit * 2))
        length = unit
    else:
        points = list(_grid(song, start, end, meter.beat, meter.beat / 2))
        length = meter.beat / 2
    notes = []
    for point in sorted(points):
        begin = offset + timing.ticks(point)
        ticks = timing.ticks(min(length, end - point))
        notes.extend(NoteEvent(begin, begin + ticks - _gap(timing, ticks), CHORDS, p, 56)
                     for p in pitches)
    return notes


def _arpeggio(song, timing, meter, offset, start, end, pitches):
    if meter.compound:
        step, group = meter.beat / 3, meter.beat
        order = [0, 1, 2] if len(pitches) == 3 else [0, 2, 3]
    elif meter.beats_per_bar % 2 == 1:
        step, group = meter.beat / 2, song.bar_beats
        order = [0, 1, 2, 1, 2, 1] if len(pitches) == 3 else [0, 1, 2, 3, 2, 1]
    else:
        step, group = meter.beat / 2, meter.beat * 2
        order = [0, 1, 2, 1] if len(pitches) == 3 else [0, 1, 2, 3]
    # At quick tempos eighths would chatter; the pattern then moves in beats.
    if song.tempo > 132 and not meter.compound:
        step, group = step * 2, group * 2
    if (group / step).denominator != 1:
        step = group
    notes = []
    for point in _grid(song, start, end, step):
        slot = int(((point + song.phase) % group) / step) % len(order)
        pitch = pitches[order[slot] % len(pitches)]
        group_end = point - (point + song.phase) % group + group
        finish = min(group_end, end)
        begin = offset + timing.ticks(point)
        ticks = timing.ticks(finish - point)
        velocity = 58 if slot == 0 else 52
        notes.append(NoteEvent(begin, begin + ticks - _gap(timing, ticks), CHORDS, pitch,
                               velocity))
    return notes


def _untangle(events):
    """Cuts a note short where the same key sounds again on its channel, so no
    note-off of an earlier note silences a later one."""
    events = sorted(events, key=lambda e: (e.channel, e.pitch, e.start, -e.end))
    kept = []
    for event in events:
        if kept and kept[-1].channel == event.channel and kept[-1].pitch == event.pitch:
            previous = kept[-1]
            if event.start == previous.start:
                continue
            if previous.end > event.start:
                previous.end = event.start
        kept.append(event)
    return sorted((e for e in kept if e.end > e.start),
                  key=lambda e: (e.start, e.channel, e.pitch))


def _var_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def midi_bytes(song, events, timing, volumes, parts=(MELODY, BASS, CHORDS)):
    """A format-0 MIDI file of the chosen parts; volumes maps part to controller 7."""
    programs = {MELODY: song.melody_program, BASS: song.bass_program,
                CHORDS: song.chords_program}
    timed = []  # (tick, order, data); order puts set-up first and note-offs before note-ons
    numerator, denominator = song.meter
    timed.append((0, 0, b"\xff\x51\x03" + timing.us_per_quarter.to_bytes(3, "big")))
    timed.append((0, 0, bytes([0xFF, 0x58, 4, numerator, int(math.log2(denominator)), 24, 8])))
    for part in parts:
        timed.append((0, 0, bytes([0xB0 | part, 0, 0])))
        timed.append((0, 0, bytes([0xC0 | part, programs[part]])))
        for controller, value in ((7, volumes[part]), (10, PAN[part]), (11, 127),
                                  (91, REVERB_SEND), (93, 0)):
            timed.append((0, 0, bytes([0xB0 | part, controller, value])))
    last = 0
    for event in events:
        last = max(last, event.end)
        if event.channel not in parts:
            continue
        timed.append((event.start, 2, bytes([0x90 | event.channel, event.pitch, event.velocity])))
        timed.append((event.end, 1, bytes([0x80 | event.channel, event.pitch, 64])))
    end_of_track = last + timing.of_seconds(RENDER_TAIL_SECONDS)
    timed.sort(key=lambda item: (item[0], item[1]))
    body, now = bytearray(), 0
    for tick, _, data in timed:
        body += _var_length(tick - now) + data
        now = tick
    body += _var_length(end_of_track - now) + b"\xff\x2f\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, PPQ)
    return header + b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def last_note_off(events):
    return max(e.end for e in events)


def note_list(song, events, timing):
    """Readable lines, one per note, for a look at what the arrangement plays."""
    names = ["C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]
    lines = []
    for event in events:
        name = f"{names[event.pitch % 12]}{event.pitch // 12 - 1}"
        beat = (event.start - timing.lead_in) / PPQ
        length = (event.end - event.start) / PPQ
        lines.append(f"{timing.seconds(event.start):8.3f} s  beat {beat:8.3f}  "
                     f"{PART_NAMES[event.channel]:<6} {name:<4} velocity {event.velocity:3d}  "
                     f"length {length:.3f}")
    return lines
