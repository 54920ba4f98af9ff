// The SDL renderer, drawn offscreen through capturePng and read back from
// the PNG: where each node lands, in which colour, in which order.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestFiles.h"
#include "eng/Engine.h"
#include "eng_sdl/Capture.h"
#include "eng_sdl/RgbaImage.h"
#include "eng_sdl/TrueTypeText.h"

namespace {

using eng::sdl::Rgba;
using eng::sdl::RgbaImage;

// Some tests compare with this by ==, which takes in the alpha, so an untouched pixel must be
// opaque as well as black.
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

::testing::AssertionResult near(Rgba actual, Rgba expected, int tolerance = 3) {
    // Alpha is left out of the comparison. The tolerance is inclusive: with 3, an expected 128
    // accepts 125 to 131.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << "), expected ("
               << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

// An 80 x 60 view with an empty running scene; pictures are made in a
// temporary folder that the texture cache reads.
class OffscreenRenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 80, kHeight = 60;

    // The director, the view and the texture cache are shared by the whole process, so each test
    // starts from a reset engine. The cache is pointed at this test's own folder so that pictures
    // can be named without a path.
    void SetUp() override {
        eng::resetEngine();
        auto& director = eng::Director::instance();
        eng::View::shared()->setFrameSize(kWidth, kHeight);
        director.setOpenGLView(eng::View::shared());
        eng::TextureCache::instance().setSearchPath(dir.path());
        scene = eng::Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override {
        // The fixture's own reference goes first, so that it does not keep the scene alive across
        // the engine's reset.
        scene.reset();
        eng::resetEngine();
    }

    void picture(const std::string& name, const RgbaImage& image) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with the failure recorded.
        ASSERT_TRUE(eng::sdl::writePng(dir.file(name), image));
    }
    eng::RefPtr<eng::Sprite> sprite(const std::string& name, Rgba colour, int w, int h) {
        // The file has to exist before the sprite is created, since the sprite finds it by name in
        // the search path.
        picture(name, RgbaImage(w, h, colour));
        return eng::Sprite::create(name);
    }
    eng::RefPtr<eng::Sprite> addSprite(const std::string& name, Rgba colour, eng::Vec2 at, int z = 0, int w = 10,
                                       int h = 10) {
        auto s = sprite(name, colour, w, h);
        s->setPosition(at);
        scene->addChild(s, z);
        return s;
    }

    // Draws the current scene to a file and reads that back. It uses EXPECT because ASSERT needs a
    // function returning void; when reading fails, an image of the usual size is returned so that
    // later pixel lookups still have something to read.
    RgbaImage shot() {
        const std::string path = dir.file("shot.png");
        EXPECT_TRUE(eng::sdl::capturePng(path));
        auto image = eng::sdl::readImage(path);
        EXPECT_TRUE(image.has_value());
        return image ? *image : RgbaImage(kWidth, kHeight);
    }
    // The pixel at (x, y) with y counted upwards, as the engine counts.
    static Rgba up(const RgbaImage& image, int x, int y) { return image.at(x, image.height - 1 - y); }

    TempDir dir;
    eng::RefPtr<eng::Scene> scene;
};

TEST_F(OffscreenRenderTest, EmptySceneIsABlackFrameOfTheViewsSize) {
    RgbaImage image = shot();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    for (const Rgba& p : image.pixels) ASSERT_EQ(p, kBlack);
}

TEST_F(OffscreenRenderTest, SpriteStandsAtItsPositionWithYUp) {
    addSprite("red.png", kRed, {20, 15});  // anchor at the centre: x 15..25, y 10..20
    RgbaImage image = shot();
    EXPECT_TRUE(near(up(image, 20, 15), kRed));
    EXPECT_TRUE(near(up(image, 16, 11), kRed));
    // Counted upwards, 44 is row 60 - 1 - 44 = 15 from the top.
    EXPECT_TRUE(near(up(image, 20, 44), kBlack));  // where it would be with y down
    EXPECT_TRUE(near(up(image, 28, 15), kBlack));
    EXPECT_TRUE(near(up(image, 20, 23), kBlack));
}

TEST_F(OffscreenRenderTest, ParentTransformAnchorAndScaleCompose) {
    auto parent = eng::Node::create();
    parent->setPosition(10, 10);
    parent->setScale(2);
    scene->addChild(parent);
    auto child = sprite("green.png", kGreen, 4, 4);
    child->setAnchorPoint({0, 0});
    // Position and size both go through the parent's scale: the near corner is 10 + 2 * 5 = 20,
    // the far one 10 + 2 * (5 + 4) = 28.
    child->setPosition(5, 5);  // in the parent: (20, 20) to (28, 28) on screen
    parent->addChild(child);
    RgbaImage image = shot();
    EXPECT_TRUE(near(up(image, 21, 21), kGreen));
    EXPECT_TRUE(near(up(image, 27, 27), kGreen));
    // An anchor left at the centre would put the child at 16 to 24, and this pixel would be green.
    EXPECT_TRUE(near(up(image, 17, 17), kBlack));
    EXPECT_TRUE(near(up(image, 31, 24), kBlack));
}

TEST_F(OffscreenRenderTest, ScaleXAndYStretchIndependently) {
    auto s = addSprite("blue.png", kBlue, {40, 30});
    s->setScaleX(3);     // x 25..55
    s->setScaleY(0.5f);  // y 27.5..32.5
    RgbaImage image = shot();
    EXPECT_TRUE(near(up(image, 27, 30), kBlue));
    EXPECT_TRUE(near(up(image, 53, 30), kBlue));
    // Scaling both ways by 3 would reach from y 15 to 45 and cover this pixel and the next one
    // probed.
    EXPECT_TRUE(near(up(image, 40, 35), kBlack));
    EXPECT_TRUE(near(up(image, 40, 25), kBlack));
}

TEST_F(OffscreenRenderTest, RotationIsClockwiseAndNegativeScaleMirrors) {
    // Two colours show which end is which, which a picture of one colour could not after a half
    // turn or a mirroring.
    RgbaImage halves(20, 4, kBlue);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) halves.at(x, y) = kRed;  // left half red
    picture("halves.png", halves);
    struct Case {
        float rotation, scaleX;
        eng::Vec2 red, blue;  // where each half ends up, around the centre (40, 30)
    };
    // At 30 degrees a point 9 pixels left of the centre moves to about 7.8 left and 4.5 up, hence
    // (32, 34). The half turn and the mirroring expect the same picture, as the halves are plain
    // from top to bottom.
    const Case cases[] = {
        {0, 1, {35, 30}, {45, 30}},
        // A quarter turn clockwise brings the left end to the top.
        {90, 1, {40, 35}, {40, 25}},
        {-90, 1, {40, 25}, {40, 35}},
        {180, 1, {45, 30}, {35, 30}},
        {30, 1, {32, 34}, {48, 26}},
        {0, -1, {45, 30}, {35, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << ", scale x " << c.scaleX);
        scene->removeAllChildren();
        auto s = eng::Sprite::create("halves.png");
        s->setPosition(40, 30);
        s->setRotation(c.rotation);
        s->setScaleX(c.scaleX);
        scene->addChild(s);
        RgbaImage image = shot();
        EXPECT_TRUE(near(up(image, int(c.red.x), int(c.red.y)), kRed));
        EXPECT_TRUE(near(up(image, int(c.blue.x), int(c.blue.y)), kBlue));
    }
}

TEST_F(OffscreenRenderTest, OpacityFadesTowardsWhatIsBehind) {
    auto s = addSprite("white.png", kWhite, {40, 30});
    // Over black, white at 128 of 255 leaves 255 * 128 / 255 = 128 in each channel.
    s->setOpacity(128);
    RgbaImage image = shot();
    EXPECT_TRUE(near(up(image, 40, 30), {128, 128, 128, 255}));
}

TEST_F(OffscreenRenderTest, InvisibleNodeHidesItsChildren) {
    auto parent = eng::Node::create();
    // Only the parent is hidden. The child stays visible itself, and would turn the probed pixel
    // red if it were drawn.
    parent->setVisible(false);
    scene->addChild(parent);
    auto child = sprite("red.png", kRed, 10, 10);
    child->setPosition(40, 30);
    parent->addChild(child);
    RgbaImage image = shot();
    EXPECT_TRUE(near(up(image, 40, 30), kBlack));
}

TEST_F(OffscreenRenderTest, HigherZDrawsOnTopAndTiesKeepTheOrderAdded) {
    struct Case {
        int redZ, blueZ;
        Rgba onTop;
    };
    // On a tie the later one, blue, wins. The last case shows that negative values are ordered as
    // numbers too: -1 lies above -2.
    const Case cases[] = {{0, 0, kBlue}, {1, 0, kRed}, {0, 1, kBlue}, {-1, -2, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "red z " << c.redZ << ", blue z " << c.blueZ);
        scene->removeAllChildren();
        // Both squares cover the same place, so the pixel at the centre has the colour of
        // whichever was drawn last.
        addSprite("red.png", kRed, {40, 30}, c.redZ);  // added first
        addSprite("blue.png", kBlue, {40, 30}, c.blueZ);
        EXPECT_TRUE(near(up(shot(), 40, 30), c.onTop));
    }
}

TEST_F(OffscreenRenderTest, UnreadablePictureDrawsNothingAndTheRestStillDraws) {
    picture("broken.png", RgbaImage(10, 10, kRed));
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 keeps the size readable and
    // cuts into what follows. The cut comes before the sprite is created, so the whole picture is
    // never loaded.
    std::filesystem::resize_file(dir.file("broken.png"), 40);  // the header says 10 x 10, the pixels are gone
    auto broken = eng::Sprite::create("broken.png");
    // The sprite must have a texture here, so that drawing it is what has to cope with the absent
    // pixels.
    ASSERT_TRUE(broken->getTexture());
    broken->setPosition(20, 30);
    scene->addChild(broken);
    addSprite("green.png", kGreen, {60, 30});
    RgbaImage image = shot();
    EXPECT_TRUE(near(up(image, 20, 30), kBlack));
    EXPECT_TRUE(near(up(image, 60, 30), kGreen));
}

TEST_F(OffscreenRenderTest, LargePictureCoversTheFrameWithoutSeams) {
    // Replaces the size given in SetUp; the frame has to follow it. The turned wall spans about
    // 990 x 747, so none of it is cut off by the frame and its whole area can be counted.
    eng::View::shared()->setFrameSize(1024, 768);
    picture("wall.png", RgbaImage(600, 400, kWhite));
    auto wall = eng::Sprite::create("wall.png");
    wall->setPosition(512, 384);
    wall->setScale(1.5f);  // 900 x 600 pixels
    wall->setRotation(10);
    wall->setOpacity(128);  // a pixel drawn twice, where pieces overlap, would be brighter
    scene->addChild(wall);
    RgbaImage image = shot();
    ASSERT_EQ(image.width, 1024);
    long covered = 0;
    for (const Rgba& p : image.pixels) {
        if (p == kBlack) continue;
        // Anything not black must have the one blended colour. Drawn twice, a pixel would come to
        // about 128 + 128 * 127 / 255 = 192, and a seam would show as a darker one.
        ASSERT_TRUE(near(p, {128, 128, 128, 255}));
        ++covered;
    }
    // The margin is 0.5 per cent of 540000, or 2700 pixels, for the rounding along the slanted
    // edges; a gap of black pixels larger than that fails.
    EXPECT_NEAR(double(covered), 900.0 * 600.0, 900.0 * 600.0 * 0.005);
}

TEST_F(OffscreenRenderTest, ShotIntoAMissingFolderFails) {
    EXPECT_FALSE(eng::sdl::capturePng(dir.file("no/such/folder/shot.png")));
}

// A particle system whose particles all sit still at the emitter, in one colour.
class StillParticles : public eng::ParticleSystemQuad {
public:
    // Start and end are equal in size and colour, so a particle looks the same at any age and the
    // picture does not depend on when it is taken. At most 20 live at once.
    static eng::RefPtr<StillParticles> create(eng::Color4F colour, eng::BlendFunc blend) {
        eng::RefPtr<StillParticles> p(new StillParticles());
        p->initWithTotalParticles(20);
        p->setPositionType(eng::PositionType::Grouped);
        p->setDuration(kDurationInfinity);
        p->setLife(10);
        p->setEmissionRate(600);
        p->setStartSize(12);
        p->setEndSize(12);
        p->setStartColor(colour);
        p->setEndColor(colour);
        p->setBlendFunc(blend);
        return p;
    }
};

TEST_F(OffscreenRenderTest, ParticlesDrawInTheirColourWithTheirBlendFunction) {
    struct Case {
        const char* name;
        eng::BlendFunc blend;
        Rgba expected;  // a red particle over a blue picture
    };
    // The expected colours hold however many particles lie on top of one another: opaque red
    // replaces the blue once and for all, while added red stops at 255 and leaves the blue at 255.
    const Case cases[] = {{"alpha", eng::kBlendAlpha, kRed}, {"additive", eng::kBlendAdditive, {255, 0, 255, 255}}};
    picture("spark.png", RgbaImage(8, 8, kWhite));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        auto back = addSprite("blue.png", kBlue, {40, 30}, 0, 40, 40);
        auto particles = StillParticles::create({1, 0, 0, 1}, c.blend);
        particles->setTexture(eng::TextureCache::instance().addImage("spark.png"));
        particles->setPosition(40, 30);
        scene->addChild(particles, 1);
        // Particles come out as time passes, so the system has to be in the running scene before
        // this step; the count checked next makes sure there is something to draw.
        eng::Director::instance().step(eng::kStepSeconds);
        ASSERT_GT(particles->getParticleCount(), 0u);
        RgbaImage image = shot();
        EXPECT_TRUE(near(up(image, 40, 30), c.expected));
        // The particles reach 6 pixels from the centre, up to y 36, while the blue picture goes on
        // to 50.
        EXPECT_TRUE(near(up(image, 40, 40), kBlue));  // beyond the particles' 12 pixels
    }
}

