#pragma once
// A modal dialog: a panel with two buttons over the screen that opened it.
// While it is open it takes every touch (its menu first at -130, then the
// dialog itself at -129, both ahead of every menu at -128) and pauses its
// parent's own timers and actions; closing resumes them and removes it.
#include "eng/Engine.h"
#include "layout/Building.h"

struct DialogButton {
    const char* normalImage;
    const char* selectedImage;
    eng::Vec2 designPoint;
};

struct DialogLook {
    const char* panelImage;
    DialogButton first;   // tag 1
    DialogButton second;  // tag 2
};

class Dialog : public eng::Layer {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kMenuTouchPriority = -130;

    ~Dialog() override;
    bool init() override;
    void initilizations();
    void makeUI();
    void makeMenu();
    bool touchBegan(eng::Touch*) override { return true; }
    void onEnterTransitionDidFinish() override;
    // Plays the click, then runs the pressed button's work.
    void menuCloseCallback(eng::Node* sender);

protected:
    explicit Dialog(const DialogLook& look) : look_(look) {}
    // Resumes the parent and removes the dialog with clean-up.
    void close();
    virtual void onFirstButton() = 0;
    virtual void onSecondButton() { close(); }

private:
    const DialogLook& look_;
};
