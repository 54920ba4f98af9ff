#pragma once
// The user-default store kept in a fresh folder for one test; forgotten afterwards.
#include <string>

#include "TestFiles.h"
#include "eng/UserDefault.h"

class TempStore {
public:
    TempStore() { reload(); }
    ~TempStore() { eng::UserDefault::instance().clear(); }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    std::string path() const { return folder_.file("store.json"); }
    std::string fileText() const { return readTextFile(path()); }
    // Forgets what is in memory and reads the file again, as a new process would.
    void reload() {
        auto& store = eng::UserDefault::instance();
        store.clear();
        store.setFilePath(path());
    }

private:
    TempDir folder_;
};
