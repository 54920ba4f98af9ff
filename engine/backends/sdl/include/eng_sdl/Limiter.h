#pragma once
// A look-ahead peak limiter on interleaved float frames: the gain comes down
// ahead of a peak, so no sample leaves above the ceiling, and recovers slowly
// after it. The output lags the input by the look-ahead.
#include <vector>

namespace eng::sdl {

class Limiter {
public:
    Limiter(int channels, int rate, float ceiling);

    // Limits `frames` frames in place.
    void process(float* samples, int frames);

    int lookAheadFrames() const { return lookAhead_; }

private:
    int channels_;
    int lookAhead_;
    float ceiling_;
    float release_;  // how far the gain climbs back toward 1 each frame
    float gain_ = 1;
    std::vector<float> delayed_;  // lookAhead_ frames, a ring
    std::vector<float> needed_;   // the gain each delayed frame needs, same ring
    int head_ = 0;
};

}  // namespace eng::sdl
