/*
 * Builds a two-button dialog from the DialogLook its subclass supplies and routes button tags 1
 * and 2 to the subclass's virtual methods. init() takes the touches first, then adds shade, panel
 * and menu from back to front. The parent's pause starts in onEnterTransitionDidFinish() and ends
 * in close().
 */
#include "menus/Dialog.h"

#include "layout/Utils.h"
#include "state/GameConf.h"

Dialog::~Dialog() { setTouchEnabled(false); }

bool Dialog::init() {
    if (!eng::Layer::init()) return false;
    initilizations();
    makeUI();
    makeMenu();
    return true;
}

void Dialog::initilizations() {
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
}

void Dialog::makeUI() {
    // The game behind dimmed, under the panel; the dialog takes its touches already.
    addDesignBackground(this, "dialog_shade.png", 0);
    // look_ is a reference, so the DialogLook must still exist when init() runs.
    addDesignSprite(this, look_.panelImage, {512, 384}, 1);
}

void Dialog::makeMenu() {
    auto makeItem = [this](const DialogButton& button, int tag) {
        return designButton(button.normalImage, button.selectedImage, this, &Dialog::menuCloseCallback,
                            button.designPoint, tag);
    };
    addDesignMenu(this, {makeItem(look_.first, 1), makeItem(look_.second, 2)}, 2)->setTouchPriority(kMenuTouchPriority);
}

void Dialog::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    if (getParent()) getParent()->pauseSchedulerAndActions();
}

void Dialog::menuCloseCallback(eng::Node* sender) {
    GameConf::playEffectt("ButtonClick.wav");
    switch (sender->getTag()) {
        case 1: onFirstButton(); break;
        case 2: onSecondButton(); break;
        default: break;
    }
}

void Dialog::close() {
    // Makes a second close() harmless once the dialog has been removed.
    if (!getParent()) return;
    // Comes before the removal, after which getParent() no longer gives the parent.
    getParent()->resumeSchedulerAndActions();
    removeFromParentAndCleanup(true);
}
