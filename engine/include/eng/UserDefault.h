#pragma once
// The user-default store: booleans and integers by key, kept in one JSON file.
//
// flush() replaces the file crash-safely (temporary file, fsync, rename, fsync
// of the folder), so the file on disk is always a whole store, and keeps the
// generation it replaces as "<file>.bak". A file that cannot be read (EACCES,
// EIO: anything but missing) is no damage: it and its backup are left alone,
// the backup is read, and the game plays without saving, said once. A file
// that is not a JSON object or is larger than kLargestFile is moved aside (kept for
// inspection, "<file>.damaged-<n>"); the store then reads the backup (or the
// known keys recovered from its text when it is damaged too), and over it
// the known keys' values still found in the damaged text, which are newer.
// Members of the wrong type or out of range are dropped one by one, and a
// known key that a whole file lacks is taken from the backup, so every value
// that can still be read is kept. Something that is no file (a folder or a
// fifo in the file's place) is left alone, the backup is read, and flush()
// refuses to write over it: the game plays without saving, said once. Problems go to the engine's
// log, one line each; failed saves (a full disk) are said once, then at most
// once a minute while they last, and once when saving works again. A file
// changed on disk by someone else since it was read is noticed at the next
// save: its higher value of a key never lowered (the high score) is kept,
// this run's other values win, the edit becomes the backup; said once. A flush that would write the very text the file
// already holds (and that nothing else has replaced since) leaves it alone.
#include <climits>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class UserDefault {
public:
    using Value = std::variant<bool, int>;
    // What a known key may hold, as the game uses it: a flag (a boolean), or
    // a whole number within [lowest, highest]. A value outside its rule is
    // damage. A key never lowered (the high score) keeps the higher of two
    // values met at once (a name found twice, an edit from outside).
    struct KeyRule {
        bool isFlag = false;
        int lowest = 0, highest = INT_MAX;
        bool neverLowered = false;
        static KeyRule flag() { return {true}; }
        static KeyRule count() { return {}; }
        static KeyRule score() { return {false, 0, INT_MAX, true}; }
        static KeyRule range(int lowest, int highest) { return {false, lowest, highest}; }
        bool allows(const Value& value) const;
    };
    using KnownKeys = std::map<std::string, KeyRule>;
    // A file larger than this is not loaded; members other than the known
    // keys are kept only while the store's text stays within it.
    static constexpr std::size_t kLargestFile = 1 << 20;
    enum class Saving { On, Off };

    static UserDefault& instance();

    // The keys the program reads and writes: what recovery looks for in a
    // damaged file, and what a store grown too large keeps. Set before the file.
    void setKnownKeys(KnownKeys keys) { knownKeys_ = std::move(keys); }
    // Loads the store from this file (created at the first flush, mode 0600).
    // With Saving::Off the file is only read: nothing is moved, removed or
    // written, and flush() fails without a word (the caller said so once).
    void setFilePath(std::string path, Saving saving = Saving::On);
    const std::string& filePath() const { return path_; }
    // Asked before each write: false when this process may no longer save
    // there (another copy took the folder; it said so). Saving then stays off.
    void setBeforeSave(std::function<bool()> maySave) { maySave_ = std::move(maySave); }
    std::string backupPath() const { return backupPathOf(path_); }
    static std::string backupPathOf(const std::string& path) { return path + ".bak"; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }

    // Whether flush() may write the file: one is set, saving is on, and nothing
    // that is no store (a folder, a fifo) lies in its place.
    bool savesToFile() const { return !path_.empty() && saving_ == Saving::On && !keepFile_; }
    // Writes the whole store; false when it could not be written (nothing is lost in memory).
    bool flush();
    // The last write was tried and failed (a full disk): what is on disk is older than the game.
    bool lastSaveFailed() const { return lastSaveFailed_; }
    std::size_t flushCount() const { return flushes_; }  // flush() calls, written or not
    // Where a damaged file was moved, if it was (empty otherwise).
    const std::string& quarantinedFile() const { return quarantined_; }
    void clear();  // forget the values and counts in memory (tests); the file stays

    const std::map<std::string, Value>& values() const { return values_; }

private:
    UserDefault() = default;
    // A whole, readable store file's members and text, the names of the
    // members dropped as not a boolean or an integer in range, and the known
    // keys whose values their rules refuse.
    struct Loaded {
        std::map<std::string, Value> values;
        std::string text;
        std::vector<std::string> dropped;
        std::vector<std::string> broken;
    };
    void load();
    // `unreadable` (when given) tells a file that could not be read (EACCES, EIO) from a damaged one.
    std::optional<Loaded> readWhole(const std::string& path, std::string& problem, bool* unreadable = nullptr) const;
    // The backup's members, read whole or recovered from its text; says `why`
    // and where they came from ({} when there is no backup).
    // `whole` (when given) tells whether the backup was read whole.
    std::map<std::string, Value> previousSave(const std::string& why, bool* whole = nullptr) const;
    // The known keys that a whole file lacks (a damaged name or value), from the backup.
    void takeLostKnownKeysFromBackup();
    // The known keys' values in the text; `repeated` (when given) gets the names found twice.
    std::map<std::string, Value> recoverFrom(const std::string& path, std::set<std::string>* repeated = nullptr) const;
    bool moveAside(const std::string& problem);
    std::optional<std::string> serialize(std::string& error);
    bool writeFile(std::string& error);
    void keepBackup();
    void sayHowTheSaveWent(bool failed, const std::string& error);
    void takeOutsideEdit();
    bool fileHoldsTheStore();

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
    Saving saving_ = Saving::On;
    KnownKeys knownKeys_;
    std::function<bool()> maySave_;
    std::map<std::string, Value> values_;
    std::string quarantined_;
    bool keepFile_ = false;     // what is at path_ could not be read nor moved aside
    bool fileIsWhole_ = false;  // the file at path_ is a store read or written whole
    bool lastSaveFailed_ = false;
    double failureSaidAt_ = 0;        // engine clock seconds of the last "not saved" line
    std::size_t failuresUnsaid_ = 0;  // failed saves since that line
    std::size_t flushes_ = 0;
    std::optional<Saved> saved_;
    // The file's stamp when this store last read or wrote it whole: another differs.
    std::optional<FileStamp> knownStamp_;
    // What an outside edit gave the keys never lowered; later saves keep at least that.
    std::map<std::string, int> outsideBest_;
    bool outsideEditSaid_ = false;
};

}  // namespace eng
