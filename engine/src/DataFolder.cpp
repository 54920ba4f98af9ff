/*
 * Claims a data folder for one running copy of the game by holding an flock on a lock file inside
 * it. The constructor settles the access and puts the reason in problem_ when saving is not
 * possible. keepLock() later checks that the file at the path is still the one held, and takes the
 * lock again if it is not. Once access_ has left Saving, nothing here brings it back. The open
 * descriptor carries the lock, so closing it lets another copy in.
 */
#include "eng/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Files.h"
#include "eng/Log.h"

namespace eng {

DataFolder::DataFolder(std::string folder) : folder_(std::move(folder)) {
    std::string error;
    if (!files::createFolders(folder_, error)) {
        access_ = Access::ReadOnly;
        problem_ = "cannot make the data folder " + folder_ + " (" + error + ")";
        return;
    }
    const std::string lock = file(kLockFile);
    // AT_EACCESS tests the effective user, by whom open() is judged too; without it the real user
    // would be tested.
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
        // In a folder without write access a missing lock file is no new problem, so the reason
        // set above stands.
        if (writable) {
            access_ = Access::ReadOnly;
            problem_ = "cannot make the lock file " + lock + ": " + std::strerror(errno);
        }
        return;
    }
    // A file system without locks (some network ones) gets none: the game still plays.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // Other flock failures skip this branch and keep both the descriptor and the access
        // decided above.
        access_ = Access::Busy;
        problem_ = "the game is already running with the data folder " + folder_ + " (" + lock + " is locked)";
        ::close(lockFd_);
        // Keeps the destructor from closing the same number again, which by then may belong to
        // another file.
        lockFd_ = -1;
    }
}

DataFolder::~DataFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::string DataFolder::file(const std::string& name) const { return files::joinPath(folder_, name); }

bool DataFolder::lockedHere() const {
    struct stat held {
    }, there{};
    // Device and inode together identify a file, so a lock file deleted and made anew under the
    // same name does not match. lstat also tells a link put in its place from the file itself.
    return ::fstat(lockFd_, &held) == 0 && ::lstat(file(kLockFile).c_str(), &there) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

bool DataFolder::keepLock() {
    if (access_ != Access::Saving) return false;
    // A file system without locks gave none at the start: nothing to keep.
    if (lockFd_ < 0 || lockedHere()) return true;
    const std::string lock = file(kLockFile);
    std::string error;
    int fd = files::createFolders(folder_, error)
                 ? ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)
                 : -1;
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::close(lockFd_);
        lockFd_ = fd;
        log("the lock file %s was gone; took it again", lock.c_str());
        return true;
    }
    // errno still comes from flock here and has to be read before close() can change it.
    const bool taken = fd >= 0 && errno == EWOULDBLOCK;
    // createFolders() fills in error itself, so errno is used just for a failed open().
    if (fd < 0 && error.empty()) error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    access_ = taken ? Access::Busy : Access::ReadOnly;
    problem_ = taken ? "another copy of the game took the data folder " + folder_ + " (" + lock + " is locked)"
                     : "cannot lock the data folder " + folder_ + " again (" + error + ")";
    logProblem("%s; playing on without saving", problem_.c_str());
    return false;
}

}  // namespace eng
