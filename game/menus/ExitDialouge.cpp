#include "menus/ExitDialouge.h"

#include "corner/CornerSettings.h"
#include "corner/PlayRecord.h"
#include "gate/GrownUpsGate.h"

namespace {

const DialogLook kLook{
    "EXIT.png",
    {"Yes-1.png", "Yes-2.png", {410, 230}},
    {"No-1.png", "No-2.png", {630, 230}},
};

}  // namespace

ExitDialouge::ExitDialouge() : Dialog(kLook) {}

// Yes: the application ends at once; there is nothing to close first. A game
// kept open asks the grown-ups' gate first, and a wrong answer plays on.
void ExitDialouge::onFirstButton() {
    if (!CornerSettings::instance().keepsGameOpen()) {
        PlayRecord::instance().noteTime();
        eng::Director::instance().end();
        return;
    }
    close();
    GrownUpsGate::guard("leaving the game", [] {
        PlayRecord::instance().noteTime();
        eng::Director::instance().end();
    });
}
