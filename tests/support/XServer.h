#pragma once
// An Xvfb server for a test's life, on a display number it picks itself; with
// `windowManager`, openbox runs on it too, so that windows can go full screen
// as on a desktop.
#include <sys/types.h>

#include <string>

class XServer {
public:
    explicit XServer(int width = 1024, int height = 768, bool windowManager = false);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    const std::string& display() const { return display_; }  // empty: no server

private:
    pid_t server_ = 0, windowManager_ = 0;
    std::string display_;
};
