/*
 * A menu item that acts as its own target and flips one of two settings when tapped.
 * Initialization copies both settings from GameConf, and type_ decides which copy is shown and
 * changed. A tap updates the copy, then the pictures, then GameConf.
 */
#include "fx/SoundsMenuItem.h"

#include "state/GameConf.h"

namespace {

// On: the normal picture; off: the selected one.
void showState(eng::MenuItemImage* item, bool on) {
    // Either picture may be null, and is then skipped.
    if (auto* normal = item->getNormalImage()) normal->setVisible(on);
    if (auto* selected = item->getSelectedImage()) selected->setVisible(!on);
}

}  // namespace

eng::RefPtr<SoundsMenuItem> SoundsMenuItem::create(const std::string& normalImage, const std::string& selectedImage,
                                                   int type) {
    eng::RefPtr<SoundsMenuItem> item(new SoundsMenuItem());
    // The item passes itself as the target, so a tap comes back to its own selfCallback().
    item->initWithNormalImage(normalImage, selectedImage, normalImage, item.get(),
                              static_cast<eng::MenuCallback>(&SoundsMenuItem::selfCallback), type);
    return item;
}

// The disabled picture is the normal one again, whatever was passed.
bool SoundsMenuItem::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                         const std::string&, eng::Node* target, eng::MenuCallback callback, int type) {
    eng::MenuItemImage::initWithNormalImage(normalImage, selectedImage, normalImage);
    setTarget(target, callback);
    type_ = type;
    // Both settings are read whatever the type; type_ has to be set before initAccordingToState(),
    // which chooses by it.
    soundOn_ = GameConf::sharedConfigurations()->isSoundOn();
    musicOn_ = GameConf::sharedConfigurations()->isMusicOn();
    initAccordingToState();
    return true;
}

void SoundsMenuItem::initAccordingToState() {
    // A type that is neither sound nor music matches no branch, so the pictures are left as they
    // are.
    if (type_ == kSoundsMenuTypeSound) showState(this, soundOn_);
    if (type_ == kSoundsMenuTypeMusic) showState(this, musicOn_);
}

void SoundsMenuItem::selfCallback(eng::Node*) {
    if (type_ == kSoundsMenuTypeSound) {
        // The new state comes from the item's own copy, not from GameConf, so a change made
        // elsewhere after initialization isn't noticed here.
        soundOn_ = !soundOn_;
        showState(this, soundOn_);
        GameConf::sharedConfigurations()->setSoundState(soundOn_);
    } else if (type_ == kSoundsMenuTypeMusic) {
        musicOn_ = !musicOn_;
        showState(this, musicOn_);
        GameConf::sharedConfigurations()->setMusicState(musicOn_);
    }
}
