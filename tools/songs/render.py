"""Renders every song under tools/songs/data/ into assets/sounds/trackNN.ogg and its manifest.

Run from anywhere: `python3 tools/songs/render.py` renders all, `--only m01` one song,
`--check` only reads and checks the song files.
"""

import argparse
import json
import math
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import arrange  # noqa: E402
import audio  # noqa: E402
from songfile import SongFileError, read_song  # noqa: E402

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
DATA = HERE / "data"
OUT = ROOT / "assets" / "sounds"
MANIFEST = OUT / "manifest.json"
SOUNDFONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
RATE = 44100

# Every track is brought to this loudness; the limiter keeps the sample peaks below the
# ceiling, which leaves room for the encoder's overshoot under the decoded peak limit.
TARGET_LUFS = -17.0
CEILING_DBFS = -2.0
MAX_DECODED_PEAK_DBFS = -1.0
MAX_SPREAD_DB = 1.0
NORMALISE_PASSES = 6
LOUDNESS_TOLERANCE = 0.05
OGG_QUALITY = "3"

# Mix of the parts, in dB of RMS against the melody, set through controller 7.
PART_LEVELS_DB = {arrange.BASS: -7.0, arrange.CHORDS: -9.0}
MELODY_VOLUME = 110

# The track ends this long after the last note-off, moved so its length is N.5 seconds:
# a player that stops within the last partial second then always has one to find.
TAIL_SECONDS = 2.0
FADE_SECONDS = 0.3
LENGTH_RANGE = (40.0, 150.0)


def _shown(path):
    """The path as messages show it: relative to the working folder when inside it."""
    try:
        return path.relative_to(Path.cwd())
    except ValueError:
        return path


def track_file(track):
    return f"track{track:02d}.ogg"


def planned_seconds(song):
    """Length the finished track will have, from the arrangement alone."""
    events, timing = arrange.arrange(song)
    last = timing.seconds(arrange.last_note_off(events))
    return math.floor(last + TAIL_SECONDS) + 0.5


def check_length(song):
    seconds = planned_seconds(song)
    if LENGTH_RANGE[0] <= seconds <= LENGTH_RANGE[1]:
        return None
    each = float(song.tune_beats) * 60 / float(song.tempo)
    return (f"{song.path}:{song.repeats_line}: track would last {seconds:.1f} s; choose repeats "
            f"so it lasts {LENGTH_RANGE[0]:.0f}…{LENGTH_RANGE[1]:.0f} s "
            f"(one time through is {each:.1f} s)")


def run(command, what):
    result = subprocess.run(command, capture_output=True)
    if result.returncode != 0:
        message = result.stderr.decode(errors="replace").strip().splitlines()
        raise RuntimeError(f"{what} failed: {message[-1] if message else result.returncode}")
    return result.stdout


def synthesise(midi, wav):
    run(["fluidsynth", "-ni", "-q", "-g", "0.6", "-F", str(wav), "-r", str(RATE),
         "-o", "audio.file.format=float", str(SOUNDFONT), str(midi)], "fluidsynth")
    return audio.read_wav(wav)


def balance(song, events, timing, work):
    """Controller-7 values that put bass and chords at their level under the melody."""
    probe = {part: 100 for part in arrange.PART_NAMES}
    levels = {}
    for part in arrange.PART_NAMES:
        if not any(e.channel == part for e in events):
            continue
        midi = work / f"{song.name}-{arrange.PART_NAMES[part]}.mid"
        midi.write_bytes(arrange.midi_bytes(song, events, timing, probe, parts=(part,)))
        rate, channels = synthesise(midi, work / f"{song.name}-part.wav")
        levels[part] = audio.db(audio.rms(channels))
    volumes = {arrange.MELODY: MELODY_VOLUME}
    for part, wanted in PART_LEVELS_DB.items():
        if part not in levels:
            volumes[part] = 100
            continue
        # Controller 7 scales the level by 40·log10(value/127) dB.
        at_melody = 100 * 10 ** ((levels[arrange.MELODY] - levels[part]) / 40)
        value = at_melody * 10 ** (wanted / 40) * MELODY_VOLUME / 100
        volumes[part] = max(10, min(127, round(value)))
    return volumes


def normalise(channels, rate):
    """Brings the track to the target loudness with its peaks under the ceiling.

    Limiting a sharp instrument lowers the loudness a little, so the gain is measured
    again and the limiter run again until both hold; two or three passes are enough.
    """
    ceiling = 10 ** (CEILING_DBFS / 20)
    limited = 0.0
    measured = audio.loudness(channels, rate)
    for _ in range(NORMALISE_PASSES):
        channels = audio.scaled(channels, 10 ** ((TARGET_LUFS - measured) / 20))
        over = audio.limit(channels, rate, ceiling)
        limited += over
        if not over:
            break
        measured = audio.loudness(channels, rate)
        if abs(measured - TARGET_LUFS) < LOUDNESS_TOLERANCE:
            break
    return channels, limited


