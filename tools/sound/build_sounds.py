#!/usr/bin/python3
"""Builds the ten sounds of Quillmoor into content/sounds/*.ogg.

    tools/sound/build_sounds.py            every sound
    tools/sound/build_sounds.py eat bee    only these
    tools/sound/build_sounds.py --measure  only print length and loudness of the built files

The effects and the two ambient loops are synthesised from the parameters in
content/sounds/src/effects.json; the music is the note list content/sounds/src/garden_tune.txt,
written as MIDI (content/sounds/src/garden_tune.mid), rendered with the General MIDI soundfont
and cut into one seamless loop. The synthesised loops (bee, wind, crickets) are circles entered
at a quiet point, so every loop's last sample steps back to its first by less than an ordinary
step between two samples (the measure line shows it). Needs python3-numpy, fluidsynth, fluid-soundfont-gm and
vorbis-tools (scripts/deps.sh content installs them). Every random choice is seeded, so a
rebuild gives the same sounds.
"""

import json
import os
import struct
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "sounds")
SRC = os.path.join(OUT, "src")
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


# ---- small signal helpers -------------------------------------------------------------

def band_noise(n, lo, hi, rng, tilt=0.0, edge=0.15):
    """White noise of n samples band-limited to [lo, hi] Hz in the frequency domain.

    The result is periodic in n (circular filtering), so it loops without a seam. tilt is the
    spectral slope in dB per octave (-3 gives pink noise)."""
    spectrum = np.fft.rfft(rng.standard_normal(n))
    f = np.fft.rfftfreq(n, 1 / RATE)
    w = np.zeros_like(f)
    lo_e, hi_e = lo * (1 - edge), hi * (1 + edge)
    inside = (f >= lo) & (f <= hi)
    w[inside] = 1
    rise = (f > lo_e) & (f < lo)
    w[rise] = 0.5 - 0.5 * np.cos(np.pi * (f[rise] - lo_e) / (lo - lo_e))
    fall = (f > hi) & (f < hi_e)
    w[fall] = 0.5 + 0.5 * np.cos(np.pi * (f[fall] - hi) / (hi_e - hi))
    if tilt:
        ref = max(lo, 1.0)
        w *= (np.maximum(f, 1.0) / ref) ** (tilt / 6.0206)
    out = np.fft.irfft(spectrum * w, n)
    return out / (np.sqrt(np.mean(out ** 2)) + 1e-12)


