/*
 * Builds a two-button dialog whose first button sends the host the store address and marks the app
 * rated, whether or not a rating follows.
 */
#include "menus/RateUsDialouge.h"

#include "bridge/HostBridge.h"
#include "state/GameConf.h"

namespace {

const DialogLook kLook{
    "RATE-US.png",
    {"Rate-Now-1.png", "Rate-Now-2.png", {404, 250}},
    {"Rate-Later-1.png", "Rate-Later-2.png", {630, 250}},
};

}  // namespace

RateUsDialouge::RateUsDialouge() : Dialog(kLook) {}

void RateUsDialouge::onFirstButton() {
    HostBridge::send("openUrl", {{"url", HostBridge::appStoreUrl()}});
    close();
    GameConf::sharedConfigurations()->setAppRated();
}
