#pragma once
// The application base: the engine tells the one application object when
// launching has finished and when the app leaves for and returns from the background.
namespace eng {

enum class Platform { Linux, Android };

class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    virtual void setAnimationInterval(double seconds);
    virtual const char* getCurrentLanguage() const { return "en"; }
    virtual Platform getTargetPlatform() const { return Platform::Linux; }

    // Starts the application: reports the end of launching.
    int run();
};

// The engine's part of starting up, for the game's start-up glue.
namespace startup {
constexpr int kNativeInterfaceVersion = 0x00010004;  // 1.4
// Records the host environment and returns the interface version.
int libraryLoaded(void* hostEnvironment);
void* hostEnvironment();
}  // namespace startup

}  // namespace eng
