#pragma once
// Asks the player to rate the app in the store; rating marks the app as rated for good.
#include "menus/Dialog.h"

class RateUsDialouge : public Dialog {
public:
    static eng::RefPtr<RateUsDialouge> create() { return createDialog<RateUsDialouge>(); }

private:
    friend class Dialog;
    RateUsDialouge();
    void onFirstButton() override;
};
