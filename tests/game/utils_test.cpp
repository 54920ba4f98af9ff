/*
 * Checks how Utils turns design units into window pixels, scales nodes to the window and builds
 * frame animations from picture names. The expected numbers rest on a design space of 1024 x 768
 * that is stretched on each axis separately. The view and the texture cache are shared by the
 * whole process, so tests change them through a guard object or a fixture that cleans up when the
 * test ends. The window has to be set before Utils is called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CaseName.h"
#include "TestFiles.h"
#include "layout/Utils.h"

namespace {

// Runs each test on a window of the given size and puts 1024 x 768 back.
class WindowSize {
public:
    // The size set here reaches every Utils call until the destructor runs, so keep the object in
    // a named local. An unnamed temporary would die at the end of its own statement and the checks
    // would run at 1024 x 768.
    WindowSize(float w, float h) { eng::View::shared()->setFrameSize(w, h); }
    ~WindowSize() { eng::View::shared()->setFrameSize(1024, 768); }
};

// expectX is x * windowWidth / 1024 and expectY is y * windowHeight / 768. In WideUneven, 100 *
// 1280 / 1024 = 125 but 100 * 720 / 768 = 93.75, so a square in design units does not stay square.
struct MappingCase {
    const char* name;
    float windowWidth, windowHeight;
    float x, y;              // design units
    float expectX, expectY;  // window pixels
};

class UtilsMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(UtilsMappingTest, StretchesDesignSpaceToTheWindow) {
    const MappingCase& c = GetParam();
    WindowSize window(c.windowWidth, c.windowHeight);
    EXPECT_FLOAT_EQ(Utils::getWidth(c.x), c.expectX);
    EXPECT_FLOAT_EQ(Utils::getHeight(c.y), c.expectY);
    // The point version must agree with the two single-axis calls, so the same expected pair
    // serves both.
    eng::Vec2 p = Utils::makeMultiresolutionPoints({c.x, c.y});
    EXPECT_FLOAT_EQ(p.x, c.expectX);
    EXPECT_FLOAT_EQ(p.y, c.expectY);
}

// DesignOffScreen expects 1406 and -50 back unchanged: points outside the design space are not
// clamped to the window.
INSTANTIATE_TEST_SUITE_P(Windows, UtilsMappingTest,
                         ::testing::Values(MappingCase{"DesignOrigin", 1024, 768, 0, 0, 0, 0},
                                           MappingCase{"DesignMiddle", 1024, 768, 512, 384, 512, 384},
                                           MappingCase{"DesignCorner", 1024, 768, 1024, 768, 1024, 768},
                                           MappingCase{"DesignOddPoint", 1024, 768, 333, 217, 333, 217},
                                           MappingCase{"DesignOffScreen", 1024, 768, 1406, -50, 1406, -50},
                                           MappingCase{"DoubleMiddle", 2048, 1536, 512, 384, 1024, 768},
                                           MappingCase{"DoubleFraction", 2048, 1536, 1, 0.5f, 2, 1},
                                           MappingCase{"DoubleCorner", 2048, 1536, 1024, 768, 2048, 1536},
                                           MappingCase{"WideMiddle", 1280, 720, 512, 384, 640, 360},
                                           MappingCase{"WideCorner", 1280, 720, 1024, 768, 1280, 720},
                                           MappingCase{"WideUneven", 1280, 720, 100, 100, 125, 93.75f}),
                         CaseName());

// Halves of the design space land exactly on the window's halves: the
// arithmetic keeps them exact on every window.
TEST(UtilsTest, CentreIsExactOnEveryWindow) {
    // Only the first pair is spelled out. It gives the list its element type, which the bare
    // braces after it then take.
    for (auto [w, h] : {std::pair{1024.f, 768.f}, {2048.f, 1536.f}, {1280.f, 720.f}, {800.f, 600.f}}) {
        WindowSize window(w, h);
        // EXPECT_EQ is needed here, since EXPECT_FLOAT_EQ lets the last few bits differ and would
        // hide a rounding error. On the 1280 window 512 must give exactly 640.
        EXPECT_EQ(Utils::getWidth(512), w / 2);
        EXPECT_EQ(Utils::getHeight(384), h / 2);
    }
}

// The size is set by hand, so no picture has to be loaded. The tests pass get() on to Utils and
// must hold the returned pointer for as long as they use the node.
eng::RefPtr<eng::Node> nodeOfSize(float w, float h, float scale = 1) {
    auto node = eng::Node::create();
    node->setContentSize({w, h});
    node->setScale(scale);
    return node;
}

TEST(UtilsTest, MakeMultiResolutionScalesToTheWindowAndIsStable) {
    WindowSize window(1280, 720);
    auto node = nodeOfSize(200, 100);
    // The call sets the node's scale and also returns it, x first: 1280 / 1024 = 1.25 and 720 /
    // 768 = 0.9375. The node's own 200 x 100 does not enter the result.
    auto [sx, sy] = Utils::makeMultiResolution(node.get());
    EXPECT_FLOAT_EQ(sx, 1.25f);
    EXPECT_FLOAT_EQ(sy, 0.9375f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.9375f);

    // If the factor were multiplied onto the present scale, x would now be 1.25 * 1.25 = 1.5625.
    Utils::makeMultiResolution(node.get());  // a second call changes nothing
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.9375f);
}

TEST(UtilsTest, MakeMultiResolutionIgnoresTheEarlierScale) {
    WindowSize window(2048, 1536);
    // Multiplying onto the earlier scale would give 0.5, 2 and 6 instead of 2 each time, so the
    // case of 1 alone could not show the difference.
    for (float earlier : {0.25f, 1.f, 3.f}) {
        auto node = nodeOfSize(64, 48, earlier);
        Utils::makeMultiResolution(node.get());
        EXPECT_FLOAT_EQ(node->getScaleX(), 2) << earlier;
        EXPECT_FLOAT_EQ(node->getScaleY(), 2) << earlier;
    }
}

// Here the node's size is the divisor, not the design size: 1280 / 2048 = 0.625 and 720 / 1536 =
// 0.46875 in WideOverDouble. That is the one case whose node is not 1024 x 768, so it alone tells
// makeFullSize from makeMultiResolution.
struct FullSizeCase {
    const char* name;
    float windowWidth, windowHeight, nodeWidth, nodeHeight, scaleX, scaleY;
};

class UtilsFullSizeTest : public ::testing::TestWithParam<FullSizeCase> {};

TEST_P(UtilsFullSizeTest, CoversTheWholeWindow) {
    const FullSizeCase& c = GetParam();
    WindowSize window(c.windowWidth, c.windowHeight);
    auto node = nodeOfSize(c.nodeWidth, c.nodeHeight);
    Utils::makeFullSize(node.get());
    EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleY);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, UtilsFullSizeTest,
                         ::testing::Values(FullSizeCase{"WideOverDesign", 1280, 720, 1024, 768, 1.25f, 0.9375f},
                                           FullSizeCase{"WideOverDouble", 1280, 720, 2048, 1536, 0.625f, 0.46875f},
                                           FullSizeCase{"DesignOverDesign", 1024, 768, 1024, 768, 1, 1},
                                           FullSizeCase{"DoubleOverDesign", 2048, 1536, 1024, 768, 2, 2}),
                         CaseName());

// A sprite whose picture is missing has no size; its scale must stay a
// number instead of becoming infinite.
TEST(UtilsTest, NodeWithoutSizeKeepsItsScale) {
    WindowSize window(1280, 720);
    // The scale of 0.5 differs from 1 and from this window's 1.25 and 0.9375, so a reset to a
    // default would show as well as a division by the zero size.
    auto node = nodeOfSize(0, 0, 0.5f);
    auto [sx, sy] = Utils::makeMultiResolution(node.get());
    EXPECT_EQ(sx, 0.5f);
    EXPECT_EQ(sy, 0.5f);
    Utils::makeFullSize(node.get());
    EXPECT_EQ(node->getScaleX(), 0.5f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
}

// Three pictures exist (10 x 10 to the probe), so the frames can be told
// apart by name.
class UtilsAnimationTest : public ::testing::Test {
protected:
    // The old search path must be saved before it is replaced. The files can be empty because the
    // probe, not their content, gives the size. Emptying the cache keeps pictures loaded by
    // earlier tests from being found in it.
    void SetUp() override {
        for (const char* name : {"mm_fan1.png", "mm_fan2.png", "mm_fan3.png"}) writeTextFile(images_.file(name), "");
        auto& cache = eng::TextureCache::instance();
        savedPath_ = cache.searchPath();
        cache.removeAll();
        cache.setSearchPath(images_.path());
        cache.setImageProbe([](const std::string&) { return std::optional<eng::ImageInfo>({10, 10}); });
    }
    // Without this, later tests would search this test's folder and take pictures to be 10 x 10.
    void TearDown() override {
        auto& cache = eng::TextureCache::instance();
        cache.removeAll();
        cache.setImageProbe(eng::readPngSize);
        cache.setSearchPath(savedPath_);
    }
    // A null frame becomes "(none)" and keeps its place, so one comparison checks both the order
    // and the gaps.
    static std::vector<std::string> frameNames(const eng::Animate& animate) {
        std::vector<std::string> names;
        for (const auto& frame : animate.animation().frames()) names.push_back(frame ? frame->name() : "(none)");
        return names;
    }
    TempDir images_;
    std::string savedPath_;
};

TEST_F(UtilsAnimationTest, FramesAreTheGivenPicturesInTurn) {
    auto animate = Utils::createAnimate({"mm_fan3.png", "mm_fan1.png", "mm_fan2.png", "mm_fan1.png"}, 0.1f);
    ASSERT_TRUE(animate);
    EXPECT_THAT(frameNames(*animate),
                ::testing::ElementsAre("mm_fan3.png", "mm_fan1.png", "mm_fan2.png", "mm_fan1.png"));
    EXPECT_FLOAT_EQ(animate->animation().delayPerUnit(), 0.1f);
    // Four frames of 0.1 make 0.4. The tolerance is there because 0.1 has no exact binary value.
    EXPECT_NEAR(animate->getDuration(), 0.4, 1e-6);
    EXPECT_EQ(eng::TextureCache::instance().loadCount(), 3u);  // a picture shown twice is read once
}

TEST_F(UtilsAnimationTest, AMissingPictureIsAnEmptyFrameThatKeepsItsTime) {
    // SetUp writes no mm_fan9.png. Its gap still counts as one unit, 2 * 0.5 = 1.0, so a missing
    // picture does not make the animation run faster.
    auto animate = Utils::createAnimate({"mm_fan1.png", "mm_fan9.png"}, 0.5f);
    ASSERT_TRUE(animate);
    EXPECT_THAT(frameNames(*animate), ::testing::ElementsAre("mm_fan1.png", "(none)"));
    EXPECT_NEAR(animate->getDuration(), 1.0, 1e-6);
}

}  // namespace
