#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/render/RenderDevice.h"

namespace eng {

// A box of whole frame pixels, x0 and y0 inside, x1 and y1 just outside.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] long long area() const {
        return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0);
    }
    [[nodiscard]] bool overlaps(const PixelBox& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    [[nodiscard]] PixelBox intersection(const PixelBox& o) const;
    [[nodiscard]] PixelBox unionWith(const PixelBox& o) const;
    [[nodiscard]] Rect toRect() const {
        return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                    static_cast<float>(y1 - y0));
    }
    bool operator==(const PixelBox&) const = default;
};

// Stands in for the device while a scene is visited: it keeps what would be drawn (pictures,
// triangles, clips, in order) and hands out the device's textures. The frame is then played into
// the device whole, or only inside the boxes where it differs from the frame played before it:
// everything else on the screen is left as it was.
//
// Two frames are compared draw by draw; each draw is known by everything that decides its pixels
// (texture, source, corners or vertices, tint, the clip it is drawn under) and covers the box of
// its geometry cut by its clip. The common start and end of the two lists are the same on
// screen; in between, draws at the same place of two lists of the same length differ only where
// either covers, and lists of different lengths differ wherever any draw in between covers.
class FrameRecorder : public RenderDevice {
  public:
    explicit FrameRecorder(RenderDevice& device) : device_(device) {}

    [[nodiscard]] RenderDevice& target() const { return device_; }

    [[nodiscard]] const RenderDevice& textureOwner() const override {
        return device_.textureOwner();
    }
    [[nodiscard]] int frameWidth() const override { return device_.frameWidth(); }
    [[nodiscard]] int frameHeight() const override { return device_.frameHeight(); }
    Ptr<Texture> createTexture(const Image& image) override { return device_.createTexture(image); }
    Ptr<Texture> loadTexture(const std::string& fullPath) override {
        return device_.loadTexture(fullPath);
    }
    // Starts a new recording; the colour is what the frame is cleared to.
    void beginFrame(Color4B clearColor) override;
    void endFrame() override {}
    void drawQuad(const Texture* texture, const Rect& source, const Vec2 corners[4],
                  Color4B tint) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int count) override;
    void pushClip(const Rect& pixelRect) override;
    void popClip() override;
    [[nodiscard]] Image readPixels() override { return device_.readPixels(); }

    // Where the recording differs from the one played last: boxes inside the frame that do not
    // overlap, empty when the two frames look the same. `full` when there is nothing to compare
    // with (nothing played yet, another clear colour or frame size).
    struct Damage {
        bool full = false;
        std::vector<PixelBox> boxes;
        [[nodiscard]] long long area() const;
    };
    [[nodiscard]] Damage damage() const;

    // Plays the recording into the device: the whole frame, or only `boxes` (each cleared, then
    // drawn under its clip) over the pixels the device kept from the last frame.
    void playAll();
    void playInside(const std::vector<PixelBox>& boxes);
    // Plays the frame played last again, whole.
    void playAgain();
    // Drops the recording unplayed (it looks like the frame played last).
    void dropRecording() { recording_.clear(); }

  private:
    enum class Kind : std::uint8_t { Quad, Triangles, PushClip, PopClip };
    struct Command {
        Kind kind = Kind::Quad;
        Ptr<Texture> texture;
        Rect source;      // Quad: texture pixels; PushClip: the clip in frame pixels
        Vec2 corners[4];  // Quad
        Color4B tint;     // Quad
        std::uint32_t firstVertex = 0, vertexCount = 0;  // Triangles
        Rect clipKey;     // draws: the clip in force, as given (the frame when none)
        PixelBox covers;  // draws: the pixels it can change
        // draws: cut by a clip, the pixels inside it are those of the draw uncut; a box to be
        // redrawn that reaches into any other draw grows to take all of it.
        bool cutExactly = true;
    };
    struct Recording {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        // Indices of the draws in commands.
        std::vector<std::uint32_t> draws;
        Color4B clearColor;
        int width = 0, height = 0;
        void clear();
    };

    [[nodiscard]] PixelBox frameBox() const { return {0, 0, recording_.width, recording_.height}; }
    [[nodiscard]] Rect currentClip() const;
    void addDraw(Command command, const Vec2* points, int count);
    [[nodiscard]] bool exactlyCut(const Command& command, const Vec2* points, int count) const;
    void growOverWholeDraws(std::vector<PixelBox>& boxes) const;
    [[nodiscard]] static bool sameDraw(const Recording& a, std::uint32_t i, const Recording& b,
                                       std::uint32_t j);
    static void play(RenderDevice& device, const Recording& recording, const PixelBox* inside);

    RenderDevice& device_;
    Recording recording_;
    Recording played_;
    bool playedValid_ = false;
    std::vector<Rect> clips_;
};

}  // namespace eng
