/*
 * Records the quads, triangles and clips of a frame, then replays them into the wrapped device,
 * whole or inside chosen boxes. beginFrame empties the recording, draw calls append commands,
 * damage() compares the result with the frame played last, and playAll or playInside sends it out.
 * Both of those swap the recording into played_, so damage() has to be asked before playing. The
 * clip stack is tracked alongside, so that each draw carries its effective clip and clip commands
 * need no comparison.
 */
#include "engine/render/FrameRecorder.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Devices may reach a pixel past a shape's edges (rounding, filtering): the box a draw covers has
// this margin.
constexpr int kMargin = 1;
// More separate boxes than this become the one box around them.
constexpr std::size_t kMaxBoxes = 8;

// Rectangles that do not meet give a zero size rather than a negative one, so a nested clip can
// become empty but never inverted.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Rounds outwards, then adds the margin: x from 10.2 to 20.5 becomes 9 to 22.
PixelBox outerBox(float x0, float y0, float x1, float y1) {
    return {static_cast<int>(std::floor(x0)) - kMargin, static_cast<int>(std::floor(y0)) - kMargin,
            static_cast<int>(std::ceil(x1)) + kMargin, static_cast<int>(std::ceil(y1)) + kMargin};
}

bool sameRect(const Rect& a, const Rect& b) { return a.origin == b.origin && a.size == b.size; }

bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

// Adds `box` to `boxes`, merging it with every box it overlaps, so that no two overlap (a pixel
// cleared twice would be drawn twice).
void addBox(std::vector<PixelBox>& boxes, PixelBox box) {
    if (box.empty()) return;
    // A merged box can reach boxes that were passed over before, so the scan restarts after each
    // merge. With 0..10 and 20..30 on one row, adding 8..22 first gives 0..22, then 0..30.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].overlaps(box)) {
                box = box.unionWith(boxes[i]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
    }
    boxes.push_back(box);
}

}  // namespace

PixelBox PixelBox::intersection(const PixelBox& o) const {
    PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Every empty result becomes the same all-zero box, whatever the inputs were.
    return r.empty() ? PixelBox{} : r;
}

PixelBox PixelBox::unionWith(const PixelBox& o) const {
    // An empty box adds nothing, so a union can start from a default PixelBox without being pulled
    // to the origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// Decides whether a redraw may cut this draw at a box edge. For triangles it reads the recorded
// vertices, so they must be stored before addDraw is called.
bool FrameRecorder::exactlyCut(const Command& command, const Vec2* points, int count) const {
    if (device_.clipsExactly()) return true;
    if (command.kind == Kind::Quad) {
        // A plain copy: axis-aligned, as many pixels as the source.
        const Vec2* c = points;
        const bool aligned =
            c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
        // Edges snap to whole pixels, as the devices' fast copies do.
        auto span = [](float a, float b) {
            // Each edge is rounded before subtracting: 10.4 to 74.4 spans 64 pixels, but 10.4 to
            // 74.6 spans 65 and would not match a source 64 wide.
            return std::lround(std::max(a, b)) - std::lround(std::min(a, b));
        };
        return aligned && span(c[0].x, c[1].x) == std::lround(command.source.size.width) &&
               span(c[0].y, c[3].y) == std::lround(command.source.size.height);
    }
    // A solid rectangle (two triangles of one colour, as RenderContext::fillRect sends it).
    if (command.texture || count != 6) return false;
    const Vertex* v = recording_.vertices.data() + command.firstVertex;
    for (int i = 1; i < 6; ++i)
        if (!(v[i].color == v[0].color)) return false;
    // The second triangle must reuse the first and third corners of the first one, the vertex
    // order fillRect produces; the same rectangle split another way counts as not exactly cut.
    if (!(v[3].position == v[0].position) || !(v[4].position == v[2].position)) return false;
    const Vec2 c[4] = {v[0].position, v[1].position, v[2].position, v[5].position};
    return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
}

void FrameRecorder::growOverWholeDraws(std::vector<PixelBox>& boxes) const {
    for (bool grown = true; grown;) {
        grown = false;
        for (std::uint32_t index : recording_.draws) {
            const Command& draw = recording_.commands[index];
            if (draw.cutExactly || draw.covers.empty()) continue;
            for (const PixelBox& box : boxes)
                if (box.overlaps(draw.covers) && box.unionWith(draw.covers) != box) {
                    addBox(boxes, draw.covers);
                    grown = true;
                    // addBox has changed the vector being iterated, so the loop over it must stop
                    // here.
                    break;
                }
        }
    }
}

long long FrameRecorder::Damage::area() const {
    long long total = 0;
    // The boxes do not overlap, so each pixel counts once. Full damage carries no boxes and gives
    // 0, so test `full` first.
    for (const PixelBox& box : boxes) total += box.area();
    return total;
}

void FrameRecorder::Recording::clear() {
    commands.clear();
    vertices.clear();
    draws.clear();
}

void FrameRecorder::beginFrame(Color4B clearColor) {
    recording_.clear();
    recording_.clearColor = clearColor;
    // The size is fixed per recording: frameBox() uses it to cut covers, and damage() compares it.
    recording_.width = device_.frameWidth();
    recording_.height = device_.frameHeight();
    clips_.clear();
}

Rect FrameRecorder::currentClip() const {
    return clips_.empty() ? frameBox().toRect() : clips_.back();
}

void FrameRecorder::addDraw(Command command, const Vec2* points, int count) {
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y);
        y1 = std::max(y1, points[i].y);
    }
    command.clipKey = currentClip();
    const Rect& clip = command.clipKey;
    // The clip gets the same outward margin as the geometry, and the frame bounds the result, so
    // covers never leaves the frame.
    const PixelBox clipBox =
        outerBox(clip.minX(), clip.minY(), clip.maxX(), clip.maxY()).intersection(frameBox());
    command.covers = outerBox(x0, y0, x1, y1).intersection(clipBox);
    command.cutExactly = exactlyCut(command, points, count);
    // The index is taken before the command is pushed, so it points at that command.
    recording_.draws.push_back(static_cast<std::uint32_t>(recording_.commands.size()));
    recording_.commands.push_back(std::move(command));
}

