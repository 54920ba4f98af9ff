/*
 * Checks on disk that a folder and each listed file in it exist, and turns the first miss into a
 * message for the user.
 */
#include "AssetCheck.h"

#include <sys/stat.h>

std::string missingAssets(const std::string& folder, const std::vector<std::string>& files) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        // The second stat only picks the wording: success here means the path exists but is
        // something else.
        const char* what = ::stat(folder.c_str(), &st) == 0 ? " is not a folder" : " does not exist";
        return "the folder of pictures and sounds " + folder + what + " (LOORUSH_ASSETS=DIR names the folder to use)";
    }
    // stat follows symbolic links, so a link to a regular file passes.
    for (const auto& file : files) {
        const std::string path = folder + "/" + file;
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            return "the folder of pictures and sounds " + folder + " lacks " + file +
                   " (LOORUSH_ASSETS=DIR names the folder to use)";
        }
    }
    return "";
}
