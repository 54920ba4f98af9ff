#pragma once
// What SDL's "disk" audio driver wrote: 16-bit little-endian samples, the
// channels of a frame side by side.
#include <cstdint>
#include <string>
#include <vector>

struct DiskAudio {
    std::vector<std::int16_t> samples;
    int channels = 2;

    // Frames in which some channel is at full scale (a clipped mix pins there).
    std::size_t fullScaleFrames() const;
    int peak() const;  // the largest magnitude of any sample
};

// Empty when the file is missing (the device never opened).
DiskAudio readDiskAudio(const std::string& path, int channels = 2);
