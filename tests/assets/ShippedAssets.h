#pragma once
// The pictures and sounds as shipped: the files of the asset folder. The asset
// name tests hold them to the names in the game's code, so no list of names
// is kept here.
#include <string>
#include <vector>

namespace assets {

std::vector<std::string> shippedPictures();            // the .png files in assets/images, sorted
std::vector<std::string> shippedDoubleSizePictures();  // the same of assets/images/2x
std::vector<std::string> shippedSounds();              // the .ogg files in assets/sounds, sorted

// "sound_ButtonClick.wav", as the game names it -> "sound_ButtonClick.ogg", the file played.
std::string playedSoundFile(const std::string& wavName);
// The tunes the game loops (what its code passes to playBackgroundMusic), as
// shipped files; every other sound is an effect.
bool isMusic(const std::string& soundFile);

std::string imagePath(const std::string& name);
std::string doubleSizeImagePath(const std::string& name);
std::string soundPath(const std::string& name);

}  // namespace assets
