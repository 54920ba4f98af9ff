/*
 * Mixes a block of 16-bit sound in floating point, so that loud sums are not cut off before the
 * limiter sees them. For each block, take() adds the voices' samples to sum_, then finish() joins
 * them with the music, eases jumps, limits the result and writes it back. finish() also clears the
 * sum and the offsets, so it has to come after the block's last take().
 */
#include "eng_sdl/MixBus.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {
constexpr float kScale = 32768.0f;
constexpr int kUsualBlockFrames = 4096;
}  // namespace

MixBus::MixBus(int voices, int channels, int rate)
    : channels_(channels),
      fadeFrames_(std::max(1, int(kFadeSeconds * rate))),
      voices_(new Voice[std::size_t(voices)]),
      voiceCount_(voices),
      sum_(std::size_t(kUsualBlockFrames * channels), 0.0f),
      last_(std::size_t(channels), 0.0f),
      limiter_(channels, rate, kCeiling) {}

void MixBus::start(int voice) {
    if (voice < 0 || voice >= voiceCount_) return;
    // A finished fade leaves the gain at 0, so a reused voice would stay silent without this.
    voices_[std::size_t(voice)].gain.store(1);
    voices_[std::size_t(voice)].fading.store(false);
}

void MixBus::fadeOut(int voice) {
    if (voice >= 0 && voice < voiceCount_) voices_[std::size_t(voice)].fading.store(true);
}

void MixBus::take(int voice, std::int16_t* samples, int count) {
    if (voice < 0 || voice >= voiceCount_ || count <= 0) return;
    Voice& v = voices_[std::size_t(voice)];
    if (sum_.size() < std::size_t(v.offset + count)) sum_.resize(std::size_t(v.offset + count), 0.0f);
    // A voice's block may come in pieces: after 512 samples, the next piece is added from sample
    // 512 on.
    float* into = sum_.data() + v.offset;
    const bool fading = v.fading.load();
    float gain = v.gain.load();
    const float step = 1.0f / float(fadeFrames_);
    for (int i = 0; i < count; ++i) {
        // The gain drops only at a frame's first sample, so its channels stay equally loud. With
        // fadeFrames_ at 4 the frames get 0.75, 0.5, 0.25 and 0.
        if (fading && i % channels_ == 0) gain = std::max(0.0f, gain - step);
        into[i] += gain * float(samples[i]) / kScale;
        samples[i] = 0;  // SDL_mixer adds silence for this voice
    }
    // Kept so that the fade goes on in the next piece or block.
    v.gain.store(gain);
    v.offset += count;
}

void MixBus::finish(std::int16_t* stream, int count) {
    if (sum_.size() < std::size_t(count)) sum_.resize(std::size_t(count), 0.0f);
    mix_.resize(std::size_t(count));
    const float music = musicGain_.load(), effects = effectsGain_.load();
    for (int i = 0; i < count; ++i)
        mix_[std::size_t(i)] = music * float(stream[i]) / kScale + effects * sum_[std::size_t(i)];
    easeJump(mix_);
    const int frames = count / channels_;
    // Taken before limiting, because easeJump() compares it with the next block's mix, which is
    // not limited yet either.
    if (frames > 0) std::copy_n(mix_.end() - channels_, channels_, last_.begin());
    limiter_.process(mix_.data(), frames);
    for (int i = 0; i < count; ++i)
        stream[i] = std::int16_t(std::clamp(std::lround(mix_[std::size_t(i)] * kScale), -32767L, 32767L));
    std::fill(sum_.begin(), sum_.end(), 0.0f);
    for (int v = 0; v < voiceCount_; ++v) voices_[std::size_t(v)].offset = 0;
}

// A block that follows a jump starts where the last one ended, and the
// difference dies away linearly: a step becomes a short ramp.
void MixBus::easeJump(std::vector<float>& mix) {
    const unsigned jumps = jumps_.load();
    if (jumps == jumpsSeen_ || mix.size() < std::size_t(channels_)) return;
    // Several jumps between two blocks share one ramp.
    jumpsSeen_ = jumps;
    const int frames = int(mix.size()) / channels_;
    for (int c = 0; c < channels_; ++c) {
        // From 0.5 to a block starting at 0.1 the offset is 0.4; with fadeFrames_ at 4, the frames
        // gain 0.4, 0.3, 0.2 and 0.1.
        const float offset = last_[std::size_t(c)] - mix[std::size_t(c)];
        for (int f = 0; f < std::min(frames, fadeFrames_); ++f)
            mix[std::size_t(f * channels_ + c)] += offset * (1 - float(f) / float(fadeFrames_));
    }
}

}  // namespace eng::sdl
