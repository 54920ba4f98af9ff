#pragma once
// Offers the host's feedback screen.
#include "menus/Dialog.h"

class FeedBackDialoge : public Dialog {
public:
    LOORUSH_LAYER_CREATE(FeedBackDialoge)

private:
    FeedBackDialoge();
    void onFirstButton() override;
};
