#include "StoreRecovery.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <optional>

namespace eng {

namespace {

constexpr std::size_t kLongestValue = 12;  // "-2147483648" and one more

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool endsValue(char c) { return isBlank(c) || c == ',' || c == '}'; }

std::optional<UserDefault::Value> simpleValue(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    long long number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || number < INT_MIN || number > INT_MAX) {
        return std::nullopt;
    }
    return int(number);
}

// A small tokenizer that only knows strings, nesting and the simple values
// after a known name; everything else is skipped byte by byte.
class Scanner {
public:
    explicit Scanner(const UserDefault::KnownKeys& keys) : keys_(keys) {
        for (const auto& [name, rule] : keys) longestName_ = std::max(longestName_, name.size());
    }

    void feed(char c) {
        switch (state_) {
            case State::Outside: outside(c); break;
            case State::InString: inString(c); break;
            case State::AfterName:
                if (isBlank(c)) break;
                state_ = State::Outside;
                if (c == ':') state_ = State::AfterColon;
                else outside(c);
                break;
            case State::AfterColon:
                if (isBlank(c)) break;
                state_ = State::InValue;
                text_.assign(1, c);
                break;
            case State::InValue:
                if (endsValue(c)) {
                    if (auto value = simpleValue(text_)) take(*value);
                    state_ = State::Outside;
                    outside(c);
                } else if (text_.size() <= kLongestValue) {
                    text_.push_back(c);
                }
                break;
        }
    }

    Recovered found() && { return std::move(found_); }

private:
    enum class State { Outside, InString, AfterName, AfterColon, InValue };
    void take(const UserDefault::Value& value) {
        const UserDefault::KeyRule& rule = keys_.at(name_);
        if (!rule.allows(value)) return;
        auto [at, fresh] = found_.values.emplace(name_, value);
        if (fresh) return;
        if (!rule.neverLowered || std::get<int>(value) > std::get<int>(at->second)) at->second = value;
    }

    void outside(char c) {
        if (c == '"') {
            state_ = State::InString;
            text_.clear();
            escaped_ = false;
            stringDepth_ = depth_;
        } else if (c == '{' || c == '[') {
            ++depth_;
        } else if ((c == '}' || c == ']') && depth_ > 0) {
            --depth_;
        }
    }

    void inString(char c) {
        // JSON writes a line break in a string as "\n": a raw one means a
        // quote was lost, and the string ends here, so that the damage costs
        // one line and not every member after it.
        if (c == '\n') {
            state_ = State::Outside;
            return;
        }
        if (escaped_) {
            escaped_ = false;
        } else if (c == '\\') {
            escaped_ = true;
            return;
        } else if (c == '"') {
            state_ = State::Outside;
            // Depth 0 is the top level of a file whose opening brace was damaged.
            if (stringDepth_ <= 1 && keys_.count(text_)) {
                // A name given twice, whatever its values, leaves which one is the game's unknown.
                if (!named_.insert(text_).second) found_.repeated.insert(text_);
                name_ = text_;
                state_ = State::AfterName;
            }
            return;
        }
        // Only a name's worth is kept: longer strings are no known name.
        if (text_.size() <= longestName_) text_.push_back(c);
    }

    const UserDefault::KnownKeys& keys_;
    std::set<std::string> named_;  // the known names met so far
    std::size_t longestName_ = 0;
    State state_ = State::Outside;
    std::string text_;  // the string or value being read
    std::string name_;  // the known name whose value comes next
    bool escaped_ = false;
    long depth_ = 0;
    long stringDepth_ = 0;
    Recovered found_;
};

}  // namespace

Recovered recoverMembers(std::FILE* file, const UserDefault::KnownKeys& keys) {
    Scanner scanner(keys);
    char piece[65536];
    for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, file)) > 0;) {
        for (std::size_t i = 0; i < n; ++i) scanner.feed(piece[i]);
    }
    return std::move(scanner).found();
}

}  // namespace eng
