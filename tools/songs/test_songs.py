"""Tests of the song-file reader and the arrangement; run with `python3 -m unittest discover -s tools/songs`."""

import struct
import tempfile
import unittest
from fractions import Fraction
from pathlib import Path

import arrange
import render
from songfile import SongFileError, read_song

# A small valid song; each case replaces one line of it by its number (1-based).
TEMPLATE = """\
number: 1
title: Test Tune
origin: Nowhere, traditional
credit: Traditional
tempo: 120
meter: 4/4
melody-program: 0
bass-program: 32
chords-program: 24
repeats: 12
lyrics: One line of words
melody: C4:1 D4:1 E4:1 F4:1 | G4:2 G4:2
chords: C:4 | G7:2 C:2
"""


def write(folder, text, name="m01.song"):
    path = Path(folder) / name
    path.write_text(text, encoding="utf-8")
    return path


def problems(path):
    """Every message the renderer would print for this file before rendering it."""
    try:
        song = read_song(path)
    except SongFileError as exc:
        return exc.messages
    problem = render.check_length(song)
    return [problem] if problem else []


def replaced(line_number, new_line):
    lines = TEMPLATE.splitlines()
    lines[line_number - 1] = new_line
    return "\n".join(lines) + "\n"


class ReadSongErrors(unittest.TestCase):
    # (line replaced, new text, line the message must name, words it must contain)
    CASES = [
        (5, "tmepo: 120", 5, "unknown key `tmepo`"),
        (5, "# no tempo", 14, "missing `tempo:` line"),
        (1, "number: 3", 1, "number is '3' but file m01 holds song 1"),
        (6, "meter: 4/5", 6, "meter must look like"),
        (7, "melody-program: 128", 7, "General MIDI program"),
        (12, "melody: C4:1 D4:1 E4:1 F4:1 | G4:3 | G4:1", 12, "melody bar 2 has 3 beats"),
        (12, "melody: C4:1 D4:1 E4:1 F4:1 C4:1 | G4:3", 12, "melody bar 1 has 5 beats"),
        (12, "melody: C4:1 D4:1 E4:1 F4:1 | G4:2 G4:1", 12, "melody bar 2 (the last) has 3"),
        (12, "melody: C4:1 | D4:1 E4:1 F4:1 G4:1 | G4:2 G4:1 R:1", 12,
         "after a pickup of 1 it must hold 3"),
        (12, "melody: C4:1 D4:1 E4:1 F4:1~ | G4:2 G4:2", 12, "is tied to G4:2"),
        (12, "melody: C4:1 D4:1 E4:1 F4:1 | G4:2 R:2~", 12, "a rest cannot be tied"),
        (12, "melody: C4:1 D4:1 E4:1 H4:1 | G4:2 G4:2", 12, "bad melody note 'H4:1'"),
        (12, "melody: C4:1 D4:1 E4:1 F4:1 | G4:2 G4:1/7 G4:6/7", 12, "finer than 1/480"),
        (12, "melody: C4:1 D4:1 E4:1 F4:1| G4:2 G4:2", 12, "put spaces around |"),
        (13, "chords: C:4 | G7:2 C:1", 13, "melody has 8 beats but chords have 7"),
        (13, "chords: Cmaj9:4 | G7:2 C:2", 13, "bad chord 'Cmaj9:4'"),
        (10, "repeats: 1", 10, "track would last"),
    ]

    def test_each_fault_is_named_with_file_and_line(self):
        with tempfile.TemporaryDirectory() as folder:
            for line, text, expected_line, words in self.CASES:
                with self.subTest(text=text):
                    path = write(folder, replaced(line, text))
                    message = "\n".join(problems(path))
                    self.assertIn(f"{path}:{expected_line}: ", message)
                    self.assertIn(words, message)

    def test_template_itself_is_good(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(problems(write(folder, TEMPLATE)), [])

    def test_second_single_key_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            path = write(folder, TEMPLATE + "tempo: 90\n")
            with self.assertRaises(SongFileError) as caught:
                read_song(path)
            self.assertIn(f"{path}:14: second `tempo:` line (first on line 5)",
                          caught.exception.messages)

    def test_wrong_file_name_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            path = write(folder, TEMPLATE, name="song1.song")
            with self.assertRaises(SongFileError):
                read_song(path)


class ReadSongValues(unittest.TestCase):
    def test_pickup_sharps_flats_and_comments(self):
        text = replaced(12, "melody: G3:1 | C#4:1 Db4:1 E4:1 F4:1~ | F4:1 G4:1 Bb4:1  # words")
        text = text.replace("chords: C:4 | G7:2 C:2", "chords: N:1 | A:4 | F#m:3")
        with tempfile.TemporaryDirectory() as folder:
            song = read_song(write(folder, text))
        self.assertEqual(song.pickup, 1)
        self.assertEqual(song.phase, 3)
        self.assertEqual([n.pitch for n in song.melody], [55, 61, 61, 64, 65, 65, 67, 70])
        self.assertEqual([c.root for c in song.chords], [None, 9, 6])
        self.assertEqual(song.chords[2].quality, "m")

    def test_ties_join_into_one_note(self):
        text = replaced(12, "melody: C4:1 D4:1 E4:1 F4:1~ | F4:2 G4:1/3 G4:1/3 G4:1/3 R:1")
        with tempfile.TemporaryDirectory() as folder:
            song = read_song(write(folder, text))
        notes = arrange.melody_notes(song, arrange.Timing(song))
        self.assertEqual([(n[0], n[1], n[2]) for n in notes][3:5],
                         [(Fraction(3), Fraction(3), 65), (Fraction(6), Fraction(1, 3), 67)])


class Arrangement(unittest.TestCase):
    def song(self, melody, chords, meter="4/4"):
        text = replaced(12, "melody: " + melody).replace("chords: C:4 | G7:2 C:2",
                                                         "chords: " + chords)
        text = text.replace("meter: 4/4", "meter: " + meter)
        with tempfile.TemporaryDirectory() as folder:
            return read_song(write(folder, text))

    def bass(self, song):
        events, timing = arrange.arrange(song)
        tune = timing.ticks(song.tune_beats)
        return [(Fraction(e.start - timing.lead_in, arrange.PPQ), e.pitch) for e in events
                if e.channel == arrange.BASS and e.start - timing.lead_in < tune]

    def test_bass_plays_root_on_strong_beats_and_fifth_between(self):
        # (meter, melody, chords, expected bass onsets and pitches in the first time through)
        cases = [
            ("4/4", "C4:4 | C4:2 D4:2", "C:4 | G:2 C:2",
             [(0, 48), (2, 55), (4, 43), (6, 48)]),
            ("3/4", "C4:3 | C4:3 | E4:3", "F:6 C:3", [(0, 41), (3, 48), (6, 48)]),
            ("6/8", "C4:1.5 D4:1.5 | E4:3", "D:3 | Dm:3", [(0, 50), (1.5, 57), (3, 50), (4.5, 57)]),
        ]
        for meter, melody, chords, expected in cases:
            with self.subTest(meter=meter):
                song = self.song(melody, chords, meter)
                song.repeats = 2
                self.assertEqual(self.bass(song), [(Fraction(b), p) for b, p in expected])

    def test_every_song_keeps_parts_in_range_and_keys_untangled(self):
        paths = sorted(render.DATA.glob("*.song"))
        self.assertTrue(paths)
        for path in paths:
            song = read_song(path)
            with self.subTest(song=song.name):
                events, timing = arrange.arrange(song)
                sounding = {}
                for event in events:
                    self.assertLess(event.start, event.end)
                    low, high = {arrange.BASS: (40, 59), arrange.CHORDS: (55, 67)}.get(
                        event.channel, (21, 108))
                    self.assertTrue(low <= event.pitch <= high, (event.channel, event.pitch))
                    key = (event.channel, event.pitch)
                    self.assertGreaterEqual(event.start, sounding.get(key, 0))
                    sounding[key] = event.end
                first = min(e.start for e in events)
                self.assertLessEqual(timing.seconds(first), 0.5)
                seconds = render.planned_seconds(song)
                self.assertTrue(40 <= seconds <= 150 and seconds % 1 == 0.5, seconds)

    def test_midi_file_is_well_formed(self):
        song = self.song("C4:4 | C4:2 D4:2", "C:4 | G:2 C:2")
        events, timing = arrange.arrange(song)
        data = arrange.midi_bytes(song, events, timing, {0: 110, 1: 90, 2: 80})
        self.assertEqual(data[:4], b"MThd")
        self.assertEqual(struct.unpack(">IHHH", data[4:14]), (6, 0, 1, arrange.PPQ))
        self.assertEqual(data[14:18], b"MTrk")
        self.assertEqual(struct.unpack(">I", data[18:22])[0], len(data) - 22)
        self.assertEqual(data[-3:], b"\xff\x2f\x00")
        self.assertEqual(len([e for e in events if e.channel == arrange.MELODY]), 3 * 12)


if __name__ == "__main__":
    unittest.main()
