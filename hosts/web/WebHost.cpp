/*
 * Joins the game to the page's JavaScript. Small EM_JS functions convert strings and call the
 * page's objects, and the webhost functions wrap them in C++ types for the game's set-up and loop.
 * Text going out is copied into a JavaScript string during the call, so a temporary's c_str() is
 * enough; text coming back is written into a fixed buffer on the caller's stack.
 */
#include "WebHost.h"

#include <emscripten.h>

#include <cstdio>

#include "GameHost.h"
#include "eng/Log.h"

// The page's side of each call is in site/page.js (Module.loorushPage) and
// storage.js (Module.loorushStorage).
EM_JS(bool, pageCanOpen, (const char* url, bool allowMail),
      { return Module.loorushPage.canOpen(UTF8ToString(url), allowMail); });
EM_JS(void, pageOpenLink, (const char* url), { Module.loorushPage.openLink(UTF8ToString(url)); });
EM_JS(void, pageKeepStore, (), { Module.loorushStorage.keep(); });
EM_JS(void, pageShowGoodbye, (), { Module.loorushPage.goodbye(); });
EM_JS(void, pageFetchDoubleSizePictures, (const char* folder),
      { Module.loorushPage.fetchDoubleSizePictures(UTF8ToString(folder)); });
EM_JS(bool, pageWantsTrace, (), { return new URLSearchParams(location.search).has("trace"); });
// stringToUTF8 writes at most size bytes including the closing zero, so a longer name is cut
// rather than overrunning the caller's buffer. The other functions with out and size work the same
// way.
EM_JS(void, pagePace, (char* out, int size), { stringToUTF8(Module.loorushPage.paceName(), out, size); });
EM_JS(void, pageLanguage, (char* out, int size), { stringToUTF8(Module.loorushPage.askedLanguage(), out, size); });
EM_JS(void, pageBrowserLanguages, (char* out, int size),
      { stringToUTF8(Module.loorushPage.browserLanguages(), out, size); });
EM_JS(void, pageKeepCornerLanguage, (const char* setting),
      { Module.loorushPage.keepCornerLanguage(UTF8ToString(setting)); });
EM_JS(void, pageFormerPace, (char* out, int size), { stringToUTF8(Module.loorushPage.formerPace(), out, size); });
EM_JS(bool, pageReducedMotion, (), { return Module.loorushPage.reducedMotion(); });
EM_JS(void, pageKeepForGood, (), { Module.loorushStorage.keepForGood(); });
EM_JS(void, consoleLog, (const char* line), { console.log(UTF8ToString(line)); });
EM_JS(void, consoleError, (const char* line), { console.error(UTF8ToString(line)); });

namespace webhost {

// A link the page can open waits for the grown-ups' gate; only its answer
// opens it, in a new tab.
void receive(const std::string& json) {
    // Messages that are not about a leaving link give an empty optional and end here.
    std::optional<GameHost::LeavingLink> leaving = GameHost::leavingLink(json, LOORUSH_FEEDBACK_URL);
    if (!leaving) return;
    const std::string& url = leaving->url;
    // Checked before the gate, so that a grown-up is not asked about a link the page would refuse.
    // Mail links pass only for the feedback address.
    if (!pageCanOpen(url.c_str(), leaving->feedback)) {
        // The second %s finishes the list of schemes: "only http and https links" or, for
        // feedback, "only http, https and mailto links".
        eng::logProblem("not opening '%s': only http%s links are opened", url.c_str(),
                        leaving->feedback ? ", https and mailto" : " and https");
        return;
    }
    GameHost::askGrownUps(url, [](const std::string& link) { pageOpenLink(link.c_str()); });
}

void keepStore() { pageKeepStore(); }

void showGoodbye() { pageShowGoodbye(); }

void fetchDoubleSizePictures(const std::string& folder) { pageFetchDoubleSizePictures(folder.c_str()); }

std::function<void(const eng::AudioEvent&)> audioListener() {
    // The address is read once, when the listener is made. Null means no listener, so an untraced
    // run formats no lines.
    if (!pageWantsTrace()) return nullptr;
    return [](const eng::AudioEvent& e) { consoleLog(("loorush audio: " + eng::formatAudioEvent(e)).c_str()); };
}

std::function<void(const GameHost::HandStart&)> handListener() {
    if (!pageWantsTrace()) return nullptr;
    return [](const GameHost::HandStart& hand) {
        // snprintf cuts a long gesture name to fit.
        char line[96];
        std::snprintf(line, sizeof line, "loorush hand: %d %s %.0f %.0f", hand.stage, hand.gesture.c_str(),
                      hand.designPoint.x, hand.designPoint.y);
        consoleLog(line);
    };
}

std::string askedPace() {
    char name[16] = "";
    pagePace(name, sizeof name);
    return name;
}

std::string askedLanguage() {
    char code[16] = "";
    pageLanguage(code, sizeof code);
    return code;
}

std::vector<std::string> browserLanguages() {
    char lines[1024] = "";  // room for the page's whole list (at most 20 short names)
    pageBrowserLanguages(lines, sizeof lines);
    std::vector<std::string> languages;
    const std::string all = lines;
    // Splits at line breaks and skips empty lines. For "en\nfr" the first pass ends at 2 and moves
    // start to 3; the second finds no break, takes end as 5, and start becomes 6, which ends the
    // loop.
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        if (end > start) languages.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return languages;
}

void keepCornerLanguage(const std::string& setting) { pageKeepCornerLanguage(setting.c_str()); }

std::string formerPace() {
    char name[16] = "";
    pageFormerPace(name, sizeof name);
    return name;
}

bool prefersReducedMotion() { return pageReducedMotion(); }

void keepStoreForGood() { pageKeepForGood(); }

eng::LogSink logSink() {
    // Captured by value, so the page's address is not searched again for each log line.
    const bool trace = pageWantsTrace();
    return [trace](eng::LogLevel level, const std::string& line) {
        if (level == eng::LogLevel::Problem) {
            consoleError(("loorush: " + line).c_str());
        } else if (trace) {
            consoleLog(("loorush log: " + line).c_str());
        }
    };
}

}  // namespace webhost
