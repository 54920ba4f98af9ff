/*
 * Reads command-line arguments against a table of rules and formats the same table as help text.
 * Each argument is matched to a rule, given its value and applied at once, so options before a
 * faulty one have already taken effect when the error is returned.
 */
#include "OptionReader.h"

#include <algorithm>
#include <set>

namespace {

// The column where the help texts start.
constexpr std::size_t kHelpColumn = 30;

const OptionRule* findRule(const std::vector<OptionRule>& rules, const std::string& spelling) {
    for (const auto& rule : rules) {
        if (spelling == rule.name || (rule.shortName && spelling == rule.shortName)) return &rule;
    }
    return nullptr;
}

}  // namespace

std::string readOptions(const std::vector<OptionRule>& rules, const std::vector<std::string>& args,
                        const std::vector<std::string>& required, std::string& stoppedAt) {
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool isLong = arg.rfind("--", 0) == 0;
        // Only long options split at "=": "--size=3" gives "--size" and "3", while a short
        // spelling is matched whole.
        auto equals = isLong ? arg.find('=') : std::string::npos;
        const std::string spelling = arg.substr(0, equals);
        const OptionRule* rule = findRule(rules, spelling);
        if (!rule) return (isLong ? "unknown option '" : "unexpected argument '") + spelling + "'";
        const std::string name = rule->name;
        if (!rule->valueName && equals != std::string::npos) return name + " takes no value";
        // A rule without an action ends the reading successfully: later arguments are not looked
        // at and required options are not demanded.
        if (!rule->apply) {
            stoppedAt = name;
            return "";
        }
        // Stored under the long name, so the short spelling also satisfies `required`.
        given.insert(name);

        std::string value;
        if (rule->valueName) {
            if (equals != std::string::npos) {
                // A following argument that starts with "--" is taken as the next option, not as
                // this value; the "=" form can still pass one. A single dash is accepted as a
                // value.
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                value = args[++i];
            }
            if (value.empty()) return name + " needs a value: " + name + " " + rule->valueName;
        }
        if (std::string error = rule->apply(value); !error.empty()) return name + ": " + error;
    }
    for (const auto& name : required) {
        if (!given.count(name)) return name + " is required";
    }
    return "";
}

std::string optionHelpLines(const std::vector<OptionRule>& rules) {
    std::string text;
    for (const auto& rule : rules) {
        // Six blanks stand in for a two-character short name with its indent and comma, keeping
        // the long names aligned.
        std::string left = (rule.shortName ? std::string("  ") + rule.shortName + ", " : std::string(6, ' ')) +
                           rule.name + (rule.valueName ? std::string(" ") + rule.valueName : "");
        // At least two blanks precede the help: a left part of 20 is padded to 30, one of 35 to
        // 37.
        left.resize(std::max(left.size() + 2, kHelpColumn), ' ');
        std::string help = rule.help;
        // Continuation lines are indented to the same column; the step skips the newline and the
        // blanks just inserted.
        for (std::size_t pos = 0; (pos = help.find('\n', pos)) != std::string::npos; pos += left.size() + 1) {
            help.insert(pos + 1, left.size(), ' ');
        }
        text += left + help + "\n";
    }
    return text;
}
