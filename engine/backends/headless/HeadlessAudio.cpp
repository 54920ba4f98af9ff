/*
 * Plays nothing: an effect succeeds when its path is a regular file.
 */
#include "eng/HeadlessAudio.h"

#include "Files.h"

namespace eng {

bool HeadlessAudio::playEffect(const std::string& path, bool, unsigned) { return files::isRegularFile(path); }

}  // namespace eng
