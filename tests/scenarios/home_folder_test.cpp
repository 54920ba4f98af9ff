// Without --data-dir the saved game lives under $XDG_DATA_HOME or $HOME. A
// HOME that is not set, or is a relative path, is said once in the log and
// the game plays without saving; nothing is made in the working folder.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "CaseName.h"
#include "Scenario.h"

using ::testing::HasSubstr;

namespace {

struct HomeCase {
    const char* name;
    // nullopt removes HOME from the environment, while "" sets it to nothing. The program is
    // expected to report both as not set.
    std::optional<std::string> home;
    std::string said;
};
// googletest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }

class HomeFolderTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(HomeFolderTest, PlaysWithoutSavingAndSaysWhy) {
    TempDir dir;
    const std::string script = dir.file("play.txt"), log = dir.file("engine.log"), work = dir.file("work");
    writeTextFile(script, "wait 0.5\ndown 520 280\nup 520 280\nwait 1\n");
    std::filesystem::create_directory(work);
    // The folder and environment are changed in a forked child, so the test process and its other
    // tests keep their own.
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // _exit skips the exit handlers and buffered output copied from the parent. The codes 126
        // and 127 tell a failed chdir from a failed exec.
        if (chdir(work.c_str()) != 0) _exit(126);
        // With this variable set, the saved game could go there and HOME would not be put to the
        // test.
        unsetenv("XDG_DATA_HOME");
        if (GetParam().home) setenv("HOME", GetParam().home->c_str(), 1);
        else unsetenv("HOME");
        execl(LOORUSH_BINARY, LOORUSH_BINARY, "--headless", "--script", script.c_str(), "--log", log.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::vector<std::string> lines = readLines(log);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("without saving") != std::string::npos; }),
              1);
    EXPECT_THAT(readTextFile(log), HasSubstr(GetParam().said));
    // Taken as it stands, "rel/home" would have been created inside this folder.
    EXPECT_TRUE(std::filesystem::is_empty(work));
}

INSTANTIATE_TEST_SUITE_P(Home, HomeFolderTest,
                         ::testing::Values(HomeCase{"Relative", "rel/home", "HOME is a relative path ('rel/home')"},
                                           HomeCase{"Unset", std::nullopt, "HOME is not set"},
                                           HomeCase{"Empty", "", "HOME is not set"}),
                         CaseName());

}  // namespace
