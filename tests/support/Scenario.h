#pragma once
// Runs the built loorush program on a script, headless, in a fresh temporary
// folder, and hands back everything it wrote: exit status, standard error, the
// store file and the lines of each log.
//
//   auto r = runScenario("wait 2\n");
//   EXPECT_EQ(r.exitCode, 0) << r.stderrText;
//   EXPECT_THAT(r.trace, Contains(HasSubstr("scene MainMenuScene")));
#include <optional>
#include <string>
#include <vector>

#include "TestFiles.h"

struct ScenarioOptions {
    std::string window = "1024x768";
    // The wall clock's start (--clock); nullopt runs on the real time.
    std::optional<double> clock = 1700000000;
    // Where the store lives; empty: a fresh folder inside the run's own one.
    std::string dataDir;
    std::vector<std::string> extraArgs;  // appended after the standard ones
    // false: a real window and sound device, as the environment's SDL drivers give them.
    bool headless = true;
};

struct ScenarioResult {
    int exitCode = -1;  // 128 + signal when the program was killed
    std::string stdoutText;
    std::string stderrText;
    std::string scriptPath;  // as the program was given it (error messages name it)
    bool storeExists = false;
    std::string storeText;  // DIR/store.json after the run ("" when missing)
    std::vector<std::string> hostLog, audioLog, trace, linkLog, log;
};

ScenarioResult runScenario(const std::string& scriptText, const ScenarioOptions& options = {});

// Runs loorush with exactly these arguments (no script, no logs). Its
// XDG_DATA_HOME points into a fresh folder removed afterwards, so the default
// store location is never the real user's.
struct ProgramResult {
    int exitCode = -1;
    std::string stdoutText;
    std::string stderrText;
};
ProgramResult runLoorush(const std::vector<std::string>& args);
// The same for any program of the build, with the same fresh XDG_DATA_HOME.
ProgramResult runProgram(const char* binary, const std::vector<std::string>& args);
