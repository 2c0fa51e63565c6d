#!/usr/bin/env python3
"""Makes Lumbrix's sound effects and background music from nothing but arithmetic.

Every sound is synthesised here (sine, triangle and noise voices, envelopes, a small
echo), normalised to about -3 dBFS and written as 44.1 kHz mono 16-bit. With oggenc
(Debian package vorbis-tools) on the PATH the files are encoded to Ogg Vorbis, else they
stay WAV; the game loads either. Random draws are seeded and oggenc gets a fixed stream
serial, so a run gives the same files every time.

    python3 tools/audio/make_sounds.py                  # both folders, into resources/
    python3 tools/audio/make_sounds.py --only sounds    # or: --only music
    python3 tools/audio/make_sounds.py --format wav     # skip the encoder

Standard library only.
"""

import argparse
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 44100
PEAK = 10 ** (-3 / 20)  # -3 dBFS
TAU = 2 * math.pi


# --- voices and envelopes -------------------------------------------------------------

def silence(seconds):
    return array.array("d", bytes(8 * int(seconds * RATE)))


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def add(dst, src, at_seconds=0.0, gain=1.0):
    """Mixes src into dst from a time on; whatever does not fit is cut."""
    start = int(at_seconds * RATE)
    n = min(len(src), len(dst) - start)
    for i in range(max(0, n)):
        dst[start + i] += gain * src[i]


def add_wrapped(dst, src, at_seconds, gain=1.0):
    """Mixes src into dst, carrying the overflow round to the start (seamless loops)."""
    start = int(at_seconds * RATE)
    size = len(dst)
    for i, v in enumerate(src):
        dst[(start + i) % size] += gain * v


def tone(freq, seconds, attack=0.005, decay=0.3, shape="sine", harmonics=(1.0,),
         glide_to=None, vibrato=0.0, phase=0.0):
    """One voice: a harmonic series over a waveform, with a linear attack and an
    exponential decay (decay is the time to fall to 1/e)."""
    n = int(seconds * RATE)
    out = array.array("d", bytes(8 * n))
    ph = phase
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (t / seconds)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 5.0 * t)
        ph += TAU * f / RATE
        s = 0.0
        for k, amp in enumerate(harmonics, start=1):
            x = ph * k
            if shape == "sine":
                s += amp * math.sin(x)
            else:  # triangle
                s += amp * (2 / math.pi) * math.asin(math.sin(x))
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay) if decay > 0 else 1.0
        out[i] = s * env
    fade_tail(out, 0.01)
    return out


def bell(freq, seconds, decay=0.35, brightness=0.5):
    """A soft chime: a sine with slightly inharmonic partials that die away faster."""
    n = int(seconds * RATE)
    out = array.array("d", bytes(8 * n))
    partials = ((1.0, 1.0, 1.0), (2.0, 0.45 * brightness, 0.6), (3.01, 0.2 * brightness, 0.35),
                (4.2, 0.1 * brightness, 0.2))
    for i in range(n):
        t = i / RATE
        s = 0.0
        for ratio, amp, life in partials:
            s += amp * math.sin(TAU * freq * ratio * t) * math.exp(-t / (decay * life))
        out[i] = s * min(1.0, t / 0.002)
    fade_tail(out, 0.01)
    return out


def pluck(freq, seconds, decay=0.5, seed=1):
    """A plucked string (Karplus-Strong): warm and round, good for melodies."""
    rng = random.Random(seed)
    period = max(2, int(RATE / freq))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    # Soften the initial burst so the attack is gentle.
    for _ in range(3):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    n = int(seconds * RATE)
    out = array.array("d", bytes(8 * n))
    loss = math.exp(-period / (decay * RATE))
    idx = 0
    for i in range(n):
        cur = buf[idx]
        nxt = buf[(idx + 1) % period]
        buf[idx] = loss * 0.5 * (cur + nxt)
        out[i] = cur
        idx = (idx + 1) % period
    fade_tail(out, 0.02)
    return out


