#pragma once
// The readers of option values that loorush and loorush-bot share. Each
// stores the value it reads into the field it was given, and says what is
// wrong with a value it cannot read.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "OptionReader.h"
#include "eng/TextureCache.h"

// The whole number that text spells, when it lies from smallest to largest.
std::optional<std::uint64_t> wholeNumberIn(const std::string& text, std::uint64_t smallest, std::uint64_t largest);

// What is wrong with a value that wholeNumberIn refused.
std::string notAWholeNumberIn(const std::string& value, std::uint64_t smallest, std::uint64_t largest);

template <class Number>
OptionApply wholeNumberInto(Number& number, std::type_identity_t<Number> smallest,
                            std::type_identity_t<Number> largest) {
    return [&number, smallest, largest](const std::string& value) {
        std::optional<std::uint64_t> read = wholeNumberIn(value, smallest, largest);
        if (!read) return notAWholeNumberIn(value, smallest, largest);
        number = Number(*read);
        return std::string();
    };
}

// WIDTHxHEIGHT, both sides whole numbers from smallest to largest.
OptionApply windowSizeInto(int& width, int& height, int smallest, int largest);

// normal or relaxed.
OptionApply paceInto(std::string& pace);

// auto, 1x or 2x: the pictures' set.
OptionApply picturesInto(eng::PictureSet& pictures);

// Any text (the reader refuses an empty value before).
OptionApply textInto(std::string& text);

// Turns the flag on; for a switch without a value.
OptionApply switchOn(bool& flag);

// The --pictures rule both programs take.
OptionRule picturesRule(eng::PictureSet& pictures);

// One of the given names.
template <class Choice>
OptionApply choiceInto(Choice& choice, std::vector<std::pair<std::string, Choice>> names) {
    return [&choice, names = std::move(names)](const std::string& value) {
        std::string list;
        for (const auto& [name, named] : names) {
            if (value == name) {
                choice = named;
                return std::string();
            }
            list += (list.empty() ? "" : ", ") + name;
        }
        return "'" + value + "' is not one of " + list;
    };
}
