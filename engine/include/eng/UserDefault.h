#pragma once
// The user-default store: booleans and integers by key, kept in one JSON file.
//
// flush() replaces the file crash-safely (temporary file, fsync, rename, fsync
// of the folder), so the file on disk is always a whole store. A file that is
// not a JSON object, or cannot be read, is moved aside (kept for inspection,
// "<file>.damaged-<n>") and the store starts empty; members of the wrong type
// or out of range are dropped one by one, so every value that can still be
// read is kept. Something that can be neither read nor moved aside (a folder
// in the file's place) is left alone: the store starts empty and flush()
// refuses to write over it. Problems go to the engine's log, one line each.
// A flush that would write the very text the file already holds (and that
// nothing else has replaced since) leaves the file alone.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace eng {

class UserDefault {
public:
    static UserDefault& instance();

    // Loads the store from this file (created at the first flush, mode 0600).
    void setFilePath(std::string path);
    const std::string& filePath() const { return path_; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }

    // Writes the whole store; false when it could not be written (nothing is lost in memory).
    bool flush();
    std::size_t flushCount() const { return flushes_; }  // flush() calls, written or not
    // Where a damaged file was moved, if it was (empty otherwise).
    const std::string& quarantinedFile() const { return quarantined_; }
    void clear();  // forget the values and counts in memory (tests); the file stays

    using Value = std::variant<bool, int>;
    const std::map<std::string, Value>& values() const { return values_; }

private:
    UserDefault() = default;
    void load();
    void moveAside(const std::string& problem);
    std::optional<std::string> serialize(std::string& error) const;
    bool writeFile(std::string& error);
    bool fileHoldsTheStore() const;

    // Which file is at the path: a replaced or edited file differs.
    struct FileStamp {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> stampOf(const std::string& path);
    // The text the file is known to hold, and the file's stamp then.
    struct Saved {
        std::string text;
        FileStamp stamp;
    };

    std::string path_;
    std::map<std::string, Value> values_;
    std::string quarantined_;
    bool keepFile_ = false;  // what is at path_ could not be read nor moved aside
    std::size_t flushes_ = 0;
    std::optional<Saved> saved_;
};

}  // namespace eng