def noise(seconds, seed, lowpass=0.2, highpass=0.0):
    """White noise through one-pole filters (coefficients 0..1, higher lets more through)."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out = array.array("d", bytes(8 * n))
    lp = 0.0
    hp_prev_in = 0.0
    hp = 0.0
    for i in range(n):
        x = rng.uniform(-1, 1)
        lp += lowpass * (x - lp)
        if highpass > 0:
            hp = (1 - highpass) * (hp + lp - hp_prev_in)
            hp_prev_in = lp
            out[i] = hp
        else:
            out[i] = lp
    return out


def sweep_noise(seconds, seed, low=0.02, high=0.35, rise=0.5):
    """Noise whose brightness and loudness swell and fade: a whoosh."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out = array.array("d", bytes(8 * n))
    lp1 = lp2 = 0.0
    for i in range(n):
        p = i / n
        shape = p / rise if p < rise else (1 - p) / (1 - rise)
        coeff = low + (high - low) * shape
        x = rng.uniform(-1, 1)
        lp1 += coeff * (x - lp1)
        lp2 += coeff * (lp1 - lp2)
        out[i] = lp2 * math.sin(math.pi * min(1.0, shape)) ** 1.5
    return out


def envelope(samples, attack, release):
    n = len(samples)
    a = int(attack * RATE)
    r = int(release * RATE)
    for i in range(min(a, n)):
        samples[i] *= i / a
    for i in range(min(r, n)):
        samples[n - 1 - i] *= i / r
    return samples


def fade_tail(samples, seconds):
    r = min(len(samples), int(seconds * RATE))
    n = len(samples)
    for i in range(r):
        samples[n - 1 - i] *= i / r


def lowpass(samples, coeff, looped=False):
    y = 0.0
    if looped:  # start from where the end leaves the filter, so the loop point stays smooth
        for x in samples[-2000:]:
            y += coeff * (x - y)
    for i, x in enumerate(samples):
        y += coeff * (x - y)
        samples[i] = y
    return samples


def echo(samples, delays=((0.11, 0.25), (0.19, 0.15)), wrap=False):
    """A small room: a few feedback taps. With wrap the taps run round the end (loops)."""
    n = len(samples)
    out = array.array("d", samples)
    for delay, gain in delays:
        d = int(delay * RATE)
        src = array.array("d", out)
        for i in range(n):
            j = i - d
            if j < 0:
                if not wrap:
                    continue
                j += n
            src[i] += gain * src[j]
        out = src
    return out


def normalise(samples, peak=PEAK):
    top = max((abs(x) for x in samples), default=0.0)
    if top > 0:
        k = peak / top
        for i in range(len(samples)):
            samples[i] *= k
    return samples


# --- sound effects ------------------------------------------------------------------

def s_button_click():
    body = tone(1400, 0.07, attack=0.001, decay=0.018, glide_to=700)
    tick = noise(0.012, seed=11, lowpass=0.6)
    envelope(tick, 0.0005, 0.01)
    out = silence(0.09)
    add(out, body)
    add(out, tick, gain=0.35)
    return out


def s_dialog_show_hide():
    out = silence(0.38)
    add(out, sweep_noise(0.36, seed=21, low=0.015, high=0.22, rise=0.45), gain=1.0)
    add(out, tone(520, 0.3, attack=0.08, decay=0.12, glide_to=780), gain=0.12)
    return out


def s_win_dialog():
    out = silence(1.45)
    for k, midi in enumerate((72, 76, 79, 84)):  # C E G C, rising
        add(out, bell(note_freq(midi), 1.2 - 0.1 * k, decay=0.45), at_seconds=0.09 * k, gain=0.55)
    add(out, bell(note_freq(88), 0.9, decay=0.35, brightness=0.3), at_seconds=0.42, gain=0.3)
    pad = silence(1.3)
    for midi in (60, 64, 67):
        add(pad, tone(note_freq(midi), 1.3, attack=0.25, decay=0.55, harmonics=(1.0, 0.2)), gain=0.18)
    add(out, pad, at_seconds=0.05)
    return echo(out, ((0.13, 0.2),))


