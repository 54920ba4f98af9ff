#pragma once
// The folder that holds the saved game, used by one process at a time.
//
// Opening it makes the folder (and any missing parents, mode 0700) when it is
// missing and takes an advisory lock on its lock file for the life of the
// object, so that two copies of the game never write the store over each
// other. A folder that cannot be made or written is still opened, read-only:
// the game plays without saving. The lock is checked again before each save
// (keepLock): a lock file or folder deleted meanwhile is made and locked
// again; one that another copy now holds ends this copy's saving.
#include <string>

namespace eng {

class DataFolder {
public:
    enum class Access {
        Saving,    // made, writable and locked
        ReadOnly,  // cannot be made or written: nothing may be saved there
        Busy,      // another process holds the lock: nothing may be read or written
    };
    static constexpr const char* kLockFile = "loorush.lock";
    static constexpr const char* kStoreFile = "store.json";

    explicit DataFolder(std::string folder);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    Access access() const { return access_; }
    // Why it is ReadOnly or Busy, naming the folder ("" when Saving).
    const std::string& problem() const { return problem_; }
    const std::string& path() const { return folder_; }
    std::string file(const std::string& name) const;
    // Before a save: true while this process still holds the folder's lock,
    // taking it again where its lock file (or the whole folder) was deleted.
    // False once another process holds it (or the folder cannot be saved in):
    // said once in the log, and the access is no longer Saving.
    bool keepLock();

private:
    std::string folder_;
    Access access_ = Access::Saving;
    std::string problem_;
    int lockFd_ = -1;
    bool lockedHere() const;  // the lock file at the path is the one this process holds
};

}  // namespace eng