def slow_curve(n, max_hz, rng, lo=0.0, hi=1.0):
    """A smooth random curve of n samples between lo and hi, periodic in n."""
    k = max(1, int(max_hz * n / RATE))
    spectrum = np.zeros(n // 2 + 1, complex)
    spectrum[1:k + 1] = (rng.standard_normal(k) + 1j * rng.standard_normal(k)) / np.arange(1, k + 1)
    c = np.fft.irfft(spectrum, n)
    c = (c - c.min()) / (c.max() - c.min() + 1e-12)
    return lo + (hi - lo) * c


def decay(t, tau):
    return np.exp(-t / tau)


def attack_decay(n, attack, tau):
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * decay(np.maximum(t - attack, 0), tau)


def add_at(buf, sig, start, wrap=False):
    """Adds sig into buf from sample start; wrap makes the buffer circular (for loops)."""
    n = len(buf)
    if wrap:
        idx = (np.arange(len(sig)) + start) % n
        np.add.at(buf, idx, sig)
    else:
        end = min(n, start + len(sig))
        if end > start:
            buf[start:end] += sig[:end - start]


def sweep_tone(f0, f1, n, curve="exp"):
    t = np.arange(n) / n
    f = f0 * (f1 / f0) ** t if curve == "exp" else f0 + (f1 - f0) * t
    return np.sin(2 * np.pi * np.cumsum(f) / RATE)


def fade_edges(x, ms_in=2.0, ms_out=8.0):
    n_in, n_out = int(ms_in * RATE / 1000), int(ms_out * RATE / 1000)
    if n_in:
        x[:n_in] *= np.linspace(0, 1, n_in)
    if n_out:
        x[-n_out:] *= np.linspace(1, 0, n_out) ** 2
    return x


def quiet_cuts(x, count=12, window_ms=25.0):
    """Where a loop that is periodic in its length may start so that nobody hears the seam:
    in each of its `count` quietest moments (25 ms windows, apart from each other), between
    the two neighbouring samples closest in value there. Quietest first."""
    y = x if x.ndim == 2 else x[:, None]
    n = len(y)
    w = max(1, int(window_ms * RATE / 1000))
    power = np.sum(y ** 2, axis=1)
    c = np.concatenate([[0], np.cumsum(np.concatenate([power, power[:w]]))])
    energy = c[w:w + n] - c[:n]                       # of the window starting at each sample
    cuts = []
    for start in np.argsort(energy, kind="stable"):
        if len(cuts) == count:
            break
        if any(min((start - k) % n, (k - start) % n) < 2 * w for k in cuts):
            continue
        span = (start + np.arange(w)) % n
        steps = np.max(np.abs(y[span] - y[span - 1]), axis=1)
        cuts.append(int(span[np.argmin(steps)]))
    return cuts


def seam_jump(x):
    """The step from a loop's last sample back to its first, per channel, as a share of the
    channel's median step between neighbouring samples; the worst channel. Above 1 the seam
    stands out from the sound: a click."""
    y = x if x.ndim == 2 else x[:, None]
    ordinary = np.median(np.abs(np.diff(y, axis=0)), axis=0)
    return float(np.max(np.abs(y[0] - y[-1]) / np.maximum(ordinary, 1 / 32768)))


def pan(mono, p):
    """Equal-power pan, p from -1 (left) to 1 (right); p may be an array."""
    a = (np.asarray(p) + 1) * np.pi / 4
    return np.stack([mono * np.cos(a), mono * np.sin(a)], axis=1)


# ---- loudness ----------------------------------------------------------------------------

def k_weighted(x):
    """Approximate K-weighting (high-pass near 60 Hz, +4 dB shelf above 2 kHz), per channel."""
    x = x if x.ndim == 2 else x[:, None]
    n = len(x)
    f = np.fft.rfftfreq(n, 1 / RATE)
    hp = (f / 60.0) ** 2 / (1 + (f / 60.0) ** 2)
    shelf = 1 + (10 ** (4 / 20) - 1) * (f / 1500.0) ** 2 / (1 + (f / 1500.0) ** 2)
    w = hp * shelf
    return np.fft.irfft(np.fft.rfft(x, axis=0) * w[:, None], n, axis=0)


def loudness(x):
    """(integrated, short-term maximum over 400 ms) in LUFS-like units, and the peak in dBFS."""
    y = k_weighted(x)
    power = np.sum(y ** 2, axis=1)
    integrated = -0.691 + 10 * np.log10(np.mean(power) + 1e-20)
    win = int(0.4 * RATE)
    if len(power) <= win:
        short = integrated
    else:
        c = np.concatenate([[0], np.cumsum(power)])
        short = -0.691 + 10 * np.log10(np.max(c[win:] - c[:-win]) / win + 1e-20)
    peak = 20 * np.log10(np.max(np.abs(x)) + 1e-20)
    return integrated, short, peak


def normalise(x, params):
    """Scales to the target loudness (short-term maximum for effects, integrated for loops),
    never above the peak ceiling."""
    integrated, short, peak = loudness(x)
    measured = integrated if params.get("measure", "short") == "integrated" else short
    gain_db = params["loudness"] - measured
    ceiling = params.get("peak", -1.0)
    if peak + gain_db > ceiling:
        gain_db = ceiling - peak
    return x * 10 ** (gain_db / 20)


# ---- the effects -------------------------------------------------------------------------

def make_eat(p, rng):
    out = np.zeros(int(p["length"] * RATE))
    for bite in p["bites"]:
        start = int(bite["at"] * RATE)
        n = int(0.12 * RATE)
        t = np.arange(n) / RATE
        crunch = np.zeros(n)
        grains = band_noise(n, *p["crunch_band"], rng)
        for _ in range(p["grains"]):
            g0 = int(rng.uniform(0, bite["spread"]) * RATE)
            g = np.zeros(n)
            m = n - g0
            g[g0:] = decay(np.arange(m) / RATE, rng.uniform(0.002, 0.006)) * rng.uniform(0.4, 1.0)
            crunch += g
        crunch *= grains
        body = band_noise(n, *p["body_band"], rng) * decay(t, p["body_decay"]) * 0.6
        thump = sweep_tone(p["thump"][0], p["thump"][1], n) * decay(t, 0.025) * 0.5
        add_at(out, bite["gain"] * (crunch * 0.8 + body + thump), start)
    return fade_edges(out)


def make_land(p, rng):
    n = int(p["length"] * RATE)
    thump = sweep_tone(p["thump"][0], p["thump"][1], n) * attack_decay(n, 0.003, p["thump_decay"])
    pat = band_noise(n, *p["pat_band"], rng) * attack_decay(n, 0.002, p["pat_decay"]) * p["pat_gain"]
    return fade_edges(thump + pat)


def make_pick_up(p, rng):
    n = int(p["length"] * RATE)
    pop_n = int(p["sweep_time"] * RATE)
    f = np.concatenate([p["from"] * (p["to"] / p["from"]) ** (np.arange(pop_n) / pop_n),
                        np.full(n - pop_n, float(p["to"]))])
    phase = 2 * np.pi * np.cumsum(f) / RATE
    env = attack_decay(n, 0.004, p["decay"])
    pop = (np.sin(phase) + 0.25 * np.sin(2 * phase)) * env
    click = band_noise(n, 2000, 6000, rng) * attack_decay(n, 0.0005, 0.003) * 0.15
    return fade_edges(pop + click, 1.0)


def make_bee(p, rng):
    n = int(p["loop"] * RATE)
    t = np.arange(n) / RATE
    f0 = p["pitch"]
    # every modulation completes whole cycles within the loop, so the end meets the start
    phase = 2 * np.pi * f0 * t
    for rate, depth in p["vibrato"]:
        phase += f0 * depth / rate * np.sin(2 * np.pi * rate * t)
    buzz = np.zeros(n)
    for k in range(1, int(7000 / f0)):
        fk = f0 * k
        formant = 1 + 1.5 * np.exp(-((fk - p["formant"]) / 600.0) ** 2)
        buzz += np.sin(k * phase) * formant / k ** p["rolloff"]
    trem = 1 - p["tremolo"][1] * (0.5 + 0.5 * np.sin(2 * np.pi * p["tremolo"][0] * t))
    hiss = band_noise(n, 1500, 5000, rng) * p["hiss"]
    x = (buzz / np.max(np.abs(buzz)) + hiss) * trem
    return x


def make_intro_bug(p, rng):
    out = np.zeros(int(p["length"] * RATE))
    for i in range(p["steps"]):
        at = p["first"] + i * p["spacing"] + rng.uniform(-p["jitter"], p["jitter"])
        n = int(0.03 * RATE)
        tick = band_noise(n, *p["tick_band"], rng) * attack_decay(n, 0.0004, 0.003)
        tone = sweep_tone(*p["tone"], n) * attack_decay(n, 0.0005, 0.006) * 0.5
        gain = 1.0 if i % 2 == 0 else p["second_foot"]
        add_at(out, gain * (tick + tone), int(at * RATE))
    return fade_edges(out)


def make_intro_lauph(p, rng):
    out = np.zeros(int(p["length"] * RATE))
    formants = p["formants"]
    at = p["first"]
    for dur, f_start, f_end, tremble in p["syllables"]:
        n = int(dur * RATE)
        t = np.arange(n) / RATE
        # each "hee" rises a little, then falls: the shape of a laugh
        u = t / dur
        arch = np.where(u < 0.25, 1 + 0.06 * u / 0.25, 1.06 - (1.06 - f_end / f_start) * (u - 0.25) / 0.75)
        f = f_start * arch * (1 + 0.01 * np.sin(2 * np.pi * 7 * t))
        phase = 2 * np.pi * np.cumsum(f) / RATE
        mean_f = float(np.mean(f))
        voice = np.zeros(n)
        for k in range(1, int(9000 / mean_f)):
            fk = k * mean_f
            amp = sum(g * np.exp(-((fk - fc) / bw) ** 2) for fc, bw, g in formants) + 0.08
            voice += np.sin(k * phase) * amp / k ** 0.9
        env = np.clip(t / 0.006, 0, 1) * decay(t, dur * 0.55) * np.clip((dur - t) / 0.02, 0, 1)
        env *= 1 - tremble * (0.5 + 0.5 * np.cos(2 * np.pi * 14 * t))
        voice *= env / (np.max(np.abs(voice)) + 1e-12)
        h_n = int(0.02 * RATE)
        breath = band_noise(h_n, 1500, 7000, rng) * np.hanning(h_n) * p["breath"]
        start = int(at * RATE)
        add_at(out, breath, max(0, start - h_n // 2))
        add_at(out, voice + band_noise(n, 2500, 8000, rng) * env * 0.04, start)
        at += dur + p["gap"]
    return fade_edges(out)


def make_intro_lift_up(p, rng):
    n = int(p["length"] * RATE)
    t = np.arange(n) / RATE
    bands = np.geomspace(p["low"], p["high"], p["bands"])
    sweep = np.clip(t / p["rise"], 0, 1)  # where the whoosh is, 0 = low band, 1 = high band
    left = np.zeros(n)
    right = np.zeros(n)
    for i, fc in enumerate(bands):
        pos = i / (len(bands) - 1)
        weight = np.exp(-((sweep - pos) / 0.22) ** 2)
        left += band_noise(n, fc / 1.25, fc * 1.25, rng) * weight
        right += band_noise(n, fc / 1.25, fc * 1.25, rng) * weight
    swell = np.sin(np.pi * np.clip(t / p["length"], 0, 1)) ** 1.5
    tone = sweep_tone(p["tone"][0], p["tone"][1], n) * swell * p["tone_gain"]
    p_curve = np.linspace(-p["pan"], p["pan"], n)
    a = (p_curve + 1) * np.pi / 4
    x = np.stack([(left * swell + tone) * np.cos(a) * 1.2, (right * swell + tone) * np.sin(a) * 1.2], 1)
    return np.stack([fade_edges(x[:, 0].copy()), fade_edges(x[:, 1].copy())], 1)


def make_wind(p, rng):
    n = int(p["loop"] * RATE)
    chans = []
    gust = slow_curve(n, p["gust_hz"], rng, 0, 1)
    for c in range(2):
        g = 0.8 * gust + 0.2 * slow_curve(n, p["gust_hz"] * 2, rng, 0, 1)
        low = band_noise(n, *p["low_band"], rng, tilt=-3)
        high = band_noise(n, *p["high_band"], rng, tilt=-4)
        x = low * (p["floor"] + (1 - p["floor"]) * g) + high * p["high_gain"] * g ** 2
        for fc, width, gain in p["whistles"]:
            whistle = band_noise(n, fc - width, fc + width, rng, edge=0.05)
            x += whistle * gain * slow_curve(n, p["gust_hz"] * 1.5, rng, 0, 1) ** 3 * g
        chans.append(x)
    return np.stack(chans, 1)


def make_crickets(p, rng):
    n = int(p["loop"] * RATE)
    out = np.zeros((n, 2))
    for cr in p["crickets"]:
        pulse_n = int(cr["pulse"] * RATE)
        tp = np.arange(pulse_n) / RATE
        env = np.sin(np.pi * tp / cr["pulse"]) ** 2
        mono = np.zeros(n)
        at = rng.uniform(0, cr["interval"])
        while at < p["loop"]:
            for k in range(cr["pulses"]):
                f = cr["pitch"] * (1 - 0.01 * tp / cr["pulse"]) * (1 + rng.uniform(-0.003, 0.003))
                pulse = np.sin(2 * np.pi * np.cumsum(f) / RATE) * env
                pulse *= 1 - 0.15 * k / max(1, cr["pulses"] - 1)
                add_at(mono, pulse, int((at + k * (cr["pulse"] + cr["gap"])) * RATE), wrap=True)
            at += cr["interval"] * (1 + rng.uniform(-cr["jitter"], cr["jitter"]))
        # the chirps swell and fade a little, like crickets that pause now and then
        mono *= slow_curve(n, 0.05, rng, cr["calm"], 1)
        out += pan(mono * cr["gain"], cr["pan"])
    night = band_noise(n, *p["night_band"], rng, tilt=-3) * p["night_gain"]
    night2 = band_noise(n, *p["night_band"], rng, tilt=-3) * p["night_gain"]
    out[:, 0] += night
    out[:, 1] += night2
    return out


# ---- the music ---------------------------------------------------------------------------

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """"F#4" -> 66, "Bb5" -> 82 (C4 is 60)."""
    pitch = NOTE_BASE[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pitch + 12 * (int(rest) + 1)


def parse_chord(name):
    """"Dm" -> (root pitch class, intervals, bass pitch class)."""
    chord, _, bass = name.partition("/")
    root = NOTE_BASE[chord[0]]
    quality = chord[1:]
    if quality.startswith("b"):
        root -= 1
        quality = quality[1:]
    elif quality.startswith("#"):
        root += 1
        quality = quality[1:]
    intervals = {"": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10],
                 "sus": [0, 5, 7], "maj7": [0, 4, 7, 11]}[quality]
    bass_pc = root if not bass else (note_number(bass + "0") % 12)
    return root % 12, intervals, bass_pc % 12


def in_range(pc, low):
    """The pitch of pitch class pc in [low, low + 12)."""
    return low + (pc - low) % 12


class Tune:
    def __init__(self, text):
        self.tempo = 90
        self.voices = {}
        self.sections = []
        section = None
        for raw in text.splitlines():
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            word, _, rest = line.partition(" ")
            rest = rest.strip()
            if word == "tempo":
                self.tempo = float(rest)
            elif word == "voice":
                name, program, volume, reverb, pan_ = rest.split()
                self.voices[name] = dict(program=int(program), volume=int(volume),
                                         reverb=int(reverb), pan=int(pan_),
                                         channel=len(self.voices))
            elif word == "section":
                section = {"name": rest, "parts": {}}
                self.sections.append(section)
            else:
                if section is None:
                    raise ValueError(f"'{word}' outside a section")
                section["parts"][word] = rest
        self.check()

    def check(self):
        for s in self.sections:
            bars = len(s["parts"]["chords"].split("|"))
            for voice, text in s["parts"].items():
                if voice == "chords" or "/" not in text:
                    continue  # accompaniment styles are generated from the chords
                for i, bar in enumerate(text.split("|")):
                    total = sum(float(tok.split("/")[1]) for tok in bar.split())
                    if abs(total - 4) > 1e-6:
                        raise ValueError(f"section {s['name']} {voice} bar {i + 1}: {total} beats")
                if len(text.split("|")) != bars:
                    raise ValueError(f"section {s['name']} {voice}: not {bars} bars")

    def beats(self):
        return 4 * sum(len(s["parts"]["chords"].split("|")) for s in self.sections)

    def notes(self, rng):
        """Every note as (start beat, beats, pitch, velocity, channel)."""
        out = []
        bar0 = 0
        for s in self.sections:
            chords = [c.split() for c in s["parts"]["chords"].split("|")]
            for voice, text in s["parts"].items():
                if voice == "chords":
                    continue
                ch = self.voices[voice]["channel"]
                if "/" in text:
                    out += self.melody(text, bar0, ch, voice, rng)
                else:
                    out += self.accompaniment(text, chords, bar0, ch, rng)
            bar0 += len(chords)
        return out

    def melody(self, text, bar0, ch, voice, rng):
        out = []
        for i, bar in enumerate(text.split("|")):
            beat = 4 * (bar0 + i)
            for tok in bar.split():
                name, dur = tok.split("/")
                dur = float(dur)
                if name != "r":
                    accent = 6 if abs(beat % 2) < 1e-6 else 0
                    base = 84 if voice == "flute" else 72
                    vel = base + accent + int(rng.integers(-4, 5))
                    length = dur * (0.92 if voice == "flute" else 1.0)
                    out.append((beat, length, note_number(name), vel, ch))
                beat += dur
        return out

    def accompaniment(self, style, chords, bar0, ch, rng):
        out = []
        for i, names in enumerate(chords):
            beat = 4 * (bar0 + i)
            span = 4 / len(names)
            for j, name in enumerate(names):
                root, iv, bass = parse_chord(name)
                start = beat + j * span
                third = iv[1]
                if style in ("arpeggio", "broken"):
                    r = in_range(root, 48)
                    pattern = ([0, 7, 12, 12 + third, 19, 12 + third, 12, 7] if style == "arpeggio"
                               else [0, 7, 12 + third, 7, 12, 7, 12 + third, 7])
                    steps = int(span * 2)
                    for k in range(steps):
                        vel = (68 if k % 4 == 0 else 56) + int(rng.integers(-3, 4))
                        out.append((start + k * 0.5, 0.5, r + pattern[k], vel, ch))
                elif style == "roots":
                    b = in_range(bass, 36)
                    out.append((start, 1.0, b, 82, ch))
                    if span >= 4:
                        fifth = in_range((root + 7) % 12, 36)
                        out.append((start + 2, 1.0, fifth, 74, ch))
                elif style == "pad":
                    for k in iv[:3] + iv[3:]:
                        out.append((start, span - 0.05, in_range((root + k) % 12, 55), 44, ch))
                else:
                    raise ValueError(f"unknown accompaniment '{style}'")
        return out


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def write_midi(path, tune, notes, repeats=1):
    ppq = 480
    period = tune.beats()
    tempo_track = (b"\x00\xff\x51\x03" + struct.pack(">I", int(60_000_000 / tune.tempo))[1:] +
                   b"\x00\xff\x58\x04\x04\x02\x18\x08" + b"\x00\xff\x2f\x00")
    tracks = [tempo_track]
    for name, v in tune.voices.items():
        ch = v["channel"]
        events = []
        for rep in range(repeats):
            for start, dur, pitch, vel, c in notes:
                if c != ch:
                    continue
                on = int(round((start + rep * period) * ppq))
                off = int(round((start + dur + rep * period) * ppq))
                events.append((on, 1, bytes([0x90 | ch, pitch, max(1, min(127, vel))])))
                events.append((off, 0, bytes([0x80 | ch, pitch, 0])))
        events.sort(key=lambda e: (e[0], e[1]))
        data = bytearray(b"\x00\xff\x03" + vlq(len(name)) + name.encode())
        data += b"\x00" + bytes([0xC0 | ch, v["program"]])
        data += b"\x00" + bytes([0xB0 | ch, 7, v["volume"]])
        data += b"\x00" + bytes([0xB0 | ch, 91, v["reverb"]])
        data += b"\x00" + bytes([0xB0 | ch, 93, 0])
        data += b"\x00" + bytes([0xB0 | ch, 10, v["pan"]])
        last = 0
        for tick, _, msg in events:
            data += vlq(tick - last) + msg
            last = tick
        data += b"\x00\xff\x2f\x00"
        tracks.append(bytes(data))
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), ppq))
        for t in tracks:
            f.write(b"MTrk" + struct.pack(">I", len(t)) + t)


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        if width != 2 or rate != RATE:
            raise ValueError(f"{path}: expected 16-bit {RATE} Hz")
        data = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64) / 32768
    return data.reshape(-1, ch)


