/*
 * Keeps process-wide pointers to the application object and to the host's environment, and turns
 * the result of the launch hook into an exit code.
 */
#include "eng/Application.h"

#include "eng/Director.h"

namespace eng {

namespace {
Application* gApplication = nullptr;
void* gHostEnvironment = nullptr;
}  // namespace

Application::Application() { gApplication = this; }

Application::~Application() {
    // Only the object currently registered clears the pointer, so destroying an older one leaves a
    // newer one in place.
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::instance() { return gApplication; }

void Application::setAnimationInterval(double seconds) { Director::instance().setAnimationInterval(seconds); }

int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

namespace startup {

int libraryLoaded(void* hostEnvironment) {
    gHostEnvironment = hostEnvironment;
    return kNativeInterfaceVersion;
}

void* hostEnvironment() { return gHostEnvironment; }

}  // namespace startup
}  // namespace eng