def render_song(song, work):
    """Renders one song into OUT; returns its manifest entry and measurements."""
    work = Path(work)
    events, timing = arrange.arrange(song)
    volumes = balance(song, events, timing, work)
    midi = work / f"{song.name}.mid"
    midi.write_bytes(arrange.midi_bytes(song, events, timing, volumes))
    rate, channels = synthesise(midi, work / f"{song.name}.wav")
    if rate != RATE or len(channels) != 2:
        raise RuntimeError(f"fluidsynth gave {len(channels)} channels at {rate} Hz")

    channels, limited = normalise(channels, rate)

    last = timing.seconds(arrange.last_note_off(events))
    seconds = math.floor(last + TAIL_SECONDS) + 0.5
    channels = audio.fit_length(channels, round(seconds * rate), FADE_SECONDS, rate)
    wav = work / f"{song.name}-final.wav"
    audio.write_wav_float(wav, rate, channels)

    OUT.mkdir(parents=True, exist_ok=True)
    ogg = OUT / track_file(song.track)
    partial = ogg.with_suffix(".ogg.part")
    run(["oggenc", "-Q", "-q", OGG_QUALITY, "-s", str(song.track + 1), "-t", song.title,
         "-o", str(partial), str(wav)], "oggenc")
    os.replace(partial, ogg)

    decoded = audio.raw_float_stereo(run(
        ["sox", str(ogg), "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "2",
         "-r", str(RATE), "-"], "sox decode"))
    stated = float(run(["soxi", "-D", str(ogg)], "soxi").decode().strip())
    frames = len(decoded[0])
    result = {
        "entry": {
            "track": song.track,
            "number": song.number,
            "title": song.title,
            "origin": song.origin,
            "tempo": float(song.tempo) if song.tempo.denominator != 1 else int(song.tempo),
            "seconds": round(stated, 3),
            "file": track_file(song.track),
        },
        "name": song.name,
        "decoded_seconds": frames / RATE,
        "lufs": audio.loudness(decoded, RATE),
        "peak": audio.db(audio.peak(decoded)),
        "bytes": ogg.stat().st_size,
        "limited": limited,
        "volumes": volumes,
    }
    problems = []
    fraction = stated - math.floor(stated)
    if not 0.3 <= fraction <= 0.7:
        problems.append(f"length {stated:.3f} s has fraction {fraction:.3f}, not 0.3…0.7")
    if abs(frames / RATE - stated) > 0.01:
        problems.append(f"decodes to {frames / RATE:.3f} s but states {stated:.3f} s")
    if not LENGTH_RANGE[0] <= stated <= LENGTH_RANGE[1]:
        problems.append(f"length {stated:.3f} s is outside 40…150 s")
    if result["peak"] > MAX_DECODED_PEAK_DBFS:
        problems.append(f"decoded peak {result['peak']:.2f} dBFS is above "
                        f"{MAX_DECODED_PEAK_DBFS} dBFS")
    result["problems"] = [f"{song.path}: {p}" for p in problems]
    return result


def _render_job(path):
    song = read_song(path)
    with tempfile.TemporaryDirectory(prefix=f"song-{song.name}-") as work:
        try:
            return render_song(song, work)
        except (RuntimeError, audio.AudioError, OSError) as exc:
            return {"name": song.name, "error": f"{path}: {exc}"}


def load_songs(paths):
    songs, errors, warnings = [], [], []
    for path in paths:
        try:
            song = read_song(path)
        except SongFileError as exc:
            errors.extend(exc.messages)
            continue
        warnings.extend(song.warnings)
        problem = check_length(song)
        if problem:
            errors.append(problem)
            continue
        songs.append(song)
    return songs, errors, warnings


def expected_names():
    return [f"m{i:02d}" for i in range(1, 41)] + [f"e{i:02d}" for i in range(1, 11)]


