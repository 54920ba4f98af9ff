#pragma once
// How the bot plays: it looks at the screen after every frame and makes the
// touches for the next one.
#include <memory>

#include "BotOptions.h"
#include "Controls.h"
#include "Screen.h"

class Policy {
public:
    virtual ~Policy() = default;
    // A new scene is on screen.
    virtual void sceneStarted(const Screen& screen) = 0;
    virtual void act(const Screen& screen, Controls& controls) = 0;
    // The stage now on screen is played to a win: losing it is a fault.
    virtual bool playsToWin() const { return false; }
};

std::unique_ptr<Policy> makePolicy(PolicyKind kind);
std::unique_ptr<Policy> makeRandomPolicy();
