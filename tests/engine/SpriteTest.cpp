/*
 * Checks sprites from picture file to recorded draw call, and how long their textures stay cached.
 * A sprite takes its texture from the stage's cache, which loads it through the render device, so
 * the counts in the device and the cache show whether a picture was loaded again or dropped.
 * Sprites made without an owner last until a tick drains the pool, which is why the cache tests
 * tick before they expect a texture to be unused.
 */
#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/support/StageFixture.h"

namespace {

using Call = eng::test::RecordingRenderDevice::Call;

// Pictures come from the test data folder.
class SpriteTest : public eng::test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        useTestDataFolder("pictures");
        scene = runNewScene();
    }
    eng::Scene* scene = nullptr;
};

TEST_F(SpriteTest, ContentSizeIsPicturePixelsOverTheContentScaleFactor) {
    eng::Sprite* sprite = eng::Sprite::create("red-40x20.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(40, 20));
    eng::Stage::instance().setContentScaleFactor(2);
    eng::Sprite* dense = eng::Sprite::create("red-40x20.png");
    // The scale factor divides only the size in points, 40 / 2 by 20 / 2. The texture is the same
    // either way, so the second sprite needs no second load.
    EXPECT_EQ(dense->getContentSize(), eng::Size(20, 10));
    // Both names of one file share one texture.
    EXPECT_EQ(dense->getTexture(), sprite->getTexture());
    EXPECT_EQ(device.texturesLoaded, 1);
}

TEST_F(SpriteTest, MissingOrBrokenPictureGivesNull) {
    // A failed create reports the file name on stderr and returns null. The capture keeps these
    // expected messages out of the test output and lets their text be checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(eng::Sprite::create("absent.png"), nullptr);
    EXPECT_EQ(eng::Sprite::create("broken.png"), nullptr);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("absent.png"), std::string::npos);
    EXPECT_NE(errors.find("broken.png"), std::string::npos);
}

TEST_F(SpriteTest, DrawsItsQuadInFramePixelsWithItsTint) {
    // A 640×960 frame shows the 320×480 design at scale 2.
    eng::Stage::instance().setFrameSize({640, 960});
    eng::Sprite* sprite = eng::Sprite::create("red-40x20.png");
    sprite->setPosition(100, 50);
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(128);
    scene->addChild(sprite);
    tick(0);
    ASSERT_EQ(device.calls.size(), 1u);
    const Call& call = device.calls[0];
    EXPECT_EQ(call.kind, Call::Kind::Quad);
    EXPECT_EQ(call.tint, (eng::Color4B{10, 20, 30, 128}));
    EXPECT_EQ(call.source, eng::Rect(0, 0, 40, 20));
    // Bottom left of the picture: design (80, 40) → pixels (160, 960 - 80).
    EXPECT_EQ(call.corners[0], eng::Vec2(160, 880));
    // The corner opposite the first: the sprite is centred on (100, 50), so its top right is
    // design (120, 60), which is pixel (240, 960 - 120).
    EXPECT_EQ(call.corners[2], eng::Vec2(240, 840));
}

TEST_F(SpriteTest, ColorLayerAndDrawNodeDrawTriangles) {
    auto* layer = eng::ColorLayer::create({255, 0, 0, 200}, 100, 50);
    scene->addChild(layer);
    auto* shapes = eng::DrawNode::create();
    shapes->drawSolidRect({0, 0}, {10, 10}, {0, 1, 0, 1});
    shapes->drawDot({50, 50}, 5, {0, 0, 1, 1});
    // The z order of 1 puts the shapes after the layer, so they are the second call. All of them
    // go out in that one call, three vertices to a triangle.
    scene->addChild(shapes, 1);
    tick(0);
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].kind, Call::Kind::Triangles);
    ASSERT_EQ(device.calls[0].vertices.size(), 6u);
    EXPECT_EQ(device.calls[0].vertices[0].color, (eng::Color4B{255, 0, 0, 200}));
    EXPECT_EQ(device.calls[1].vertices.size(), shapes->triangleCount() * 3);
    EXPECT_EQ(device.calls[1].vertices[0].color, (eng::Color4B{0, 255, 0, 255}));
}

// A trim keeps what is in use and the most recently asked for of the rest.
TEST_F(SpriteTest, ATrimKeepsTexturesInUseAndTheLastAskedOfTheRest) {
    eng::TextureCache* cache = eng::Stage::instance().getTextureCache();
    eng::Sprite::create("red-40x20.png");
    eng::Sprite::create("glass-8x8.png");
    cache->addImage("red-40x20.png");  // asked for last
    tick(0);                           // both sprites are gone with the frame's pool
    ASSERT_EQ(cache->size(), 2u);
    // One unused texture may stay. The red picture was asked for first and again after the glass
    // one, so glass is the older request and goes.
    cache->trimUnusedTextures(1);
    ASSERT_EQ(cache->size(), 1u);
    EXPECT_NE(cache->getTextureForKey("red-40x20.png"), nullptr);

    eng::Ptr<eng::Sprite> shown = eng::Sprite::create("glass-8x8.png");
    // With a limit of 0 no unused texture stays, but the glass one is held by the sprite in the
    // owning pointer and does not count as unused.
    cache->trimUnusedTextures(0);
    ASSERT_EQ(cache->size(), 1u);
    EXPECT_EQ(cache->getTextureForKey("glass-8x8.png"), shown->getTexture());
}

TEST_F(SpriteTest, CachedTexturesGoWhenUnusedOrWhenTheDeviceChanges) {
    eng::TextureCache* cache = eng::Stage::instance().getTextureCache();
    eng::Ptr<eng::Sprite> kept = eng::Sprite::create("red-40x20.png");
    eng::Sprite::create("glass-8x8.png");
    tick(0);  // the second sprite is gone with the frame's pool
    EXPECT_EQ(cache->size(), 2u);
    eng::Stage::instance().purgeCachedData();
    EXPECT_EQ(cache->size(), 1u);
    EXPECT_EQ(cache->getTextureForKey("red-40x20.png"), kept->getTexture());

    eng::test::RecordingRenderDevice other;
    eng::Stage::instance().setRenderDevice(&other);
    // A new device empties the cache even of textures in use. The kept sprite still holds its old
    // texture, so the next create has to load a new one through the new device.
    EXPECT_EQ(cache->size(), 0u);
    EXPECT_NE(eng::Sprite::create("red-40x20.png")->getTexture(), kept->getTexture());
    EXPECT_EQ(other.texturesLoaded, 1);
}

}  // namespace
