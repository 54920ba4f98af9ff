#pragma once
// Asks whether to leave the game; yes ends the application.
#include "menus/Dialog.h"

class ExitDialouge : public Dialog {
public:
    static eng::RefPtr<ExitDialouge> create() { return createDialog<ExitDialouge>(); }

private:
    friend class Dialog;
    ExitDialouge();
    void onFirstButton() override;
};
