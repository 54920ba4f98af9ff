/*
 * Plays the game in this process until enough stage results are in, and reports how it went.
 * runBot prepares the folders, the game's options and the session, then hands over to Run::play.
 * That loop reads the running scene as a Screen, notes scene changes, gates and results, lets the
 * policy touch, and only then steps the session by a frame. Stats counts what happened while
 * SoakChecks judges it, and the first failure ends the loop. The table is printed even when play
 * reports a failure.
 */
#include "Bot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>

#include "GameProbe.h"
#include "Policy.h"
#include "Session.h"
#include "SoakChecks.h"
#include "Stats.h"
#include "eng/UserDefault.h"

namespace {

// A stage with no result for this long (game time) has got stuck.
constexpr double kLongestStage = 300;

// A fresh folder for the saved game, removed with the run.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        auto base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "loorush-bot-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's inside the string itself.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder in " + base.string());
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// One stay in a stage scene, from its start to its result. The variant and the policy's intent are
// fixed on entry, because the result is judged by what held then.
struct Visit {
    int stage;
    bool harder;
    double start;
    bool playedToWin;
    bool ended = false;
};

// Keeps references to the options and the session, so both must outlive it. All random choices
// draw on the one generator seeded from the options.
class Run {
public:
    Run(const BotOptions& options, Session& session, eng::Renderer* renderer, std::string linkLog)
        : options_(options),
          session_(session),
          renderer_(renderer),
          linkLog_(std::move(linkLog)),
          rng_(options.seed),
          policy_(makePolicy(options.policy)) {}

    // Plays until enough stages have ended; the failure, if any.
    std::optional<std::string> play() {
        Finger finger(session_);
        Controls controls{finger, session_, rng_};
        checks_.gameLaunched();
        const eng::Scene* scene = nullptr;
        double lastProgress = 0;
        while (stats_.played() < options_.stages) {
            eng::Director& director = eng::Director::instance();
            const eng::Scene* running = director.getRunningScene();
            Screen screen(running);
            // The policy hears of a new scene before sceneStarted asks it whether it plays to win.
            // A null scene marks the first pass, the launch.
            if (running != scene) {
                policy_->sceneStarted(screen);
                sceneStarted(screen, scene == nullptr);
                scene = running;
                lastProgress = director.gameTime();
            }
            watchGate(screen, finger);
            // The result picture stays up for many frames; visit_->ended makes it count once per
            // visit.
            if (visit_ && !visit_->ended && screen.shows("result_bg.png")) {
                resultShown(screen);
                lastProgress = director.gameTime();
            }
            if (checks_.failure()) return *checks_.failure();
            if (failure_) return *failure_;
            // The last result ends the run here, before the policy can touch anything or another
            // frame is stepped.
            if (stats_.played() >= options_.stages) break;
            // Only a new scene or a result counts as progress, so a dialog that never closes ends
            // the run too.
            if (director.gameTime() - lastProgress > kLongestStage) {
                return "stuck: nothing happened for " + std::to_string(int(kLongestStage)) + " s of game time";
            }
            policy_->act(screen, controls);
            if (renderer_) {
                session_.frame(*renderer_);
            } else {
                session_.frame();
            }
            if (session_.ended()) return "the game ended by itself";
        }
        return std::nullopt;
    }

    const Stats& stats() const { return stats_; }

    // Where the run is, for a failure message.
    std::string whereabouts() const {
        std::string text = "after " + std::to_string(stats_.played()) + " stages";
        if (visit_) {
            text += ", in stage " + std::to_string(visit_->stage) + (visit_->harder ? " (harder)" : "");
        }
        char time[32];
        std::snprintf(time, sizeof time, ", game time %.2f s", eng::Director::instance().gameTime());
        return text + time;
    }

private:
    // Counts the grown-ups' gates met and checks each one as it closes; for
    // the gate the menu's gear opens, also whether the finger left it by Back.
    void watchGate(const Screen& screen, const Finger& finger) {
        // Works on the edges between frames: a gate is counted when it appears and checked when it
        // has gone, with gateUp_ remembering the frame before.
        const bool up = screen.shows("gate_panel.png");
        if (up && !gateUp_) {
            stats_.gateMet();
            gearGate_ = gameprobe::gearGateShows();
            if (gearGate_) stats_.gearPressed();
        }
        if (up) {
            const Seen* back = screen.button("gate_back-1.png");
            // The box is copied because the Back button is no longer on the screen when the gate
            // is found closed.
            gateBack_ = back ? std::optional<eng::Rect>(back->box) : std::nullopt;
        }
        if (!up && gateUp_) {
            checks_.gateClosed(linkLog_, screen);
            // The finger keeps its last position after lifting, so where() still tells where the
            // closing tap fell.
            if (gearGate_ && gateBack_ && gateBack_->containsPoint(finger.where())) stats_.gearGateLeftByBack();
        }
        gateUp_ = up;
    }

