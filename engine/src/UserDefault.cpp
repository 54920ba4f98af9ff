#include "eng/UserDefault.h"

#include <jansson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "Files.h"
#include "StoreRecovery.h"
#include "eng/Log.h"

namespace eng {

namespace {

struct JsonRelease {
    void operator()(json_t* j) const { json_decref(j); }
};
using JsonPtr = std::unique_ptr<json_t, JsonRelease>;

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool fitsInt(json_int_t v) { return v >= INT_MIN && v <= INT_MAX; }

// Only in the fallback parse (see parseStore) do integers arrive as reals.
std::optional<int> integerOf(const json_t* value, bool integersAsReals) {
    if (json_is_integer(value) && fitsInt(json_integer_value(value))) return int(json_integer_value(value));
    if (integersAsReals && json_is_real(value)) {
        double d = json_real_value(value);
        if (std::trunc(d) == d && d >= INT_MIN && d <= INT_MAX) return int(d);
    }
    return std::nullopt;
}

// A file that has an integer too long for any machine type would fail as a
// whole; parse it again with numbers as reals so that the other members survive.
JsonPtr parseStore(std::FILE* file, bool& integersAsReals, std::string& error) {
    json_error_t err;
    integersAsReals = false;
    JsonPtr root(json_loadf(file, 0, &err));
    if (!root && json_error_code(&err) == json_error_numeric_overflow) {
        std::rewind(file);
        integersAsReals = true;
        root.reset(json_loadf(file, JSON_DECODE_INT_AS_REAL, &err));
    }
    if (!root) error = std::string("not JSON (") + err.text + ")";
    else if (!json_is_object(root.get())) error = "not a JSON object";
    return root;
}

std::optional<std::string> jsonText(const std::map<std::string, UserDefault::Value>& values, std::string& error) {
    JsonPtr root(json_object());
    for (const auto& [key, value] : values) {
        json_t* member = std::holds_alternative<bool>(value) ? json_boolean(std::get<bool>(value))
                                                             : json_integer(std::get<int>(value));
        if (json_object_set_new(root.get(), key.c_str(), member) != 0) {
            error = "the key \"" + key + "\" cannot be written as JSON";
            return std::nullopt;
        }
    }
    std::unique_ptr<char, decltype(&std::free)> text(json_dumps(root.get(), JSON_INDENT(2) | JSON_SORT_KEYS),
                                                     &std::free);
    if (!text) {
        error = "cannot format the store as JSON";
        return std::nullopt;
    }
    return std::string(text.get()) + "\n";
}

// A save cut short between writing its temporary and renaming it (the process
// was killed) leaves "<file>.tmp-XXXXXX" behind, and one cut while keeping the
// backup "<file>.bak.tmp". They never were the store, and each crash would
// add one more, so they go when the store is opened.
void removeUnfinishedSaves(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".tmp-";
    const std::size_t patternLength = prefix.size() + 6;  // mkostemp's XXXXXX
    std::error_code ec;
    fs::directory_iterator it(file.has_parent_path() ? file.parent_path() : fs::path("."), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        const bool unfinished = (name.size() == patternLength && name.starts_with(prefix)) ||
                                name == file.filename().string() + ".bak.tmp";
        if (unfinished && it->is_regular_file(ignored)) {
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace

UserDefault& UserDefault::instance() {
    static UserDefault store;
    return store;
}

void UserDefault::setFilePath(std::string path, Saving saving) {
    path_ = std::move(path);
    saving_ = saving;
    values_.clear();
    quarantined_.clear();
    keepFile_ = false;
    fileIsWhole_ = false;
    saved_.reset();
    load();
}

void UserDefault::load() {
    if (path_.empty()) return;
    if (saving_ == Saving::On) removeUnfinishedSaves(path_);
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            logProblem("store: cannot look at %s (%s); starting empty and leaving it alone", path_.c_str(),
                       std::strerror(errno));
            keepFile_ = true;
            return;
        }
        // No file: a first run, unless a backup shows that there was a store.
        std::string problem;
        if (auto backup = readWhole(backupPath(), problem)) {
            values_ = std::move(backup->values);
            logProblem("store: %s is missing; read the previous save from %s", path_.c_str(), backupPath().c_str());
        }
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        logProblem("store: %s is not a file; starting empty and leaving it alone", path_.c_str());
        keepFile_ = true;
        return;
    }
    std::string problem;
    if (auto loaded = readWhole(path_, problem)) {
        values_ = std::move(loaded->values);
        fileIsWhole_ = true;
        // A file that this store wrote reads back to the very same text.
        std::string unused;
        if (auto again = serialize(unused); again && *again == loaded->text) {
            if (auto stamp = stampOf(path_)) saved_ = Saved{std::move(loaded->text), *stamp};
        }
        return;
    }
    const std::string damaged = saving_ == Saving::On && moveAside(problem) ? quarantined_ : path_;
    std::string backupProblem;
    if (auto backup = readWhole(backupPath(), backupProblem)) {
        values_ = std::move(backup->values);
        logProblem("store: read the previous save from %s", backupPath().c_str());
        return;
    }
    recoverFromDamaged(damaged, problem);
}

std::optional<UserDefault::Loaded> UserDefault::readWhole(const std::string& path, std::string& problem) const {
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rbe"));
    if (!file) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = "is not a file";
        return std::nullopt;
    }
    if (std::size_t(st.st_size) > kLargestFile) {
        problem = "is larger than " + std::to_string(kLargestFile >> 20) + " MiB";
        return std::nullopt;
    }
    bool integersAsReals = false;
    JsonPtr root = parseStore(file.get(), integersAsReals, problem);
    if (!problem.empty()) {
        problem = "is " + problem;
        return std::nullopt;
    }
    Loaded loaded;
    std::rewind(file.get());
    for (int c; (c = std::fgetc(file.get())) != EOF;) loaded.text.push_back(char(c));
    const char* key;
    json_t* value;
    json_object_foreach(root.get(), key, value) {
        if (json_is_boolean(value)) {
            loaded.values[key] = json_is_true(value);
        } else if (auto number = integerOf(value, integersAsReals)) {
            loaded.values[key] = *number;
        } else {
            logProblem("store: dropped \"%s\" from %s: not a boolean or an integer in range", key, path.c_str());
        }
    }
    return loaded;
}

void UserDefault::recoverFromDamaged(const std::string& damaged, const std::string& problem) {
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(damaged.c_str(), "rbe"));
    if (file) values_ = recoverMembers(file.get(), knownKeys_);
    std::string names;
    for (const auto& [key, value] : values_) names += (names.empty() ? "" : ", ") + key;
    if (names.empty()) {
        logProblem("store: %s %s and no backup could be read; nothing could be recovered, starting empty",
                   path_.c_str(), problem.c_str());
    } else {
        logProblem("store: %s %s and no backup could be read; recovered from its text: %s", path_.c_str(),
                   problem.c_str(), names.c_str());
    }
}

bool UserDefault::moveAside(const std::string& problem) {
    int n = 1;
    std::string aside = path_ + ".damaged-1";
    while (files::exists(aside)) aside = path_ + ".damaged-" + std::to_string(++n);
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        quarantined_ = aside;
        logProblem("store: %s %s; moved it to %s", path_.c_str(), problem.c_str(), aside.c_str());
        return true;
    }
    // It stays where it is, and a flush must not write over it.
    logProblem("store: %s %s and cannot be moved aside (%s); leaving it alone", path_.c_str(), problem.c_str(),
               std::strerror(errno));
    keepFile_ = true;
    return false;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<bool>(it->second)) return defaultValue;
    return std::get<bool>(it->second);
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { values_[key] = value; }
void UserDefault::setIntegerForKey(const std::string& key, int value) { values_[key] = value; }

