#pragma once
// Asks whether to leave the game; yes ends the application.
#include "menus/Dialog.h"

class ExitDialouge : public Dialog {
public:
    LOORUSH_LAYER_CREATE(ExitDialouge)

private:
    ExitDialouge();
    void onFirstButton() override;
};