    void sceneStarted(const Screen& screen, bool launch) {
        int stage = screen.stageNumber();
        if (stage == 0) {
            visit_.reset();
        } else {
            // A game spans several stages: gameOpen_ stays set from its first stage until a game
            // over, so passing from stage to stage does not count as a new game.
            if (!gameOpen_) stats_.gameStarted();
            gameOpen_ = true;
            // Stages count from 1 and wonLastTime from 0, so stage 3 reads entry 2. The harder
            // variant needs both a win last time and a stage that has one.
            bool harder = gameprobe::round().wonLastTime[stage - 1] && Stats::hasHarderVariant(stage);
            visit_ = Visit{stage, harder, eng::Director::instance().gameTime(), policy_->playsToWin()};
        }
        // The launch scene ran at once, without a replacement to compare with.
        if (launch) return;
        std::string key = stage == 0 ? "the menu"
                                     : "stage " + std::to_string(stage) + (visit_->harder ? " (harder)" : "");
        // The key tells apart scenes that are compared with their own kind, such as "stage 3" and
        // "stage 3 (harder)".
        checks_.sceneStarted(screen, key);
    }

    void resultShown(const Screen& screen) {
        visit_->ended = true;
        bool won = screen.shows("result_ok.png");
        bool gameOver = screen.shows("result_gameOver.png");
        stats_.stageEnded(visit_->stage, visit_->harder, won, eng::Director::instance().gameTime() - visit_->start);
        if (won) stats_.scoreSeen(gameprobe::round().score);
        // Only recorded here; play returns it after the checks' own failure, if there is one.
        if (visit_->playedToWin && !won) failure_ = "the perfect player lost this stage";
        if (gameOver) gameOpen_ = false;
        checks_.resultShown(won, gameOver);
    }

    const BotOptions& options_;
    Session& session_;
    eng::Renderer* renderer_;
    std::string linkLog_;
    std::mt19937_64 rng_;
    std::unique_ptr<Policy> policy_;
    Stats stats_;
    SoakChecks checks_;
    std::optional<Visit> visit_;
    std::optional<std::string> failure_;
    bool gameOpen_ = false;
    bool gateUp_ = false;
    bool gearGate_ = false;              // the gate up was opened by the menu's gear
    std::optional<eng::Rect> gateBack_;  // where the gate's Back was last seen
};

}  // namespace

// Seeds a million apart share a start. Seed 1 gives 1700000097, and seed 1000000 gives 1700000000
// again, like seed 0.
double clockForSeed(std::uint64_t seed) { return 1700000000.0 + double(seed % 1000000) * 97; }

int runBot(const BotOptions& options, std::ostream& out, std::ostream& err, eng::Renderer* renderer) {
    // Declared outside the try block so that the folders outlive the session, which is gone before
    // they are removed.
    std::optional<ScratchFolder> scratch, logs;
    Options game;
    game.width = options.width;
    game.height = options.height;
    game.headless = true;
    game.pace = options.pace;
    game.pictures = options.pictures;
    game.mute = true;
    game.clock = clockForSeed(options.seed);
    try {
        // A folder the caller named is used as it is and left in place; only a scratch one is
        // removed.
        if (options.dataDir.empty()) scratch.emplace();
        game.dataDir = scratch ? scratch->path() : options.dataDir;
        logs.emplace();
        game.linkLog = logs->path() + "/links.log";
        Session session(game);
        // The game's own log lines would drown the table.
        eng::setLogSink({});
        session.start();
        // Every result is checked against the saved file.
        if (!eng::UserDefault::instance().savesToFile()) {
            err << "loorush-bot: nothing can be saved in the data folder " << game.dataDir
                << "; the bot checks every save, so it needs a folder it can write\n";
            // Status 2 sets an unusable folder apart from a failed run, which gives 1.
            return 2;
        }
        Run run(options, session, renderer, game.linkLog);
        std::optional<std::string> failure = run.play();
        run.stats().print(out);
        if (failure) {
            err << "loorush-bot: " << *failure << " (" << run.whereabouts() << ")\n";
            return 1;
        }
    } catch (const std::exception& e) {
        err << "loorush-bot: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
