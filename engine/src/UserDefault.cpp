#include "eng/UserDefault.h"

#include <fcntl.h>
#include <jansson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
#include "eng/Clock.h"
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

using FilePtr = std::unique_ptr<std::FILE, FileClose>;

// Opens a regular file to read. A fifo or a device where a store should be
// is refused without waiting on it (opening a fifo would block for a writer).
FilePtr openForReading(const std::string& path, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return nullptr;
    }
    struct stat st {};
    std::FILE* file = nullptr;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        problem = "is not a file";
    }
    return FilePtr(file);
}

std::string namesOf(const std::map<std::string, UserDefault::Value>& values) {
    std::string names;
    for (const auto& [key, value] : values) names += (names.empty() ? "" : ", ") + key;
    return names;
}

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
JsonPtr parseStore(const std::string& text, bool& integersAsReals, std::string& error) {
    json_error_t err;
    integersAsReals = false;
    // A name given twice is damage: which of its values the game wrote cannot be told.
    JsonPtr root(json_loadb(text.data(), text.size(), JSON_REJECT_DUPLICATES, &err));
    if (!root && json_error_code(&err) == json_error_numeric_overflow) {
        integersAsReals = true;
        root.reset(json_loadb(text.data(), text.size(), JSON_REJECT_DUPLICATES | JSON_DECODE_INT_AS_REAL, &err));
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

bool UserDefault::KeyRule::allows(const Value& value) const {
    if (isFlag) return std::holds_alternative<bool>(value);
    return std::holds_alternative<int>(value) && std::get<int>(value) >= lowest && std::get<int>(value) <= highest;
}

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
    lastSaveFailed_ = false;
    saved_.reset();
    knownStamp_.reset();
    outsideBest_.clear();
    outsideEditSaid_ = false;
    load();
}

void UserDefault::load() {
    if (path_.empty()) return;
    if (saving_ == Saving::On) removeUnfinishedSaves(path_);
    struct stat st {};
    const int statError = ::stat(path_.c_str(), &st) == 0 ? 0 : errno;
    if (statError == ENOENT) {
        // No file: a first run, unless a backup shows that there was a store.
        if (files::exists(backupPath())) values_ = previousSave(path_ + " is missing");
        return;
    }
    if (statError != 0 || !S_ISREG(st.st_mode)) {
        // It stays where it is, and a flush must not write over it.
        keepFile_ = true;
        const std::string what = statError ? std::string("cannot be looked at (") + std::strerror(statError) + ")"
                                           : std::string("is not a file");
        // Without saving, the caller has said so already.
        values_ = previousSave(path_ + " " + what + "; leaving it alone" +
                               (saving_ == Saving::On ? " and playing without saving" : ""));
        return;
    }
    std::string problem;
    bool unreadable = false;
    if (auto loaded = readWhole(path_, problem, &unreadable)) {
        for (const std::string& key : loaded->dropped) {
            logProblem("store: dropped \"%s\" from %s: not a boolean or an integer in range", key.c_str(),
                       path_.c_str());
        }
        values_ = std::move(loaded->values);
        fileIsWhole_ = true;
        knownStamp_ = stampOf(path_);
        if (!loaded->broken.empty()) {
            std::string names;
            for (const std::string& key : loaded->broken) names += (names.empty() ? "" : ", ") + key;
            const std::string cannotUse = "holds values the game cannot use (" + names + ")";
            // Damage: a whole backup must not be replaced by this file at the next save.
            std::string unused;
            if (saving_ == Saving::On && readWhole(backupPath(), unused) && moveAside(cannotUse)) {
                fileIsWhole_ = false;
            } else {
                logProblem("store: %s %s; dropped them", path_.c_str(), cannotUse.c_str());
            }
        }
        takeLostKnownKeysFromBackup();
        // A file that this store wrote reads back to the very same text.
        std::string unused;
        if (auto again = serialize(unused); again && *again == loaded->text) {
            if (auto stamp = stampOf(path_)) saved_ = Saved{std::move(loaded->text), *stamp};
        }
        return;
    }
    if (unreadable) {
        // Not damaged: whatever it holds may be whole. It and its backup stay as they are.
        keepFile_ = true;
        values_ = previousSave(path_ + " " + problem + "; leaving it and its backup alone" +
                               (saving_ == Saving::On ? " and playing without saving" : ""));
        return;
    }
    const std::string damaged = saving_ == Saving::On && moveAside(problem) ? quarantined_ : path_;
    bool backupWhole = false;
    values_ = previousSave("", &backupWhole);
    // What the damaged file still says is newer than the backup, but for a
    // name it gives twice: which value is the game's cannot be told, and a
    // whole backup's is taken.
    std::set<std::string> repeated;
    std::map<std::string, Value> recovered = recoverFrom(damaged, &repeated);
    if (backupWhole) {
        std::erase_if(recovered,
                      [&](const auto& member) { return repeated.count(member.first) && values_.count(member.first); });
    }
    if (!recovered.empty()) {
        logProblem("store: recovered from the damaged text of %s: %s", damaged.c_str(), namesOf(recovered).c_str());
    } else if (values_.empty()) {
        logProblem("store: %s %s and no backup could be read; nothing could be recovered, starting empty",
                   path_.c_str(), problem.c_str());
    }
    for (auto& [key, value] : recovered) values_[key] = value;
}

std::map<std::string, UserDefault::Value> UserDefault::previousSave(const std::string& why, bool* whole) const {
    const std::string backup = backupPath();
    if (whole) *whole = false;
    if (!files::exists(backup)) {
        if (!why.empty()) logProblem("store: %s", why.c_str());
        return {};
    }
    const std::string prefix = why.empty() ? "store: " : "store: " + why + "; ";
    std::string problem;
    if (auto loaded = readWhole(backup, problem); loaded && loaded->broken.empty()) {
        logProblem("%sread the previous save from %s", prefix.c_str(), backup.c_str());
        if (whole) *whole = true;
        return std::move(loaded->values);
    } else if (loaded) {
        problem = "holds values the game cannot use";
    }
    std::map<std::string, Value> recovered = recoverFrom(backup);
    logProblem("%sthe previous save %s %s; %s", prefix.c_str(), backup.c_str(), problem.c_str(),
               recovered.empty() ? "nothing could be recovered from it"
                                 : ("recovered from its text: " + namesOf(recovered)).c_str());
    return recovered;
}

void UserDefault::takeLostKnownKeysFromBackup() {
    const bool lost = std::any_of(knownKeys_.begin(), knownKeys_.end(),
                                  [this](const auto& known) { return !values_.count(known.first); });
    // The store only ever gains keys: one the backup has and the file lacks was lost to damage.
    if (!lost || !files::exists(backupPath())) return;
    std::string problem;
    std::optional<Loaded> previous = readWhole(backupPath(), problem);
    std::map<std::string, Value> taken;
    for (const auto& [key, value] : previous ? previous->values : recoverFrom(backupPath())) {
        if (knownKeys_.count(key) && values_.emplace(key, value).second) taken.emplace(key, value);
    }
    if (!taken.empty()) {
        logProblem("store: %s lacked %s; took them from the previous save %s", path_.c_str(), namesOf(taken).c_str(),
                   backupPath().c_str());
    }
}

std::optional<UserDefault::Loaded> UserDefault::readWhole(const std::string& path, std::string& problem,
                                                          bool* unreadable) const {
    const auto cannotRead = [&](int error) {
        problem = std::string("cannot be read (") + std::strerror(error) + ")";
        if (unreadable) *unreadable = true;
        return std::nullopt;
    };
    if (unreadable) *unreadable = false;
    std::unique_ptr<std::FILE, FileClose> file = openForReading(path, problem);
    if (!file) {
        // A fifo or a device is no store; a file that will not open (EACCES) is one that cannot be read.
        if (unreadable) *unreadable = problem != "is not a file";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fileno(file.get()), &st) != 0) return cannotRead(errno);
    if (std::size_t(st.st_size) > kLargestFile) {
        problem = "is larger than " + std::to_string(kLargestFile >> 20) + " MiB";
        return std::nullopt;
    }
    Loaded loaded;
    char piece[4096];
    for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, file.get())) > 0;) {
        loaded.text.append(piece, n);
        // A file that grows while it is read (or claims size 0) is still held to the limit.
        if (loaded.text.size() > kLargestFile) {
            problem = "is larger than " + std::to_string(kLargestFile >> 20) + " MiB";
            return std::nullopt;
        }
    }
    if (std::ferror(file.get())) return cannotRead(errno);
    bool integersAsReals = false;
    JsonPtr root = parseStore(loaded.text, integersAsReals, problem);
    if (!problem.empty()) {
        problem = "is " + problem;
        return std::nullopt;
    }
    const char* key;
    json_t* value;
    json_object_foreach(root.get(), key, value) {
        std::optional<Value> simple;
        if (json_is_boolean(value)) {
            simple = json_is_true(value);
        } else if (auto number = integerOf(value, integersAsReals)) {
            simple = *number;
        }
        auto rule = knownKeys_.find(key);
        if (rule != knownKeys_.end() && !(simple && rule->second.allows(*simple))) {
            loaded.broken.push_back(key);
        } else if (simple) {
            loaded.values[key] = *simple;
        } else {
            loaded.dropped.push_back(key);
        }
    }
    return loaded;
}

