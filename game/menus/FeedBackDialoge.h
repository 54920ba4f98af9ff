#pragma once
// Offers the host's feedback screen.
#include "menus/Dialog.h"

class FeedBackDialoge : public Dialog {
public:
    static eng::RefPtr<FeedBackDialoge> create() { return createDialog<FeedBackDialoge>(); }

private:
    friend class Dialog;
    FeedBackDialoge();
    void onFirstButton() override;
};
