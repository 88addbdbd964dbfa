#!/usr/bin/python3
"""Builds the pure tones the audio tests play through OpenAL Soft: tests/audio/tones/*.ogg.

Each is one second of a mono sine at half scale with a whole number of cycles, so it loops
without a seam; a test tells the sounds apart by their frequencies in the mixed output."""

import os

import numpy as np

from build_sounds import RATE, encode_ogg

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "tests", "audio", "tones")

os.makedirs(OUT, exist_ok=True)
for hz in (440, 1000, 1700, 2500):
    t = np.arange(RATE) / RATE
    encode_ogg(os.path.join(OUT, f"tone_{hz}.ogg"), 0.5 * np.sin(2 * np.pi * hz * t), 2, hz)