TEST_F(OffscreenRenderTest, UntexturedParticlesStillShow) {
    // No texture is set, so the particles must appear in their plain colour.
    auto particles = StillParticles::create({0, 1, 0, 1}, eng::kBlendAlpha);
    particles->setPosition(40, 30);
    scene->addChild(particles);
    eng::Director::instance().step(eng::kStepSeconds);
    EXPECT_TRUE(near(up(shot(), 40, 30), kGreen));
}

// How many pixels of the frame are mostly `channel` (0 red, 1 green, 2 blue).
int pixelsOf(const RgbaImage& image, int channel) {
    int count = 0;
    for (const Rgba& p : image.pixels) {
        int v[3] = {p.r, p.g, p.b};
        // The other two channels are found by wrapping round: for green (1) they are 2 and 0. Both
        // must be low, so white and grey pixels do not count.
        if (v[channel] > 150 && v[(channel + 1) % 3] < 60 && v[(channel + 2) % 3] < 60) ++count;
    }
    return count;
}

TEST_F(OffscreenRenderTest, LabelDrawsItsTextInItsColourOnItsBox) {
    // Installed before the label is created, so that the label's box is measured with the same
    // font it is drawn in.
    eng::sdl::useTrueTypeTextMeasure();
    auto label = eng::LabelTTF::create("Hi", "Helvetica", 24);
    label->setColor({0, 255, 0});
    label->setAnchorPoint({0, 0});
    label->setPosition(4, 4);
    scene->addChild(label);
    RgbaImage image = shot();
    EXPECT_GT(pixelsOf(image, 1), 20);
    // Nothing outside the label's box.
    eng::Size box = label->getContentSize();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The label starts at 4 and ends at 4 plus its size; one more pixel on each side is
            // allowed for soft edges.
            if (x < 3 || x > 5 + box.width || y < 3 || y > 5 + box.height) {
                ASSERT_TRUE(near(up(image, x, y), kBlack)) << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(OffscreenRenderTest, LabelsReadOnLightAndDarkBackgrounds) {
    eng::sdl::useTrueTypeTextMeasure();
    for (Rgba background : {kWhite, kBlack, Rgba{200, 190, 255, 255}}) {
        auto fill = addSprite("background.png", background, {40, 30}, -1, kWidth, kHeight);
        auto label = eng::LabelTTF::create("8", "Helvetica", 40);
        label->setPosition(40, 30);
        scene->addChild(label);
        // White letters with a dark outline stand out from whatever lies behind.
        auto brightness = [](Rgba p) { return (p.r + p.g + p.b) / 3; };
        int standingOut = 0;
        // On the pale violet, of mean brightness 215, white is only 40 away, so just the dark
        // outline counts, as it does on white. On black it is the white letter that counts.
        for (const Rgba& p : shot().pixels) standingOut += std::abs(brightness(p) - brightness(background)) > 100;
        EXPECT_GT(standingOut, 60) << int(background.r) << "," << int(background.g) << "," << int(background.b);
        // Both are taken away again, or the next background would be judged with this round's
        // label still in the frame.
        scene->removeChild(label.get());
        scene->removeChild(fill.get());
    }
}

TEST_F(OffscreenRenderTest, AGrownLabelIsAsSharpAsOneDrawnAtThatSize) {
    eng::sdl::useTrueTypeTextMeasure();
    // Draws a single "8" and removes it again, so the two frames share a scene without showing
    // each other's label. Size 8 grown 5 times and size 40 should cover the same area.
    auto frameOf = [&](float fontSize, float scale) {
        auto label = eng::LabelTTF::create("8", "Helvetica", fontSize);
        label->setPosition(40, 30);
        label->setScale(scale);
        scene->addChild(label);
        RgbaImage image = shot();
        scene->removeChild(label.get());
        return image;
    };
    const RgbaImage grown = frameOf(8, 5), drawn = frameOf(40, 1);
    // Soft edges, neither background nor letter nor outline, are few in both
    // (the grown one drawn at 8 pixels and stretched has about eight times as many).
    auto soft = [](const RgbaImage& image) {
        int n = 0;
        for (const Rgba& p : image.pixels) {
            const int v = (p.r + p.g + p.b) / 3;
            // Adds one for each brightness from 71 to 199, between the dark background or outline
            // and the white letter.
            n += v > 70 && v < 200;
        }
        return n;
    };
    // An empty frame would have no soft pixels, so this also shows that the letter was drawn.
    EXPECT_GT(soft(drawn), 0);
    EXPECT_LT(soft(grown), soft(drawn) * 2) << "the grown label is blurred";
}

// The test machines have URW's fonts too (openbox brings them), which
// fontconfig prefers for "Helvetica".
TEST(TrueTypeTextTest, HelveticaIsTheLabelsOwnInstalledFont) {
    std::string file = eng::sdl::resolveFontFile("Helvetica");
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    // Only the file name is compared, as the folder fonts are installed in differs between
    // systems.
    EXPECT_EQ(std::filesystem::path(file).filename(), "LiberationSans-Bold.ttf");
}

TEST(TrueTypeTextTest, MeasureFollowsTheGlyphsAndTheSize) {
    eng::Size wide = eng::sdl::measureText("WWWW", "Helvetica", 20);
    eng::Size narrow = eng::sdl::measureText("iiii", "Helvetica", 20);
    eng::Size big = eng::sdl::measureText("WWWW", "Helvetica", 40);
    eng::Size twoLines = eng::sdl::measureText("WWWW\nii", "Helvetica", 20);
    EXPECT_GT(wide.width, 2 * narrow.width);
    // The height belongs to the line, not to its glyphs.
    EXPECT_EQ(wide.height, narrow.height);
    // Twice the size need not give exactly twice the width, as glyph widths may be rounded; 4
    // pixels allow one for each letter.
    EXPECT_NEAR(big.width, 2 * wide.width, 4);
    // The widest line sets the width, so the short second line adds only height.
    EXPECT_EQ(twoLines.width, wide.width);
    EXPECT_GT(twoLines.height, 1.5f * wide.height);
}

TEST(TrueTypeTextTest, LabelsTakeTheMeasuredSize) {
    eng::sdl::useTrueTypeTextMeasure();
    // The leading space is part of the text to be measured, and the two sizes must agree exactly.
    auto label = eng::LabelTTF::create(" 12", "Helvetica", 50);
    EXPECT_EQ(label->getContentSize(), eng::sdl::measureText(" 12", "Helvetica", 50));
}

}  // namespace
