/*
 * Draws small known pictures and shapes through SdlRenderDevice into a frame in memory, reads the
 * frame back and checks single pixels or the whole of it. Most tests share a fixture that makes a
 * fresh 64 by 48 device, and drawPicture runs one full frame: texture, beginFrame, quad, endFrame,
 * readPixels. Expected colours are worked out by hand, or come from a second drawing of the same
 * thing, either by SDL's software renderer or from a decoded image. The remaining tests cover
 * loading and saving picture files and a texture that lives longer than its device.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlHandles.h"
#include "engine/backend/SdlRenderDevice.h"

namespace eng {
namespace {

// The usual clear colour; where a test expects it, nothing may have been drawn on that pixel.
constexpr Color4B kBlack{0, 0, 0, 255};

// A picture whose four quadrants are red, green, blue and white (top left, top right, bottom
// left, bottom right).
Image quadrants(int size, std::uint8_t alpha = 255) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // With size 16, columns 0 to 7 are left and 8 to 15 right, and rows split the same
            // way.
            bool right = x >= size / 2, bottom = y >= size / 2;
            Color4B c = !bottom
                            ? (right ? Color4B(0, 255, 0, alpha) : Color4B(255, 0, 0, alpha))
                            : (right ? Color4B(255, 255, 255, alpha) : Color4B(0, 0, 255, alpha));
            std::uint8_t* p = image.pixel(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return image;
}

Color4B at(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Corners bottom-left, bottom-right, top-right, top-left of a quad at (x, y, w, h), y down.
void rectCorners(float x, float y, float w, float h, Vec2 out[4]) {
    // The order matches the picture's own corners, so moving a point to another slot turns or
    // mirrors the picture. For (8, 8, 32, 32) the slots are (8, 40), (40, 40), (40, 8) and (8, 8),
    // covering pixels 8 to 39 each way.
    out[0] = {x, y + h};
    out[1] = {x + w, y + h};
    out[2] = {x + w, y};
    out[3] = {x, y};
}

class SdlRenderDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device = SdlRenderDevice::createHeadless(64, 48);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // device without checking it.
        ASSERT_TRUE(device);
    }
    Image drawPicture(const Image& picture, const Vec2 corners[4], Color4B tint,
                      Color4B clear = kBlack) {
        // Held in a local so that the texture stays alive until the frame has been finished and
        // read.
        Ptr<Texture> texture = device->createTexture(picture);
        device->beginFrame(clear);
        device->drawQuad(texture, Rect(0, 0, picture.width, picture.height), corners, tint);
        device->endFrame();
        return device->readPixels();
    }
    std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(SdlRenderDeviceTest, HeadlessFrameHasTheSizeAndClearColour) {
    EXPECT_EQ(device->frameWidth(), 64);
    EXPECT_EQ(device->frameHeight(), 48);
    EXPECT_TRUE(device->isHeadless());
    device->beginFrame(Color4B(10, 20, 30, 255));
    device->endFrame();
    Image frame = device->readPixels();
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 48);
    EXPECT_EQ(at(frame, 0, 0), Color4B(10, 20, 30, 255));
    // The last pixel of a 64 by 48 frame; together with (0, 0) it shows that the clear reaches
    // opposite corners.
    EXPECT_EQ(at(frame, 63, 47), Color4B(10, 20, 30, 255));
}

struct QuadCase {
    const char* name;
    // The flips say which corners are swapped. The colours are what the screen must then show at
    // the top left and top right of the quad.
    bool flipX, flipY;
    Color4B topLeft, topRight;
};

TEST_F(SdlRenderDeviceTest, AxisAlignedQuadsCopyWithFlips) {
    const QuadCase cases[] = {
        {"plain", false, false, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"flipped x", true, false, {0, 255, 0, 255}, {255, 0, 0, 255}},
        {"flipped y", false, true, {0, 0, 255, 255}, {255, 255, 255, 255}},
        {"flipped both", true, true, {255, 255, 255, 255}, {0, 0, 255, 255}},
    };
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 corners[4];
        rectCorners(8, 8, 32, 32, corners);
        // Slots 0 and 1 are the bottom corners, 3 and 2 the top ones. Swapping within each pair
        // mirrors left and right without moving the quad; the swaps for flipY exchange bottom and
        // top instead.
        if (c.flipX) {
            std::swap(corners[0], corners[1]);
            std::swap(corners[2], corners[3]);
        }
        if (c.flipY) {
            std::swap(corners[0], corners[3]);
            std::swap(corners[1], corners[2]);
        }
        Image frame = drawPicture(quadrants(16), corners, Color4B(255, 255, 255, 255));
        // The quad covers 8 to 39 and its quadrants meet at 24, so 12 and 35 lie well inside a
        // single colour. Pixels 7 and 40 are the first ones outside, which catches a quad that is
        // one pixel too large.
        EXPECT_EQ(at(frame, 12, 12), c.topLeft);
        EXPECT_EQ(at(frame, 35, 12), c.topRight);
        EXPECT_EQ(at(frame, 7, 7), kBlack);
        EXPECT_EQ(at(frame, 40, 40), kBlack);
    }
}

// A region of a picture drawn mirrored shows that region's pixels in reverse order, also when
// drawn again (the mirrored picture is made once), tinted, and inside a clip.
TEST_F(SdlRenderDeviceTest, FlippedRegionsMirrorTheRegionOnly) {
    const Color4B stripes[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    // Four stripes of 4 pixels each. The region drawn below takes the first 8 columns, so it holds
    // only red and green.
    Image picture(16, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
            const Color4B& c = stripes[x / 4];
            std::uint8_t* p = picture.pixel(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    Ptr<Texture> texture = device->createTexture(picture);
    Vec2 corners[4];
    rectCorners(0, 0, 32, 8, corners);  // the region (8 pixels) drawn 4 times as wide
    std::swap(corners[0], corners[1]);
    std::swap(corners[2], corners[3]);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        device->beginFrame(kBlack);
        // As large as the frame, so it cuts nothing off; the mirrored drawing just has to work
        // with a clip set.
        device->pushClip(Rect(0, 0, 64, 48));
        device->drawQuad(texture, Rect(0, 0, 8, 4), corners, Color4B(255, 255, 255, 255));
        device->popClip();
        device->endFrame();
        Image frame = device->readPixels();
        // Each source pixel is 4 screen pixels wide. Screen x = 4 is the second source pixel from
        // the right, column 6, which is green; x = 28 is column 0, which is red. Blue or yellow
        // here would mean that the whole picture was mirrored instead of the region.
        EXPECT_EQ(at(frame, 4, 4), stripes[1]);
        EXPECT_EQ(at(frame, 28, 4), stripes[0]);
        EXPECT_EQ(at(frame, 40, 4), kBlack);
    }
}

TEST_F(SdlRenderDeviceTest, TintAndOpacityModulate) {
    Vec2 corners[4];
    rectCorners(0, 0, 64, 48, corners);
    Image white(4, 4);
    // Fills all four bytes of every pixel, alpha included, so the picture is opaque white and the
    // result shows the tint alone.
    std::fill(white.pixels.begin(), white.pixels.end(), 255);
    Image tinted = drawPicture(white, corners, Color4B(255, 128, 0, 255));
    Color4B c = at(tinted, 30, 30);
    EXPECT_EQ(c.r, 255);
    // White times the tint: 255 * 128 / 255 = 128. The tolerance leaves room for rounding in the
    // modulation.
    EXPECT_NEAR(c.g, 128, 2);
    EXPECT_EQ(c.b, 0);
    Image faded = drawPicture(white, corners, Color4B(255, 255, 255, 128), Color4B(0, 0, 0, 255));
    // Here the tint's alpha does the fading: 255 * 128 / 255 over black gives about 128.
    EXPECT_NEAR(at(faded, 30, 30).r, 128, 2);
    // A neutral tint after a coloured one must draw the picture unchanged again.
    Image plain = drawPicture(white, corners, Color4B(255, 255, 255, 255));
    EXPECT_EQ(at(plain, 30, 30), Color4B(255, 255, 255, 255));
}

TEST_F(SdlRenderDeviceTest, TranslucentPicturesBlend) {
    Vec2 corners[4];
    rectCorners(0, 0, 64, 48, corners);
    Image frame = drawPicture(quadrants(16, 128), corners, Color4B(255, 255, 255, 255),
                              Color4B(0, 0, 0, 255));
    // The alpha of 128 comes from the picture this time and the tint is neutral. Pixel (5, 5) lies
    // in the red quadrant, so red over black ends near 128.
    EXPECT_NEAR(at(frame, 5, 5).r, 128, 2);
}

TEST_F(SdlRenderDeviceTest, RotatedQuadsGoThroughGeometry) {
    // A square turned 45 degrees around (32, 24): its centre is covered, the frame's corners not.
    Vec2 corners[4] = {{32, 44}, {52, 24}, {32, 4}, {12, 24}};
    Image white(8, 8);
    std::fill(white.pixels.begin(), white.pixels.end(), 255);
    Image frame = drawPicture(white, corners, Color4B(255, 255, 255, 255));
    EXPECT_EQ(at(frame, 32, 24), Color4B(255, 255, 255, 255));
    // Both points lie inside the box around the turned square, x 12 to 52 and y 4 to 44, but
    // outside the square itself: |14 - 32| + |6 - 24| = 36, more than its half diagonal of 20.
    // Drawing the quad as an upright rectangle would cover them.
    EXPECT_EQ(at(frame, 14, 6), kBlack);
    EXPECT_EQ(at(frame, 50, 42), kBlack);
}

TEST_F(SdlRenderDeviceTest, SolidTrianglesAndNestedClips) {
    const Color4B red{255, 0, 0, 255};
    // Two triangles sharing the diagonal from (0, 0) to (64, 48) cover the whole frame, so
    // whatever stays black was cut off by a clip.
    Vertex quad[6] = {{{0, 0}, red, {}}, {{64, 0}, red, {}},  {{64, 48}, red, {}},
                      {{0, 0}, red, {}}, {{64, 48}, red, {}}, {{0, 48}, red, {}}};
    device->beginFrame(kBlack);
    device->pushClip(Rect(10, 10, 30, 30));
    device->pushClip(Rect(20, 0, 40, 20));  // intersection: x 20..40, y 10..20
    device->drawTriangles(nullptr, quad, 6);
    device->popClip();
    device->pushClip(Rect(0, 0, 0, 0));  // empty: draws nothing
    // The outer clip is still in force here. Were the empty clip taken as no clip, this would
    // paint (15, 15) and (25, 25) red.
    device->drawTriangles(nullptr, quad, 6);
    device->popClip();
    // Removes the outer clip, so that every push has its pop before the frame ends.
    device->popClip();
    device->endFrame();
    Image frame = device->readPixels();
    // Inside both clips. Of the black points, (15, 15) and (25, 25) are only in the outer clip,
    // (45, 15) only in the inner one and (2, 2) in neither. A nested clip that replaced the outer
    // one would turn (45, 15) red.
    EXPECT_EQ(at(frame, 25, 15), red);
    EXPECT_EQ(at(frame, 15, 15), kBlack);
    EXPECT_EQ(at(frame, 25, 25), kBlack);
    EXPECT_EQ(at(frame, 45, 15), kBlack);
    EXPECT_EQ(at(frame, 2, 2), kBlack);
}

TEST_F(SdlRenderDeviceTest, SolidRectanglesBlendLikeTriangles) {
    // A translucent rectangle (the fast path) and the same colour as one triangle (geometry).
    const Color4B halfRed{255, 0, 0, 128};
    Vertex rectangle[6] = {{{8, 8}, halfRed, {}}, {{24, 8}, halfRed, {}},  {{24, 24}, halfRed, {}},
                           {{8, 8}, halfRed, {}}, {{24, 24}, halfRed, {}}, {{8, 24}, halfRed, {}}};
    Vertex triangle[3] = {{{40, 8}, halfRed, {}}, {{60, 8}, halfRed, {}}, {{40, 40}, halfRed, {}}};
    device->beginFrame({255, 255, 255, 255});
    device->drawTriangles(nullptr, rectangle, 6);
    device->drawTriangles(nullptr, triangle, 3);
    device->endFrame();
    Image frame = device->readPixels();
    const Color4B inRectangle = at(frame, 16, 16), inTriangle = at(frame, 42, 10);
    EXPECT_EQ(inRectangle.r, 255);
    // Over white, green keeps 255 * (255 - 128) / 255 = 127, while red stays at 255 because both
    // colours have it full.
    EXPECT_NEAR(inRectangle.g, 127, 1);
    // Both ways of drawing must agree to within one step, or a shape would change shade depending
    // on how it happened to be drawn.
    EXPECT_NEAR(inRectangle.g, inTriangle.g, 1);
    EXPECT_NEAR(inRectangle.b, inTriangle.b, 1);
    EXPECT_EQ(at(frame, 8, 8), inRectangle);  // the edges are whole pixels: 8 in, 24 out
    EXPECT_EQ(at(frame, 23, 23), inRectangle);
    EXPECT_EQ(at(frame, 24, 16), Color4B(255, 255, 255, 255));
    EXPECT_EQ(at(frame, 16, 7), Color4B(255, 255, 255, 255));
}

// Headless, a translucent rectangle is blended straight into the memory frame: pixel for pixel
// what SDL's own software renderer makes of it, for every alpha, over pictures of any colour,
// under clips (nested, partly off the frame, empty).
TEST(SdlRenderDeviceFill, TranslucentRectanglesBlendExactlyAsSdlDoes) {
    constexpr int kWidth = 64, kHeight = 48;
    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::createHeadless(kWidth, kHeight);
    ASSERT_TRUE(device);
    // Every pixel a different colour and alpha, drawn as an opaque copy so the frame holds it.
    Image noise(kWidth, kHeight);
    std::uint32_t seed = 12345;
    for (std::uint8_t& byte : noise.pixels) {
        // A fixed seed gives the same noise on every run. The unsigned multiplication wraps at 32
        // bits, and the top byte is taken because the low bits of such a generator repeat quickly.
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    // Every fourth byte, starting at 3, is a pixel's alpha. Making it opaque lets the picture
    // replace the cleared frame without blending.
    for (std::size_t i = 3; i < noise.pixels.size(); i += 4) noise.pixels[i] = 255;
    Ptr<Texture> picture = device->createTexture(noise);
    // The renderer below draws into this surface, so the surface must live longer. Locals are
    // destroyed in reverse order, which makes declaring it first enough.
    sdl::SurfacePtr reference(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr referenceRenderer(SDL_CreateSoftwareRenderer(reference.get()));
    ASSERT_TRUE(reference && referenceRenderer);
    // One rectangle in whole pixels with its colour; nullopt as the clip means the rectangle is
    // limited by the frame alone.
    struct Fill {
        SDL_Rect rect;
        Color4B color;
        std::optional<SDL_Rect> clip;
    };
    std::vector<Fill> fills;
    for (int alpha = 1; alpha < 255; alpha += 3)
        fills.push_back(
            {{alpha % 40 - 8, alpha % 30 - 6, 30, 25},
             Color4B(static_cast<std::uint8_t>(alpha * 7), static_cast<std::uint8_t>(255 - alpha),
                     static_cast<std::uint8_t>(alpha * 13), static_cast<std::uint8_t>(alpha)),
             alpha % 3 == 0 ? std::optional<SDL_Rect>(SDL_Rect{10, 5, 40, 30}) : std::nullopt});
    // The clip reaches past the frame, leaving only x 50 to 63 and y 40 to 47 to be filled.
    fills.push_back({{0, 0, kWidth, kHeight}, Color4B(0, 0, 0, 128), SDL_Rect{50, 40, 30, 30}});
    fills.push_back({{0, 0, kWidth, kHeight}, Color4B(255, 255, 255, 200), SDL_Rect{5, 5, 0, 0}});
    fills.push_back({{0, 0, kWidth, kHeight}, Color4B(30, 60, 90, 77), std::nullopt});
    // Lists the corners as two triangles in the same order as the rectangle in
    // SolidRectanglesBlendLikeTriangles.
    auto corners = [](const SDL_Rect& r, Color4B c) {
        const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
        const float x1 = x0 + static_cast<float>(r.w), y1 = y0 + static_cast<float>(r.h);
        return std::vector<Vertex>{{{x0, y0}, c, {}}, {{x1, y0}, c, {}}, {{x1, y1}, c, {}},
                                   {{x0, y0}, c, {}}, {{x1, y1}, c, {}}, {{x0, y1}, c, {}}};
    };
    device->beginFrame(kBlack);
    Vec2 whole[4];
    rectCorners(0, 0, kWidth, kHeight, whole);
    // Picture, quad and frame have the same size and the tint is neutral, so this copies the noise
    // pixel for pixel.
    device->drawQuad(picture, Rect(0, 0, kWidth, kHeight), whole, Color4B(255, 255, 255, 255));
    // SDL's default draw mode overwrites, so without this the reference would ignore the alpha of
    // its fills.
    SDL_SetRenderDrawBlendMode(referenceRenderer.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect frameRect{0, 0, kWidth, kHeight};
    SDL_LockSurface(reference.get());
    // Writes the noise straight into the reference surface, so both sides start from the same
    // pixels. The surface's own pitch is used, as its rows may be longer than width * 4.
    SDL_ConvertPixels(kWidth, kHeight, SDL_PIXELFORMAT_RGBA32, noise.pixels.data(), kWidth * 4,
                      SDL_PIXELFORMAT_ARGB8888, reference->pixels, reference->pitch);
    SDL_UnlockSurface(reference.get());
    // Both sides apply the fills in the same order, and the order counts: each fill blends with
    // the result of those before it, so a rounding difference can carry on to the final frame.
    for (const Fill& fill : fills) {
        if (fill.clip)
            device->pushClip(
                Rect(static_cast<float>(fill.clip->x), static_cast<float>(fill.clip->y),
                     static_cast<float>(fill.clip->w), static_cast<float>(fill.clip->h)));
        const std::vector<Vertex> quad = corners(fill.rect, fill.color);
        device->drawTriangles(nullptr, quad.data(), 6);
        if (fill.clip) device->popClip();
        // SDL: an empty clip means none, which the device never sends; it hides everything.
        if (fill.clip && (fill.clip->w <= 0 || fill.clip->h <= 0)) continue;
        // The clip stays set in the reference renderer until changed, so it is set for each fill,
        // with null to turn it off.
        SDL_RenderSetClipRect(referenceRenderer.get(), fill.clip ? &*fill.clip : nullptr);
        SDL_SetRenderDrawColor(referenceRenderer.get(), fill.color.r, fill.color.g, fill.color.b,
                               fill.color.a);
        SDL_RenderFillRect(referenceRenderer.get(), &fill.rect);
    }
    device->endFrame();
    SDL_RenderFlush(referenceRenderer.get());
    const Image frame = device->readPixels();
    Image expected(kWidth, kHeight);
    // Read in the byte order r, g, b, a that at() expects, although the surface stores its pixels
    // differently.
    ASSERT_EQ(SDL_RenderReadPixels(referenceRenderer.get(), &frameRect, SDL_PIXELFORMAT_RGBA32,
                                   expected.pixels.data(), kWidth * 4),
              0);
    // Counted first and checked once; a check per pixel could print up to 64 * 48 = 3072 failures.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!(at(frame, x, y) == at(expected, x, y))) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(at(frame, 20, 20) == at(noise, 20, 20));  // the fills did change the frame
}

// A picture file becomes its texture in one conversion: the same pixels and the same opacity as
// decoding it to an image first, for a JPEG, a PNG with soft edges and an opaque PNG.
TEST_F(SdlRenderDeviceTest, PictureFilesLoadAsTheirDecodedImages) {
    const std::string resources = VEXILLA_RESOURCE_DIR;
    for (const std::string name :
         {"/sd/background.jpg", "/sd/misc/star.png", "/sd/1.png", "/sd/menu/icons/asia-map.png"}) {
        SCOPED_TRACE(name);
        const Image image = loadImage(resources + name);
        ASSERT_FALSE(image.empty());
        Ptr<Texture> loaded = device->loadTexture(resources + name);
        Ptr<Texture> created = device->createTexture(image);
        ASSERT_TRUE(loaded && created);
        EXPECT_EQ(loaded->isOpaque(), image.isOpaque());
        Vec2 corners[4];
        rectCorners(0, 0, 64, 48, corners);
        // The background shows through soft edges, so a wrong alpha in either texture changes the
        // pixels compared below.
        const Color4B grey{90, 100, 110, 255};
        device->beginFrame(grey);
        device->drawQuad(loaded, Rect(0, 0, image.width, image.height), corners,
                         {255, 255, 255, 255});
        device->endFrame();
        // The first result is kept as an image, since the next beginFrame clears the frame for the
        // second texture.
        const Image fromFile = device->readPixels();
        device->beginFrame(grey);
        device->drawQuad(created, Rect(0, 0, image.width, image.height), corners,
                         {255, 255, 255, 255});
        device->endFrame();
        // Compared exactly: both textures are scaled to the frame by the same drawing call, so
        // only their contents can make a difference.
        EXPECT_EQ(fromFile.pixels, device->readPixels().pixels);
    }
}

TEST_F(SdlRenderDeviceTest, MissingOrCorruptPicturesGiveNullAndAMessage) {
    std::string corrupt = (std::filesystem::temp_directory_path() / "vexilla-corrupt.png").string();
    // Starts like a PNG and then breaks off, so the file can be opened but not decoded. The
    // temporary stream closes at the end of the statement, which puts the bytes in the file before
    // it is loaded.
    std::ofstream(corrupt) << "\x89PNG not really";
    for (const std::string& path : {std::string("/nowhere/missing.png"), corrupt}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(device->loadTexture(path));
        std::string messages = testing::internal::GetCapturedStderr();
        // The message must name the path, so that a missing picture can be found from the log.
        EXPECT_NE(messages.find(path), std::string::npos) << messages;
    }
    std::filesystem::remove(corrupt);
}

TEST_F(SdlRenderDeviceTest, PngRoundTripKeepsEveryPixel) {
    std::string path = (std::filesystem::temp_directory_path() / "vexilla-roundtrip.png").string();
    // An alpha of 200 throughout shows that saving keeps the opacity, and it makes the loaded
    // texture count as not opaque below.
    Image original = quadrants(10, 200);
    ASSERT_TRUE(savePng(original, path));
    Image loaded = loadImage(path);
    EXPECT_EQ(loaded.width, 10);
    EXPECT_EQ(loaded.pixels, original.pixels);
    Ptr<Texture> texture = device->loadTexture(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelWidth(), 10);
    EXPECT_FALSE(texture->isOpaque());
    std::filesystem::remove(path);
    testing::internal::CaptureStderr();
    // An empty image can't be saved: the call returns false and writes a message.
    EXPECT_FALSE(savePng(Image(), path));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

TEST_F(SdlRenderDeviceTest, DecodesJpegPictures) {
    std::string path = std::string(VEXILLA_TEST_DATA_DIR) + "/red-blue.jpg";  // 16x8, red | blue
    Image image = loadImage(path);
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    EXPECT_TRUE(image.isOpaque());
    // JPEG is lossy, so the colours are checked against limits instead of exact values. Columns 2
    // and 13 keep away from the seam at 8, where red and blue may mix.
    EXPECT_GT(at(image, 2, 4).r, 230);
    EXPECT_LT(at(image, 2, 4).b, 25);
    EXPECT_GT(at(image, 13, 4).b, 230);
    EXPECT_LT(at(image, 13, 4).r, 25);
    Ptr<Texture> texture = device->loadTexture(path);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->isOpaque());
}

TEST(SdlRenderDeviceLifetime, TexturesMayOutliveTheirDevice) {
    auto device = SdlRenderDevice::createHeadless(8, 8);
    ASSERT_TRUE(device);
    Ptr<Texture> texture = device->createTexture(quadrants(4));
    // Without this the texture, declared later, would be destroyed first. Resetting the device by
    // hand forces the opposite order.
    device.reset();
    EXPECT_EQ(texture->pixelWidth(), 4);  // released later without touching a freed renderer
}

}  // namespace
}  // namespace eng
