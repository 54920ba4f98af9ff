/*
 * Compares the game's own records with a tally kept here from the results the bot sees, and looks
 * for leftovers at each scene change. gameLaunched must run before the first result, since the
 * high score it reads is the baseline for later comparisons. Each result then updates the tally
 * first and checks the game against it afterwards. Only the first failure is kept; later ones are
 * dropped.
 */
#include "SoakChecks.h"

#include <jansson.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "GameProbe.h"

namespace {

constexpr int kStartLives = 3;

std::string joined(const auto& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

// Loaded textures stay out of the count, so a picture first loaded on a later visit does not look
// like a leak. Both counts become signed before the subtraction.
long liveObjectsBesideTextures() {
    return long(eng::Ref::liveObjects()) - long(eng::TextureCache::instance().loadedCount());
}

}  // namespace

void SoakChecks::fail(std::string message) {
    if (!failure_) failure_ = std::move(message);
}

void SoakChecks::checkAssets() {
    const auto& pictures = eng::TextureCache::instance().missingNames();
    if (!pictures.empty()) fail("pictures missing: " + joined(pictures));
    const auto& sounds = eng::AudioEngine::instance().missingFiles();
    if (!sounds.empty()) fail("sounds missing: " + joined(sounds));
}

void SoakChecks::gameLaunched() { highScore_ = gameprobe::round().highScore; }

void SoakChecks::sceneStarted(const Screen& screen, const std::string& key) {
    eng::Director& director = eng::Director::instance();
    // Counts what runs on the new scene's nodes, hidden ones included, since all() lists them too.
    // Whatever the engine's totals hold beyond that belongs to nodes outside the scene.
    std::size_t actionsInTree = 0, timersInTree = 0;
    for (const Seen& s : screen.all()) {
        actionsInTree += s.node->numberOfRunningActions();
        timersInTree += director.getScheduler().timerCountFor(s.node);
    }
    std::size_t actions = director.getActionManager().actionCount();
    if (actions != actionsInTree) {
        fail(key + ": " + std::to_string(actions - actionsInTree) +
             " actions run on nodes that are not in the new scene");
    }
    std::size_t timers = director.getScheduler().timerCount();
    if (timers != timersInTree) {
        fail(key + ": " + std::to_string(timers - timersInTree) + " timers run on nodes that are not in the new scene");
    }
    long objects = liveObjectsBesideTextures();
    // try_emplace stores the count only on a key's first visit, and that baseline never changes.
    // With 500 objects at first, 503 later fails with 3 more, while 498 passes.
    auto [first, inserted] = objectsAtStart_.try_emplace(key, objects);
    if (!inserted && objects > first->second) {
        fail(key + ": " + std::to_string(objects - first->second) +
             " more objects alive at its start than the first time: something of an earlier scene outlived it");
    }
    checkAssets();
}

void SoakChecks::resultShown(bool won, bool gameOver) {
    const gameprobe::Round record = gameprobe::round();
    auto expect = [this](const char* what, int actual, int expected) {
        if (actual != expected) {
            fail(std::string(what) + " is " + std::to_string(actual) + ", expected " + std::to_string(expected));
        }
    };
    // A game over is handled before won is looked at, and the tally restarts from 3 lives and 0
    // wins, which the game's record must already show. With a high score of 4 and 6 wins, the
    // expected best is max(4, 6) = 6.
    if (gameOver) {
        // The game's best: the score it reached, unless an earlier game did better.
        int best = std::max(highScore_, winsSinceGameOver_);
        expect("the high score after a game over", record.highScore, best);
        winsSinceGameOver_ = 0;
        lives_ = kStartLives;
    } else if (won) {
        ++winsSinceGameOver_;
    } else {
        --lives_;
    }
    if (record.lives < 0 || record.lives > kStartLives) fail("lives out of 0 to 3: " + std::to_string(record.lives));
    expect("lives", record.lives, lives_);
    expect("the score", record.score, winsSinceGameOver_);
    if (record.highScore < highScore_) {
        fail("the high score went down from " + std::to_string(highScore_) + " to " + std::to_string(record.highScore));
    }
    // Moved on only after the checks above, which need the high score from before this result.
    highScore_ = record.highScore;
    std::string problem;
    std::optional<int> stored = storedHighScore(problem);
    if (!stored) {
        fail(problem);
    } else {
        expect("\"highScore\" in the store file", *stored, record.highScore);
    }
    checkAssets();
}

void SoakChecks::gateClosed(const std::string& linkLog, const Screen& screen) {
    std::ifstream links(linkLog);
    std::string link;
    // A log that cannot be opened or is empty makes getline fail, which counts as no link.
    if (std::getline(links, link)) fail("a link left the game past the grown-ups' gate: " + link);
    if (screen.shows("corner_panel.png")) fail("the grown-ups' corner opened past the grown-ups' gate");
}

std::optional<int> SoakChecks::storedHighScore(std::string& problem) {
    const std::string& path = eng::UserDefault::instance().filePath();
    json_error_t error;
    std::unique_ptr<json_t, decltype(&json_decref)> root(json_load_file(path.c_str(), 0, &error), &json_decref);
    if (!root) {
        problem = "the store file " + path + " cannot be read: " + error.text;
        return std::nullopt;
    }
    // The value is borrowed from root, so it must be read before root is released on return. It is
    // null when the key is absent, which json_is_integer answers with false.
    json_t* value = json_object_get(root.get(), "highScore");
    if (!json_is_integer(value)) {
        problem = "the store file " + path + " has no integer \"highScore\"";
        return std::nullopt;
    }
    return int(json_integer_value(value));
}
