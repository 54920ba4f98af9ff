#include "AlsaMessages.h"

#ifdef __EMSCRIPTEN__

namespace eng::sdl {
// A page plays through the browser: there is no ALSA to hear from.
void routeAlsaMessagesToLog() {}
}  // namespace eng::sdl

#else

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>

#include "eng/Log.h"

namespace eng::sdl {

namespace {
void toLog(const char* file, int line, const char* function, int error, const char* format, ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (error != 0) {
        log("ALSA %s:%d (%s): %s: %s", file, line, function, message, snd_strerror(error));
    } else {
        log("ALSA %s:%d (%s): %s", file, line, function, message);
    }
}
}  // namespace

void routeAlsaMessagesToLog() {
    static const bool installed = snd_lib_error_set_handler(toLog) == 0;
    (void)installed;
}

}  // namespace eng::sdl

#endif
