/*
 * Splits C++ text into code and string literals in one pass over the characters, then picks asset
 * names out of the result. scanSource has to run first: the name functions take its ScannedSource,
 * so a name inside a comment does not reach them. assetNames and partialAssetNames test the
 * literals against one shared pattern, so a literal lands in at most one of the two lists.
 * musicNames searches the code text instead, because it needs the call that stands before the
 * literal.
 */
#include "SourceScan.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace assets {

ScannedSource scanSource(const std::string& text) {
    enum class State { Code, LineComment, BlockComment, String, Char };
    ScannedSource out;
    State state = State::Code;
    std::string literal;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The zero stands in at the last character, so the two-character tests fail there instead
        // of reading past the end.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
            case State::Code:
                if (c == '/' && next == '/') {
                    state = State::LineComment;
                    ++i;
                } else if (c == '/' && next == '*') {
                    state = State::BlockComment;
                    ++i;
                } else {
                    if (c == '"') {
                        state = State::String;
                        literal.clear();
                    } else if (c == '\'') {
                        // Character literals have a state of their own, or the quote in '"' would
                        // open a string and swallow the code after it.
                        state = State::Char;
                    }
                    out.code += c;
                }
                break;
            case State::LineComment:
                if (c == '\n') {
                    state = State::Code;
                    out.code += c;
                }
                break;
            case State::BlockComment:
                if (c == '*' && next == '/') {
                    state = State::Code;
                    out.code += ' ';
                    ++i;
                }
                break;
            case State::String:
            case State::Char:
                out.code += c;
                // An escaped pair is taken in one step, so \" doesn't end the string. The code
                // keeps both characters, the literal only the second: "say \"hi.png\"" is stored
                // as say "hi.png", which ends in a quote and so counts as no asset name.
                if (c == '\\' && i + 1 < text.size()) {
                    out.code += next;
                    if (state == State::String) literal += next;
                    ++i;
                } else if (state == State::String && c == '"') {
                    out.literals.push_back(literal);
                    state = State::Code;
                } else if (state == State::Char && c == '\'') {
                    state = State::Code;
                } else if (state == State::String) {
                    literal += c;
                }
                break;
        }
    }
    return out;
}

namespace {

// Used with regex_match, which must fit the whole literal: "sc1_bg.png" passes, while "1.png" and
// "_bg.png" fail on their first character and "sc3_insect%d.png" on the percent sign.
const std::regex& wholeName() {
    static const std::regex name(R"([A-Za-z][A-Za-z0-9_-]*\.(png|wav))");
    return name;
}

bool endsLikeAnAsset(const std::string& literal) { return literal.ends_with(".png") || literal.ends_with(".wav"); }

}  // namespace

std::vector<std::string> assetNames(const ScannedSource& source) {
    std::vector<std::string> out;
    for (const auto& literal : source.literals) {
        if (std::regex_match(literal, wholeName())) out.push_back(literal);
    }
    return out;
}

std::vector<std::string> partialAssetNames(const ScannedSource& source) {
    std::vector<std::string> out;
    for (const auto& literal : source.literals) {
        if (endsLikeAnAsset(literal) && !std::regex_match(literal, wholeName())) out.push_back(literal);
    }
    return out;
}

std::vector<std::string> musicNames(const ScannedSource& source) {
    // Allows spaces and line breaks round the bracket. A call that passes a variable, or a literal
    // with a backslash in it, gives no match.
    static const std::regex call(R"re(playBackgroundMusic\s*\(\s*"([^"\\]*)")re");
    std::vector<std::string> out;
    for (std::sregex_iterator it(source.code.begin(), source.code.end(), call), end; it != end; ++it)
        out.push_back((*it)[1].str());
    return out;
}

std::vector<std::pair<std::string, std::string>> readSources(const std::string& folder,
                                                             const std::vector<std::string>& endings) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool wanted = std::any_of(endings.begin(), endings.end(),
                                        [&](const std::string& e) { return name.ends_with(e); });
        if (!entry.is_regular_file() || !wanted) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        out.emplace_back(entry.path().string(), text.str());
    }
    // The walk has no set order. Pairs compare by path first, which makes the result the same on
    // each run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace assets
