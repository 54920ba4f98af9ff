/*
 * Turns a message into compact JSON and hands it to the one receiver the host has set for the
 * process. A message that can't be written as JSON becomes an empty string, which send() drops
 * without telling the caller.
 */
#include "bridge/HostBridge.h"

#include <jansson.h>

#include <memory>

namespace {

HostBridge::Receiver& receiver() {
    static HostBridge::Receiver r;
    return r;
}

struct JsonDeleter {
    void operator()(json_t* j) const { json_decref(j); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

// Adds key: value; false when either is not valid UTF-8 (jansson refuses it).
bool setString(json_t* object, const std::string& key, const std::string& value) {
    // The set call takes over the new string's reference even when it fails, so nothing is left to
    // release here.
    json_t* text = json_stringn(value.data(), value.size());
    return text && json_object_setn_new(object, key.data(), key.size(), text) == 0;
}

}  // namespace

void HostBridge::setReceiver(Receiver r) { receiver() = std::move(r); }

std::string HostBridge::toJson(const HostMessage& message) {
    if (message.method.empty()) return {};
    JsonPtr root(json_object());
    if (!setString(root.get(), "calling_method_name", message.method)) return {};
    if (message.params) {
        json_t* params = json_object();
        // The root owns params from here on, so the early return below frees both through JsonPtr
        // while params stays usable for the loop.
        json_object_set_new(root.get(), "calling_method_params", params);
        for (const auto& [key, value] : *message.params) {
            if (!setString(params, key, value)) return {};
        }
    }
    std::unique_ptr<char, decltype(&free)> text(json_dumps(root.get(), JSON_COMPACT | JSON_ENSURE_ASCII), &free);
    return text ? std::string(text.get()) : std::string();
}

void HostBridge::send(const HostMessage& message) {
    if (!receiver()) return;
    std::string json = toJson(message);
    if (!json.empty()) receiver()(json);
}

const char* HostBridge::publisherAppsUrl() { return LOORUSH_PUBLISHER_APPS_URL; }
const char* HostBridge::appStoreUrl() { return LOORUSH_APP_STORE_URL; }