std::optional<std::string> UserDefault::serialize(std::string& error) {
    std::optional<std::string> text = jsonText(values_, error);
    if (text && text->size() > kLargestFile) {
        // Only what the program knows is worth a file this size.
        std::size_t before = values_.size();
        std::erase_if(values_, [this](const auto& member) { return !knownKeys_.count(member.first); });
        logProblem("store: larger than %zu MiB; dropped %zu members that no part of the game uses", kLargestFile >> 20,
                   before - values_.size());
        text = jsonText(values_, error);
    }
    return text;
}

std::optional<UserDefault::FileStamp> UserDefault::stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                     static_cast<unsigned long long>(st.st_size),
                     static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

bool UserDefault::fileHoldsTheStore() {
    if (!saved_ || keepFile_ || path_.empty()) return false;
    std::string error;
    std::optional<std::string> text = serialize(error);
    return text && *text == saved_->text && stampOf(path_) == saved_->stamp;
}

// The file about to be replaced becomes the backup: a second name for the
// same whole file, put in place by a rename so the backup is never half made.
void UserDefault::keepBackup() {
    if (!fileIsWhole_ || !files::isRegularFile(path_)) return;
    const std::string backup = backupPath(), link = backup + ".tmp";
    ::unlink(link.c_str());
    if (::link(path_.c_str(), link.c_str()) != 0 || std::rename(link.c_str(), backup.c_str()) != 0) {
        logProblem("store: cannot keep the previous save as %s (%s)", backup.c_str(), std::strerror(errno));
        ::unlink(link.c_str());
    }
}

bool UserDefault::writeFile(std::string& error) {
    if (path_.empty()) {
        error = "no store file is set";
        return false;
    }
    if (keepFile_) {
        error = "what is at " + path_ + " is kept as it is";
        return false;
    }
    std::optional<std::string> text = serialize(error);
    if (!text || !files::createFolders(files::folderOf(path_), error)) return false;
    keepBackup();
    if (!files::replaceFile(path_, *text, error)) return false;
    fileIsWhole_ = true;
    if (auto stamp = stampOf(path_)) {
        saved_ = Saved{std::move(*text), *stamp};
    } else {
        saved_.reset();
    }
    return true;
}

bool UserDefault::flush() {
    ++flushes_;
    if (saving_ == Saving::Off) return false;
    // Nothing new to keep: no write, and no wait for the disk.
    if (fileHoldsTheStore()) return true;
    std::string error;
    if (writeFile(error)) return true;
    logProblem("store: not saved: %s", error.c_str());
    return false;
}

void UserDefault::clear() {
    values_.clear();
    saved_.reset();
    quarantined_.clear();
    flushes_ = 0;
}

}  // namespace eng
