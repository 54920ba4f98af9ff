/*
 * Builds the corner's board once in init(), then keeps it in step with the settings and the play
 * record by showing, hiding and rewording what is already there. Every button leads to pressed(),
 * which tells them apart by tag: pace, keep-open and volume tags go on to choose(), the rest are
 * handled in its switch. Label texts are kept in English beside their labels, so that a language
 * change can translate them again in place. What must outlive a single corner, such as the host's
 * hooks and the pointer to the corner on screen, sits in one process-wide state.
 */
#include "corner/CornerLayer.h"

#include <algorithm>
#include <cmath>

#include "corner/CornerSettings.h"
#include "corner/PlayRecord.h"
#include "layout/Building.h"
#include "layout/FittedText.h"
#include "pace/Pace.h"
#include "state/GameConf.h"
#include "state/GamePrefs.h"
#include "words/LanguageChoice.h"
#include "words/Words.h"

namespace {

constexpr eng::Vec2 kPanelPoint{512, 384};
// Labels are siblings of the menus rather than children of the buttons, so they need the highest
// order to be drawn over them.
constexpr int kPanelZ = 1, kMenuZ = 2, kLabelZ = 3;

// The left column: a row's title, then its buttons.
constexpr float kTitleX = 132;
constexpr eng::Size kTitleBox{170, 60};
// The left edge of the first button, not its centre. Two wide choices are centred at 321 and 521
// and end at 616; five steps are centred from 264 to 588, 81 apart, and end at 626.
constexpr float kChoicesFromX = 226;
constexpr float kChoiceWidth = 190, kStepWidth = 76, kButtonHeight = 70, kChoiceGap = 10, kStepGap = 5;
constexpr float kRowY[] = {620, 540, 460, 380, 300};
constexpr float kLabelSize = 26;

// The record's field on the right, and its columns.
constexpr float kRecordTitleY = 622;
constexpr float kRecordHeaderY = 580;
// Rows go down from here: the seventh is at 536 - 6 * 44 = 272.
constexpr float kRecordFirstRowY = 536;
constexpr float kRecordRowStep = 44;
constexpr float kRecordColumnX[] = {703, 793, 862, 933};
constexpr float kRecordColumnWidth[] = {110, 66, 70, 66};
constexpr float kRecordSize = 20;

// The bottom row: start again, quit, back; and the "are you sure" step in its place.
constexpr float kBottomY = 104;
constexpr eng::Size kBigButtonText{190, 50};
constexpr float kHowToQuitY = 222;

// Words on the board in the outline's colour; words on buttons and the title stay white.
constexpr eng::Color3B kInk{59, 42, 77};

eng::RefPtr<eng::LabelTTF> addBoardLabel(eng::Node* parent, const std::string& text, eng::Vec2 point, eng::Size box,
                                         float size) {
    auto label = addFittedLabel(parent, text, point, box, size, kLabelZ);
    label->setColor(kInk);
    return label;
}

using words::mark;
using words::tr;

// Short day and month names, translated where they are shown.
const char* const kWeekdays[] = {mark("Sun"), mark("Mon"), mark("Tue"), mark("Wed"),
                                 mark("Thu"), mark("Fri"), mark("Sat")};
const char* const kMonths[] = {mark("Jan"), mark("Feb"), mark("Mar"), mark("Apr"), mark("May"), mark("Jun"),
                               mark("Jul"), mark("Aug"), mark("Sep"), mark("Oct"), mark("Nov"), mark("Dec")};

// The host can fill this in before any corner exists. The pointer to the shown corner holds no
// reference, so close(), onExit() and the destructor each clear it.
struct CornerState {
    CornerLayer* shown = nullptr;
    bool quitOffered = true;
    std::function<void()> firstOpened;
    std::function<void(const std::string&)> languageChosen;
};

CornerState& state() {
    static CornerState s;
    return s;
}

// "Mon 4 Jan" for a day counted from 1 January 1970.
std::string dayName(int number) {
    // Counts from 1 March of year 0 instead of 1970. With years starting in March the leap day
    // comes last, so month lengths follow one formula. For number 0, z is 719468, the era 4 and
    // dayOfEra 135080.
    const int z = number + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. Continuing with number 0: (135080 - 92 + 3 -
    // 0) / 365 gives year 369 of the era, and dayOfYear is then 306.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months are numbered from March as 0. Day 306 gives mp 10, day 306 - 306 + 1 = 1 and month 10
    // - 9 = 1, which is 1 January.
    const int mp = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    // The remainder can be negative for days before 1970; adding 11 keeps the index in range and
    // puts day 0 on 4, Thursday. Day -1 gives 10 % 7 = 3, Wednesday.
    const int weekday = ((number % 7) + 11) % 7;  // 1 January 1970 was a Thursday
    // TRANSLATORS: a day in the record: weekday, day of the month, month ("Mon 4 Jan").
    return words::filledIn(tr("%1$s %2$s %3$s"), {tr(kWeekdays[weekday]), std::to_string(day), tr(kMonths[month - 1])});
}

// "Off" is only marked here, not translated, because addWords() translates it and keeps the
// English for later language changes.
std::string volumeName(int percent) { return percent == 0 ? mark("Off") : std::to_string(percent); }

// The corner's language setting as its button shows it: a language by its own name.
std::string languageChoiceName(const std::string& code) {
    for (const words::Language& language : words::languages())
        if (language.code == code) return std::string(language.name);
    // Reached for the automatic setting, and for any code that is not in the list.
    return tr("Automatic");
}

// The setting after `code`: automatic, then each language in turn, then automatic again.
std::string nextLanguageChoice(const std::string& code) {
    const auto& all = words::languages();
    if (code == words::kAutomatic) return std::string(all.front().code);
    // Stops one short of the end, so the last language finds no successor and falls through to
    // automatic, as an unknown code does. The front() above needs a list that is not empty.
    for (std::size_t k = 0; k + 1 < all.size(); ++k)
        if (all[k].code == code) return std::string(all[k + 1].code);
    return std::string(words::kAutomatic);
}

// The text box inside a button's rounded ends.
eng::Size textBoxOf(float buttonWidth) { return {buttonWidth - 30, kButtonHeight * 0.6f}; }

}  // namespace

// Read while a corner is being built, so a change shows at the next opening and not in a corner
// already up.
void CornerLayer::offerQuitAndKeepOpen(bool offered) { state().quitOffered = offered; }

void CornerLayer::whenFirstOpened(std::function<void()> firstOpened) { state().firstOpened = std::move(firstOpened); }

void CornerLayer::whenLanguageChosen(std::function<void(const std::string& setting)> chosen) {
    state().languageChosen = std::move(chosen);
}

bool CornerLayer::open() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (state().shown || !scene) return false;
    // Built completely before it joins the scene: if init() fails, the scene and the shown pointer
    // are left as they were.
    eng::RefPtr<CornerLayer> corner(new CornerLayer());
    if (!corner->init()) return false;
    scene->addChild(corner, kZ);
    state().shown = corner.get();
    eng::log("Grown-ups' corner opened");
    // Taken out and emptied before the call, so it runs once even if the hook itself comes back to
    // open(). The explicit null is needed because a moved-from std::function has no guaranteed
    // content.
    if (auto firstOpened = std::move(state().firstOpened)) {
        state().firstOpened = nullptr;
        firstOpened();
    }
    return true;
}

