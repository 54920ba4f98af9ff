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

std::vector<std::string> assetNames(const ScannedSource& source) {
    static const std::regex name(R"([A-Za-z][A-Za-z0-9_-]*\.(png|wav))");
    std::vector<std::string> out;
    for (const auto& literal : source.literals) {
        if (std::regex_match(literal, name)) out.push_back(literal);
    }
    return out;
}

std::vector<AnimationCall> animationCalls(const ScannedSource& source) {
    // The arguments: a count, a delay, a prefix; only literals can be checked here.
    static const std::regex call(R"(createAnimateFromOne\s*\(\s*([^,()]+?)\s*,[^,()]*,\s*([^,()]+?)\s*\))");
    static const std::regex number(R"(\d+)");
    static const std::regex quoted(R"re("([^"\\]*)")re");
    std::vector<AnimationCall> out;
    for (std::sregex_iterator it(source.code.begin(), source.code.end(), call), end; it != end; ++it) {
        AnimationCall c;
        const std::string count = (*it)[1].str();
        const std::string prefix = (*it)[2].str();
        std::smatch m;
        if (std::regex_match(count, number)) c.count = std::stoi(count);
        if (std::regex_match(prefix, m, quoted)) c.prefix = m[1].str();
        out.push_back(c);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> readSources(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        out.emplace_back(entry.path().string(), text.str());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace assets