def make_music(p, rng):
    with open(os.path.join(SRC, p["notes"])) as f:
        tune = Tune(f.read())
    notes = tune.notes(rng)
    write_midi(os.path.join(SRC, "garden_tune.mid"), tune, notes)
    period = int(round(tune.beats() * 60 / tune.tempo * RATE))
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "three.mid")
        wav = os.path.join(tmp, "three.wav")
        # three passes in a row: the middle one starts with the tails of the one before it,
        # exactly what the loop's start hears after its own end
        write_midi(mid, tune, notes, repeats=3)
        subprocess.run(["fluidsynth", "-ni", "-q", "-C", "0", "-R", "1", "-g", str(p["gain"]),
                        "-r", str(RATE), "-o", "synth.reverb.room-size=0.55",
                        "-o", "synth.reverb.level=0.6", "-o", "audio.file.format=s16",
                        "-F", wav, SOUNDFONT, mid], check=True, stdout=subprocess.DEVNULL)
        x = read_wav(wav)
    if len(x) < 2 * period + RATE:
        raise RuntimeError("the render is shorter than three passes")
    loop = x[period:2 * period].copy()
    # a short crossfade into the first pass's ending, which runs straight into the loop's start
    m = int(0.05 * RATE)
    fade = np.linspace(0, 1, m)[:, None]
    loop[-m:] = loop[-m:] * (1 - fade) + x[period - m:period] * fade
    return loop


