// The Debian package as a user meets it: unpacked with dpkg-deb, its program
// run from another folder with the source and build trees hidden, its menu
// entry, metadata and icons checked by Debian's own tools; and `make install`'s
// rules honouring a prefix and DESTDIR.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include "Scenario.h"
#include "eng_sdl/RgbaImage.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Names the desktop entry, the metainfo file and the icons alike, so one changed id moves every
// path checked below. Held as a std::string so that it joins with literals by +.
const std::string kAppId = LOORUSH_APP_ID;
// Left unfinished on purpose: menuDrawnBy appends the picture's path and the newline, and the
// trailing space separates the two.
const std::string kMenuScript = "wait 1\nshot ";

// The one package the fixture built.
std::string packagePath() {
    for (const auto& entry : fs::directory_iterator(LOORUSH_PACKAGE_DIR)) {
        const std::string name = entry.path().filename().string();
        // The literals join into one prefix, and rfind from position 0 tests only the start of the
        // name. The closing underscore matters: for version 1.2 the prefix "loorush_1.2_" does not
        // match a file of version 1.20. The extension check passes over other build products with
        // the same prefix.
        if (name.rfind("loorush_" LOORUSH_VERSION "_", 0) == 0 && entry.path().extension() == ".deb")
            return entry.path().string();
    }
    // Empty stands for "not found"; SetUp turns it into a failure of each PackageTest.
    return "";
}

// The values of one group of a desktop entry, [Desktop Entry] unless told.
std::map<std::string, std::string> desktopEntry(const std::string& path, const std::string& group = "Desktop Entry") {
    std::map<std::string, std::string> values;
    std::istringstream in(readTextFile(path));
    // Lines ahead of the first group header belong to no group and are dropped.
    bool inGroup = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind('[', 0) == 0) {
            // Each header decides afresh, so the wanted group ends where the next one begins. The
            // whole line is compared, brackets included.
            inGroup = line == "[" + group + "]";
            continue;
        }
        // Splits at the first '=', so a value may hold more of them. A translated key keeps its
        // suffix, as in "GenericName[de]".
        auto equals = line.find('=');
        if (inGroup && equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

// Reads whitespace-separated numbers and stops at the first thing that is not one. An empty list
// would leave the icon loop nothing to check, which the superset check after that loop catches.
std::vector<int> iconSizes() {
    std::istringstream in(readTextFile(LOORUSH_SOURCE_DIR "/packaging/icon-sizes.txt"));
    std::vector<int> sizes;
    for (int size; in >> size;) sizes.push_back(size);
    return sizes;
}

// The main menu drawn by `program` headless, run in a fresh folder of its own.
// With `hideTrees`, the source tree (which holds the build tree) is covered by
// an empty folder for the run, so that nothing can be read from either.
std::optional<eng::sdl::RgbaImage> menuDrawnBy(const std::string& program, bool hideTrees) {
    TempDir dir;
    writeTextFile(dir.file("menu.txt"), kMenuScript + dir.file("menu.png") + "\n");
    std::vector<std::string> args = {"--headless", "--script", dir.file("menu.txt"), "--data-dir", dir.file("data")};
    ProgramResult r;
    if (hideTrees) {
        // unshare gives the run its own mount namespace, so the tmpfs covers the source tree for
        // this process and its children only; mapping to root lets it mount without real root
        // rights. The shell takes the first word after its command as $0, the folder to cover, and
        // the rest as "$@", the program with the arguments already in `args`. exec then makes the
        // program's exit status the one reported.
        args.insert(args.begin(), {"--mount", "--map-root-user", "/bin/sh", "-c",
                                   "mount -t tmpfs tmpfs \"$0\" && exec \"$@\"", LOORUSH_SOURCE_DIR, program});
        r = runProgram("/usr/bin/unshare", args);
    } else {
        r = runProgram(program.c_str(), args);
    }
    // EXPECT rather than ASSERT, since a function that returns a value cannot use gtest's fatal
    // checks. Callers test the returned optional before using the picture.
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.stderrText, "");
    return eng::sdl::readImage(dir.file("menu.png"));
}

