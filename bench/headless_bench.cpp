// Headless speed and memory: the bot plays whole games in this process, as
// fast as the machine allows. Prints game seconds simulated per CPU second
// and the peak resident memory of the process. With --drawn N every Nth
// frame is also drawn offscreen with the software renderer, so that the
// pictures the games show are decoded and held as they are in a window.
//   loorush-headless-bench [--drawn N] [BOT_OPTIONS...]
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Bot.h"
#include "BotOptions.h"
#include "eng/Clock.h"
#include "eng/Renderer.h"
#include "eng_sdl/OffscreenRenderer.h"

namespace {

// Passes every Nth frame on to a renderer and leaves out the others.
class EveryNthFrame : public eng::Renderer {
public:
    EveryNthFrame(eng::Renderer& renderer, long n) : renderer_(renderer), n_(n) {}
    void beginFrame(eng::Size size) override {
        drawing_ = frame_++ % n_ == 0;
        if (drawing_) renderer_.beginFrame(size);
    }
    void drawTexture(const eng::Texture& texture, const eng::AffineTransform& nodeToWorld, eng::Size size,
                     std::uint8_t opacity) override {
        if (drawing_) renderer_.drawTexture(texture, nodeToWorld, size, opacity);
    }
    void drawText(const std::string& text, const std::string& font, float fontSize, eng::Color3B color,
                  const eng::AffineTransform& nodeToWorld, eng::Size size, std::uint8_t opacity) override {
        if (drawing_) renderer_.drawText(text, font, fontSize, color, nodeToWorld, size, opacity);
    }
    void drawParticles(const eng::Texture* texture, const std::vector<eng::ParticleQuad>& quads,
                       const eng::AffineTransform& nodeToWorld, eng::BlendFunc blend) override {
        if (drawing_) renderer_.drawParticles(texture, quads, nodeToWorld, blend);
    }
    void endFrame() override {
        if (drawing_) renderer_.endFrame();
    }
    void restoreDeviceObjects() override { renderer_.restoreDeviceObjects(); }

private:
    eng::Renderer& renderer_;
    long n_;
    long frame_ = 0;
    bool drawing_ = false;
};

double cpuSeconds(const rusage& u) {
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    // The bot's own options; the defaults play about fifty games.
    std::vector<std::string> args(argv + 1, argv + argc);
    long drawEvery = 0;
    if (args.size() >= 2 && args[0] == "--drawn") {
        drawEvery = std::atol(args[1].c_str());
        if (drawEvery < 1) {
            std::cerr << "loorush-headless-bench: --drawn needs a positive number of frames, got " << args[1] << "\n";
            return 2;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) args = {"--policy", "mixed", "--stages", "320", "--seed", "1"};
    ParsedBotOptions parsed = parseBotOptions(args);
    if (parsed.outcome != ParsedBotOptions::Outcome::Run) {
        std::cerr << "loorush-headless-bench: " << (parsed.error.empty() ? botUsageText() : parsed.error) << "\n";
        return 2;
    }
    std::unique_ptr<eng::sdl::OffscreenRenderer> target;
    std::unique_ptr<EveryNthFrame> sometimes;
    if (drawEvery > 0) {
        std::string error;
        target = eng::sdl::OffscreenRenderer::open(parsed.options.width, parsed.options.height, error);
        if (!target) {
            std::cerr << "loorush-headless-bench: no offscreen renderer: " << error << "\n";
            return 1;
        }
        sometimes = std::make_unique<EveryNthFrame>(target->renderer(), drawEvery);
    }
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    std::ostringstream table;
    int status = runBot(parsed.options, table, std::cerr, sometimes.get());
    getrusage(RUSAGE_SELF, &after);
    if (status != 0) return status;

    const double gameSeconds = eng::Clock::instance().now() - clockForSeed(parsed.options.seed);
    const double cpu = cpuSeconds(after) - cpuSeconds(before);
    // The bot's last line: "stages P won W lost L games G best B".
    const std::string text = table.str();
    const std::size_t last = text.rfind("stages ");
    long stages = 0, won = 0, lost = 0, games = 0;
    if (last == std::string::npos ||
        std::sscanf(text.c_str() + last, "stages %ld won %ld lost %ld games %ld", &stages, &won, &lost, &games) != 4) {
        std::cerr << "loorush-headless-bench: the bot printed no summary\n";
        return 1;
    }
    std::cout << "stages " << stages << " games " << games << " game_seconds " << gameSeconds << " cpu_seconds " << cpu
              << " game_seconds_per_cpu_second " << (cpu > 0 ? gameSeconds / cpu : 0) << " peak_rss_mib "
              << double(after.ru_maxrss) / 1024 << "\n";
    return 0;
}
