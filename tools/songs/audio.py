"""WAV reading and writing, loudness measurement, gain, peak limiting and fades for the tracks."""

import math
import struct
from array import array
from operator import mul

# Loudness blocks of 400 ms every 100 ms, with the usual absolute and relative gates.
SEGMENT_SECONDS = 0.1
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0


class AudioError(Exception):
    pass


def read_wav(path):
    """Returns (rate, [channel samples as array('f') in -1…1]) of a PCM16 or float32 WAV."""
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise AudioError(f"{path}: not a WAV file")
    position, fmt, samples = 12, None, None
    while position + 8 <= len(data):
        chunk_id = data[position:position + 4]
        size = struct.unpack_from("<I", data, position + 4)[0]
        body = data[position + 8:position + 8 + size]
        if chunk_id == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body)
            if fmt[0] == 0xFFFE and len(body) >= 26:
                fmt = (struct.unpack_from("<H", body, 24)[0],) + fmt[1:]
        elif chunk_id == b"data":
            samples = body
        position += 8 + size + (size & 1)
    if fmt is None or samples is None:
        raise AudioError(f"{path}: WAV without fmt or data chunk")
    tag, channels, rate, _, _, bits = fmt
    if tag == 3 and bits == 32:
        interleaved = array("f")
        interleaved.frombytes(samples[: len(samples) // 4 * 4])
    elif tag == 1 and bits == 16:
        raw = array("h")
        raw.frombytes(samples[: len(samples) // 2 * 2])
        interleaved = array("f", [x / 32768.0 for x in raw])
    else:
        raise AudioError(f"{path}: unsupported WAV format {tag}/{bits} bits")
    return rate, [interleaved[c::channels] for c in range(channels)]


def raw_float_stereo(data):
    interleaved = array("f")
    interleaved.frombytes(data[: len(data) // 8 * 8])
    return [interleaved[0::2], interleaved[1::2]]


def write_wav_float(path, rate, channels):
    frames = len(channels[0])
    interleaved = array("f", bytes(4 * frames * len(channels)))
    for index, channel in enumerate(channels):
        interleaved[index::len(channels)] = channel
    payload = interleaved.tobytes()
    count = len(channels)
    header = b"RIFF" + struct.pack("<I", 4 + 26 + 12 + 8 + len(payload)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHHH", 18, 3, count, rate, rate * 4 * count,
                                    4 * count, 32, 0)
    header += b"fact" + struct.pack("<II", 4, frames)
    header += b"data" + struct.pack("<I", len(payload))
    with open(path, "wb") as out:
        out.write(header)
        out.write(payload)


def db(value):
    return 20 * math.log10(value) if value > 0 else -math.inf


def peak(channels):
    return max(max(max(c), -min(c)) for c in channels)


def rms(channels):
    total = sum(sum(map(mul, c, c)) for c in channels)
    count = sum(len(c) for c in channels)
    return math.sqrt(total / count) if count else 0.0


def _k_filter(rate):
    """The two K-weighting stages (high shelf, then high pass) for this sample rate."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
             (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    high_pass = (1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return shelf, high_pass


def _segment_energies(samples, rate, segment):
    """Sum of squares of the K-weighted signal in each whole segment."""
    (b10, b11, b12, a11, a12), (b20, b21, b22, a21, a22) = _k_filter(rate)
    z11 = z12 = z21 = z22 = 0.0
    energies = []
    for start in range(0, len(samples) - segment + 1, segment):
        total = 0.0
        for x in samples[start:start + segment]:
            y = b10 * x + z11
            z11 = b11 * x - a11 * y + z12
            z12 = b12 * x - a12 * y
            w = b20 * y + z21
            z21 = b21 * y - a21 * w + z22
            z22 = b22 * y - a22 * w
            total += w * w
        energies.append(total)
    return energies


def loudness(channels, rate):
    """Gated K-weighted loudness of the whole signal, in LUFS."""
    segment = int(round(rate * SEGMENT_SECONDS))
    per_channel = [_segment_energies(c, rate, segment) for c in channels]
    segments = [sum(values) for values in zip(*per_channel)]
    blocks = [sum(segments[i:i + 4]) / (4 * segment) for i in range(len(segments) - 3)]

    def level(power):
        return -0.691 + 10 * math.log10(power) if power > 0 else -math.inf

    gated = [p for p in blocks if level(p) > ABSOLUTE_GATE]
    if not gated:
        return -math.inf
    threshold = level(sum(gated) / len(gated)) + RELATIVE_GATE
    kept = [p for p in gated if level(p) > threshold]
    return level(sum(kept) / len(kept))


def scaled(channels, gain):
    return [array("f", [x * gain for x in c]) for c in channels]


def limit(channels, rate, ceiling, attack_seconds=0.002, release_seconds=0.04):
    """Lowers the gain smoothly around the samples above the ceiling (in place).

    Peaks closer together than the release form one cluster: the gain eases down over the
    attack before it, holds the lowest gain the cluster needs, and eases back up over the
    release, so the few loud transients lose a little level without audible clipping.
    Returns the deepest gain reduction in dB (0 when nothing was above the ceiling).
    """
    frames = len(channels[0])
    attack = max(1, int(rate * attack_seconds))
    release = max(1, int(rate * release_seconds))
    over = sorted({i for c in channels for i, x in enumerate(c) if x > ceiling or x < -ceiling})
    if not over:
        return 0.0
    clusters, first, last = [], over[0], over[0]
    for index in over[1:]:
        if index - last > release:
            clusters.append((first, last))
            first = index
        last = index
    clusters.append((first, last))
    gains = {}
    deepest = 1.0
    for first, last in clusters:
        needed = min(ceiling / max(abs(c[i]) for c in channels) for i in range(first, last + 1)
                     if max(abs(c[i]) for c in channels) > ceiling)
        deepest = min(deepest, needed)
        for position in range(max(0, first - attack), min(frames, last + release + 1)):
            if position < first:
                weight = 1.0 - (first - position) / attack
            elif position <= last:
                weight = 1.0
            else:
                weight = 1.0 - (position - last) / release
            gain = 1.0 - (1.0 - needed) * weight
            if gain < gains.get(position, 1.0):
                gains[position] = gain
    for position, gain in gains.items():
        for channel in channels:
            channel[position] *= gain
    return -db(deepest)


def fit_length(channels, frames, fade_seconds, rate):
    """Cuts or pads with silence to exactly `frames`, fading the last part out."""
    result = []
    for channel in channels:
        if len(channel) >= frames:
            fitted = channel[:frames]
        else:
            fitted = channel + array("f", bytes(4 * (frames - len(channel))))
        result.append(fitted)
    fade = min(frames, int(rate * fade_seconds))
    for index in range(fade):
        weight = 0.5 + 0.5 * math.cos(math.pi * (index + 1) / fade)
        position = frames - fade + index
        for channel in result:
            channel[position] *= weight
    return result
