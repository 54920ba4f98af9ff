/*
 * Parses a host message with jansson and returns the link it asks to open, or nothing for an
 * unknown method.
 */
#include "gate/LeavingLink.h"

#include <jansson.h>

#include <memory>

namespace {

struct JsonDeleter {
    void operator()(json_t* j) const { json_decref(j); }
};

// jansson's getters return null for a null or mistyped argument, so failed parsing and a missing
// member both end as an empty string.
std::string stringMember(json_t* object, const char* key) {
    const char* text = json_string_value(json_object_get(object, key));
    return text ? text : "";
}

}  // namespace

std::optional<LeavingLink> leavingLink(const std::string& json, const std::string& feedbackUrl) {
    std::unique_ptr<json_t, JsonDeleter> message(json_loads(json.c_str(), 0, nullptr));
    const std::string method = stringMember(message.get(), "calling_method_name");
    if (method == "openUrl") {
        return LeavingLink{stringMember(json_object_get(message.get(), "calling_method_params"), "url"), false};
    }
    if (method == "showFeedbackMenu") return LeavingLink{feedbackUrl, true};
    return std::nullopt;
}