def write_manifest(results, replace_only):
    entries = {}
    if replace_only and MANIFEST.exists():
        for entry in json.loads(MANIFEST.read_text(encoding="utf-8"))["tracks"]:
            entries[entry["track"]] = entry
    for result in results:
        entries[result["entry"]["track"]] = result["entry"]
    document = {"tracks": [entries[k] for k in sorted(entries)]}
    MANIFEST.write_text(json.dumps(document, ensure_ascii=False, indent=2) + "\n",
                        encoding="utf-8")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", action="append", metavar="NAME",
                        help="render only this song (m01 … m40, e01 … e10); may repeat")
    parser.add_argument("--check", action="store_true",
                        help="read and check every song file, render nothing")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                        help="songs rendered at the same time")
    parser.add_argument("--notes", metavar="NAME",
                        help="print the arranged notes of one song and stop")
    args = parser.parse_args(argv)

    paths = sorted(_shown(p) for p in DATA.glob("*.song"))
    if args.notes:
        songs, errors, _ = load_songs([p for p in paths if p.stem == args.notes])
        if errors or not songs:
            print("\n".join(errors) or f"render.py: no song file {args.notes}.song",
                  file=sys.stderr)
            return 1
        events, timing = arrange.arrange(songs[0])
        print("\n".join(arrange.note_list(songs[0], events, timing)))
        return 0
    if args.only:
        unknown = [n for n in args.only if n not in {p.stem for p in paths}]
        if unknown:
            print(f"render.py: no song file {', '.join(unknown)} in {DATA}", file=sys.stderr)
            return 2
        paths = [p for p in paths if p.stem in args.only]

    songs, errors, warnings = load_songs(paths)
    for line in warnings:
        print(line, file=sys.stderr)
    for line in errors:
        print(line, file=sys.stderr)
    missing = [] if args.only else [n for n in expected_names()
                                    if n not in {p.stem for p in paths}]
    if missing:
        print(f"render.py: missing song files: {' '.join(missing)}", file=sys.stderr)
    if args.check:
        for song in songs:
            print(f"{song.name}  track {song.track:2d}  {planned_seconds(song):6.1f} s  {song.title}")
        print(f"{len(songs)} song files good, {len(paths) - len(songs)} with errors")
        return 1 if errors or missing else 0

    missing_tools = [t for t in ("fluidsynth", "oggenc", "sox", "soxi") if not shutil.which(t)]
    if missing_tools:
        print(f"render.py: {', '.join(missing_tools)} not found (apt-get install fluidsynth "
              f"vorbis-tools sox)", file=sys.stderr)
        return 2
    if not SOUNDFONT.exists():
        print(f"render.py: soundfont {SOUNDFONT} not found (apt-get install "
              f"fluid-soundfont-gm)", file=sys.stderr)
        return 2
    jobs = max(1, min(args.jobs, len(songs)))
    with multiprocessing.Pool(jobs) as pool:
        results = pool.map(_render_job, [s.path for s in songs], chunksize=1)

    failed = [r for r in results if "error" in r]
    done = [r for r in results if "error" not in r]
    for result in failed:
        print(result["error"], file=sys.stderr)
    if done:
        write_manifest(done, replace_only=bool(args.only))
    problems = [p for r in done for p in r["problems"]]

    print(f"{'track':>5} {'song':<5} {'seconds':>8} {'KiB':>6} {'LUFS':>7} {'peak':>6} "
          f"{'limit dB':>8}  volumes")
    for result in sorted(done, key=lambda r: r["entry"]["track"]):
        entry = result["entry"]
        volumes = "/".join(str(result["volumes"][p]) for p in sorted(result["volumes"]))
        print(f"{entry['track']:5d} {result['name']:<5} {entry['seconds']:8.3f} "
              f"{result['bytes'] / 1024:6.0f} {result['lufs']:7.2f} {result['peak']:6.2f} "
              f"{result['limited']:8.1f}  {volumes}")
    if done:
        all_tracks = sorted(OUT.glob("track[0-9][0-9].ogg"))
        total = sum(p.stat().st_size for p in all_tracks)
        loud = [r["lufs"] for r in done]
        print(f"rendered {len(done)}: {sum(r['entry']['seconds'] for r in done):.1f} s, "
              f"loudness {min(loud):.2f}…{max(loud):.2f} LUFS "
              f"(spread {max(loud) - min(loud):.2f} dB), "
              f"highest peak {max(r['peak'] for r in done):.2f} dBFS")
        print(f"{len(all_tracks)} tracks in {OUT.relative_to(ROOT)}: "
              f"{total / 1_000_000:.2f} MB")
        if max(loud) - min(loud) > MAX_SPREAD_DB:
            problems.append(f"render.py: loudness spread {max(loud) - min(loud):.2f} dB "
                            f"is over {MAX_SPREAD_DB} dB")
    for line in problems:
        print(line, file=sys.stderr)
    return 1 if errors or failed or problems else 0


if __name__ == "__main__":
    sys.exit(main())
