/*
 * Saves a surface as PNG by one of two routes that share one encode-and-close step. A path that
 * exists and is not a regular file is opened and written in place, without a sync; otherwise a
 * temporary file is written, synced and renamed. Failures travel as text, an empty string meaning
 * success.
 */
#include "PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace eng::sdl {

namespace {

// Encodes into the open file and closes it; the first failure's reason, or "".
std::string encodeAndClose(SDL_Surface* surface, std::FILE* file, bool sync) {
    std::string failure;
    // SDL_FALSE keeps the FILE open when the stream closes, so it can still be flushed, synced and
    // closed below.
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_FALSE);
    if (!stream) failure = SDL_GetError();
    errno = 0;
    if (failure.empty() && IMG_SavePNG_RW(surface, stream, 0) != 0) failure = IMG_GetError();
    if (stream) SDL_RWclose(stream);
    // Flushing comes before fsync, which sees only what has left stdio's buffer. EIO stands in
    // when errno is still 0.
    if (failure.empty() && (std::fflush(file) != 0 || std::ferror(file))) failure = std::strerror(errno ? errno : EIO);
    if (failure.empty() && sync && ::fsync(fileno(file)) != 0) failure = std::strerror(errno);
    // Closes even after a failure, but an earlier reason is kept.
    if (std::fclose(file) != 0 && failure.empty()) failure = std::strerror(errno);
    return failure;
}

}  // namespace

bool writePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        std::FILE* file = std::fopen(path.c_str(), "wbe");
        std::string failure = file ? encodeAndClose(surface, file, false) : std::strerror(errno);
        if (!failure.empty()) error = "cannot write " + path + ": " + failure;
        return failure.empty();
    }
    // Staying in the target's directory keeps the rename within one file system: "a/b.png" gives
    // "a/b.png.tmp-" plus six characters.
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkostemp makes the file private; give it the mode a new file would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) ::close(fd);
    std::string failure = file ? encodeAndClose(surface, file, true) : std::strerror(errno);
    if (failure.empty() && std::rename(temp.data(), path.c_str()) != 0) failure = std::strerror(errno);
    if (!failure.empty()) {
        ::unlink(temp.data());
        error = "cannot write " + path + ": " + failure;
        return false;
    }
    return true;
}

}  // namespace eng::sdl
