/*
 * Wraps the POSIX calls for joining paths, making folders and writing whole files. replaceFile()
 * is the core: writeAll() fills the temporary file and syncFolder() makes the rename last, while
 * copyFile() reads its source into memory and hands the contents on. Failures come back as false
 * with a message. describe() takes its reason from errno, so it has to run before another call can
 * change that.
 */
#include "Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace eng::files {

namespace {

std::string describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    // write() may take just part of the data or be interrupted by a signal, so the loop goes on
    // from where it got to: when 4 of 10 bytes are taken, 6 are left.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, since repeating a write that makes no progress could loop
        // forever.
        if (n <= 0) return false;
        data += n;
        left -= std::size_t(n);
    }
    return true;
}

bool syncFolder(const std::string& folder) {
    // Folders cannot be opened for writing, but fsync accepts a read-only descriptor.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/a" the substr below would give an empty string instead of the root.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool createFolders(const std::string& folder, std::string& error) {
    // The search starts at 1 to pass over the slash of an absolute path. "/a/b" makes "/a" and
    // then "/a/b", because substr(0, npos) is the whole path.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string partial = folder.substr(0, slash);
        // EEXIST is also the answer when a plain file is in the way, so the stat after the loop
        // checks that the result is a folder.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = describe("cannot create folder", partial);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "not a folder: " + folder;
        return false;
    }
    return true;
}

bool replaceFile(const std::string& path, const std::string& contents, std::string& error) {
    const std::string folder = folderOf(path);
    // The temporary file shares the target's folder because rename() cannot cross file systems.
    // The X's are overwritten in place, hence the writable, zero-ended buffer.
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    // mkstemp creates the file with mode 0600 whatever the umask.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = describe("cannot create a temporary file for", path);
        return false;
    }
    const std::string tempPath(temp.data());
    bool ok = writeAll(fd, contents);
    if (!ok) error = describe("cannot write", tempPath);
    // The data must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = describe("cannot sync", tempPath);
    }
    // The descriptor is closed even after an error, but a failing close() is reported only when
    // nothing failed before it, so the first message survives.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = describe("cannot close", tempPath);
    }
    if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        ok = false;
        error = describe("cannot replace", path);
    }
    if (!ok) {
        // unlink() may change errno, so the value from before it is put back for the caller.
        int saved = errno;
        ::unlink(tempPath.c_str());
        errno = saved;
        return false;
    }
    // The new name is only durable once the folder itself is on disk.
    if (!syncFolder(folder)) {
        error = describe("cannot sync folder", folder);
        return false;
    }
    return true;
}

bool copyFile(const std::string& from, const std::string& to, std::string& error) {
    int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = describe("cannot open", from);
        return false;
    }
    std::string contents;
    char piece[65536];
    ssize_t n;
    while ((n = ::read(fd, piece, sizeof piece)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        contents.append(piece, std::size_t(n));
    }
    if (n < 0) error = describe("cannot read", from);
    ::close(fd);
    // n is 0 only at the end of the file, so a read that broke off never replaces the target with
    // a partial copy.
    return n == 0 && replaceFile(to, contents, error);
}

}  // namespace eng::files
