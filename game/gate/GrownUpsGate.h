#pragma once
// The grown-ups' gate: every link that would take the player out of the game
// waits behind it. It is drawn over everything in the running scene and is
// modal (its keys first, then the gate itself, ahead of every dialog and
// menu). It asks for number words on a keypad of digits (GateQuestion); the
// right answer lets the link out once, a wrong one closes the gate, opens
// nothing and makes the next gate wait before it takes keys; "Back" closes
// it and opens nothing. While a gate is up, further requests are dropped.
// The same gate also guards what only a grown-up should do inside the game
// (the grown-ups' corner, leaving a game kept open).
#include <functional>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "gate/GateQuestion.h"

class GrownUpsGate : public eng::Layer {
public:
    using Opener = std::function<void(const std::string& link)>;

    static constexpr int kTouchPriority = -201;
    static constexpr int kKeysTouchPriority = -202;
    static constexpr int kZ = 1 << 30;
    static constexpr double kPauseAfterWrongAnswer = 10;  // seconds of game time
    static constexpr int kBackTag = 10;                   // the keys are tagged with their digits

    // Puts a gate for this link over the running scene; open(link) runs once
    // if a grown-up answers it. False, and nothing shown, while a gate is up
    // or when there is no scene.
    static bool ask(const std::string& link, Opener open);
    // The same for a grown-up's step inside the game, named `what` (for the
    // log): pass() runs once on the right answer.
    static bool guard(const std::string& what, std::function<void()> pass);
    // The gate on screen, or null.
    static GrownUpsGate* shown();
    // Forgets the pause after a wrong answer and the draws made (a fresh process).
    static void reset();

    ~GrownUpsGate() override;
    bool touchBegan(eng::Touch*) override { return true; }
    void onExit() override;

    const std::string& link() const { return link_; }
    const GateQuestion& question() const { return question_; }
    // The digits entered so far.
    const std::vector<int>& entered() const { return entered_; }
    // Before its keys show: the pause after a wrong answer is not over.
    bool waiting() const;

    void keyPressed(eng::Node* sender);
    void backPressed(eng::Node* sender);

private:
    GrownUpsGate(std::string link, std::function<void()> pass);
    bool init() override;
    void makeKeys();
    void makeBack();
    // Counts down the pause after a wrong answer, then shows the question and the keys.
    void waitForKeys(float dt);
    void showQuestion();
    void setQuestion(const std::string& text);  // set smaller where it is wider than its band
    void close();

    std::string link_;
    std::function<void()> pass_;
    GateQuestion question_;
    std::vector<int> entered_;
    eng::RefPtr<eng::LabelTTF> questionLabel_;
    std::vector<eng::RefPtr<eng::LabelTTF>> slotLabels_;
    eng::RefPtr<eng::Menu> keys_;
};
