/*
 * Finds outputs that would land on a file the run must keep, comparing the files themselves and
 * not the spelling of their paths.
 */
#include "ProtectedFiles.h"

#include <sys/stat.h>

#include <filesystem>

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    // Device and inode together identify a file, so hard links and symbolic links to it match too.
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0) {
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    }
    std::error_code ea, eb;
    // Reached when either file is missing; weakly_canonical resolves the part of the path that
    // exists, so files yet to be created can be compared.
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
    return !ea && !eb && ca == cb;
}

bool isDeviceOrPipe(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string protectedFileClash(const std::vector<NamedPath>& outputs, const std::vector<NamedPath>& protectedFiles) {
    for (const auto& output : outputs) {
        for (const auto& kept : protectedFiles) {
            if (sameFile(output.path, kept.path)) {
                return output.what + " " + output.path + " is " + kept.what + "; refusing to write over it";
            }
        }
    }
    return "";
}
