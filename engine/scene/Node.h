#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ptr.h"
#include "engine/core/Types.h"

namespace eng {

class Action;
class RenderContext;
class Scene;
class Touch;

// The base of the scene graph. The position is that of the anchor point in the parent's space;
// the anchor is a fraction of the content size ((0.5, 0.5) is the centre, (0, 0) the lower left
// corner). Children are kept ordered by local z-order, then by the order they were added, and
// drawn in that order (later ones on top). Opacity and colour pass to the children only when
// cascading is enabled.
class Node : public Object {
  public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // Counts every change that can show on screen (geometry, visibility, opacity, colour,
    // children, and what a sprite, label or drawing shows). The stage draws a frame only when
    // the count moved, or a callback or an event ran, since the last frame it drew.
    static void noteVisualChange() { ++visualRevision_; }
    [[nodiscard]] static std::uint64_t getVisualRevision() { return visualRevision_; }

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    [[nodiscard]] const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    [[nodiscard]] const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in points: anchor × content size.
    [[nodiscard]] Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    [[nodiscard]] const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    // The x scale; meaningful when both scales are equal.
    [[nodiscard]] float getScale() const { return scaleX_; }
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    [[nodiscard]] float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible);
    [[nodiscard]] bool isVisible() const { return visible_; }

    // Opacity and colour; "displayed" values include the cascaded parents' when enabled.
    virtual void setOpacity(std::uint8_t opacity);
    [[nodiscard]] std::uint8_t getOpacity() const { return opacity_; }
    [[nodiscard]] std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    [[nodiscard]] const Color3B& getColor() const { return color_; }
    [[nodiscard]] const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    [[nodiscard]] bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Recomputes displayed values from the parent's; called by the parent when it changes.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    [[nodiscard]] const std::string& getName() const { return name_; }
    // A retained object the node keeps for its owner.
    void setUserObject(Object* object) { userObject_ = object; }
    [[nodiscard]] Object* getUserObject() const { return userObject_.get(); }
    // A pointer the node keeps for its owner, not retained.
    void setUserData(void* data) { userData_ = data; }
    [[nodiscard]] void* getUserData() const { return userData_; }
    static constexpr int INVALID_TAG = -1;

    // Children.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    // Ordered by local z-order, then insertion.
    [[nodiscard]] const std::vector<Ptr<Node>>& getChildren() const;
    [[nodiscard]] std::size_t getChildrenCount() const { return children_.size(); }
    [[nodiscard]] Node* getParent() const { return parent_; }
    // Removal stops the child's actions and schedules when cleanup is true.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Moves the node among its siblings: it goes after the others of the same z-order.
    void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return localZOrder_; }

    // Transforms. Node space: origin at the lower left corner of the content.
    [[nodiscard]] AffineTransform getNodeToParentTransform() const;
    [[nodiscard]] AffineTransform getNodeToWorldTransform() const;
    [[nodiscard]] AffineTransform getWorldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the lower left corner.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // A touch's location in this node's space (lower left corner / anchor point as origin).
    [[nodiscard]] Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    [[nodiscard]] Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // Whether a world point falls on the node's content rectangle (edges included).
    [[nodiscard]] bool hitTest(const Vec2& worldPoint) const;
    // The content rectangle in the parent's space (scale, rotation and anchor applied).
    [[nodiscard]] Rect getBoundingBox() const;

    // Life cycle: called when the node joins or leaves a running scene (after children are
    // attached / before they are detached). Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules of this node and its children.
    virtual void cleanup();
    [[nodiscard]] bool isRunning() const { return running_; }
    // The scene this node is in, or null.
    [[nodiscard]] Scene* getScene() const;

    // Actions (run by the stage's action manager; paused while the node is not running).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    // Scheduling (the stage's scheduler; paused while the node is not running).
    void scheduleUpdate();
    // Lower priorities update first.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Called every frame after scheduleUpdate.
    virtual void update(float dt);
    // Repeats every `interval` seconds (0: every frame); `repeat` extra runs after the first
    // (REPEAT_FOREVER for no end); the first run waits `delay`. A key identifies it for cancel.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    // Holds this node's actions and schedules (not its children's) until resume; a node that
    // leaves the scene is paused and one that joins it resumed anyway.
    void pause();
    void resume();
    static constexpr unsigned REPEAT_FOREVER = ~0u;

    // Drawing: visits visible children below z 0, draws itself, then the rest.
    virtual void visit(RenderContext& context, const AffineTransform& parentTransform);
    virtual void draw(RenderContext& context, const AffineTransform& transform);

  protected:
    Node();
    // Called after the child list or order changed.
    virtual void onChildrenChanged() {}
    // A node that keeps what it knows of its children's geometry (a scroll view's content finds
    // the children in view without walking them all) hears through onChildGeometryChanged of
    // every change to the position, anchor, size, scale, rotation, visibility or children of a
    // child or of anything below one. `child` is always its own child.
    void setWatchesChildGeometry(bool watches) { watchesChildGeometry_ = watches; }
    virtual void onChildGeometryChanged(Node* /*child*/) {}

  private:
    // Tells the watching ancestors that this node's part of their subtree changed.
    void geometryChanged();
    void insertChild(Node* child, int localZOrder);
    // New actions and schedules wait while the node is off stage or paused.
    [[nodiscard]] bool startsPaused() const { return !running_ || paused_; }
    void sortChildren() const;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    int tag_ = INVALID_TAG;
    std::string name_;
    Ptr<Object> userObject_;
    void* userData_ = nullptr;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
    static inline std::uint64_t visualRevision_ = 0;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool paused_ = false;
    bool watchesChildGeometry_ = false;
};

}  // namespace eng
