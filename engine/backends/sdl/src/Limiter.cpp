#include "eng_sdl/Limiter.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {
constexpr double kLookAheadSeconds = 0.0015;
constexpr double kReleaseSeconds = 0.08;
}  // namespace

Limiter::Limiter(int channels, int rate, float ceiling)
    : channels_(channels),
      lookAhead_(std::max(1, int(kLookAheadSeconds * rate))),
      ceiling_(ceiling),
      release_(float(1 - std::exp(-1 / (kReleaseSeconds * rate)))),
      delayed_(std::size_t(lookAhead_ * channels), 0.0f),
      needed_(std::size_t(lookAhead_), 1.0f) {}

void Limiter::process(float* samples, int frames) {
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + std::size_t(f) * std::size_t(channels_);
        float loudest = 0;
        for (int c = 0; c < channels_; ++c) loudest = std::max(loudest, std::fabs(frame[c]));
        const float needed = loudest > ceiling_ ? ceiling_ / loudest : 1.0f;

        // The ring holds the last lookAhead_ frames; the oldest, at head_, leaves
        // now. Its gain is the lowest of what it and each frame after it needs,
        // eased in linearly with their distance, so the gain never falls by a step.
        float* leaving = delayed_.data() + std::size_t(head_) * std::size_t(channels_);
        float target = needed_[std::size_t(head_)];
        for (int k = 1; k < lookAhead_; ++k) {
            const float need = needed_[std::size_t((head_ + k) % lookAhead_)];
            target = std::min(target, need + (1 - need) * float(k) / float(lookAhead_));
        }
        gain_ = std::min(target, gain_ + (1 - gain_) * release_);

        for (int c = 0; c < channels_; ++c) {
            const float out = leaving[c] * gain_;
            leaving[c] = frame[c];
            frame[c] = out;
        }
        needed_[std::size_t(head_)] = needed;
        head_ = (head_ + 1) % lookAhead_;
    }
}

}  // namespace eng::sdl
