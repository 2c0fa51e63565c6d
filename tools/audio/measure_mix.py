#!/usr/bin/env python3
"""Measures the game's sound mix in dBFS through SDL's disk audio driver.

Each sound is played alone through SDL_mixer, opened as the game opens it (44.1 kHz, 16-bit,
stereo, 1024-frame buffers) and at the volume the game gives it (the SoundsManager and
MusicManager settings in resources/scenes/game.xml); SDL's "disk" driver writes the mixed
output to a raw file, which is read back here: peak and RMS over the sound's own length for
each effect, over a stretch of each theme for the music, and how far each effect's RMS lies
above the music's.

    python3 tools/audio/measure_mix.py                 # the main effects and every theme
    python3 tools/audio/measure_mix.py --music-seconds 30 --sounds letters_tap word_opened

Standard library only (ctypes over the system's libSDL2 and libSDL2_mixer).
"""

import argparse
import array
import ctypes
import ctypes.util
import math
import os
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAIN_EFFECTS = ["letters_tap", "word_opened", "word_to_chest", "add_coins", "win_dialog"]
RATE, CHANNELS, AUDIO_S16LSB, MIX_MAX_VOLUME = 44100, 2, 0x8010, 128


def load_library(name, fallback):
    path = ctypes.util.find_library(name) or fallback
    return ctypes.CDLL(path)


SDL = load_library("SDL2-2.0", "libSDL2-2.0.so.0")
MIX = load_library("SDL2_mixer-2.0", "libSDL2_mixer-2.0.so.0")
SDL.SDL_RWFromFile.restype = ctypes.c_void_p
SDL.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
SDL.SDL_GetError.restype = ctypes.c_char_p
MIX.Mix_LoadWAV_RW.restype = ctypes.c_void_p
MIX.Mix_LoadWAV_RW.argtypes = [ctypes.c_void_p, ctypes.c_int]
MIX.Mix_FreeChunk.argtypes = [ctypes.c_void_p]
MIX.Mix_PlayChannelTimed.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_int, ctypes.c_int]


class Chunk(ctypes.Structure):
    _fields_ = [("allocated", ctypes.c_int), ("abuf", ctypes.c_void_p), ("alen", ctypes.c_uint32),
                ("volume", ctypes.c_uint8)]


def game_volumes(scene_path):
    """The music's volume and each effect's, as the game's scene sets them (1 when unset)."""
    root = ET.parse(scene_path).getroot()
    music, effects = 1.0, {}
    for behaviour in root.iter("behaviour"):
        if behaviour.get("class") == "MusicManager" and behaviour.get("volume"):
            music = float(behaviour.get("volume"))
        if behaviour.get("class") == "SoundsManager":
            for sound in behaviour.iter("sound"):
                effects[sound.get("name")] = float(sound.get("volume", "1"))
    return music, effects


def record(clip_path, volume, seconds=None):
    """Plays one clip alone at a volume (0..1) through the disk driver; returns the samples
    written (interleaved 16-bit) and the clip's own length in frames."""
    out = tempfile.NamedTemporaryFile(suffix=".raw", delete=False)
    out.close()
    os.environ["SDL_AUDIODRIVER"] = "disk"
    os.environ["SDL_DISKAUDIOFILE"] = out.name
    os.environ["SDL_DISKAUDIODELAY"] = "0"  # write as fast as the mixer can go
    if SDL.SDL_Init(0x10) != 0:  # SDL_INIT_AUDIO
        sys.exit("SDL: " + SDL.SDL_GetError().decode())
    if MIX.Mix_OpenAudio(RATE, AUDIO_S16LSB, CHANNELS, 1024) != 0:
        sys.exit("SDL_mixer: cannot open the disk device")
    MIX.Mix_AllocateChannels(1)
    chunk = MIX.Mix_LoadWAV_RW(SDL.SDL_RWFromFile(clip_path.encode(), b"rb"), 1)
    if not chunk:
        sys.exit("SDL_mixer: cannot load " + clip_path)
    frames = ctypes.cast(chunk, ctypes.POINTER(Chunk)).contents.alen // (2 * CHANNELS)
    MIX.Mix_Volume(0, int(round(max(0.0, min(1.0, volume)) * MIX_MAX_VOLUME)))
    ticks = -1 if seconds is None else int(seconds * 1000)
    MIX.Mix_PlayChannelTimed(0, chunk, 0, ticks)
    while MIX.Mix_Playing(0):
        time.sleep(0.005)
    time.sleep(0.05)  # the last buffers reach the file
    MIX.Mix_CloseAudio()
    MIX.Mix_FreeChunk(chunk)
    SDL.SDL_QuitSubSystem(0x10)
    samples = array.array("h")
    with open(out.name, "rb") as raw:
        samples.frombytes(raw.read())
    os.unlink(out.name)
    if sys.byteorder != "little":
        samples.byteswap()
    return samples, frames


def dbfs(value):
    return 20 * math.log10(value / 32768.0) if value > 0 else float("-inf")


def measure(samples, frames):
    """Peak and RMS in dBFS over `frames` frames from the first sound on."""
    start = next((i for i, s in enumerate(samples) if s != 0), len(samples))
    start -= start % CHANNELS
    part = samples[start:start + frames * CHANNELS]
    if not part:
        return float("-inf"), float("-inf")
    peak = max(abs(s) for s in part)
    rms = math.sqrt(sum(s * s for s in part) / len(part))
    return dbfs(peak), dbfs(rms)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--resources", default=os.path.join(ROOT, "resources"))
    parser.add_argument("--sounds", nargs="*", default=MAIN_EFFECTS)
    parser.add_argument("--music-seconds", type=float, default=20.0, help="how much of each theme is measured")
    args = parser.parse_args()

    music_volume, effect_volumes = game_volumes(os.path.join(args.resources, "scenes", "game.xml"))
    print(f"music volume {music_volume:.3f}; effect volumes {effect_volumes or 'all 1'}")
    music_rms = []
    n = 1
    while True:
        path = os.path.join(args.resources, "music", f"theme_{n}.ogg")
        if not os.path.exists(path):
            break
        samples, frames = record(path, music_volume, args.music_seconds)
        peak, rms = measure(samples, min(frames, int(args.music_seconds * RATE)))
        music_rms.append(rms)
        print(f"music theme_{n}: peak {peak:6.1f} dBFS, RMS {rms:6.1f} dBFS")
        n += 1
    loudest = max(music_rms) if music_rms else float("-inf")
    print(f"music RMS, loudest theme: {loudest:6.1f} dBFS")
    for name in args.sounds:
        path = os.path.join(args.resources, "sounds", name + ".ogg")
        volume = effect_volumes.get(name, 1.0)
        samples, frames = record(path, volume)
        peak, rms = measure(samples, frames)
        print(f"{name:>22}: peak {peak:6.1f} dBFS, RMS {rms:6.1f} dBFS over {frames / RATE:.2f} s, "
              f"RMS {rms - loudest:+5.1f} dB against the music, volume {volume:.2f}")


if __name__ == "__main__":
    main()