CornerLayer* CornerLayer::shown() { return state().shown; }

CornerLayer::~CornerLayer() {
    setTouchEnabled(false);
    // Another corner may have opened while this one was still being held somewhere, so the pointer
    // is cleared only if it is this one's.
    if (state().shown == this) state().shown = nullptr;
}

// Covers leaving the stage without close(), for example with the whole scene, so that shown()
// doesn't report a corner that is off screen and open() works again.
void CornerLayer::onExit() {
    if (state().shown == this) state().shown = nullptr;
    eng::Layer::onExit();
}

bool CornerLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // Comes before addRecord(), which fills the rows from the same record.
    PlayRecord::instance().noteTime();

    addDesignSprite(this, "corner_panel.png", kPanelPoint, kPanelZ);
    addWords(mark("Grown-ups' corner"), {505, 708}, {700, 56}, 44, false);

    addChoiceRow(mark("Pace"), kRowY[0], {{kPaceNormal, mark("Normal")}, {kPaceRelaxed, mark("Relaxed")}}, false);
    // Without this row its place stays empty; the other rows have fixed heights and don't move up.
    if (state().quitOffered)
        addChoiceRow(mark("Keep open"), kRowY[1], {{kKeepOpenOff, mark("Off")}, {kKeepOpenOn, mark("On")}}, false);
    std::vector<std::pair<int, std::string>> music, effects;
    // A tag carries its value: music at 25 per cent is 125, effects at 25 per cent 325. Music tags
    // reach 200 and effects tags 400, so they neither overlap nor reach kStartAgain at 500.
    for (int step : CornerSettings::kVolumeSteps) {
        music.push_back({kMusicVolume + step, volumeName(step)});
        effects.push_back({kEffectsVolume + step, volumeName(step)});
    }
    addChoiceRow(mark("Music"), kRowY[2], music, true);
    addChoiceRow(mark("Sounds"), kRowY[3], effects, true);
    addLanguageRow();
    if (state().quitOffered) {
        addWords(mark("A game kept open ends with Quit the game here, or Ctrl+C or SIGTERM from a terminal."),
                 {330, kHowToQuitY}, {570, 60}, 20, true);
    }
    addRecord();
    addBottomRow();
    // These two need the rows above: until now both looks of each choice are visible, and so are
    // both bottom rows, and showSure() uses the question label that addBottomRow() creates.
    showChosen();
    showSure(false);
    return true;
}

