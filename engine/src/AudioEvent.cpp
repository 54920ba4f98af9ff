/*
 * Formats one audio event as a line of text: the time with three decimals, a word for the kind,
 * then the fields that kind uses. An effect a.wav with id 7 at 1.5 s reads "1.500 effect a.wav 7".
 */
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
        case AudioEvent::Kind::Volumes: {
            char gains[64];
            std::snprintf(gains, sizeof gains, " volumes music %.2f effects %.2f", e.musicVolume, e.effectsVolume);
            return line + gains;
        }
    }
    // Reached by a kind that has no case above; the line is then just the time.
    return line;
}

}  // namespace eng
