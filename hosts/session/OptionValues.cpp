/*
 * Turns the text of an option's value into a number, a size, a name or a flag. Each factory
 * returns a closure holding a reference to the caller's field, so that field must outlive the
 * rule. Where a value can be refused, the closure checks before it stores: the field keeps its old
 * value and the message is returned.
 */
#include "OptionValues.h"

#include <charconv>
#include <limits>

#include "GameHost.h"

std::optional<std::uint64_t> wholeNumberIn(const std::string& text, std::uint64_t smallest, std::uint64_t largest) {
    std::uint64_t value = 0;
    // For an unsigned type from_chars takes no blanks and no sign, so " 5", "+5" and "-5" fail.
    // "5x" stops before the x, which the test of end catches, and a number past 64 bits sets ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < smallest || value > largest) return std::nullopt;
    return value;
}

std::string notAWholeNumberIn(const std::string& value, std::uint64_t smallest, std::uint64_t largest) {
    // The 64-bit maximum stands for no upper limit, so the range reads "1 up" and not "1 to" a
    // 20-digit number.
    std::string range = largest == std::numeric_limits<std::uint64_t>::max()
                            ? std::to_string(smallest) + " up"
                            : std::to_string(smallest) + " to " + std::to_string(largest);
    return "'" + value + "' is not a whole number from " + range;
}

// smallest must not be negative, because it becomes an unsigned limit in wholeNumberIn.
OptionApply windowSizeInto(int& width, int& height, int smallest, int largest) {
    return [&width, &height, smallest, largest](const std::string& value) {
        auto x = value.find('x');
        std::optional<std::uint64_t> w, h;
        if (x != std::string::npos) {
            // The split is at the first x: "1024x768x2" leaves "768x2" for the height, which is
            // refused.
            w = wholeNumberIn(value.substr(0, x), smallest, largest);
            h = wholeNumberIn(value.substr(x + 1), smallest, largest);
        }
        if (!w || !h) {
            return "'" + value + "' is not WIDTHxHEIGHT with whole numbers from " + std::to_string(smallest) + " to " +
                   std::to_string(largest) + " (e.g. 1024x768)";
        }
        width = int(*w);
        height = int(*h);
        return std::string();
    };
}

OptionApply paceInto(std::string& pace) {
    return [&pace](const std::string& value) {
        if (!GameHost::isPaceName(value)) return "'" + value + "' is not a pace: normal or relaxed";
        pace = value;
        return std::string();
    };
}

OptionRule picturesRule(eng::PictureSet& pictures) {
    return {"--pictures", nullptr, "auto|1x|2x",
            "the pictures' set (default auto: twice the pixels where they are drawn over 1.25 times their size)",
            choiceInto(pictures, {{"auto", eng::PictureSet::Auto},
                                  {"1x", eng::PictureSet::Single},
                                  {"2x", eng::PictureSet::Double}})};
}

OptionApply textInto(std::string& text) {
    return [&text](const std::string& value) {
        text = value;
        return std::string();
    };
}

OptionApply switchOn(bool& flag) {
    return [&flag](const std::string&) {
        flag = true;
        return std::string();
    };
}
