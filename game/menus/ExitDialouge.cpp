#include "menus/ExitDialouge.h"

namespace {

const DialogLook kLook{
    "EXIT.png",
    {"Yes-1.png", "Yes-2.png", {410, 230}},
    {"No-1.png", "No-2.png", {630, 230}},
};

}  // namespace

ExitDialouge::ExitDialouge() : Dialog(kLook) {}

// Yes: the application ends at once; there is nothing to close first.
void ExitDialouge::onFirstButton() { eng::Director::instance().end(); }
