#include "WebHost.h"

#include <emscripten.h>
#include <jansson.h>

#include <cstdio>
#include <memory>

// The page's side of each call is in site/page.js (Module.loorushPage) and
// storage.js (Module.loorushStorage).
EM_JS(void, pageOpenLink, (const char* url), { Module.loorushPage.openLink(UTF8ToString(url)); });
EM_JS(void, pageKeepStore, (), { Module.loorushStorage.keep(); });
EM_JS(void, pageShowGoodbye, (), { Module.loorushPage.goodbye(); });
EM_JS(bool, pageWantsTrace, (), { return new URLSearchParams(location.search).has("trace"); });

namespace webhost {

namespace {

struct JsonDeleter {
    void operator()(json_t* j) const { json_decref(j); }
};

std::string stringMember(json_t* object, const char* key) {
    const char* text = json_string_value(json_object_get(object, key));
    return text ? text : "";
}

// Where the grown-ups' gate will stand: the link opens only after its answer.
void openLink(const std::string& url) { pageOpenLink(url.c_str()); }

}  // namespace

void receive(const std::string& json) {
    std::unique_ptr<json_t, JsonDeleter> message(json_loads(json.c_str(), 0, nullptr));
    const std::string method = stringMember(message.get(), "calling_method_name");
    if (method == "openUrl") {
        openLink(stringMember(json_object_get(message.get(), "calling_method_params"), "url"));
    } else if (method == "showFeedbackMenu") {
        openLink(LOORUSH_FEEDBACK_URL);
    }
}

void keepStore() { pageKeepStore(); }

void showGoodbye() { pageShowGoodbye(); }

std::function<void(const eng::AudioEvent&)> audioListener() {
    if (!pageWantsTrace()) return nullptr;
    return [](const eng::AudioEvent& e) { std::printf("loorush audio: %s\n", eng::formatAudioEvent(e).c_str()); };
}

}  // namespace webhost
