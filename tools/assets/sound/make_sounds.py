"""Makes every sound of the game: synthesises it, finishes it with sox and encodes it with oggenc.

usage: make_sounds.py WORK_DIR OUT_DIR
"""
import os
import subprocess
import sys

import effects
import loudness
import music
from synth import RATE, normalised, read_wav, write_wav

# Sounds that a stage restarts every so many seconds last exactly that long.
TIMED = {
    "sound_HandWash": (effects.hand_wash, 1.0),
    "sound_Shower": (effects.shower, 0.5),
    "sound_TissueUnroll": (effects.tissue_unroll, 1.0),
    "Spray": (effects.spray, 1.0),
    "sound_DoorsMove": (effects.doors_move, 0.4),
    "sound_CockroachMove": (effects.cockroach_move, 4.0),
    "sound_Dryer": (effects.dryer, 6.0),
    "sound_Sucker": (effects.plunger, 1.0),
    "sound_CharacterWalk": (effects.walking, 0.5),
}

JINGLES = {
    "sound_ButtonClick": effects.button_click,
    "ButtonClick": effects.dialog_click,
    "sound_Success": effects.success,
    "sound_Completed": effects.completed,
    "sound_Failed": effects.failed,
    "sound_Fail": effects.fail,
    "sound_InsectAppear": effects.insect_appear,
    "sound_CockroachKilled": effects.cockroach_killed,
    "sound_RightSort": effects.right_sort,
    "sound_WrongSort": effects.wrong_sort,
}

# A won stage and a right sort stand out a little; a wrong sort and a lost
# stage are a soft "oops", well below them.
LEVELS = {
    "sound_Success": loudness.REWARD_LUFS,
    "sound_Completed": loudness.REWARD_LUFS,
    "sound_RightSort": loudness.REWARD_LUFS,
    "sound_WrongSort": loudness.FAILURE_LUFS,
    "sound_Fail": loudness.FAILURE_LUFS,
    "sound_Failed": loudness.FAILURE_LUFS,
}

SONGS = {
    "sound_MainMenu": music.main_menu,
    "sound_GamePlay": music.game_play,
    "sound_GameOver": music.game_over,
}


def sox(src, dst, *chain):
    # -R: the dither uses a fixed seed, so every build gives the same bytes.
    subprocess.run(["sox", "-V1", "-q", "-R", src, "-b", "16", dst, *chain], check=True)


def encode(src, dst, quality):
    # A fixed stream serial number keeps the files identical from one build to the next.
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", "20240101", "-o", dst, src], check=True)


def balanced(src, work, out, name, target_lufs, quality):
    """Encodes src at the target loudness, its true peak within the ceiling once encoded."""
    level = os.path.join(work, name + ".level.wav")
    dst = os.path.join(out, name + ".ogg")
    lufs, peak = loudness.measure(src)
    gain = loudness.gain_to(target_lufs, lufs, peak)
    for _ in range(3):
        sox(src, level, "gain", f"{gain:.2f}")
        encode(level, dst, quality)
        _, encoded_peak = loudness.measure(dst)
        if encoded_peak <= loudness.TRUE_PEAK_CEILING:
            return
        gain -= encoded_peak - loudness.TRUE_PEAK_CEILING + 0.2
    raise SystemExit(f"{dst}: true peak {encoded_peak} dBTP stays above {loudness.TRUE_PEAK_CEILING}")


def rotated_to_zero_crossing(x):
    """The loop started at the nearest rising zero crossing, so both ends meet at silence."""
    for i in range(1, min(len(x), RATE // 20)):
        if x[i - 1] <= 0.0 < x[i]:
            return x[i:] + x[:i]
    return x


def make_song(name, fn, work, out):
    dry, wet = os.path.join(work, name + ".dry.wav"), os.path.join(work, name + ".wav")
    buf = fn()
    # Half level before the reverb, which would clip otherwise; sox sets the final level.
    write_wav(dry, normalised(buf, 0.5))
    n = len(buf)
    # Reverb over three loops, keeping the middle one: its tail comes from the loop before,
    # exactly as when the game plays it round and round.
    sox(dry, wet, "repeat", "2", "reverb", "30", "50", "60", "trim", f"{n}s", f"{n}s", "gain", "-n", "-1")
    write_wav(wet, rotated_to_zero_crossing(read_wav(wet)))
    balanced(wet, work, out, name, loudness.MUSIC_LUFS, 2)


def make_effect(name, samples, work, out, chain):
    dry, wet = os.path.join(work, name + ".dry.wav"), os.path.join(work, name + ".wav")
    write_wav(dry, normalised(samples, 0.5))
    sox(dry, wet, *chain, "gain", "-n", "-1")
    balanced(wet, work, out, name, LEVELS.get(name, loudness.EFFECT_LUFS), 4)


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: make_sounds.py WORK_DIR OUT_DIR")
    work, out = argv[1], argv[2]
    os.makedirs(out, exist_ok=True)
    for name, (fn, seconds) in TIMED.items():
        # No reverb here: its tail would make the sound longer than its restart interval.
        make_effect(name, fn(seconds), work, out, [])
    for name, fn in JINGLES.items():
        make_effect(name, fn(), work, out, ["pad", "0", "0.25", "reverb", "20", "50", "40"])
    for name, fn in SONGS.items():
        make_song(name, fn, work, out)


if __name__ == "__main__":
    main(sys.argv)
