/*
 * Reads raw 16-bit samples into memory and measures how loud and how often clipped they are.
 */
#include "DiskAudio.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

DiskAudio readDiskAudio(const std::string& path, int channels) {
    DiskAudio audio;
    audio.channels = channels;
    std::ifstream in(path, std::ios::binary);
    // Bytes 0x34 0x12 give 0x1234; the unsigned casts stop a low byte above 0x7F from spreading
    // its sign. An odd last byte is dropped.
    for (char bytes[2]; in.read(bytes, 2);)
        audio.samples.push_back(std::int16_t(std::uint8_t(bytes[0]) | (std::uint8_t(bytes[1]) << 8)));
    return audio;
}

std::size_t DiskAudio::fullScaleFrames() const {
    std::size_t frames = 0;
    for (std::size_t i = 0; i + std::size_t(channels) <= samples.size(); i += std::size_t(channels)) {
        // A frame counts once, however many channels clip.
        frames += std::any_of(samples.begin() + long(i), samples.begin() + long(i) + channels,
                              [](std::int16_t s) { return s >= 32767 || s <= -32767; });
    }
    return frames;
}

int DiskAudio::peak() const {
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(int(s)));
    return loudest;
}
