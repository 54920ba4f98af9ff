#pragma once
// Reads a command line against a program's table of options, and writes the
// table's lines for --help. Each program lists its own options; the reading
// (--name value, --name=value, short spellings, switches) is the same for all.
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Stores an option's value; returns what is wrong with it, or "" when it is fine.
using OptionApply = std::function<std::string(const std::string& value)>;

struct OptionRule {
    const char* name;       // "--window"
    const char* shortName;  // "-h"; nullptr: none
    const char* valueName;  // "WxH"; nullptr: a switch without a value
    const char* help;       // the --help text; a '\n' starts another line under it
    OptionApply apply;      // empty: the option ends the reading (--help, --version)
};

// What a command line asks for, with the values it gave.
template <class Values>
struct CommandLine {
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    Values options;
    std::string error;  // with Outcome::Error: what is wrong, naming the option

    static CommandLine failure(std::string what) { return {Outcome::Error, {}, std::move(what)}; }
};

// Reads the arguments after the program name, applying each option's value as
// it comes. Returns what is wrong, naming the option, or "" when all is read;
// stoppedAt is the option without apply that ended the reading, if any.
std::string readOptions(const std::vector<OptionRule>& rules, const std::vector<std::string>& args,
                        const std::vector<std::string>& required, std::string& stoppedAt);

// Reads the arguments into the values that rulesFor's options store into; the
// required options must each be given, unless --help or --version stops the reading.
template <class Values>
CommandLine<Values> readCommandLine(std::vector<OptionRule> (*rulesFor)(Values&), const std::vector<std::string>& args,
                                    const std::vector<std::string>& required = {}) {
    using Outcome = typename CommandLine<Values>::Outcome;
    CommandLine<Values> line;
    std::string stoppedAt;
    if (std::string error = readOptions(rulesFor(line.options), args, required, stoppedAt); !error.empty()) {
        return CommandLine<Values>::failure(std::move(error));
    }
    if (stoppedAt == "--help") return {Outcome::Help, {}, {}};
    if (stoppedAt == "--version") return {Outcome::Version, {}, {}};
    return line;
}

// One line for each option: its spellings and value, then its help.
std::string optionHelpLines(const std::vector<OptionRule>& rules);

// The same for the options of rulesFor.
template <class Values>
std::string optionHelpLines(std::vector<OptionRule> (*rulesFor)(Values&)) {
    Values unused;
    return optionHelpLines(rulesFor(unused));
}