void FrameRecorder::drawQuad(const Texture* texture, const Rect& source, const Vec2 corners[4],
                             Color4B tint) {
    if (!texture || tint.a == 0) return;
    Command command;
    command.kind = Kind::Quad;
    // The command's Ptr keeps the texture alive until the recording is dropped, also in the played
    // frame. A pointer comparison between frames therefore cannot mistake a new texture for a
    // freed one.
    command.texture = const_cast<Texture*>(texture);
    command.source = source;
    command.tint = tint;
    std::copy(corners, corners + 4, command.corners);
    addDraw(std::move(command), corners, 4);
}

void FrameRecorder::drawTriangles(const Texture* texture, const Vertex* vertices, int count) {
    if (!vertices || count < 3) return;
    // Leftover vertices that form no triangle are dropped: 7 become 6.
    count -= count % 3;
    Command command;
    command.kind = Kind::Triangles;
    command.texture = const_cast<Texture*>(texture);
    command.firstVertex = static_cast<std::uint32_t>(recording_.vertices.size());
    command.vertexCount = static_cast<std::uint32_t>(count);
    // The vertices are copied because the caller may reuse its buffer; RenderContext does so with
    // its scratch vector.
    recording_.vertices.insert(recording_.vertices.end(), vertices, vertices + count);
    std::vector<Vec2> points(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) points[static_cast<std::size_t>(i)] = vertices[i].position;
    addDraw(std::move(command), points.data(), count);
}

void FrameRecorder::pushClip(const Rect& pixelRect) {
    // The stack holds the running intersection for comparing draws, while the command keeps the
    // rectangle as given, since the device intersects nested clips itself.
    clips_.push_back(clips_.empty() ? pixelRect : intersect(clips_.back(), pixelRect));
    Command command;
    command.kind = Kind::PushClip;
    command.source = pixelRect;
    recording_.commands.push_back(std::move(command));
}

void FrameRecorder::popClip() {
    // A pop without a matching push is not recorded, so replay never pops more clips than it
    // pushed.
    if (clips_.empty()) return;
    clips_.pop_back();
    Command command;
    command.kind = Kind::PopClip;
    recording_.commands.push_back(std::move(command));
}

bool FrameRecorder::sameDraw(const Recording& a, std::uint32_t i, const Recording& b,
                             std::uint32_t j) {
    const Command& x = a.commands[a.draws[i]];
    const Command& y = b.commands[b.draws[j]];
    if (x.kind != y.kind || x.texture.get() != y.texture.get() || !sameRect(x.clipKey, y.clipKey))
        return false;
    if (x.kind == Kind::Quad)
        return sameRect(x.source, y.source) && x.tint == y.tint &&
               std::equal(x.corners, x.corners + 4, y.corners);
    if (x.vertexCount != y.vertexCount) return false;
    // Vertices are compared relative to each draw's first one, as the same triangles may sit at
    // different offsets in the two recordings.
    for (std::uint32_t k = 0; k < x.vertexCount; ++k)
        if (!sameVertex(a.vertices[x.firstVertex + k], b.vertices[y.firstVertex + k])) return false;
    return true;
}

