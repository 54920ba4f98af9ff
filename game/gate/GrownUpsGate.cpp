#include "gate/GrownUpsGate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gate/LinkInFront.h"
#include "layout/Building.h"
#include "state/GameConf.h"
#include "words/Words.h"

namespace {

// The board's middle: the panel's shadow puts it a little left of the screen's.
constexpr float kMiddleX = 505;
constexpr eng::Vec2 kPanelPoint{512, 384};
constexpr float kQuestionY = 549;
constexpr float kSlotsY = 467;
constexpr float kSlotSpacing = 76;
constexpr float kKeyRowsY[] = {362, 250};
constexpr float kKeySpacing = 116;
constexpr eng::Vec2 kBackPoint{kMiddleX, 150};
constexpr float kQuestionSize = 27;
// The widest a question may be set on the board: its band, 646 wide, less a
// margin each side. A longer question is set smaller.
constexpr float kQuestionWidth = 614;
constexpr float kSlotSize = 44;
constexpr float kWaitTick = 0.1f;
constexpr int kShadeZ = 0, kPanelZ = 1, kLabelZ = 2, kMenuZ = 3;

// Each digit's key: its picture, then the picture while pressed.
constexpr const char* kKeyPictures[10][2] = {
    {"gate_key0-1.png", "gate_key0-2.png"}, {"gate_key1-1.png", "gate_key1-2.png"},
    {"gate_key2-1.png", "gate_key2-2.png"}, {"gate_key3-1.png", "gate_key3-2.png"},
    {"gate_key4-1.png", "gate_key4-2.png"}, {"gate_key5-1.png", "gate_key5-2.png"},
    {"gate_key6-1.png", "gate_key6-2.png"}, {"gate_key7-1.png", "gate_key7-2.png"},
    {"gate_key8-1.png", "gate_key8-2.png"}, {"gate_key9-1.png", "gate_key9-2.png"},
};

struct GateState {
    GrownUpsGate* shown = nullptr;
    double keysFrom = -std::numeric_limits<double>::infinity();  // game time the pause ends
    std::uint64_t draws = 0;
};

GateState& state() {
    static GateState s;
    return s;
}

double now() { return eng::Director::instance().gameTime(); }

// A new seed each draw: the wall clock to the microsecond (fixed by a
// script's --clock, so scripted runs repeat) and the count of draws.
std::uint64_t nextSeed() {
    auto micros = static_cast<std::uint64_t>(std::llround(eng::Clock::instance().now() * 1e6));
    return micros ^ (++state().draws << 52) ^ state().draws;
}

eng::RefPtr<eng::LabelTTF> addLabel(eng::Node* parent, eng::Vec2 designPoint, float size, const char* font) {
    auto label = eng::LabelTTF::create("", font, Utils::getHeight(size));
    label->setPosition(Utils::makeMultiresolutionPoints(designPoint));
    parent->addChild(label, kLabelZ);
    return label;
}

}  // namespace

bool GrownUpsGate::ask(const std::string& link, Opener open) {
    return guard(link, [link, open = std::move(open)] {
        linkInFront::opened();
        if (open) open(link);
    });
}

bool GrownUpsGate::guard(const std::string& what, std::function<void()> pass) {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (state().shown || !scene) return false;
    eng::RefPtr<GrownUpsGate> gate(new GrownUpsGate(what, std::move(pass)));
    if (!gate->init()) return false;
    scene->addChild(gate, kZ);
    state().shown = gate.get();
    return true;
}

GrownUpsGate* GrownUpsGate::shown() { return state().shown; }

void GrownUpsGate::reset() { state() = GateState{state().shown}; }

GrownUpsGate::GrownUpsGate(std::string link, std::function<void()> pass)
    : link_(std::move(link)), pass_(std::move(pass)) {}

GrownUpsGate::~GrownUpsGate() {
    setTouchEnabled(false);
    if (state().shown == this) state().shown = nullptr;
}

