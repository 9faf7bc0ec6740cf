/*
 * Stands in for a real renderer so that tests can examine what was asked of it. Textures carry a
 * size and a name but no pixels, and draw calls pile up in a list that a new frame empties, so a
 * test reads it after the frame it is interested in. Counters and the list of clips run on across
 * frames, while the current clip depth is stamped on each draw call as it is recorded.
 */
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace eng::test {

// A texture of the recording device: only its size and opacity.
class FakeTexture : public Texture {
  public:
    FakeTexture(int w, int h, bool opaque, std::string name)
        : Texture(w, h, opaque), name_(std::move(name)) {}
    [[nodiscard]] const std::string& name() const { return name_; }

  private:
    std::string name_;
};

// A render device that draws nothing and records every call, for tests. Picture files are not
// decoded: a PNG's size is read from its header, so real files give real sizes.
class RecordingRenderDevice : public RenderDevice {
  public:
    struct Call {
        enum class Kind { Quad, Triangles } kind;
        const Texture* texture = nullptr;
        Rect source;
        Vec2 corners[4];
        Color4B tint;
        std::vector<Vertex> vertices;
        int clipDepth = 0;
    };

    explicit RecordingRenderDevice(int width = 320, int height = 480)
        : width_(width), height_(height) {}

    [[nodiscard]] int frameWidth() const override { return width_; }
    [[nodiscard]] int frameHeight() const override { return height_; }

    // The picture is copied whole into lastImage, so its pixels can still be checked although the
    // texture keeps only the size.
    Ptr<Texture> createTexture(const Image& image) override {
        ++texturesCreated;
        lastImage = image;
        return adopt(new FakeTexture(image.width, image.height, image.isOpaque(), "image"));
    }

    Ptr<Texture> loadTexture(const std::string& fullPath) override {
        int w = 0, h = 0;
        // A file that is missing, too short or no PNG gives null and leaves texturesLoaded
        // untouched.
        if (!readPngSize(fullPath, w, h)) {
            std::fprintf(stderr, "RecordingRenderDevice: cannot decode %s\n", fullPath.c_str());
            return nullptr;
        }
        ++texturesLoaded;
        return adopt(new FakeTexture(w, h, opaqueFiles, fullPath));
    }

    // Clears the draw calls but neither clips nor fills; fills are emptied by beginKeptFrame
    // alone.
    void beginFrame(Color4B clearColor) override {
        ++frames;
        lastClear = clearColor;
        calls.clear();
    }
    void endFrame() override {}
    // With `keeps`, the device keeps its frame once one was drawn.
    [[nodiscard]] bool keepsFrame() const override { return keeps && frames > 0; }
    void beginKeptFrame() override {
        ++keptFrames;
        calls.clear();
        fills.clear();
    }
    void fillPixels(const Rect& pixelBox, Color4B /*color*/) override { fills.push_back(pixelBox); }
    [[nodiscard]] bool clipsExactly() const override { return exactClips; }

    void drawQuad(const Texture* texture, const Rect& source, const Vec2 corners[4],
                  Color4B tint) override {
        // The corners are copied one by one because an array parameter is really a pointer, which
        // cannot initialise the array in Call.
        Call call{Call::Kind::Quad,
                  texture,
                  source,
                  {corners[0], corners[1], corners[2], corners[3]},
                  tint,
                  {},
                  clipDepth_};
        calls.push_back(call);
    }

    void drawTriangles(const Texture* texture, const Vertex* vertices, int count) override {
        Call call{Call::Kind::Triangles,
                  texture,
                  {},
                  {},
                  {},
                  std::vector<Vertex>(vertices, vertices + count),
                  clipDepth_};
        calls.push_back(call);
    }

    void pushClip(const Rect& pixelRect) override {
        // Only the depth goes back down in popClip, so clips still lists rectangles whose clipping
        // has ended.
        clips.push_back(pixelRect);
        ++clipDepth_;
    }
    void popClip() override { --clipDepth_; }

    [[nodiscard]] Image readPixels() override { return Image(width_, height_); }

    std::vector<Call> calls;  // of the last frame
    std::vector<Rect> clips;  // every clip pushed
    int frames = 0;
    int texturesCreated = 0;
    Image lastImage;  // the picture of the last createTexture
    int texturesLoaded = 0;
    bool opaqueFiles = true;  // whether loaded pictures count as opaque
    Color4B lastClear;
    bool keeps = false;
    bool exactClips = false;
    int keptFrames = 0;
    std::vector<Rect> fills;  // of the last kept frame

  private:
    template <typename T>
    static Ptr<Texture> adopt(T* fresh) {
        // The Ptr has to take hold before release gives up the reference from new; the other way
        // round the texture would be destroyed before it is returned.
        Ptr<Texture> held = fresh;
        fresh->release();
        return held;
    }

    static bool readPngSize(const std::string& path, int& w, int& h) {
        std::ifstream in(path, std::ios::binary);
        // A PNG opens with an 8-byte signature, then the IHDR chunk: 4 bytes of length, 4 of type,
        // and the width and height at offsets 16 and 20, so 24 bytes are enough.
        unsigned char header[24] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
        static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        for (int i = 0; i < 8; ++i)
            if (header[i] != signature[i]) return false;
        // Big-endian: bytes 00 00 01 40 give 1 << 8 | 64 = 320.
        auto be32 = [&](int at) {
            return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
                   int(header[at + 3]);
        };
        w = be32(16);
        h = be32(20);
        return w > 0 && h > 0;
    }

    int width_;
    int height_;
    int clipDepth_ = 0;
};

}  // namespace eng::test