// Makes each choice as two buttons in the same spot with the same tag, one plain and one in the
// chosen look. showChosen() leaves one of the two visible, and a single label lies over both.
void CornerLayer::addChoiceRow(const char* title, float y, std::vector<std::pair<int, std::string>> choices,
                               bool steps) {
    addWords(title, {kTitleX, y}, kTitleBox, kLabelSize, true);
    const float width = steps ? kStepWidth : kChoiceWidth, gap = steps ? kStepGap : kChoiceGap;
    const char* plain[2] = {steps ? "corner_step-1.png" : "corner_choice-1.png",
                            steps ? "corner_step-2.png" : "corner_choice-2.png"};
    const char* chosen[2] = {steps ? "corner_step_chosen-1.png" : "corner_chosen-1.png",
                             steps ? "corner_step_chosen-2.png" : "corner_chosen-2.png"};
    std::vector<eng::RefPtr<eng::MenuItem>> items;
    for (std::size_t k = 0; k < choices.size(); ++k) {
        const auto& [tag, text] = choices[k];
        const eng::Vec2 point{kChoicesFromX + width / 2 + float(k) * (width + gap), y};
        Choice choice{tag, designButton(plain[0], plain[1], this, &CornerLayer::pressed, point, tag),
                      designButton(chosen[0], chosen[1], this, &CornerLayer::pressed, point, tag)};
        items.push_back(choice.plain);
        items.push_back(choice.chosen);
        choices_.push_back(choice);
        addWords(text, point, textBoxOf(width), kLabelSize, false);
    }
    addDesignMenu(this, std::move(items), kMenuZ)->setTouchPriority(kButtonsTouchPriority);
}

eng::RefPtr<eng::LabelTTF> CornerLayer::addWords(const std::string& english, eng::Vec2 point, eng::Size box, float size,
                                                 bool onBoard) {
    // The English text, box and size are kept beside the label because relabel() has to start from
    // them, not from the words on screen.
    auto label = onBoard ? addBoardLabel(this, tr(english.c_str()), point, box, size)
                         : addFittedLabel(this, tr(english.c_str()), point, box, size, kLabelZ);
    words_.push_back({label, english, box, size});
    return label;
}

void CornerLayer::addLanguageRow() {
    addWords(mark("Language"), {kTitleX, kRowY[4]}, kTitleBox, kLabelSize, true);
    const eng::Vec2 point{kChoicesFromX + kChoiceWidth / 2, kRowY[4]};
    languageButton_ = designButton("corner_choice-1.png", "corner_choice-2.png", this, &CornerLayer::pressed, point,
                                   kLanguage);
    addDesignMenu(this, {languageButton_}, kMenuZ)->setTouchPriority(kButtonsTouchPriority);
    // Made directly and not through addWords(): its text follows the setting and is no fixed
    // English phrase, so showLanguageChoice() renews it.
    languageLabel_ = addFittedLabel(this, "", point, textBoxOf(kChoiceWidth), kLabelSize, kLabelZ);
    showLanguageChoice();
}

void CornerLayer::showLanguageChoice() {
    fitLabel(*languageLabel_, languageChoiceName(CornerSettings::instance().language), textBoxOf(kChoiceWidth),
             kLabelSize);
}

// Works on whatever tr() gives now, so the new language must be set before the call. The language
// button's label and the record's cells are not in words_ and are renewed separately.
void CornerLayer::relabel() {
    for (const Words& w : words_) fitLabel(*w.label, tr(w.english.c_str()), w.box, w.size);
    showLanguageChoice();
    refreshRecord();
}