// Unpacks the package once for the whole suite; the tests share the tree and only read it. Results
// are kept in statics and judged in SetUp, so a missing or broken package fails each test with its
// reason before its body runs.
class PackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        deb_ = new std::string(packagePath());
        root_ = new TempDir;
        unpacked_ = runProgram("/usr/bin/dpkg-deb", {"-x", *deb_, root_->path()}).exitCode;
    }
    static void TearDownTestSuite() {
        delete root_;
        delete deb_;
    }
    void SetUp() override {
        ASSERT_FALSE(deb_->empty()) << "no package in " << LOORUSH_PACKAGE_DIR;
        ASSERT_EQ(unpacked_, 0) << "dpkg-deb -x failed on " << *deb_;
    }
    static std::string installed(const std::string& path) { return root_->path() + "/usr/" + path; }

    static std::string* deb_;
    static TempDir* root_;
    static int unpacked_;
};
std::string* PackageTest::deb_ = nullptr;
TempDir* PackageTest::root_ = nullptr;
// Not 0 until dpkg-deb has run, so a package that was never unpacked cannot pass for a success.
int PackageTest::unpacked_ = -1;

TEST_F(PackageTest, UnpackedProgramDrawsTheMenuWithTheTreesOutOfReach) {
    // Programs started from here inherit this process's environment, so the variable is removed
    // before either run.
    unsetenv("LOORUSH_ASSETS");
    auto unpacked = menuDrawnBy(installed("games/loorush"), true);
    // The trees stay visible here because this program itself lies in the build tree, which the
    // empty folder would cover.
    auto built = menuDrawnBy(LOORUSH_BINARY, false);
    ASSERT_TRUE(unpacked && built);
    ASSERT_EQ(unpacked->width, 1024);
    ASSERT_EQ(unpacked->height, 768);
    // The same pictures in the same places as the build tree's program draws.
    EXPECT_TRUE(unpacked->pixels == built->pixels);
    // Equal pictures could both be blank, so dark pixels are counted too: of 1024 x 768 = 786432,
    // fewer than 7864 may have channels summing to under 30.
    long black = 0;
    for (const auto& p : unpacked->pixels) black += p.r + p.g + p.b < 30;
    EXPECT_LT(black, long(unpacked->pixels.size() / 100)) << "the menu is not drawn";
}

TEST_F(PackageTest, MenuEntryAndMetadataPassDebiansValidators) {
    const std::string desktop = installed("share/applications/" + kAppId + ".desktop");
    const std::string metainfo = installed("share/metainfo/" + kAppId + ".metainfo.xml");
    ProgramResult entry = runProgram("/usr/bin/desktop-file-validate", {desktop});
    EXPECT_EQ(entry.exitCode, 0) << entry.stdoutText << entry.stderrText;
    // The validator can print warnings and still exit with 0, so its output must be empty as well.
    EXPECT_EQ(entry.stdoutText, "");
    ProgramResult appstream = runProgram("/usr/bin/appstreamcli", {"validate", "--no-net", "--pedantic", metainfo});
    EXPECT_EQ(appstream.exitCode, 0) << appstream.stdoutText << appstream.stderrText;
    EXPECT_THAT(readTextFile(metainfo), HasSubstr("<id>" + kAppId + "</id>"));
    // The closing '<' makes ".desktop" the end of the id, not just a part of it.
    EXPECT_THAT(readTextFile(metainfo), HasSubstr("<launchable type=\"desktop-id\">" + kAppId + ".desktop<"));
    EXPECT_THAT(readTextFile(metainfo), HasSubstr("<content_rating type=\"oars-1.1\""));
}

