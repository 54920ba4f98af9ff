// The store's file loader: whatever bytes lie in the store file, opening it
// never crashes, and what it kept is saved and read back unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace {

// One folder for the whole run, emptied before every input.
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "loorush-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    void empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry);
    }
    std::string file(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folder folder;
    eng::setLogSink({});
    folder.empty();
    const std::string path = folder.file("store.json");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    auto& store = eng::UserDefault::instance();
    store.setFilePath(path);
    const auto kept = store.values();
    if (!store.flush()) std::abort();
    store.setFilePath(path);
    if (store.values() != kept || !store.quarantinedFile().empty()) std::abort();
    store.setFilePath("");
    return 0;
}
