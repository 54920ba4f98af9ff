/*
 * Builds the main menu as one layer and turns its buttons into scene changes, dialogs and host
 * messages. init() puts down the background, the decorations, the menus and last the particles;
 * music and the first host messages wait for onEnterTransitionDidFinish(). The picture buttons
 * made in createMenu() share buttonClick(), which tells them apart by tag, while the gear has its
 * own callback and leads through the grown-ups' gate.
 */
#include "menus/MainMenuScene.h"

#include "bridge/HostBridge.h"
#include "corner/CornerLayer.h"
#include "fx/CustomNodeAnimation.h"
#include "fx/ParticleShower.h"
#include "fx/SoundsMenuItem.h"
#include "gate/GrownUpsGate.h"
#include "layout/Utils.h"
#include "menus/ExitDialouge.h"
#include "menus/FeedBackDialoge.h"
#include "minigames/Scene1Layer.h"
#include "state/GameConf.h"

namespace {

enum ButtonTag { kPlay = 1, kFeedback = 2, kMoreGames = 3, kExit = 5, kSound = 7, kMusic = 8 };

constexpr int kMenuZ = 70;
// Higher than every z used in this layer, the logo's 100 included, so a dialog covers the whole
// menu.
constexpr int kDialogZ = 128;
// The gear sits in the bottom right corner, well away from every big button.
constexpr eng::Vec2 kGearPoint{984, 40};

struct Decoration {
    const char* image;
    eng::Vec2 designPoint;
    int z;
};

// Three pairs: each mm_light1 at z 1 overlaps an mm_light2 at z 0 that sits 4 units to the right
// and 60 lower.
constexpr Decoration kLights[] = {
    {"mm_light1.png", {130, 710}, 1}, {"mm_light1.png", {512, 710}, 1}, {"mm_light1.png", {900, 710}, 1},
    {"mm_light2.png", {134, 650}, 0}, {"mm_light2.png", {516, 650}, 0}, {"mm_light2.png", {904, 650}, 0},
};

// Scales the item to the screen, tags and places it, and sets it swinging.
void setUpItem(eng::MenuItem* item, int tag, eng::Vec2 designPoint) {
    // Does for the sound and music items what designButton() and the button lambda do for the
    // others.
    placeDesignItem(item, designPoint, tag);
    CustomNodeAnimation::swingAnimation(item);
}

}  // namespace

MainMenuScene::~MainMenuScene() = default;

bool MainMenuScene::init() {
    if (!eng::Layer::init()) return false;

    addDesignBackground(this, "mm_BG.png", -1);

    auto addDecoration = [this](const Decoration& d) { return addDesignSprite(this, d.image, d.designPoint, d.z); };
    auto logo = addDecoration({"mm_logo.png", {532, 510}, 100});
    CustomNodeAnimation::growShrinkAnimationOnNode(logo.get());
    for (const Decoration& light : kLights) addDecoration(light);
    auto fan = addDecoration({"mm_fan1.png", {700, 650}, 0});
    // createAnimate() plays its frames once, 4 x 0.1 = 0.4 seconds a turn, so RepeatForever keeps
    // the fan going.
    fan->runAction(eng::RepeatForever::create(
        Utils::createAnimate({"mm_fan1.png", "mm_fan2.png", "mm_fan3.png", "mm_fan4.png"}, 0.1f)));

    createMenu();
    animateParticles();
    return true;
}

void MainMenuScene::createMenu() {
    auto button = [this](const char* normal, const char* selected, int tag, eng::Vec2 designPoint) {
        auto item = designButton(normal, selected, this, &MainMenuScene::buttonClick, designPoint, tag);
        CustomNodeAnimation::swingAnimation(item.get());
        return item;
    };
    auto playItem = button("btnPlay1.png", "btnPlay2.png", kPlay, {520, 280});
    feedbackItem_ = button("btnFeedBack1.png", "btnFeedBack2.png", kFeedback, {170, 445});
    moreGamesItem_ = button("btnMoreGames1.png", "btnMoreGames2.png", kMoreGames, {170, 345});
    exitItem_ = button("btnExit1.png", "btnExit2.png", kExit, {170, 125});

    menu_ = addDesignMenu(this, {moreGamesItem_, feedbackItem_, playItem, exitItem_}, kMenuZ);
    // Must follow the line that sets menu_, because the sound and music items are added to that
    // menu.
    createSoundsMenu();
    createGearMenu();
}

void MainMenuScene::createGearMenu() {
    auto gear = designButton("corner_gear-1.png", "corner_gear-2.png", this, &MainMenuScene::gearClick, kGearPoint,
                             kGearTag);
    addDesignMenu(this, {gear}, kMenuZ);
}

void MainMenuScene::gearClick(eng::Node*) {
    GameConf::playEffectt("sound_ButtonClick.wav");
    // The corner opens from the callback alone, so a wrong answer or "Back" leaves the menu as it
    // was, and a press while a gate is up does nothing.
    GrownUpsGate::guard(kGearGuards, [] { CornerLayer::open(); });
}

void MainMenuScene::createSoundsMenu() {
    soundItem_ = SoundsMenuItem::create("btnSound1.png", "btnSound2.png", kSoundsMenuTypeSound);
    musicItem_ = SoundsMenuItem::create("btnMusic1.png", "btnMusic2.png", kSoundsMenuTypeMusic);
    setUpItem(soundItem_.get(), kSound, {850, 680});
    setUpItem(musicItem_.get(), kMusic, {940, 680});
    menu_->addChild(soundItem_);
    menu_->addChild(musicItem_);
}

void MainMenuScene::animateParticles() {
    // A null shower is skipped and the menu does without it; z 50 keeps the particles behind the
    // buttons at 70.
    if (auto shower = ParticleShower::createTrickle(1000, {{217, 332}, 6, {0, -170}, 100, 100})) addChild(shower, 50);
}

void MainMenuScene::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // Done here and not in init(), so a menu that is built but never entered starts no music and
    // sends nothing.
    GameConf::playBackgroundMusic("sound_MainMenu.wav");
    HostBridge::send("showAdMob");
    HostBridge::send("showHeyzapp");
}

void MainMenuScene::buttonClick(eng::Node* sender) {
    GameConf::playEffectt("sound_ButtonClick.wav");
    switch (sender->getTag()) {
        case kPlay: eng::Director::instance().replaceScene(Scene1Layer::scene()); break;
        case kFeedback:
            // The dialog becomes a child of this layer, which makes this the node whose timers and
            // actions it pauses; if create() gives null, the menu simply stays.
            if (auto dialog = FeedBackDialoge::create()) addChild(dialog, kDialogZ);
            break;
        // leavingLink() looks up the parameter by the name "url", so the two spellings must stay
        // the same.
        case kMoreGames: HostBridge::send("openUrl", {{"url", HostBridge::publisherAppsUrl()}}); break;
        case kExit:
            // Sent before the dialog is made, and so even when create() gives null or the player
            // then answers no.
            HostBridge::send("showAdMobInterstitial");
            if (auto dialog = ExitDialouge::create()) addChild(dialog, kDialogZ);
            break;
        default: break;
    }
}
