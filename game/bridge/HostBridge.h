#pragma once
// One-way messages from the game to the app's host layer, as JSON text.
#include <functional>
#include <map>
#include <optional>
#include <string>

struct HostMessage {
    std::string method;
    std::optional<std::map<std::string, std::string>> params;
};

class HostBridge {
public:
    using Receiver = std::function<void(const std::string& json)>;
    // The host layer's receiving entry point; without one nothing is sent.
    static void setReceiver(Receiver receiver);
    static void send(const HostMessage& message);
    static void send(const std::string& method) { send(HostMessage{method, std::nullopt}); }
    static void send(const std::string& method, std::map<std::string, std::string> params) {
        send(HostMessage{method, std::move(params)});
    }
    // {"calling_method_name": ..., "calling_method_params": {...}}: compact, non-ASCII escaped.
    static std::string toJson(const HostMessage& message);

    static const char* publisherAppsUrl();  // the store's list of the publisher's apps
    static const char* appStoreUrl();       // the store page of this app
};
