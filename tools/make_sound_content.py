#!/usr/bin/env python3
"""Writes content/audio/sounds.json: every sound effect of the game and its music loop, as parts
the engine's synthesiser plays (engine/window/SoundSynth.h describes the format).

  tone  [start, length, f0, f1, amp, decay, harmonic]   a sine sweeping f0 -> f1
  noise [start, length, amp, bright, decay, seed]        low-passed noise (crunches, drums)

Run it again after editing; never edit the JSON by hand.
"""
import json
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "audio", "sounds.json")


def tone(start, length, f0, f1, amp, decay, harmonic=0.0):
    return ["tone", round(start, 4), round(length, 4), round(f0, 2), round(f1, 2), amp, decay,
            harmonic]


def noise(start, length, amp, bright, decay, seed):
    return ["noise", round(start, 4), round(length, 4), amp, bright, decay, seed]


def note(n):
    """The frequency of MIDI note n."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


SOUNDS = {
    # Six bites: crunches, chomps and munches.
    "EatSound1": (0.22, [noise(0, 0.2, 0.9, 0.55, 18, 1), tone(0, 0.08, 180, 90, 0.4, 30)]),
    "EatSound2": (0.26, [noise(0, 0.1, 0.7, 0.35, 30, 2), tone(0, 0.07, 150, 80, 0.5, 35),
                         noise(0.12, 0.12, 0.8, 0.4, 28, 3), tone(0.12, 0.07, 140, 75, 0.5, 35)]),
    "EatSound3": (0.3, [noise(0, 0.28, 0.8, 0.18, 12, 4), tone(0, 0.12, 120, 70, 0.45, 20)]),
    "EatSound4": (0.24, [noise(0, 0.06, 1.0, 0.8, 60, 5), noise(0.04, 0.18, 0.6, 0.45, 20, 6)]),
    "EatSound5": (0.3, [tone(0, 0.16, 420, 180, 0.35, 14), noise(0.02, 0.26, 0.55, 0.25, 14, 7)]),
    "EatSound6": (0.34, [tone(0, 0.3, 200, 95, 0.55, 9, 0.3), noise(0, 0.14, 0.4, 0.3, 25, 8)]),
    # A soft pop: every button.
    "Click": (0.07, [tone(0, 0.06, 900, 500, 0.6, 60)]),
    # A coin landing on the counter.
    "Coin": (0.45, [tone(0, 0.08, 1976, 1976, 0.45, 8, 0.2), tone(0.07, 0.38, 2637, 2637, 0.5, 7, 0.2)]),
    "Key": (0.4, [tone(0.05 * i, 0.3, 3100 + 400 * i, 3000 + 400 * i, 0.25, 16, 0.4) for i in range(4)]
            + [noise(0, 0.05, 0.2, 0.9, 60, 9)]),
    # A purchase: a cash-register ring.
    "Buy": (0.5, [noise(0, 0.05, 0.5, 0.9, 70, 10), tone(0.05, 0.42, 1568, 1568, 0.4, 6, 0.3),
                  tone(0.05, 0.42, 2093, 2093, 0.3, 6, 0.3)]),
    # A level-up: a rising arpeggio.
    "Upgrade": (0.55, [tone(0.09 * i, 0.25, f, f, 0.45, 9, 0.25)
                       for i, f in enumerate([523.3, 659.3, 784.0, 1046.5])]),
    # An unlock (a skin, a hat, glasses): a bright chime over a soft chord.
    "Unlock": (0.9, [tone(0, 0.8, 523.3, 523.3, 0.25, 4, 0.2), tone(0, 0.8, 659.3, 659.3, 0.2, 4, 0.2),
                     tone(0.1, 0.7, 1568, 1568, 0.3, 6, 0.4), tone(0.22, 0.6, 2093, 2093, 0.3, 6, 0.4),
                     noise(0, 0.08, 0.15, 0.95, 40, 13)]),
    # A task done, a reward collected: a sparkle.
    "Reward": (0.7, [tone(0.06 * i, 0.3, 1800 + 260 * i, (1800 + 260 * i) * 1.02, 0.22, 11, 0.3)
                     for i in range(7)]),
    "Open": (0.18, [tone(0, 0.16, 300, 700, 0.4, 10), noise(0, 0.16, 0.15, 0.5, 12, 11)]),
    "Close": (0.18, [tone(0, 0.16, 650, 280, 0.4, 10), noise(0, 0.16, 0.15, 0.5, 12, 12)]),
    # A battle won: a short fanfare; lost: a falling phrase.
    "Win": (0.9, [tone(0.12 * i, 0.2, f, f, 0.4, 8, 0.3) for i, f in enumerate([523.3, 659.3, 784.0])]
            + [tone(0.36, 0.5, 1046.5, 1046.5, 0.5, 4, 0.3)]),
    "Lose": (0.8, [tone(0.16 * i, 0.32 if i == 3 else 0.18, f, f * (0.97 if i == 3 else 1), 0.4,
                        5 if i == 3 else 9, 0.4)
                   for i, f in enumerate([392.0, 370.0, 349.2, 311.1])]),
    # The carousel passing a prize, and its stop.
    "Tick": (0.05, [tone(0, 0.04, 1400, 1300, 0.45, 90)]),
    "Stop": (0.45, [tone(0, 0.06, 1200, 1100, 0.5, 60), tone(0.05, 0.38, 784, 784, 0.35, 8, 0.3),
                    tone(0.05, 0.38, 1175, 1175, 0.3, 8, 0.3)]),
    # Not allowed (not enough money): a low buzz.
    "Deny": (0.25, [tone(0, 0.1, 160, 150, 0.5, 12, 0.8), tone(0.12, 0.12, 140, 130, 0.5, 12, 0.8)]),
}

# ---------------------------------------------------------------------------------------- music
BPM = 120
BEAT = 60.0 / BPM
BAR = 4 * BEAT
# Four sections of eight bars (64 s at 120 bpm), each with its own chord loop, in C major.
CHORDS = {"C": [48, 52, 55], "G": [43, 47, 50], "Am": [45, 48, 52], "F": [41, 45, 48],
          "Dm": [50, 53, 57], "Em": [52, 55, 59]}
SECTIONS = [
    ["C", "G", "Am", "F", "C", "G", "F", "G"],
    ["F", "G", "Em", "Am", "Dm", "G", "C", "C"],
    ["C", "Am", "F", "G", "C", "Am", "Dm", "G"],
    ["Am", "F", "C", "G", "F", "G", "C", "C"],
]
SCALE = [0, 2, 4, 5, 7, 9, 11]
RHYTHMS = [  # beats of each melody note in a bar
    [1, 0.5, 0.5, 1, 1], [0.5, 0.5, 0.5, 0.5, 1, 1], [1.5, 0.5, 1, 1], [1, 1, 0.5, 0.5, 1],
    [0.5, 0.5, 1, 0.5, 0.5, 1], [2, 1, 1],
]


def music():
    rng = random.Random(7)
    parts = []
    bars = [c for s in SECTIONS for c in s]
    motifs = {}
    pitch = 72
    for b, chord in enumerate(bars):
        t0 = b * BAR
        section = b // 8
        root = CHORDS[chord]
        # Pad: the chord held softly through the bar.
        for n in root:
            parts.append(tone(t0, BAR * 0.98, note(n + 12), note(n + 12), 0.05, 0.7, 0.15))
        # Bass: root and fifth on the beats, an octave jump on the last one.
        for k in range(4):
            n = root[0] - 12 + (7 if k == 2 else 12 if k == 3 else 0)
            parts.append(tone(t0 + k * BEAT, BEAT * 0.9, note(n), note(n), 0.22, 4, 0.5))
        # Drums: kick on 1 and 3, snare on 2 and 4, hats on every eighth (lighter in section 0).
        for k in range(4):
            if k % 2 == 0:
                parts.append(tone(t0 + k * BEAT, 0.16, 140, 45, 0.45, 22))
            else:
                parts.append(noise(t0 + k * BEAT, 0.14, 0.25, 0.5, 26, 20 + b))
        for k in range(8):
            if section == 0 and k % 2 == 1:
                continue
            parts.append(noise(t0 + k * BEAT / 2, 0.04, 0.08 if k % 2 else 0.11, 0.95, 80, 40 + k))
        # Melody: a bell-like lead; the first half of each section states a motif, the second
        # half answers it a step higher, so the tune is recognisable but never loops in 64 s.
        key = (section, b % 4)
        if b % 8 < 4 or key not in motifs:
            rhythm = RHYTHMS[rng.randrange(len(RHYTHMS))]
            notes = []
            for i, beats in enumerate(rhythm):
                if i == 0:  # start on a chord tone near the last pitch
                    cands = [n + 12 * o for n in root for o in (1, 2, 3) if 60 <= n + 12 * o <= 81]
                    pitch = min(cands, key=lambda c: abs(c - pitch))
                else:
                    step = rng.choice([-2, -1, -1, 1, 1, 2, 0, 3])
                    deg = min(range(len(SCALE) * 3),
                              key=lambda d: abs(48 + SCALE[d % 7] + 12 * (d // 7) - pitch))
                    deg = max(7, min(19, deg + step))
                    pitch = 48 + SCALE[deg % 7] + 12 * (deg // 7)
                notes.append((beats, pitch))
            motifs[key] = notes
            played = notes
        else:
            played = [(beats, p + 2) for beats, p in motifs[key]]
        t = t0
        for beats, p in played:
            length = beats * BEAT
            parts.append(tone(t, min(length, 0.9), note(p), note(p), 0.16, 3.2, 0.35))
            parts.append(tone(t, min(length, 0.6), note(p + 12), note(p + 12), 0.035, 6))
            t += length
    return len(bars) * BAR, parts


def main():
    seconds, parts = music()
    data = {
        "sampleRate": "device",
        "sounds": [{"name": n, "seconds": s, "parts": p} for n, (s, p) in SOUNDS.items()],
        "music": [{"name": "Music", "seconds": seconds, "volume": 0.35, "parts": parts}],
    }
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write("{\n")
        f.write(' "sounds": [\n')
        f.write(",\n".join("  " + json.dumps(s, separators=(",", ":")) for s in data["sounds"]))
        f.write("\n ],\n \"music\": [\n")
        for i, m in enumerate(data["music"]):
            head = {k: v for k, v in m.items() if k != "parts"}
            f.write("  " + json.dumps(head)[:-1] + ', "parts": [\n')
            f.write(",\n".join("   " + json.dumps(p, separators=(",", ":")) for p in m["parts"]))
            f.write("\n  ]}" + ("," if i + 1 < len(data["music"]) else "") + "\n")
        f.write(" ]\n}\n")


if __name__ == "__main__":
    main()
