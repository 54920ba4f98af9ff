#pragma once
// Every picture and sound file the game ships, as the game names them.
#include <string>
#include <vector>

namespace assets {

// A numbered animation: prefix1.png ... prefixN.png, loaded by Utils::createAnimateFromOne.
struct FrameFamily {
    std::string prefix;
    int count;
};

const std::vector<std::string>& pictureNames();  // file names in assets/images
const std::vector<std::string>& soundNames();    // the names the game plays, ending in .wav
const std::vector<FrameFamily>& frameFamilies();

// "sound_ButtonClick.wav" -> "sound_ButtonClick.ogg": the file that is really played.
std::string playedSoundFile(const std::string& wavName);
// The three looping tunes; every other sound is an effect.
bool isMusic(const std::string& wavName);

std::string imagePath(const std::string& name);
std::string soundPath(const std::string& name);

}  // namespace assets
