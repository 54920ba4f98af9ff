"""Loudness by EBU R128, measured with ffmpeg's ebur128 filter, and the gain that brings a sound to its level.

Every sound is measured with 0.4 s of silence after it, so that even a click
fills one whole gating block of the integrated loudness."""
import re
import subprocess

# Levels that sit together: the music a bed under the effects, and a mistake a
# soft "oops" well below a reward. The files are mono and the game plays them on
# both channels, which is heard 3 LU louder than these levels.
MUSIC_LUFS = -31.0
EFFECT_LUFS = -23.0
REWARD_LUFS = -21.5
FAILURE_LUFS = -31.5
# The loudest true peak a finished file may have, and the margin kept before
# encoding, since the lossy encoder moves peaks a little.
TRUE_PEAK_CEILING = -3.0
ENCODER_MARGIN = 1.0


def measure(path):
    """(integrated loudness in LUFS, true peak in dBTP) of a sound file."""
    run = subprocess.run(
        ["ffmpeg", "-hide_banner", "-nostats", "-i", path, "-af", "apad=pad_dur=0.4,ebur128=peak=true",
         "-f", "null", "-"],
        check=True, capture_output=True, text=True)
    summary = run.stderr[run.stderr.rfind("Summary:"):]
    lufs = re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary)
    peak = re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", summary)
    if not lufs or not peak:
        raise SystemExit(f"{path}: ffmpeg gave no loudness summary")
    return float(lufs.group(1)), float(peak.group(1))


def gain_to(target_lufs, lufs, peak, ceiling=TRUE_PEAK_CEILING - ENCODER_MARGIN):
    """The gain in dB that brings the loudness to the target, or less where the true peak would pass the ceiling."""
    return min(target_lufs - lufs, ceiling - peak)
