#!/usr/bin/python3
"""Builds the pure tones the audio tests play through OpenAL Soft: tests/audio/tones/*.ogg.

Each is one second of a mono sine at half scale with a whole number of cycles, so it loops
without a seam; a test tells the sounds apart by their frequencies in the mixed output."""

import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "tests", "audio", "tones")

os.makedirs(OUT, exist_ok=True)
for hz in (440, 1000, 1700, 2500):
    t = np.arange(RATE) / RATE
    pcm = (0.5 * np.sin(2 * np.pi * hz * t) * 32767).round().astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "t.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "-Q", "-q", "2", "-s", str(hz), "-o", os.path.join(OUT, f"tone_{hz}.ogg"), wav],
                       check=True)