MAKERS = {
    "eat": make_eat, "land": make_land, "pick_up": make_pick_up, "bee": make_bee,
    "intro_bug": make_intro_bug, "intro_lauph": make_intro_lauph,
    "intro_lift_up": make_intro_lift_up, "wind": make_wind, "crickets": make_crickets,
    "music": make_music,
}


# ---- writing -----------------------------------------------------------------------------

def encode_ogg(path, x, quality, serial):
    """Writes samples x (one column per channel, or a single channel) as Ogg Vorbis. The
    stream serial number is fixed, so a rebuild gives the same bytes."""
    x = x if x.ndim == 2 else x[:, None]
    pcm = (np.clip(x, -1, 1) * 32767).round().astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(x.shape[1])
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", path, wav],
                       check=True)


def write_ogg(name, x, quality):
    path = os.path.join(OUT, name + ".ogg")
    encode_ogg(path, x, quality, sum(ord(c) for c in name))
    return path


# Loops synthesised as circles (every part periodic in the loop's length): they may start
# anywhere. The music is cut at its own start and crossfaded there instead.
TURNED_LOOPS = {"bee", "wind", "crickets"}
SEAM_MARGIN = 0.75  # of the median step: decoders may round the edges a little differently


def write_loop(name, x, quality):
    """Writes a circular loop entered at a quiet point whose seam survives the encoder (the
    coded edges come out a little rougher than the rest): the first cut whose built file
    steps back to its start by well under an ordinary step, else the smoothest of them."""
    best = None
    for cut in quiet_cuts(x):
        path = write_ogg(name, np.roll(x, -cut, axis=0), quality)
        jump = seam_jump(decode_ogg(path))
        if jump <= SEAM_MARGIN:
            return path
        if best is None or jump < best[0]:
            best = (jump, cut)
    return write_ogg(name, np.roll(x, -best[1], axis=0), quality)