std::map<std::string, UserDefault::Value> UserDefault::recoverFrom(const std::string& path,
                                                                   std::set<std::string>* repeated) const {
    std::string unused;
    std::unique_ptr<std::FILE, FileClose> file = openForReading(path, unused);
    if (!file) return {};
    Recovered found = recoverMembers(file.get(), knownKeys_);
    if (repeated) *repeated = std::move(found.repeated);
    return std::move(found.values);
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
    logProblem("store: %s %s and cannot be moved aside (%s); leaving it alone and playing without saving",
               path_.c_str(), problem.c_str(), std::strerror(errno));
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

// The file about to be replaced becomes the backup, put in place by a rename
// so the backup is never half made: a second name for the same whole file,
// or a copy of it where the file system has no hard links (the browser's).
void UserDefault::keepBackup() {
    if (!fileIsWhole_ || !files::isRegularFile(path_)) return;
    const std::string backup = backupPath(), link = backup + ".tmp";
    ::unlink(link.c_str());
    std::string error;
    if (::link(path_.c_str(), link.c_str()) == 0) {
        if (std::rename(link.c_str(), backup.c_str()) == 0) return;
        error = std::strerror(errno);
        ::unlink(link.c_str());
    } else if (files::copyFile(path_, backup, error)) {
        return;
    }
    logProblem("store: cannot keep the previous save as %s (%s)", backup.c_str(), error.c_str());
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
    knownStamp_ = stampOf(path_);
    if (auto stamp = knownStamp_) {
        saved_ = Saved{std::move(*text), *stamp};
    } else {
        saved_.reset();
    }
    return true;
}

bool UserDefault::flush() {
    ++flushes_;
    // Said once when the file was set.
    if (saving_ == Saving::Off || keepFile_) return false;
    // Nothing new to keep: no write, and no wait for the disk.
    if (fileHoldsTheStore()) return true;
    if (maySave_ && !maySave_()) {
        saving_ = Saving::Off;
        return false;
    }
    takeOutsideEdit();
    std::string error;
    const bool failed = !writeFile(error);
    sayHowTheSaveWent(failed, error);
    lastSaveFailed_ = failed;
    return !failed;
}

void UserDefault::takeOutsideEdit() {
    const std::optional<FileStamp> now = stampOf(path_);
    if (knownStamp_ && now && *now != *knownStamp_) {
        std::string problem;
        std::optional<Loaded> edited = readWhole(path_, problem);
        if (edited && edited->broken.empty()) {
            for (const auto& [key, rule] : knownKeys_) {
                auto theirs = edited->values.find(key);
                if (rule.neverLowered && theirs != edited->values.end()) {
                    outsideBest_[key] = std::max(outsideBest_[key], std::get<int>(theirs->second));
                }
            }
            fileIsWhole_ = true;  // the edit becomes the backup
        } else if (saving_ == Saving::On && files::isRegularFile(path_) && moveAside(problem)) {
            fileIsWhole_ = false;  // a damaged edit is kept aside, never made the backup
        }
        if (!outsideEditSaid_) {
            logProblem(
                "store: %s was changed by another program since the game read it; kept the higher high "
                "score and this run's other values",
                path_.c_str());
            outsideEditSaid_ = true;
        }
    }
    for (const auto& [key, best] : outsideBest_) {
        auto ours = values_.find(key);
        if (ours == values_.end() || !std::holds_alternative<int>(ours->second) || std::get<int>(ours->second) < best) {
            values_[key] = best;
        }
    }
}

// A full disk fails every save while it lasts: said when it starts, then at
// most once a minute (of the engine's clock), and once when a save works again.
void UserDefault::sayHowTheSaveWent(bool failed, const std::string& error) {
    constexpr double kSecondsBetweenLines = 60;
    const double now = Clock::instance().now();
    if (!failed) {
        if (lastSaveFailed_) logProblem("store: saved again to %s", path_.c_str());
        return;
    }
    if (!lastSaveFailed_) {
        logProblem("store: not saved: %s", error.c_str());
    } else if (now - failureSaidAt_ >= kSecondsBetweenLines) {
        logProblem("store: still not saved (%zu more saves failed): %s", failuresUnsaid_, error.c_str());
    } else {
        ++failuresUnsaid_;
        return;
    }
    failureSaidAt_ = now;
    failuresUnsaid_ = 0;
}

void UserDefault::clear() {
    values_.clear();
    lastSaveFailed_ = false;
    saved_.reset();
    knownStamp_.reset();
    outsideBest_.clear();
    outsideEditSaid_ = false;
    quarantined_.clear();
    flushes_ = 0;
}

}  // namespace eng
