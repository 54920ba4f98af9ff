/*
 * Checks how a PNG's size is read from its header and how eng::TextureCache turns a picture name
 * into a shared texture. Small helpers build PNG bytes with correct checksums, so each bad file is
 * wrong in a chosen way. The cache is one instance for the whole process: fixtures fill a
 * temporary folder, make it the search path and empty the cache before and after a test. Later
 * tests change the language, the picture set or the draw scale and check that textures already
 * handed out follow to the right file while their size in points of the single-size picture stays
 * put.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "CaseName.h"
#include "TestFiles.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

namespace {

// A whole 3 x 2 RGBA picture: signature, IHDR, IDAT, IEND.
const Bytes kPng3x2 = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                       0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d,
                       0x74, 0x66, 0x1a, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                       0xcf, 0xc0, 0xf0, 0x1f, 0x86, 0x19, 0x90, 0x39, 0x00, 0x9b, 0x7e, 0x0b, 0xf5, 0x72, 0xb0,
                       0xb9, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// PNG stores integers with the highest byte first, so 640 (0x280) becomes 00 00 02 80. The shift
// is signed because the loop ends when it drops below zero, to -8.
void putBigEndian(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(v >> shift));
}

// The CRC-32 that PNG uses, worked out bit by bit over the bytes from the given index to the end.
// It starts with all ones and is inverted at the end.
std::uint32_t crcOf(const Bytes& b, std::size_t from) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = from; i < b.size(); ++i) {
        c ^= b[i];
        // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

// Signature and a first chunk with a correct CRC: by default an IHDR of the given size.
Bytes pngHeader(std::uint32_t width, std::uint32_t height, const char* type = "IHDR", std::uint32_t length = 13) {
    // The signature is the first 8 bytes of the real picture.
    Bytes b(kPng3x2.begin(), kPng3x2.begin() + 8);
    putBigEndian(b, length);
    b.insert(b.end(), type, type + 4);
    putBigEndian(b, width);
    putBigEndian(b, height);
    // The rest of an IHDR: 8 bits per channel, colour type 6 (RGBA), then the standard compression
    // and filter methods and no interlacing.
    b.insert(b.end(), {8, 6, 0, 0, 0});
    // With the default length of 13 this keeps all 29 bytes. With 12 it cuts the last one, so the
    // chunk really is as long as it claims.
    b.resize(8 + 4 + 4 + length);
    // Starts at byte 12, behind the 8-byte signature and the 4-byte length, because a chunk's CRC
    // covers its type and data but not its length. It is computed after the resize, so a header of
    // the wrong length still has a matching CRC.
    putBigEndian(b, crcOf(b, 12));
    return b;
}

// Binary mode keeps the 0x0a bytes of a PNG as they are on every platform. An empty vector still
// creates an empty file.
void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Takes its bytes by value, so the shared kPng3x2 stays whole for other cases.
Bytes truncated(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// Flips the lowest bit of one byte and leaves the CRC as it was. The index must lie inside the
// bytes.
Bytes withByteFlipped(Bytes b, std::size_t at) {
    b[at] ^= 0x01;
    return b;
}

}  // namespace

// Guards the helper that the other tests rest on. 33 bytes are the signature (8), length (4), type
// (4), data (13) and CRC (4), so a mistake in crcOf would show here as well.
TEST(PngHeaderFixture, BuildsTheHeaderOfARealPicture) { EXPECT_EQ(pngHeader(3, 2), truncated(kPng3x2, 33)); }

struct PngCase {
    const char* name;
    Bytes bytes;
    // Empty when readPngSize has to refuse the file.
    std::optional<std::pair<int, int>> size;
};
void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

class PngSizeTest : public ::testing::TestWithParam<PngCase> {
protected:
    TempDir dir;
};

TEST_P(PngSizeTest, ReadsTheSizeFromTheHeaderOnly) {
    const PngCase& c = GetParam();
    std::string path = dir.file("picture.png");
    writeBytes(path, c.bytes);
    auto info = eng::readPngSize(path);
    // Has to stop the test on a mismatch: the line that reads *c.size relies on both being
    // present.
    ASSERT_EQ(info.has_value(), c.size.has_value());
    if (info) {
        EXPECT_EQ(std::make_pair(info->width, info->height), *c.size);
    }
}

// A side may be 16384 at most, so 16385 is refused. 0x80000000 is one more than an int can hold.
// Byte 19 is the last byte of the width: flipping it turns 3 into 2, a plausible size that only
// the CRC gives away. Cut at 24 bytes, the file still has its whole width and height (bytes 16 to
// 23) but is refused because the chunk is incomplete. The cases with another type or length have a
// correct CRC, so the CRC is not what refuses them.
INSTANTIATE_TEST_SUITE_P(Files, PngSizeTest,
                         ::testing::Values(PngCase{"WholePicture", kPng3x2, std::pair{3, 2}},
                                           PngCase{"HeaderWithoutPixels", pngHeader(640, 480), std::pair{640, 480}},
                                           PngCase{"LargestSide", pngHeader(16384, 1), std::pair{16384, 1}},
                                           PngCase{"SideTooLarge", pngHeader(1, 16385), std::nullopt},
                                           PngCase{"WidthOverIntRange", pngHeader(0x80000000u, 4), std::nullopt},
                                           PngCase{"ZeroWidth", pngHeader(0, 4), std::nullopt},
                                           PngCase{"ZeroHeight", pngHeader(4, 0), std::nullopt},
                                           PngCase{"DamagedHeader", withByteFlipped(kPng3x2, 19), std::nullopt},
                                           PngCase{"WrongSignature", withByteFlipped(kPng3x2, 1), std::nullopt},
                                           PngCase{"FirstChunkNotIhdr", pngHeader(3, 2, "IDAT"), std::nullopt},
                                           PngCase{"IhdrOfWrongLength", pngHeader(3, 2, "IHDR", 12), std::nullopt},
                                           PngCase{"CutInsideIhdr", truncated(kPng3x2, 24), std::nullopt},
                                           PngCase{"Empty", Bytes{}, std::nullopt},
                                           PngCase{"Text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, std::nullopt}),
                         CaseName());

TEST(PngSize, NoFileOrAFolderGivesNothing) {
    TempDir dir;
    EXPECT_FALSE(eng::readPngSize(dir.file("absent.png")));
    // On Linux a folder can be opened for reading and fails only at the read, so this is a
    // different path from an absent file.
    EXPECT_FALSE(eng::readPngSize(dir.path()));
}

class TextureCacheTest : public ::testing::Test {
protected:
    // Leaves one good 3 x 2 picture and one file with a picture's name but no picture in it.
    // Emptying the cache also puts its counters back to zero.
    void SetUp() override {
        writeBytes(dir.file("Drop.png"), kPng3x2);
        writeBytes(dir.file("broken.png"), Bytes{'n', 'o', 'p', 'e'});
        cache().setSearchPath(dir.path());
        cache().removeAll();
    }
    void TearDown() override {
        // A probe may hold a reference to a local variable of the test, as in ProbeDecidesTheSize,
        // so it must not outlive the test.
        cache().setImageProbe(nullptr);
        cache().setSearchPath("");
        cache().removeAll();
    }
    static eng::TextureCache& cache() { return eng::TextureCache::instance(); }
    TempDir dir;
};

TEST_F(TextureCacheTest, PictureIsReadOnceAndShared) {
    auto first = cache().addImage("Drop.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Drop.png");
    EXPECT_EQ(first->path(), dir.file("Drop.png"));
    EXPECT_EQ(first->size(), eng::Size(3, 2));
    auto second = cache().addImage("Drop.png");
    // Compares pointers: the second request gives the very same texture, not an equal copy.
    EXPECT_EQ(first, second);
    EXPECT_EQ(cache().loadCount(), 1u);
    EXPECT_EQ(cache().loadedCount(), 1u);
}

TEST_F(TextureCacheTest, MissingAndUnreadableFilesGiveNullAndAreRemembered) {
    EXPECT_FALSE(cache().addImage("absent.png"));
    EXPECT_FALSE(cache().addImage("broken.png"));
    EXPECT_FALSE(cache().addImage(""));
    // The empty name is remembered as missing like the others.
    EXPECT_EQ(cache().missingNames(), (std::set<std::string>{"", "absent.png", "broken.png"}));
    std::size_t looked = cache().loadCount();
    EXPECT_FALSE(cache().addImage("absent.png"));  // not looked up again
    EXPECT_EQ(cache().loadCount(), looked);
    EXPECT_EQ(cache().loadedCount(), 0u);
}

TEST_F(TextureCacheTest, SpriteOfAMissingPictureHasNoSize) {
    auto sprite = eng::Sprite::create("absent.png");
    // The sprite itself is created even though its picture is not there, so callers get an object
    // with a zero size instead of null.
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), eng::Size());
}

TEST_F(TextureCacheTest, ProbeDecidesTheSize) {
    std::vector<std::string> asked;
    // The probe takes the place of reading the header: broken.png holds four letters, yet its
    // texture becomes 7 x 9. It is given the full path, not the name.
    cache().setImageProbe([&asked](const std::string& path) {
        asked.push_back(path);
        return std::optional<eng::ImageInfo>({7, 9});
    });
    auto texture = cache().addImage("broken.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), eng::Size(7, 9));
    EXPECT_EQ(asked, std::vector<std::string>{dir.file("broken.png")});
    EXPECT_FALSE(cache().addImage("absent.png"));  // a file that is not there is never probed
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(TextureCacheTest, AnotherFolderOrRemoveAllForgetsWhatWasLoaded) {
    TempDir other;
    writeBytes(other.file("Drop.png"), pngHeader(10, 20));
    ASSERT_TRUE(cache().addImage("Drop.png"));
    // Asked for before the file exists anywhere, so that the name is remembered as missing.
    // Finding it after the change of folder shows that misses are forgotten along with textures.
    EXPECT_FALSE(cache().addImage("only-there.png"));
    writeBytes(other.file("only-there.png"), pngHeader(1, 1));

    cache().setSearchPath(other.path());
    auto drop = cache().addImage("Drop.png");
    ASSERT_TRUE(drop);
    // The name was loaded as 3 x 2 from the first folder; 10 x 20 shows that the old texture is
    // not reused.
    EXPECT_EQ(drop->size(), eng::Size(10, 20));
    EXPECT_TRUE(cache().addImage("only-there.png"));

    cache().removeAll();
    EXPECT_EQ(cache().loadedCount(), 0u);
    EXPECT_EQ(cache().loadCount(), 0u);
    EXPECT_TRUE(cache().missingNames().empty());
}

// Which file a name gives, with the single- and double-size sets and a
// language's own pictures: the sets on disk, the language and the set in
// use, the file and density it must give. The size is always the
// single-size file's (6 x 4 here; the double-size files are 12 x 8).
struct PictureFileCase {
    const char* name;
    std::vector<std::string> files;  // besides Drop.png, which every case has
    const char* language;
    eng::PictureSet set;
    // Relative to the search path.
    const char* file;
    // File pixels per unit of size along one side: a 12 x 8 file of density 2 has the size 6 x 4.
    int density;
};
void PrintTo(const PictureFileCase& c, std::ostream* os) { *os << c.name; }

class PictureFileTest : public ::testing::TestWithParam<PictureFileCase> {
protected:
    void SetUp() override {
        // Made for every case, as opening a file for writing does not create the folders above it.
        fs::create_directories(dir.file("2x/de"));
        fs::create_directories(dir.file("de"));
        writeBytes(dir.file("Drop.png"), pngHeader(6, 4));
        for (const std::string& file : GetParam().files)
            writeBytes(dir.file(file), file.starts_with("2x/") ? pngHeader(12, 8) : pngHeader(6, 4));
        cache().setSearchPath(dir.path());
        cache().removeAll();
    }
    void TearDown() override {
        cache().setSearchPath("");
        cache().removeAll();
    }
    static eng::TextureCache& cache() { return eng::TextureCache::instance(); }
    TempDir dir;
};

TEST_P(PictureFileTest, NameGivesTheFileOfTheSetAndLanguage) {
    const PictureFileCase& c = GetParam();
    // Language and set are chosen before the picture is first asked for, so this tests the first
    // lookup and not a later move.
    cache().setLanguage(c.language);
    cache().setPictureSet(c.set);
    auto texture = cache().addImage("Drop.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->path(), dir.file(c.file));
    EXPECT_EQ(texture->pixelDensity(), c.density);
    EXPECT_EQ(texture->size(), eng::Size(6, 4));
}

using eng::PictureSet;
// With "de" and the double set the order is 2x/de, de, 2x and then the plain file; language goes
// before density. So de/Drop.png with density 1 beats 2x/Drop.png, and the latter is used when
// there is no German picture at all. Auto stays with the single set as long as no larger draw
// scale has been reported.
INSTANTIATE_TEST_SUITE_P(
    Sets, PictureFileTest,
    ::testing::Values(
        PictureFileCase{"Single", {"2x/Drop.png"}, "", PictureSet::Single, "Drop.png", 1},
        PictureFileCase{"Double", {"2x/Drop.png"}, "", PictureSet::Double, "2x/Drop.png", 2},
        PictureFileCase{"DoubleMissingFallsBackToSingle", {}, "", PictureSet::Double, "Drop.png", 1},
        PictureFileCase{"AutoStartsSingle", {"2x/Drop.png"}, "", PictureSet::Auto, "Drop.png", 1},
        PictureFileCase{"LanguagesOwn", {"de/Drop.png", "2x/Drop.png"}, "de", PictureSet::Single, "de/Drop.png", 1},
        PictureFileCase{"LanguagesOwnDouble",
                        {"de/Drop.png", "2x/de/Drop.png", "2x/Drop.png"},
                        "de",
                        PictureSet::Double,
                        "2x/de/Drop.png",
                        2},
        // The common double-size picture would show the wrong language's words.
        PictureFileCase{"LanguagesOwnBeforeCommonDouble",
                        {"de/Drop.png", "2x/Drop.png"},
                        "de",
                        PictureSet::Double,
                        "de/Drop.png",
                        1},
        PictureFileCase{"LanguageWithoutItsOwn", {"2x/Drop.png"}, "de", PictureSet::Double, "2x/Drop.png", 2},
        PictureFileCase{
            "OtherLanguagesOwnUnused", {"de/Drop.png", "2x/de/Drop.png"}, "fr", PictureSet::Double, "Drop.png", 1}),
    CaseName());

TEST_F(TextureCacheTest, PicturesHandedOutMoveToTheOtherSetKeepingTheirSize) {
    fs::create_directories(dir.file("2x"));
    // Exactly twice the 3 x 2 of Drop.png, as a double-size file must be to be accepted.
    writeBytes(dir.file("2x/Drop.png"), pngHeader(6, 4));
    auto sprite = eng::Sprite::create("Drop.png");
    ASSERT_TRUE(sprite && sprite->getTexture());
    // The result tells whether the pictures changed, not whether the scale did: going on to 3
    // below also gives false.
    EXPECT_FALSE(cache().followDrawScale(1.25f));  // not above 1.25: still the single-size set
    EXPECT_EQ(cache().pictureScale(), 1);

    EXPECT_TRUE(cache().followDrawScale(1.26f));
    EXPECT_EQ(cache().pictureScale(), 2);
    EXPECT_EQ(sprite->getTexture()->path(), dir.file("2x/Drop.png"));
    EXPECT_EQ(sprite->getTexture()->pixelDensity(), 2);
    EXPECT_EQ(sprite->getTexture()->size(), eng::Size(3, 2));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(3, 2));
    EXPECT_FALSE(cache().followDrawScale(3)) << "no move within the set";

    EXPECT_TRUE(cache().setPictureSet(eng::PictureSet::Single)) << "a forced set wins over the scale";
    EXPECT_EQ(sprite->getTexture()->path(), dir.file("Drop.png"));
    EXPECT_FALSE(cache().followDrawScale(2));
    // Back on Auto the cache uses the last scale it was told, including one reported while the set
    // was forced, so the double set returns without another followDrawScale.
    EXPECT_TRUE(cache().setPictureSet(eng::PictureSet::Auto));
    EXPECT_EQ(sprite->getTexture()->pixelDensity(), 2);
    EXPECT_EQ(cache().loadCount(), 1u) << "a move is no new picture";
}

TEST_F(TextureCacheTest, ASetThatArrivesLaterIsTakenWhenLookedUpAgain) {
    cache().setPictureSet(eng::PictureSet::Double);
    auto drop = cache().addImage("Drop.png");
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->pixelDensity(), 1) << "shown from the single-size set meanwhile";
    // Nothing has changed on disk yet, so looking again moves no picture.
    EXPECT_FALSE(cache().lookUpFilesAgain());
    fs::create_directories(dir.file("2x"));
    writeBytes(dir.file("2x/Drop.png"), pngHeader(6, 4));
    EXPECT_TRUE(cache().lookUpFilesAgain());
    // drop was handed out before this file existed. The texture object is updated in place, so
    // whoever holds it sees the new file without asking again.
    EXPECT_EQ(drop->path(), dir.file("2x/Drop.png"));
}

TEST_F(TextureCacheTest, ADoubleSizeFileOfAnotherSizeIsNotUsedAndSaidSo) {
    std::string log;
    eng::setLogSink([&log](eng::LogLevel, const std::string& line) { log += line + "\n"; });
    fs::create_directories(dir.file("2x"));
    // Twice 3 x 2 would be 6 x 4; being 7 wide rules this file out, and the single-size one is
    // shown.
    writeBytes(dir.file("2x/Drop.png"), pngHeader(7, 4));
    writeBytes(dir.file("2x/broken.png"), Bytes{'n', 'o'});
    // 5 x 5 and 10 x 10 match, which shows that the double set is in use and only the mismatched
    // picture falls back.
    writeBytes(dir.file("whole.png"), pngHeader(5, 5));
    writeBytes(dir.file("2x/whole.png"), pngHeader(10, 10));
    cache().setPictureSet(eng::PictureSet::Double);
    auto drop = cache().addImage("Drop.png");
    // The sink refers to the local log, so it is taken out before an ASSERT can leave the test.
    eng::setLogSink(nullptr);
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->path(), dir.file("Drop.png"));
    EXPECT_EQ(drop->size(), eng::Size(3, 2));
    EXPECT_THAT(log, ::testing::HasSubstr(dir.file("2x/Drop.png") + " is not a picture twice the size of Drop.png"));
    EXPECT_FALSE(cache().addImage("broken.png")) << "the single-size file decides whether a picture exists";
    EXPECT_EQ(cache().addImage("whole.png")->pixelDensity(), 2);
}

TEST_F(TextureCacheTest, ALanguageThatIsNoCodeIsRefusedBeforeItBecomesAPath) {
    fs::create_directories(dir.file("de"));
    writeBytes(dir.file("de/Drop.png"), pngHeader(6, 4));
    std::string log;
    eng::setLogSink([&log](eng::LogLevel, const std::string& line) { log += line + "\n"; });
    // The language becomes a folder name below the search path, so separators, dots, blanks, line
    // ends and overlong text are refused, and the language stays empty.
    for (const char* bad : {"../de", "de/..", "/tmp", "d e", "de\n", "..", "a-very-long-language-code"}) {
        cache().setLanguage(bad);
        EXPECT_EQ(cache().language(), "") << bad;
    }
    eng::setLogSink(nullptr);
    EXPECT_THAT(log, ::testing::HasSubstr("no pictures of the language '../de': not a language code"));
    auto drop = cache().addImage("Drop.png");
    EXPECT_EQ(drop->path(), dir.file("Drop.png"));
    EXPECT_TRUE(cache().setLanguage("de")) << "a picture handed out takes the language's own";
    EXPECT_EQ(drop->path(), dir.file("de/Drop.png"));
    // A language's picture brings its own size, 6 x 4 instead of 3 x 2, unlike a double-size file,
    // which keeps the size of the single one.
    EXPECT_EQ(drop->size(), eng::Size(6, 4));
    cache().setLanguage("pt_BR");
    EXPECT_EQ(cache().language(), "pt_BR");
    // pt_BR is a valid code without a folder here, so the picture goes back to the common file.
    EXPECT_EQ(drop->path(), dir.file("Drop.png"));
}

struct DrawScaleCase {
    const char* name;
    eng::Size surface;
    // Below 1 when the surface is shown smaller than it is, as in a small window.
    float screenPixelsPerSurfacePixel;
    int scale;
};
void PrintTo(const DrawScaleCase& c, std::ostream* os) { *os << c.name; }
class PictureDrawScaleTest : public ::testing::TestWithParam<DrawScaleCase> {};

TEST_P(PictureDrawScaleTest, TheLargerStretchTimesTheScreensScaleChoosesTheSet) {
    const DrawScaleCase& c = GetParam();
    auto& cache = eng::TextureCache::instance();
    cache.removeAll();
    // The scale is the larger of width / 1024 and height / 768, times the screen's pixels per
    // surface pixel.
    cache.followDrawScale(eng::pictureDrawScale(c.surface, c.screenPixelsPerSurfacePixel));
    EXPECT_EQ(cache.pictureScale(), c.scale);
    cache.removeAll();
}

INSTANTIATE_TEST_SUITE_P(Screens, PictureDrawScaleTest,
                         ::testing::Values(DrawScaleCase{"DesignSize", {1024, 768}, 1, 1},
                                           DrawScaleCase{"JustAt125", {1280, 960}, 1, 1},
                                           DrawScaleCase{"JustOver125", {1281, 768}, 1, 2},
                                           DrawScaleCase{"WideByHeight", {1024, 961}, 1, 2},
                                           DrawScaleCase{"Tablet2048", {2048, 1536}, 1, 2},
                                           DrawScaleCase{"BrowserRatio2", {1024, 768}, 2, 2},
                                           DrawScaleCase{"FullScreen1920x1080", {1024, 768}, 1080.0f / 768, 2},
                                           DrawScaleCase{"SmallWindowOfABigSurface", {2048, 1536}, 0.5f, 1},
                                           DrawScaleCase{"Phone844x390Ratio3", {1024, 768}, 1170.0f / 768, 2}),
                         CaseName());
