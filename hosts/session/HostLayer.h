#pragma once
// The desktop's host layer: receives the game's host messages. It writes each
// one to the host log exactly as it came, shows no advertisements, and puts
// store links and the feedback address behind the grown-ups' gate; a link the
// gate lets through goes to the link log and opens in the user's browser,
// without a shell.
#include <functional>
#include <ostream>
#include <string>

#include "LineFile.h"

class HostLayer {
public:
    // Hands a checked link to the desktop; false when it could not be started.
    using Opener = std::function<bool(const std::string& url)>;

    // openLinks is off for headless and scripted runs: they open nothing, and
    // the link log tells what would have been opened.
    HostLayer(LineFile& hostLog, LineFile& linkLog, bool openLinks, std::ostream& diagnostics, Opener opener);

    void receive(const std::string& json);

private:
    void open(const std::string& url);

    LineFile& hostLog_;
    LineFile& linkLog_;
    bool openLinks_;
    std::ostream& diagnostics_;
    Opener opener_;
};

// Whether a link may be opened: http:// or https:// (and mailto: when
// allowMail), with no spaces or control characters.
bool isOpenableLink(const std::string& url, bool allowMail);
