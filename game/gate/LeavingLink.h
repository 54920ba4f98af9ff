#pragma once
// The seam between the game's host messages and every host that acts on them.
// A host passes each message it receives, unchanged, to leavingLink(); when
// that gives a link, the host checks it as it checks any link and hands it to
// GrownUpsGate::ask with its own way to open it. Nothing leaves the game
// before the gate's answer; the messages themselves stay as they are.
#include <optional>
#include <string>

struct LeavingLink {
    std::string url;
    bool feedback = false;  // the feedback address ("showFeedbackMenu"), which may be a mailto: link
};

// "openUrl": its "url" parameter; "showFeedbackMenu": feedbackUrl; nothing
// for every other message (advertisements stay in the game's frame).
std::optional<LeavingLink> leavingLink(const std::string& json, const std::string& feedbackUrl);
