#pragma once
// Loudness by EBU R128, measured by ffmpeg's ebur128 filter: the integrated
// loudness, the true peak and the momentary loudness (400 ms windows, every
// 100 ms) of a sound file or of what SDL's disk audio driver wrote.
#include <string>
#include <vector>

struct Moment {
    double time;  // seconds from the start: the end of the 400 ms window
    double lufs;
};

struct Loudness {
    bool measured = false;  // false: ffmpeg failed or printed no summary (see problem)
    std::string problem;
    double integrated = 0, truePeak = 0;
    std::vector<Moment> moments;

    double loudestMoment() const { return loudestMomentBetween(0, 1e9); }
    // The loudest momentary value whose window ends in [from, to]; -inf when none does.
    double loudestMomentBetween(double from, double to) const;
};

// A sound file, with 0.4 s of silence after it so that even a click fills one
// gating block of the integrated loudness.
Loudness measureFile(const std::string& path);
// 16-bit little-endian stereo at 44.1 kHz, as the disk audio driver writes it.
Loudness measureDiskAudio(const std::string& path);