def s_letters_tap():
    out = silence(0.16)
    add(out, tone(988, 0.15, attack=0.002, decay=0.045, harmonics=(1.0, 0.0, 0.25, 0.0, 0.08)))
    return out


def s_wrong_word():
    out = silence(0.46)
    add(out, tone(note_freq(64), 0.2, attack=0.005, decay=0.09, shape="triangle", harmonics=(1.0, 0.3)))
    add(out, tone(note_freq(60), 0.26, attack=0.005, decay=0.1, shape="triangle", harmonics=(1.0, 0.3),
                  glide_to=note_freq(58)), at_seconds=0.17)
    return lowpass(out, 0.35)


def s_already_collected_word():
    out = silence(0.36)
    for k in range(2):
        add(out, tone(note_freq(69), 0.14, attack=0.004, decay=0.05, harmonics=(1.0, 0.2)), at_seconds=0.14 * k)
    return out


def s_word_opened():
    out = silence(0.85)
    for k, midi in enumerate((79, 84, 88)):  # G C E
        add(out, bell(note_freq(midi), 0.7, decay=0.3), at_seconds=0.07 * k, gain=0.6)
    return echo(out, ((0.09, 0.18),))


def s_word_to_chest():
    out = silence(0.55)
    add(out, tone(160, 0.2, attack=0.003, decay=0.06, glide_to=90), gain=0.9)
    for k, midi in enumerate((86, 91)):
        add(out, bell(note_freq(midi), 0.4, decay=0.16, brightness=0.4), at_seconds=0.06 + 0.06 * k, gain=0.35)
    return out


def s_objects_fly():
    out = silence(0.42)
    add(out, sweep_noise(0.4, seed=31, low=0.03, high=0.4, rise=0.7))
    add(out, tone(600, 0.4, attack=0.15, decay=0.2, glide_to=1300), gain=0.08)
    return out


def s_start_board():
    out = silence(0.95)
    for k, midi in enumerate((60, 67, 72, 76)):
        add(out, pluck(note_freq(midi), 0.8 - 0.05 * k, decay=0.35, seed=40 + k), at_seconds=0.05 * k, gain=0.5)
    add(out, sweep_noise(0.5, seed=41, low=0.01, high=0.12, rise=0.6), gain=0.25)
    return out


def s_shuffle():
    out = silence(0.48)
    rng = random.Random(51)
    t = 0.0
    for k in range(7):  # letters rattling over each other
        click = tone(rng.uniform(1600, 2600), 0.03, attack=0.001, decay=0.008, shape="triangle")
        add(out, click, at_seconds=t, gain=0.5 + 0.5 * math.sin(math.pi * k / 6))
        t += rng.uniform(0.045, 0.065)
    add(out, sweep_noise(0.45, seed=52, low=0.05, high=0.3, rise=0.4), gain=0.4)
    return out


def s_chest_open():
    out = silence(1.0)
    add(out, tone(110, 0.3, attack=0.004, decay=0.09, harmonics=(1.0, 0.4)), gain=0.8)
    add(out, sweep_noise(0.3, seed=61, low=0.01, high=0.1, rise=0.3), gain=0.3)
    for k, midi in enumerate((81, 84, 88, 93)):
        add(out, bell(note_freq(midi), 0.6, decay=0.22), at_seconds=0.15 + 0.06 * k, gain=0.4)
    return echo(out, ((0.1, 0.2),))


def s_add_coins():
    out = silence(0.34)
    add(out, bell(note_freq(83), 0.12, decay=0.06, brightness=0.7), gain=0.6)  # B
    add(out, bell(note_freq(88), 0.26, decay=0.12, brightness=0.7), at_seconds=0.07, gain=0.7)  # E
    return out


