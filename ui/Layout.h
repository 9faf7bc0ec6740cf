#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/scene/Node.h"
#include "ui/Constraint.h"
#include "ui/LayoutObjects.h"

// Places the children of a container by solving the linear equations of constraints between
// named objects. A screen makes one on the stack, adds its nodes under short names, adds
// constraints (made with `new`, owned here), calls `layout()` once and lets it go; the nodes
// stay where the solution put them.
//
// Every layout starts with eight fixed reference objects: the borders "left", "right", "top",
// "bottom", the point "center", the line "right2" one width beyond the right border, and the
// lines "banner-top" and "status-bar-bottom" of the screen's safe area.
//
// Objects fix the column order (in order of addition, x before y) and constraints the row order
// of the system; both decide which of two contradicting constraints wins, so keep them stable.
class Layout {
  public:
    // The safe-area lines are read from the settings.
    explicit Layout(eng::Node* container);
    // The same with explicit heights of the banner's top and the status bar's bottom.
    Layout(eng::Node* container, float bannerTop, float statusBarBottom);
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
    virtual ~Layout();

    // Takes ownership. An object under a name already in use is deleted at once; the first stays.
    void addObject(BaseLayoutObject* object, const std::string& name);
    // A node registered without a name of its own takes the layout name (`getName`).
    // Adds the node to the container and lets the layout move it.
    void addChild(eng::Node* node, const std::string& name);
    void addChild(eng::Node* node, int zOrder, const std::string& name);
    // Adds the node to the container as a reference the layout never moves.
    void addFixed(eng::Node* node, const std::string& name);
    void addFixed(eng::Node* node, int zOrder, const std::string& name);
    // A movable node that lives elsewhere (such as an item of a menu at the container's origin);
    // it is not added to the container.
    void addExt(eng::Node* node, const std::string& name);
    void addExtFixed(eng::Node* node, const std::string& name);
    // Null when there is no object of that name.
    [[nodiscard]] BaseLayoutObject* objectByName(const std::string& name) const;

    // Takes ownership.
    void addConstraint(Constraint* constraint);

    // Builds the system from the objects and constraints as they are now, solves it and moves
    // the nodes. Axes no equation fixes keep their current positions.
    void layout();

    [[nodiscard]] eng::Node* getContainer() const { return container_; }
    // W and H of the equations: the container's current content size.
    [[nodiscard]] float width() const { return container_->getContentSize().width; }
    [[nodiscard]] float height() const { return container_->getContentSize().height; }

  private:
    void createFixedObjects(float bannerTop, float statusBarBottom);
    void addNodeObject(eng::Node* node, const std::string& name, bool fixed);
    [[nodiscard]] std::vector<LinearForm> collectEquations() const;
    [[nodiscard]] std::vector<ProxyVar*> collectVariables() const;

    eng::Ptr<eng::Node> container_;
    std::vector<std::unique_ptr<BaseLayoutObject>> objects_;
    std::map<std::string, BaseLayoutObject*> objectsByName_;
    std::vector<std::unique_ptr<Constraint>> constraints_;
};