void CornerLayer::addRecord() {
    addWords(mark("What my child played"), {796, kRecordTitleY}, {300, 40}, 24, true);
    const char* headers[] = {mark("Day"), mark("Minutes"), mark("Stages"), mark("Won")};
    for (int column = 0; column < 4; ++column) {
        addWords(headers[column], {kRecordColumnX[column], kRecordHeaderY}, {kRecordColumnWidth[column], 30},
                 kRecordSize, true);
    }
    // The cells start empty and stay for the life of the corner; refreshRecord() only changes
    // their text.
    for (int row = 0; row < PlayRecord::kDays; ++row) {
        std::vector<eng::RefPtr<eng::LabelTTF>> labels;
        for (int column = 0; column < 4; ++column) {
            labels.push_back(addBoardLabel(this, "", {kRecordColumnX[column], kRecordFirstRowY - row * kRecordRowStep},
                                           {kRecordColumnWidth[column], 30}, kRecordSize));
        }
        recordLabels_.push_back(std::move(labels));
    }
    refreshRecord();
}

void CornerLayer::refreshRecord() {
    const std::vector<PlayRecord::Day> days = PlayRecord::instance().lastDays();
    // Bounded by both the days and the label rows, so neither list is read past its end. Row 0 is
    // labelled as today, which relies on lastDays() starting with the current day.
    for (std::size_t row = 0; row < days.size() && row < recordLabels_.size(); ++row) {
        const PlayRecord::Day& day = days[row];
        const std::string cells[] = {row == 0 ? std::string(tr("Today")) : dayName(day.number),
                                     std::to_string((day.seconds + 30) / 60), std::to_string(day.played),
                                     std::to_string(day.won)};
        for (int column = 0; column < 4; ++column)
            fitLabel(*recordLabels_[row][column], cells[column], {kRecordColumnWidth[column], 30}, kRecordSize);
    }
}

void CornerLayer::addBottomRow() {
    struct Big {
        int tag;
        const char* normal;
        const char* selected;
        const char* text;
        float x;
        bool desktopOnly;
    };
    const Big bottom[] = {{kStartAgain, "corner_again-1.png", "corner_again-2.png", mark("Start again"), 170, false},
                          {kQuit, "corner_quit-1.png", "corner_quit-2.png", mark("Quit the game"), 420, true},
                          {kBack, "corner_back-1.png", "corner_back-2.png", mark("Back"), 850, false}};
    const Big sure[] = {{kSureYes, "corner_quit-1.png", "corner_quit-2.png", mark("Yes, clear"), 630, false},
                        {kSureNo, "corner_back-1.png", "corner_back-2.png", mark("No"), 850, false}};
    std::vector<eng::RefPtr<eng::MenuItem>> items;
    auto add = [&](const Big& b, std::vector<BigButton>& into) {
        // A skipped button enters neither the row nor the menu, so button(kQuit) returns null on
        // such a host.
        if (b.desktopOnly && !state().quitOffered) return;
        auto item = designButton(b.normal, b.selected, this, &CornerLayer::pressed, {b.x, kBottomY}, b.tag);
        auto label = addWords(b.text, {b.x, kBottomY + 3}, kBigButtonText, 30, false);
        into.push_back({item, label});
        items.push_back(item);
    };
    // Both rows share the same height and one menu; showSure() decides which is visible. "No"
    // takes the place of "Back".
    for (const Big& b : bottom) add(b, bottom_);
    for (const Big& b : sure) add(b, sure_);
    addDesignMenu(this, std::move(items), kMenuZ)->setTouchPriority(kButtonsTouchPriority);
    sureQuestion_ = addWords(mark("Clear the best score and what was played?"), {290, kBottomY}, {480, 70}, 26, true);
}

// Looks for what a player could press now: of a choice's two buttons the visible one, and for the
// bottom rows null while their row is hidden, such as kSureYes before "Start again" was pressed.
eng::MenuItem* CornerLayer::button(int tag) const {
    if (tag == kLanguage) return languageButton_.get();
    for (const Choice& c : choices_) {
        if (c.tag != tag) continue;
        return c.plain->isVisible() ? c.plain.get() : c.chosen.get();
    }
    for (const auto* row : {&bottom_, &sure_})
        for (const BigButton& b : *row)
            if (b.item->getTag() == tag && b.item->isVisible()) return b.item.get();
    return nullptr;
}

// Reads the texts from the labels and not from the play record, so day names come in the language
// on screen.
std::vector<std::vector<std::string>> CornerLayer::recordRows() const {
    std::vector<std::vector<std::string>> rows;
    for (const auto& labels : recordLabels_) {
        std::vector<std::string> row;
        for (const auto& label : labels) row.push_back(label->getString());
        rows.push_back(std::move(row));
    }
    return rows;
}

