/*
 * Takes each host message through a chain: log it, extract a leaving link, check its form, ask the
 * grown-ups, then record and perhaps open it. Messages without such a link stop after the log, and
 * a refused link never reaches the gate or the link log.
 */
#include "HostLayer.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "GameHost.h"

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    // Only the text is lowered, so the prefix must be given in lower case. The cast matters
    // because tolower is undefined for negative char values.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

}  // namespace

HostLayer::HostLayer(LineFile& hostLog, LineFile& linkLog, bool openLinks, std::ostream& diagnostics, Opener opener)
    : hostLog_(hostLog),
      linkLog_(linkLog),
      openLinks_(openLinks),
      diagnostics_(diagnostics),
      opener_(std::move(opener)) {}

void HostLayer::receive(const std::string& json) {
    hostLog_.write(json);
    // Advertisements are not shown on the desktop; the host log has them.
    std::optional<GameHost::LeavingLink> leaving = GameHost::leavingLink(json, LOORUSH_FEEDBACK_URL);
    if (!leaving) return;
    // mailto is accepted only for the feedback link; a store link with that scheme is refused.
    const bool allowMail = leaving->feedback;
    if (!isOpenableLink(leaving->url, allowMail)) {
        diagnostics_ << "loorush: not opening '" << leaving->url << "': only http"
                     << (allowMail ? ", https and mailto" : " and https") << " links are opened\n";
        return;
    }
    // The callback holds `this`, so the layer must be alive whenever the gate calls it.
    GameHost::askGrownUps(leaving->url, [this](const std::string& url) { open(url); });
}

void HostLayer::open(const std::string& url) {
    // Written before the switch is tested, so runs that open nothing still record the link.
    linkLog_.write(url);
    if (!openLinks_) return;
    if (!opener_(url)) diagnostics_ << "loorush: could not start xdg-open for '" << url << "'\n";
}

bool isOpenableLink(const std::string& url, bool allowMail) {
    bool schemeOk = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://") ||
                    (allowMail && startsWithNoCase(url, "mailto:"));
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    return schemeOk && clean;
}
