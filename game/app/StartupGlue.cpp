#include "app/StartupGlue.h"

#include "app/GameApplication.h"
#include "eng/Director.h"

namespace startupGlue {

int libraryLoaded(void* hostEnvironment) { return eng::startup::libraryLoaded(hostEnvironment); }

void surfaceCreated(int widthPixels, int heightPixels) {
    // Made again later: the host restores the renderer it draws with; nothing of the game runs.
    if (eng::Director::instance().getOpenGLView()) return;
    eng::View::shared()->setFrameSize(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    // Lives as long as the process, like the application on the phone.
    static GameApplication application;
    application.run();
}

}  // namespace startupGlue
