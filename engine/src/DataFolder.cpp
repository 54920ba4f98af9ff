#include "eng/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Files.h"

namespace eng {

DataFolder::DataFolder(std::string folder) : folder_(std::move(folder)) {
    std::string error;
    if (!files::createFolders(folder_, error)) {
        access_ = Access::ReadOnly;
        problem_ = "cannot make the data folder " + folder_ + " (" + error + ")";
        return;
    }
    const std::string lock = file(kLockFile);
    const bool writable = ::faccessat(AT_FDCWD, folder_.c_str(), W_OK, AT_EACCESS) == 0;
    if (!writable) {
        access_ = Access::ReadOnly;
        problem_ = "cannot write in the data folder " + folder_ + ": " + std::strerror(errno);
    }
    // A lock file that cannot be made (a read-only folder) is still locked
    // when it is there, so that a copy that can save waits for this one.
    lockFd_ = writable ? ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)
                       : ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lockFd_ < 0) {
        if (writable) {
            access_ = Access::ReadOnly;
            problem_ = "cannot make the lock file " + lock + ": " + std::strerror(errno);
        }
        return;
    }
    // A file system without locks (some network ones) gets none: the game still plays.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        access_ = Access::Busy;
        problem_ = "the game is already running with the data folder " + folder_ + " (" + lock + " is locked)";
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

DataFolder::~DataFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::string DataFolder::file(const std::string& name) const { return files::joinPath(folder_, name); }

}  // namespace eng
