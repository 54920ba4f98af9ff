/*
 * Runs ffmpeg's ebur128 filter and reads the figures back from the text it prints on standard
 * error. Both public functions only choose the input and filter arguments; measure does the
 * running and parsing, and returns early with `problem` set when a step fails.
 */
#include "Loudness.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <regex>
#include <sstream>

#include "Scenario.h"

namespace {

Loudness measure(std::vector<std::string> args) {
    Loudness l;
    args.insert(args.begin(), {"-hide_banner", "-nostats"});
    auto run = runProgram("/usr/bin/ffmpeg", args);
    if (run.exitCode != 0) {
        l.problem = "ffmpeg failed: " + run.stderrText;
        return l;
    }
    // One line every 100 ms ("t: 1.2  TARGET:-23 LUFS    M: -20.1 S: ..."), then the summary.
    const std::string& text = run.stderrText;
    // The last match, since the summary closes the output; what comes before it holds the moments.
    const std::size_t summaryAt = text.rfind("Summary:");
    if (summaryAt == std::string::npos) {
        l.problem = "no loudness summary in\n" + text;
        return l;
    }
    static const std::regex moment(R"(t:\s*([0-9.]+)\s.*M:\s*(-?[0-9.]+|-inf|nan))");
    std::istringstream lines(text.substr(0, summaryAt));
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, moment)) continue;
        // Silence and windows without a value become -inf, so they never raise the result of
        // loudestMomentBetween.
        const double lufs = m[2] == "-inf" || m[2] == "nan" ? -std::numeric_limits<double>::infinity()
                                                            : std::atof(m[2].str().c_str());
        l.moments.push_back({std::atof(m[1].str().c_str()), lufs});
    }
    const std::string summary = text.substr(summaryAt);
    std::smatch integrated, peak;
    if (!std::regex_search(summary, integrated, std::regex(R"(I:\s+(-?[0-9.]+|-inf) LUFS)")) ||
        !std::regex_search(summary, peak, std::regex(R"(Peak:\s+(-?[0-9.]+|-inf) dBFS)"))) {
        l.problem = "no loudness summary in\n" + text;
        return l;
    }
    l.integrated = std::atof(integrated[1].str().c_str());
    l.truePeak = peak[1] == "-inf" ? -std::numeric_limits<double>::infinity() : std::atof(peak[1].str().c_str());
    // Reached only when both summary figures were found; on earlier returns they keep their
    // defaults of 0.
    l.measured = true;
    return l;
}

}  // namespace

// Both ends count: from 1.0 to 1.2 takes in windows ending at 1.0, 1.1 and 1.2.
double Loudness::loudestMomentBetween(double from, double to) const {
    double loudest = -std::numeric_limits<double>::infinity();
    for (const Moment& m : moments)
        if (m.time >= from && m.time <= to) loudest = std::max(loudest, m.lufs);
    return loudest;
}

Loudness measureFile(const std::string& path) {
    return measure({"-i", path, "-af", "apad=pad_dur=0.4,ebur128=peak=true", "-f", "null", "-"});
}

Loudness measureDiskAudio(const std::string& path) {
    // Raw samples have no header, so format, rate and channels must be named before -i.
    return measure(
        {"-f", "s16le", "-ar", "44100", "-ac", "2", "-i", path, "-af", "ebur128=peak=true", "-f", "null", "-"});
}