FrameRecorder::Damage FrameRecorder::damage() const {
    Damage result;
    if (!playedValid_ || !(played_.clearColor == recording_.clearColor) ||
        played_.width != recording_.width || played_.height != recording_.height) {
        result.full = true;
        return result;
    }
    const auto oldCount = static_cast<std::uint32_t>(played_.draws.size());
    const auto newCount = static_cast<std::uint32_t>(recording_.draws.size());
    std::uint32_t start = 0;
    while (start < oldCount && start < newCount && sameDraw(played_, start, recording_, start))
        ++start;
    std::uint32_t oldEnd = oldCount, newEnd = newCount;
    // Stopping at `start` keeps a draw from being matched in both the common start and the common
    // end. For old A B C and new A X B C, start is 1, oldEnd 1 and newEnd 2, so only X is damaged.
    while (oldEnd > start && newEnd > start &&
           sameDraw(played_, oldEnd - 1, recording_, newEnd - 1)) {
        --oldEnd;
        --newEnd;
    }
    auto covers = [](const Recording& r, std::uint32_t i) { return r.commands[r.draws[i]].covers; };
    if (oldEnd - start == newEnd - start) {
        for (std::uint32_t i = start; i < oldEnd; ++i)
            if (!sameDraw(played_, i, recording_, i)) {
                // Both places count: the old one must be uncovered and the new one painted, as
                // when a sprite moves.
                addBox(result.boxes, covers(played_, i));
                addBox(result.boxes, covers(recording_, i));
            }
    } else {
        for (std::uint32_t i = start; i < oldEnd; ++i) addBox(result.boxes, covers(played_, i));
        for (std::uint32_t i = start; i < newEnd; ++i) addBox(result.boxes, covers(recording_, i));
    }
    growOverWholeDraws(result.boxes);
    if (result.boxes.size() > kMaxBoxes) {
        PixelBox all;
        for (const PixelBox& box : result.boxes) all = all.unionWith(box);
        result.boxes.assign(1, all);
    }
    return result;
}

// Clip commands run even when draws outside `inside` are skipped, so the nesting stays balanced. A
// null `inside` plays everything.
void FrameRecorder::play(RenderDevice& device, const Recording& recording, const PixelBox* inside) {
    for (const Command& command : recording.commands) switch (command.kind) {
            case Kind::Quad:
                if (!inside || inside->overlaps(command.covers))
                    device.drawQuad(command.texture.get(), command.source, command.corners,
                                    command.tint);
                break;
            case Kind::Triangles:
                if (!inside || inside->overlaps(command.covers))
                    device.drawTriangles(command.texture.get(),
                                         recording.vertices.data() + command.firstVertex,
                                         static_cast<int>(command.vertexCount));
                break;
            case Kind::PushClip:
                device.pushClip(command.source);
                break;
            case Kind::PopClip:
                device.popClip();
                break;
        }
}

void FrameRecorder::playAll() {
    device_.beginFrame(recording_.clearColor);
    play(device_, recording_, nullptr);
    device_.endFrame();
    // The frame just played becomes the reference for the next damage(), and the older one's
    // storage is reused for recording.
    std::swap(played_, recording_);
    recording_.clear();
    playedValid_ = true;
}

// Needs a device that keeps its frame, and boxes that damage() gave for this same recording. With
// no boxes the frame begins and ends without drawing.
void FrameRecorder::playInside(const std::vector<PixelBox>& boxes) {
    device_.beginKeptFrame();
    for (const PixelBox& box : boxes) {
        const Rect rect = box.toRect();
        device_.fillPixels(rect, recording_.clearColor);
        // Pushed before the replay so that the recorded clips nest inside the box.
        device_.pushClip(rect);
        play(device_, recording_, &box);
        device_.popClip();
    }
    device_.endFrame();
    std::swap(played_, recording_);
    recording_.clear();
    playedValid_ = true;
}

}  // namespace eng

namespace eng {

// Replays without swapping, so the reference frame and any recording in progress stay as they are.
// Before the first play it does nothing.
void FrameRecorder::playAgain() {
    if (!playedValid_) return;
    device_.beginFrame(played_.clearColor);
    play(device_, played_, nullptr);
    device_.endFrame();
}

}  // namespace eng
