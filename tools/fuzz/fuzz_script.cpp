// The script reader: any text either parses, or fails with "FILE:LINE:
// message"; a parsed script plays on a target that only counts, and every
// touch it makes lands on a finite point of the surface.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ScriptPlayer.h"

namespace {

constexpr int kMostFrames = 2000;

class CountingTarget : public ScriptTarget {
public:
    void frame() override { ++frames; }
    void touch(eng::TouchPhase, eng::Vec2 p) override {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
    }
    void background() override {}
    void foreground() override {}
    void surfaceRecreated() override {}
    bool captureScreenshot(const std::string&) override { return false; }  // writes nothing
    eng::Size surfaceSize() const override { return {1280, 720}; }
    int frames = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<ScriptPlayer> script = ScriptPlayer::parse(text, "fuzz.txt", error);
    if (!script) {
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    CountingTarget target;
    for (int i = 0; i < kMostFrames && !script->done(); ++i) script->stepFrame(target);
    return 0;
}
