/*
 * Receives the game's JSON messages on the desktop, logs each one and acts on the two that ask for
 * a page. Both end in open(), which checks the link, then whether this run opens links, and then
 * calls the opener. openWithXdgOpen() starts a child process without waiting for it and collects
 * ended ones at its next call.
 */
#include "HostLayer.h"

#include <jansson.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

struct JsonDeleter {
    void operator()(json_t* j) const { json_decref(j); }
};

std::string stringMember(json_t* object, const char* key) {
    // Jansson's getters give null for a null object, an absent key or a value of another type, so
    // a message that failed to parse ends here as "" too. The text belongs to the JSON value and
    // is copied before that is released.
    const char* text = json_string_value(json_object_get(object, key));
    return text ? text : "";
}

}  // namespace

HostLayer::HostLayer(LineFile& hostLog, bool openLinks, std::ostream& diagnostics, Opener opener)
    : hostLog_(hostLog), openLinks_(openLinks), diagnostics_(diagnostics), opener_(std::move(opener)) {}

void HostLayer::receive(const std::string& json) {
    // Logged before parsing, so text that is not JSON is in the log as well.
    hostLog_.write(json);
    std::unique_ptr<json_t, JsonDeleter> message(json_loads(json.c_str(), 0, nullptr));
    const std::string method = stringMember(message.get(), "calling_method_name");
    if (method == "openUrl") {
        // A missing url arrives as "" and is reported as not opened.
        open(stringMember(json_object_get(message.get(), "calling_method_params"), "url"), false);
    } else if (method == "showFeedbackMenu") {
        open(LOORUSH_FEEDBACK_URL, true);
    }
    // Advertisements are not shown on the desktop; the host log has them.
}

void HostLayer::open(const std::string& url, bool allowMail) {
    // Comes before the openLinks_ test, so a refused link is reported even in a run that opens
    // none.
    if (!isOpenableLink(url, allowMail)) {
        diagnostics_ << "loorush: not opening '" << url << "': only http" << (allowMail ? ", https and mailto" : " and https")
                     << " links are opened\n";
        return;
    }
    if (!openLinks_) return;
    if (!opener_(url)) diagnostics_ << "loorush: could not start xdg-open for '" << url << "'\n";
}

bool isOpenableLink(const std::string& url, bool allowMail) {
    bool schemeOk = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://") ||
                    (allowMail && startsWithNoCase(url, "mailto:"));
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Refuses spaces, control characters and DEL. The unsigned value matters: as negative
        // chars, UTF-8 bytes would fall under the limit.
        return u <= 0x20 || u == 0x7f;
    });
    return schemeOk && clean;
}

bool openWithXdgOpen(const std::string& url) {
    static std::vector<pid_t> children;
    // waitpid() gives 0 while a child still runs, which keeps it listed. An ended child is
    // collected and dropped; otherwise it would stay a zombie while the game runs.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });

    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Success means that the program was started, not that a page opened. The link is passed as
    // one argument, with no shell to interpret it.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    children.push_back(pid);
    return true;
}
