#pragma once
// The one way every host sets up and runs the game: the engine's logs,
// pictures, sounds and store (with the game's known keys, so that a damaged
// store keeps what can still be read), the pace, the host messages, the
// launch, the app's background and foreground, and the end. A host fills in a
// Setup with what differs on its platform and calls the rest; it never
// reaches into the game itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/Audio.h"
#include "eng/Geometry.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"
#include "eng/UserDefault.h"

class GameHost {
public:
    // A stage's hand starts to show the child what to do: the stage's
    // number, the gesture and the design point where the hand comes in.
    struct HandStart {
        int stage;
        std::string gesture;
        eng::Vec2 designPoint;
    };

    struct Setup {
        std::string imagesFolder, soundsFolder;
        eng::PictureSet pictures = eng::PictureSet::Auto;
        std::string storeFile;      // "": nothing is read or kept
        bool saving = true;         // false: the store is read but never written
        std::string savingProblem;  // why nothing is saved, said once in the log ("" when it is)
        // Asked before each save: false when this process may no longer save
        // there (another copy took the folder). May be null.
        std::function<bool()> maySave;
        eng::LogSink log;
        // The sound device; null for none (the audio engine still takes every call).
        std::unique_ptr<eng::AudioBackend> sound;
        std::function<void(const eng::AudioEvent&)> audioListener;  // may be null
        std::function<void(const std::string& json)> hostMessages;
        // The run's own pace ("" or a name that is no pace: none), over the
        // grown-ups' corner's; then the browser's wish for less motion
        // (relaxed); then normal. The run's choice is not stored.
        std::string pace;
        bool reducedMotion = false;
        // A pace an older page kept for every start: the corner's while it has none.
        std::string formerPace;
        // This run keeps the game open, whatever the corner says (not stored).
        bool keepOpen = false;
        // The host can end the game and keep it open (a desktop); a browser
        // tab can do neither, and the corner offers neither there.
        bool canQuit = true;
        // Runs the first time the grown-ups' corner opens (may be null).
        std::function<void()> cornerFirstOpened;
        // The run's own language (a shipped code, or "" for none), then the
        // languages the desktop or the browser prefers, best first; English last.
        std::string language;
        std::vector<std::string> preferredLanguages;
        // Told the corner's language setting (a code or automatic) at the start,
        // as the store holds it, and each time the corner changes it (may be null).
        std::function<void(const std::string& setting)> cornerLanguageChanged;
        std::function<void(eng::Scene*)> sceneChanged;      // may be null
        std::function<void(const HandStart&)> handStarted;  // may be null
    };

    // A host message that would take the player out of the game: its link,
    // and whether it is the feedback address (which may be a mailto: link).
    struct LeavingLink {
        std::string url;
        bool feedback = false;
    };

    // The names of the paces: "normal" and "relaxed".
    static bool isPaceName(const std::string& name);
    // The shipped languages' codes: whether `code` is one, and all of them for a message.
    static bool isLanguage(const std::string& code);
    static std::string languageCodes();
    // The languages the desktop prefers, as gettext reads them from the environment.
    static std::vector<std::string> desktopLanguages();
    // The link a host message asks to open ("openUrl", or feedbackUrl for
    // "showFeedbackMenu"); nothing for every other message.
    static std::optional<LeavingLink> leavingLink(const std::string& json, const std::string& feedbackUrl);
    // Shows the grown-ups' gate for `url`; only the right answer calls `open`.
    static void askGrownUps(const std::string& url, std::function<void(const std::string& url)> open);

    explicit GameHost(eng::Size surface) : surface_(surface) {}
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Everything in Setup put in place, in one order, then the launch on the
    // surface: the game's first scene is the main menu. A second call does nothing.
    void start(Setup setup);
    bool started() const { return started_; }
    eng::Size surfaceSize() const { return surface_; }

    // The app leaves for the background / comes back; a repeated call
    // without its counterpart changes nothing.
    void background();
    void foreground();
    // The drawing surface was made again while the process lived on.
    void surfaceRecreated();
    // The window lost or regained the keyboard focus: a link the grown-ups'
    // gate let out may be in front of the game (its music pauses meanwhile).
    void focusChanged(bool focused);
    // The store file was changed by someone else and is read again, with the
    // settings and the record's stored values; the running game goes on, and
    // a main menu on screen is made anew when a switch changed.
    void reloadStore();
    // The game asked to end: the scene and every listener taken down, the
    // sound stopped (its device stays open).
    void stop();
    // The window's close button or the window manager's close (Alt+F4): true
    // when it ends the run; a game kept open ignores it and says so in the log.
    bool closeRequested();
    // The run ends, however it ends (the game's end, a close, a signal): the
    // time played is counted and the store saved.
    void saveAtTheEnd();

    // The game's and the engine's process-wide state back to that of a new
    // process, for a host that runs one game after another in one process.
    static void resetProcess();

private:
    eng::Size surface_;
    std::string storeFile_;
    eng::UserDefault::Saving saving_ = eng::UserDefault::Saving::On;
    bool started_ = false;
    bool inBackground_ = false;
};