def decode_ogg(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "d.wav")
        subprocess.run(["oggdec", "-Q", "-o", wav, path], check=True)
        return read_wav(wav)


def report(name, path):
    x = decode_ogg(path)
    integrated, short, peak = loudness(x)
    seam = np.max(np.abs(x[0] - x[-1]))
    print(f"{name:14s} {len(x) / RATE:7.2f} s  {x.shape[1]} ch  integrated {integrated:6.1f} LUFS  "
          f"short-term max {short:6.1f} LUFS  peak {peak:5.1f} dBFS  "
          f"{os.path.getsize(path) / 1024:7.1f} KB  end-to-start step {seam * 32768:5.0f} "
          f"({seam_jump(x):.2f} of the median step)")


def main(argv):
    with open(os.path.join(SRC, "effects.json")) as f:
        params = json.load(f)
    measure_only = "--measure" in argv
    names = [a for a in argv if not a.startswith("--")] or list(MAKERS)
    for name in names:
        if name not in MAKERS:
            sys.exit(f"unknown sound '{name}'; the sounds are: {', '.join(MAKERS)}")
    for name in names:
        path = os.path.join(OUT, name + ".ogg")
        if not measure_only:
            p = params[name]
            rng = np.random.default_rng(p.get("seed", 1))
            x = normalise(MAKERS[name](p, rng), p)
            write = write_loop if name in TURNED_LOOPS else write_ogg
            path = write(name, x, p.get("quality", 4))
        report(name, path)


if __name__ == "__main__":
    main(sys.argv[1:])
