#pragma once
// The grown-ups' corner: a board over the main menu, behind the grown-ups'
// gate, with the settings a parent may want (the pace, keeping the game
// open, the music's and the effects' volumes, the language), what the child
// played over the last seven days, starting the record again (after a second
// "are you sure" step), quitting the game and going back. Modal while it is
// up: its buttons first, then the board itself, ahead of every dialog and menu
// (the gate stays ahead of it). Every choice is saved at once.
#include <functional>
#include <string>
#include <vector>

#include "eng/Engine.h"

class CornerLayer : public eng::Layer {
public:
    static constexpr int kTouchPriority = -150;
    static constexpr int kButtonsTouchPriority = -151;
    static constexpr int kZ = 1 << 29;

    // Every button's tag. The choices' tags are their values' own.
    enum Tag {
        kPaceNormal = 1,
        kPaceRelaxed,
        kKeepOpenOff,
        kKeepOpenOn,
        kMusicVolume = 100,    // + the step in per cent
        kEffectsVolume = 300,  // + the step in per cent
        kStartAgain = 500,
        kQuit,
        kBack,
        kSureYes,
        kSureNo,
        kLanguage,
    };

    // Whether this host can end the game and keep it open (a desktop); a
    // browser tab can do neither, and the corner shows neither. Set by the host.
    static void offerQuitAndKeepOpen(bool offered);
    // Runs once, the first time the corner opens in this process (the browser
    // asks then to keep the save for good). Set by the host.
    static void whenFirstOpened(std::function<void()> firstOpened);
    // Runs with the corner's language setting (a code or automatic) each time
    // its language row changes it (the browser's page keeps a copy). Set by the host.
    static void whenLanguageChosen(std::function<void(const std::string& setting)> chosen);
    // Puts the corner over the running scene; false while one is up or with no scene.
    static bool open();
    // The corner on screen, or null.
    static CornerLayer* shown();

    ~CornerLayer() override;
    bool touchBegan(eng::Touch*) override { return true; }
    void onExit() override;

    // The button of this tag, when it is shown; null otherwise.
    eng::MenuItem* button(int tag) const;
    // The record's rows as shown: day, minutes, stages, won.
    std::vector<std::vector<std::string>> recordRows() const;

private:
    CornerLayer() = default;
    bool init() override;
    void addChoiceRow(const char* title, float y, std::vector<std::pair<int, std::string>> choices, bool steps);
    // A label of these English words in the language in use, fitted to its box
    // (on the board: in the board's ink), set again when the language changes.
    eng::RefPtr<eng::LabelTTF> addWords(const std::string& english, eng::Vec2 point, eng::Size box, float size,
                                        bool onBoard);
    void addLanguageRow();
    void showLanguageChoice();
    void relabel();
    void addRecord();
    void addBottomRow();
    void pressed(eng::Node* sender);
    void choose(int tag);
    void showChosen();
    void showSure(bool sure);
    void refreshRecord();
    void close();

    struct Choice {
        int tag;
        eng::RefPtr<eng::MenuItem> plain, chosen;
    };
    std::vector<Choice> choices_;
    struct BigButton {
        eng::RefPtr<eng::MenuItem> item;
        eng::RefPtr<eng::LabelTTF> label;
    };
    std::vector<BigButton> bottom_, sure_;
    eng::RefPtr<eng::LabelTTF> sureQuestion_;
    std::vector<std::vector<eng::RefPtr<eng::LabelTTF>>> recordLabels_;
    struct Words {
        eng::RefPtr<eng::LabelTTF> label;
        std::string english;
        eng::Size box;
        float size;
    };
    std::vector<Words> words_;
    eng::RefPtr<eng::MenuItem> languageButton_;
    eng::RefPtr<eng::LabelTTF> languageLabel_;
};