void CornerLayer::showChosen() {
    const CornerSettings& settings = CornerSettings::instance();
    for (const Choice& c : choices_) {
        // The tests go by tag range, so the effects must be tried before the music: 375 is effects
        // at 75, 150 falls through to music at 50. The pace comes from currentPace(), since the
        // stored one may be unset or overruled for this run.
        bool chosen = false;
        if (c.tag == kPaceNormal || c.tag == kPaceRelaxed)
            chosen = (currentPace() == Pace::Relaxed) == (c.tag == kPaceRelaxed);
        else if (c.tag == kKeepOpenOff || c.tag == kKeepOpenOn)
            chosen = settings.keepsGameOpen() == (c.tag == kKeepOpenOn);
        else if (c.tag >= kEffectsVolume) chosen = settings.effectsVolume == c.tag - kEffectsVolume;
        else chosen = settings.musicVolume == c.tag - kMusicVolume;
        c.plain->setVisible(!chosen);
        c.chosen->setVisible(chosen);
    }
}

// Swaps the normal bottom row for the confirmation row and back. Labels are separate nodes, so
// they are switched along with their buttons.
void CornerLayer::showSure(bool sure) {
    for (const BigButton& b : bottom_) {
        b.item->setVisible(!sure);
        b.label->setVisible(!sure);
    }
    for (const BigButton& b : sure_) {
        b.item->setVisible(sure);
        b.label->setVisible(sure);
    }
    sureQuestion_->setVisible(sure);
}

void CornerLayer::pressed(eng::Node* sender) {
    const int tag = sender->getTag();
    // Everything below kStartAgain is a choice with its value in the tag. kLanguage lies above it
    // and goes through the switch.
    if (tag < kStartAgain) {
        choose(tag);  // first, so that the click is heard at the volume chosen
        GameConf::playEffectt("sound_ButtonClick.wav");
        return;
    }
    GameConf::playEffectt("sound_ButtonClick.wav");
    switch (tag) {
        case kLanguage: {
            // The next setting, at once: words and pictures switch now, and the next start keeps it.
            CornerSettings& settings = CornerSettings::instance();
            settings.language = nextLanguageChoice(settings.language);
            settings.save();
            // The setting may be automatic, which is no language in itself, so startingLanguage()
            // works out the one to show. The hook below still gets the setting as chosen.
            words::setLanguage(settings.startingLanguage(""));
            if (state().languageChosen) state().languageChosen(settings.language);
            relabel();
            break;
        }
        case kStartAgain: showSure(true); break;
        case kSureNo: showSure(false); break;
        // Clears the best score and the play record, each in its own store entry, and leaves the
        // corner's settings alone. The rows are refreshed before the normal buttons return.
        case kSureYes: {
            GamePrefs* prefs = GamePrefs::instace();
            prefs->highScore = 0;
            prefs->persistGamePrefs();
            PlayRecord::instance().clear();
            refreshRecord();
            showSure(false);
            break;
        }
        case kQuit:
            PlayRecord::instance().noteTime();
            eng::Director::instance().end();
            break;
        case kBack: close(); break;
        default: break;
    }
}

// Turns a tag back into its setting, puts it into effect, saves it and marks the button. The last
// branch takes every remaining tag as a music volume, so only tags below kStartAgain may come
// here.
void CornerLayer::choose(int tag) {
    CornerSettings& settings = CornerSettings::instance();
    if (tag == kPaceNormal || tag == kPaceRelaxed) {
        settings.pace = tag == kPaceRelaxed ? Pace::Relaxed : Pace::Normal;
        setPace(*settings.pace);
    } else if (tag == kKeepOpenOff || tag == kKeepOpenOn) {
        settings.keepOpen = tag == kKeepOpenOn;
        // keepsGameOpen() is true if either flag is, so without this "Off" would change nothing in
        // a run that was itself asked to stay open.
        settings.keepOpenForThisRun = false;
    } else if (tag >= kEffectsVolume) {
        settings.effectsVolume = tag - kEffectsVolume;
    } else {
        settings.musicVolume = tag - kMusicVolume;
    }
    settings.save();
    settings.applyVolumes();
    showChosen();
}

void CornerLayer::close() {
    if (state().shown == this) state().shown = nullptr;
    // Comes last because the scene may hold the last reference, and the corner may be gone once it
    // is removed.
    removeFromParentAndCleanup(true);
}