SOUNDS = {
    "button_click": s_button_click,
    "dialog_show_hide": s_dialog_show_hide,
    "win_dialog": s_win_dialog,
    "letters_tap": s_letters_tap,
    "wrong_word": s_wrong_word,
    "already_collected_word": s_already_collected_word,
    "word_opened": s_word_opened,
    "word_to_chest": s_word_to_chest,
    "objects_fly": s_objects_fly,
    "start_board": s_start_board,
    "shuffle": s_shuffle,
    "chest_open": s_chest_open,
    "add_coins": s_add_coins,
}


# --- music ---------------------------------------------------------------------------

# Each theme: a key, a tempo, beats per bar, a chord loop (root offsets and qualities in
# semitones from the key), how the melody moves, and which voice plays it.
THEMES = [
    {"name": "theme_1", "key": 60, "bpm": 80, "beats": 4, "bars": 16, "seed": 101,
     "chords": [(0, "maj"), (9, "min"), (5, "maj"), (7, "maj")], "lead": "pluck", "notes_per_beat": 1},
    {"name": "theme_2", "key": 65, "bpm": 72, "beats": 3, "bars": 16, "seed": 202,
     "chords": [(0, "maj"), (2, "min"), (10, "maj"), (0, "maj"), (9, "min"), (2, "min"), (7, "min7"), (10, "maj")],
     "lead": "bell", "notes_per_beat": 1},
    {"name": "theme_3", "key": 62, "bpm": 92, "beats": 4, "bars": 20, "seed": 303,
     "chords": [(0, "maj"), (9, "min"), (7, "maj"), (2, "maj")], "lead": "pluck", "notes_per_beat": 2},
]

QUALITIES = {"maj": (0, 4, 7), "min": (0, 3, 7), "min7": (0, 3, 7, 10)}
MAJOR_PENTATONIC = (0, 2, 4, 7, 9)


def compose_melody(theme, rng):
    """A gentle line: chord tones on the beat, pentatonic steps between, mostly small moves,
    a rest now and then, and the phrase resting on the key note at its end."""
    key = theme["key"] + 12
    beats = theme["beats"]
    per_beat = theme["notes_per_beat"]
    scale = [key + o + 12 * octave for octave in (-1, 0, 1) for o in MAJOR_PENTATONIC]
    scale.sort()
    pos = scale.index(key)
    line = []  # (bar, step, midi or None)
    for bar in range(theme["bars"]):
        root, quality = theme["chords"][bar % len(theme["chords"])]
        chord_pcs = {(theme["key"] + root + i) % 12 for i in QUALITIES[quality]}
        for step in range(beats * per_beat):
            on_beat = step % per_beat == 0
            if rng.random() < (0.12 if on_beat else 0.3):
                line.append((bar, step, None))
                continue
            move = rng.choice((-2, -1, -1, 0, 1, 1, 2))
            pos = max(2, min(len(scale) - 3, pos + move))
            if on_beat:  # lean onto the nearest chord tone
                for d in (0, 1, -1, 2, -2):
                    p = max(0, min(len(scale) - 1, pos + d))
                    if scale[p] % 12 in chord_pcs:
                        pos = p
                        break
            line.append((bar, step, scale[pos]))
        if bar % 4 == 3:  # end each four-bar phrase on a held chord tone
            last_bar_steps = beats * per_beat
            root_midi = key + root
            while root_midi > key + 7:
                root_midi -= 12
            line[-last_bar_steps:] = [(bar, 0, root_midi)] + [(bar, s, None) for s in range(1, last_bar_steps)]
    return line