bool GrownUpsGate::init() {
    if (!eng::Layer::init()) return false;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);

    // The game behind dimmed, as under every dialog; the board takes its touches already.
    addDesignBackground(this, "dialog_shade.png", kShadeZ);
    addDesignSprite(this, "gate_panel.png", kPanelPoint, kPanelZ);
    // The question in the pictures' rounded font, as the board's title is.
    questionLabel_ = addLabel(this, {kMiddleX, kQuestionY}, kQuestionSize, "Comfortaa");
    for (int k = 0; k < GateQuestion::kDigits; ++k) {
        float x = kMiddleX + (k - (GateQuestion::kDigits - 1) / 2.0f) * kSlotSpacing;
        slotLabels_.push_back(addLabel(this, {x, kSlotsY}, kSlotSize, "Helvetica"));
    }
    makeKeys();
    makeBack();

    if (waiting()) {
        keys_->setVisible(false);
        waitForKeys(0);
        schedule(&GrownUpsGate::waitForKeys, kWaitTick);
    } else {
        showQuestion();
    }
    return true;
}

void GrownUpsGate::makeKeys() {
    std::vector<eng::RefPtr<eng::MenuItem>> items;
    for (int digit = 0; digit < 10; ++digit) {
        // 1 2 3 4 5 over 6 7 8 9 0, as on a phone's number row.
        int place = (digit + 9) % 10;
        eng::Vec2 point{kMiddleX + (place % 5 - 2) * kKeySpacing, kKeyRowsY[place / 5]};
        items.push_back(designButton(kKeyPictures[digit][0], kKeyPictures[digit][1], this, &GrownUpsGate::keyPressed,
                                     point, digit));
    }
    keys_ = addDesignMenu(this, std::move(items), kMenuZ);
    keys_->setTouchPriority(kKeysTouchPriority);
}

void GrownUpsGate::makeBack() {
    auto back = designButton("gate_back-1.png", "gate_back-2.png", this, &GrownUpsGate::backPressed, kBackPoint,
                             kBackTag);
    addDesignMenu(this, {back}, kMenuZ)->setTouchPriority(kKeysTouchPriority);
}

bool GrownUpsGate::waiting() const { return now() < state().keysFrom; }

void GrownUpsGate::waitForKeys(float) {
    if (waiting()) {
        int seconds = static_cast<int>(std::ceil(state().keysFrom - now()));
        setQuestion(words::filledIn(words::trCount("Not right. Try again in %d second.",
                                                   "Not right. Try again in %d seconds.", seconds),
                                    {std::to_string(seconds)}));
        return;
    }
    unschedule(&GrownUpsGate::waitForKeys);
    keys_->setVisible(true);
    showQuestion();
}

void GrownUpsGate::showQuestion() {
    question_ = GateQuestion::drawn(nextSeed());
    const std::string asked = question_.words();
    setQuestion(words::filledIn(words::tr("Tap the numbers: %s"), {asked}));
    // The log's lead words stay English for the scripts that read the question.
    eng::log("Grown-ups' gate asks: %s", asked.c_str());
}

void GrownUpsGate::setQuestion(const std::string& text) {
    questionLabel_->setString(text);
    const float width = questionLabel_->getContentSize().width;
    const float room = Utils::getWidth(kQuestionWidth);
    questionLabel_->setScale(width > room ? room / width : 1.0f);
}

void GrownUpsGate::keyPressed(eng::Node* sender) {
    GameConf::playEffectt("sound_ButtonClick.wav");
    if (entered_.size() >= GateQuestion::kDigits) return;  // a second touch in the frame that closed it
    entered_.push_back(sender->getTag());
    slotLabels_[entered_.size() - 1]->setString(std::to_string(sender->getTag()));
    if (entered_.size() < GateQuestion::kDigits) return;

    bool right = std::equal(entered_.begin(), entered_.end(), question_.digits.begin());
    // Closing first: the gate is down before the link leaves, and a wrong
    // answer opens nothing and makes the next gate wait.
    std::function<void()> pass = std::move(pass_);
    if (!right) state().keysFrom = now() + kPauseAfterWrongAnswer;
    close();
    if (right && pass) pass();
}

void GrownUpsGate::backPressed(eng::Node*) {
    GameConf::playEffectt("sound_ButtonClick.wav");
    close();
}

void GrownUpsGate::onExit() {
    if (state().shown == this) state().shown = nullptr;
    eng::Layer::onExit();
}

void GrownUpsGate::close() {
    if (state().shown == this) state().shown = nullptr;
    removeFromParentAndCleanup(true);
}