TEST_F(PackageTest, MenuEntryStartsTheInstalledProgramWithItsIcon) {
    auto entry = desktopEntry(installed("share/applications/" + kAppId + ".desktop"));
    // The path on a user's system, not the one under the temporary root.
    EXPECT_EQ(entry["Exec"], "/usr/games/loorush");
    EXPECT_NE(fs::status(installed("games/loorush")).permissions() & fs::perms::others_exec, fs::perms::none);
    EXPECT_EQ(entry["Icon"], kAppId);
    EXPECT_EQ(entry["Categories"], "Game;KidsGame;");
    EXPECT_EQ(entry["StartupWMClass"], kAppId);
    EXPECT_EQ(entry["Actions"], "relaxed;kept-open;");
    const std::string file = installed("share/applications/" + kAppId + ".desktop");
    EXPECT_EQ(desktopEntry(file, "Desktop Action relaxed")["Exec"], "/usr/games/loorush --pace relaxed");
    auto keptOpen = desktopEntry(file, "Desktop Action kept-open");
    EXPECT_EQ(keptOpen["Name"], "Play, kept open");
    EXPECT_EQ(keptOpen["Exec"], "/usr/games/loorush --keep-open");
    // In every language the game speaks: a German and a Russian menu, say.
    EXPECT_EQ(entry["GenericName[de]"], "Badezimmerspiele für Kinder");
    EXPECT_EQ(entry["Keywords[ru]"], "туалет;гигиена;мытьё рук;дети;");
    for (const char* lang : {"de", "fr", "es", "it", "pt_BR", "nl", "pl", "tr", "ru"}) {
        const std::string key = std::string("[") + lang + "]";
        EXPECT_FALSE(entry["Comment" + key].empty()) << lang;
        EXPECT_NE(entry["GenericName" + key], entry["GenericName"]) << lang;
        EXPECT_FALSE(
            desktopEntry(installed("share/applications/" + kAppId + ".desktop"), "Desktop Action relaxed")["Name" + key]
                .empty())
            << lang;
        EXPECT_THAT(readTextFile(installed("share/metainfo/" + kAppId + ".metainfo.xml")),
                    HasSubstr(std::string("<summary xml:lang=\"") + lang + "\">"));
    }
    for (int size : iconSizes()) {
        SCOPED_TRACE(size);
        const std::string side = std::to_string(size);
        auto icon = eng::sdl::readImage(
            installed("share/icons/hicolor/" + side + "x" + side + "/apps/" + kAppId + ".png"));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width, size);
        EXPECT_EQ(icon->height, size);
    }
    // Guards the loop above: a shortened size list would otherwise check fewer icons and still
    // pass.
    EXPECT_THAT(iconSizes(), ::testing::IsSupersetOf({48, 128, 256, 512}));
    EXPECT_THAT(readTextFile(installed("share/icons/hicolor/scalable/apps/" + kAppId + ".svg")), HasSubstr("<svg"));
}

TEST_F(PackageTest, LintianFindsNoError) {
    // Only errors change the exit status; warnings leave it 0 and are merely printed.
    ProgramResult lint = runProgram("/usr/bin/lintian", {"--fail-on", "error", "--info", *deb_});
    EXPECT_EQ(lint.exitCode, 0) << lint.stdoutText << lint.stderrText;
    // Its warnings and notes, for whoever reads the test's output.
    std::cout << "lintian on " << *deb_ << ":\n" << lint.stdoutText;
}

TEST_F(PackageTest, DependsOnTheLinkedLibrariesAndTheFont) {
    // Asked for several fields, dpkg-deb prints each with its name, hence "Section: games" below;
    // asked for one, it prints the bare value, as with Recommends.
    ProgramResult fields = runProgram("/usr/bin/dpkg-deb", {"--field", *deb_, "Depends", "Section"});
    ASSERT_EQ(fields.exitCode, 0) << fields.stderrText;
    for (const char* package : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0",
                                "libjansson4", "libfontconfig1", "libc6", LOORUSH_FONT_PACKAGE}) {
        EXPECT_THAT(fields.stdoutText, HasSubstr(package));
    }
    EXPECT_THAT(fields.stdoutText, HasSubstr("Section: games"));
    ProgramResult recommends = runProgram("/usr/bin/dpkg-deb", {"--field", *deb_, "Recommends"});
    EXPECT_EQ(recommends.stdoutText, "xdg-utils\n");  // what opens the gate's links
}

