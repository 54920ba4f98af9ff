#pragma once
// Asks the player to rate the app in the store; rating marks the app as rated for good.
#include "menus/Dialog.h"

class RateUsDialouge : public Dialog {
public:
    LOORUSH_LAYER_CREATE(RateUsDialouge)

private:
    RateUsDialouge();
    void onFirstButton() override;
};