def render_theme(theme):
    beat = 60.0 / theme["bpm"]
    bar_len = beat * theme["beats"]
    total = bar_len * theme["bars"]
    mix = silence(total)
    rng = random.Random(theme["seed"])

    # Pad: each chord as soft, slightly detuned sines, swelling in and out over its bar.
    for bar in range(theme["bars"]):
        root, quality = theme["chords"][bar % len(theme["chords"])]
        for interval in QUALITIES[quality]:
            midi = theme["key"] - 12 + root + interval
            if midi < theme["key"] - 9:
                midi += 12
            for detune in (0.998, 1.002):
                v = tone(note_freq(midi) * detune, bar_len + 0.9, attack=bar_len * 0.35, decay=0,
                         harmonics=(1.0, 0.15, 0.05), phase=rng.uniform(0, TAU))
                envelope(v, 0.0, 1.2)
                add_wrapped(mix, v, bar * bar_len, gain=0.055)
        # Bass: the root, plucked softly on the first beat and again mid-bar.
        bass_midi = theme["key"] - 24 + root
        for k, at in enumerate((0.0, bar_len / 2 if theme["beats"] == 4 else 2 * beat)):
            b = tone(note_freq(bass_midi), beat * 2.2, attack=0.01, decay=beat * 0.9, harmonics=(1.0, 0.3, 0.1))
            add_wrapped(mix, b, bar * bar_len + at, gain=0.22 if k == 0 else 0.14)

    # Lead melody.
    step_len = beat / theme["notes_per_beat"]
    for i, (bar, step, midi) in enumerate(compose_melody(theme, rng)):
        if midi is None:
            continue
        at = bar * bar_len + step * step_len
        held = step == 0 and bar % 4 == 3
        length = bar_len if held else step_len * 2.5
        if theme["lead"] == "bell":
            v = bell(note_freq(midi), length + 0.4, decay=0.5 if held else 0.3, brightness=0.35)
            gain = 0.2
        else:
            v = pluck(note_freq(midi), length + 0.3, decay=0.9 if held else 0.45, seed=theme["seed"] + i)
            gain = 0.3
        add_wrapped(mix, v, at, gain=gain)

    # A soft arpeggio of the chord in the background, one note per beat, an octave up.
    for bar in range(theme["bars"]):
        root, quality = theme["chords"][bar % len(theme["chords"])]
        tones = QUALITIES[quality]
        for b in range(theme["beats"]):
            midi = theme["key"] + root + tones[b % len(tones)]
            v = bell(note_freq(midi), beat * 1.5, decay=0.25, brightness=0.2)
            add_wrapped(mix, v, bar * bar_len + b * beat + beat / 2, gain=0.05)

    mix = echo(mix, ((beat * 0.75, 0.22), (beat * 1.5, 0.12)), wrap=True)
    return normalise(lowpass(mix, 0.45, looped=True))


# --- files -----------------------------------------------------------------------------

def write_wav(path, samples):
    pcm = array.array("h", (max(-32767, min(32767, int(round(x * 32767)))) for x in samples))
    if sys.byteorder != "little":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def save(folder, name, samples, fmt, quality):
    os.makedirs(folder, exist_ok=True)
    for stale in (".wav", ".ogg"):  # one file per name, so the loader's choice is clear
        if os.path.exists(os.path.join(folder, name + stale)):
            os.remove(os.path.join(folder, name + stale))
    if fmt == "wav":
        write_wav(os.path.join(folder, name + ".wav"), samples)
        return
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        write_wav(wav, samples)
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", "1", "-o",
                        os.path.join(folder, name + ".ogg"), wav], check=True)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resources", default=os.path.join(root, "resources"))
    parser.add_argument("--only", choices=("sounds", "music"))
    parser.add_argument("--format", choices=("ogg", "wav"), default=None,
                        help="default: ogg when oggenc is installed, else wav")
    args = parser.parse_args()
    fmt = args.format or ("ogg" if shutil.which("oggenc") else "wav")
    if fmt == "ogg" and not shutil.which("oggenc"):
        parser.error("oggenc not found (apt-get install vorbis-tools), or use --format wav")

    if args.only in (None, "sounds"):
        for name, make in SOUNDS.items():
            samples = normalise(envelope(make(), 0.002, 0.01))  # no click at either end
            save(os.path.join(args.resources, "sounds"), name, samples, fmt, quality=4)
            print(f"sounds/{name}: {len(samples) / RATE:.2f} s")
    if args.only in (None, "music"):
        for theme in THEMES:
            samples = render_theme(theme)
            save(os.path.join(args.resources, "music"), theme["name"], samples, fmt, quality=2)
            print(f"music/{theme['name']}: {len(samples) / RATE:.1f} s")


if __name__ == "__main__":
    main()
