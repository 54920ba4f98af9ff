#include <cstdio>

#include "eng/Audio.h"

namespace eng {

std::string formatAudioEvent(const AudioEvent& e) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", e.time);
    std::string line(time);
    switch (e.kind) {
        case AudioEvent::Kind::Effect: return line + " effect " + e.file + " " + std::to_string(e.id);
        case AudioEvent::Kind::Stop: return line + " stop " + std::to_string(e.id);
        case AudioEvent::Kind::StopAll: return line + " stop-all";
        case AudioEvent::Kind::Music: return line + " music " + e.file;
        case AudioEvent::Kind::PauseMusic: return line + " pause-music";
        case AudioEvent::Kind::ResumeMusic: return line + " resume-music";
    }
    return line;
}

}  // namespace eng
