#include "menus/FeedBackDialoge.h"

#include "bridge/HostBridge.h"

namespace {

const DialogLook kLook{
    "Feedback.png",
    {"Feedback-1.png", "Feedback-2.png", {512, 250}},
    {"Close-Button.png", "Close-Button.png", {810, 540}},
};

}  // namespace

FeedBackDialoge::FeedBackDialoge() : Dialog(kLook) {}

// The host's feedback screen opens once the dialog has gone.
void FeedBackDialoge::onFirstButton() {
    close();
    HostBridge::send("showFeedbackMenu");
}