// `make install PREFIX=... DESTDIR=...` is cmake --install with that prefix
// and the DESTDIR in its environment.
TEST(InstallTest, PrefixAndDestdirAreHonoured) {
    TempDir dest;
    const std::string prefix = "/opt/loorush-test";
    // cmake reads DESTDIR from the environment it inherits; it is unset right after the install so
    // that later programs do not see it.
    setenv("DESTDIR", dest.path().c_str(), 1);
    ProgramResult install = runProgram(LOORUSH_CMAKE_COMMAND, {"--install", LOORUSH_BUILD_DIR, "--prefix", prefix});
    unsetenv("DESTDIR");
    ASSERT_EQ(install.exitCode, 0) << install.stdoutText << install.stderrText;

    const std::string root = dest.path() + prefix;
    // DESTDIR only stages the files, so Exec must name the prefix alone, without the temporary
    // folder.
    EXPECT_EQ(desktopEntry(root + "/share/applications/" + kAppId + ".desktop")["Exec"], prefix + "/games/loorush");
    for (const char* file :
         {"games/loorush", "share/games/loorush/images/mm_BG.png", "share/games/loorush/images/2x/mm_BG.png",
          "share/man/man6/loorush.6.gz", "share/doc/loorush/copyright"}) {
        EXPECT_TRUE(fs::exists(root + "/" + file)) << file;
    }
    EXPECT_TRUE(fs::exists(root + "/share/metainfo/" + kAppId + ".metainfo.xml"));
    EXPECT_FALSE(fs::exists(root + "/share/games/loorush/images/svg")) << "the pictures' sources are not installed";
    EXPECT_FALSE(fs::exists(root + "/share/games/loorush/images/web-goodbye.png"))
        << "the page's pictures are not installed";
    EXPECT_FALSE(fs::exists(root + "/share/games/loorush/images/2x/web-goodbye.png"));
    unsetenv("LOORUSH_ASSETS");
    // Runs from the staging folder, not the prefix it was installed for, and with the trees
    // covered.
    auto menu = menuDrawnBy(root + "/games/loorush", true);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->width, 1024);
}

// The manual page keeps up with the program: every option --help lists is in it.
TEST(ManualPageTest, NamesEveryOptionOfTheHelp) {
    ProgramResult help = runProgram(LOORUSH_BINARY, {"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const std::string page = readTextFile(LOORUSH_BUILD_DIR "/packaging/loorush.6");
    ASSERT_FALSE(page.empty());
    std::istringstream lines(help.stdoutText);
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
        auto dashes = line.find("--");
        // An option's line is indented by two spaces and holds "--"; headings and other text are
        // skipped.
        if (line.rfind("  ", 0) != 0 || dashes == std::string::npos) continue;
        // The name runs to the next space, so "  --pace NAME" gives "--pace". With no space after
        // it, the oversized length is cut at the line's end.
        std::string name = line.substr(dashes, line.find(' ', dashes) - dashes);
        std::string escaped;
        // Manual page source writes a literal hyphen as "\-", so "--data-dir" is sought as
        // "\-\-data\-dir".
        for (char ch : name) escaped += ch == '-' ? std::string("\\-") : std::string(1, ch);
        EXPECT_THAT(page, HasSubstr(escaped)) << name;
        ++options;
    }
    // Keeps the test from passing when the help's layout changes and the loop matches hardly a
    // line.
    EXPECT_GT(options, 10);
}

}  // namespace
