#pragma once
// Names the cases of a parameterised suite after what they are, so that a
// test's line in ctest reads "Suite/Test.Check/EmptyDoor" rather than ".../3".
#include <gtest/gtest.h>

#include <cctype>
#include <string>

// The text with every run of characters other than letters and digits made
// one underscore, none at either end, and a minus sign before a number spelt
// "minus": what a case name may hold.
inline std::string caseNameOf(const std::string& text) {
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        const bool startsANumber = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (c == '-' && startsANumber && (name.empty() || name.back() == '_')) {
            name += "minus";
        } else if (std::isalnum(c)) {
            name += char(c);
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    if (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// Names each case by its `name` member.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseNameOf(info.param.name);
    }
};
