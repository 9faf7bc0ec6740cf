#pragma once

#include "engine/widgets/Widget.h"

namespace eng {

// A horizontal box: a widget of a given size that lines up the widgets inside it from left to
// right (`spacing` apart, placed across the box by the gravity). Other nodes inside it, such as
// labels, sprites or a highlight layer, keep the positions their owner gives them. With touch
// enabled it reports its touches like any widget and swallows them.
class HBox : public Widget {
  public:
    enum class Gravity { TOP, CENTER_VERTICAL, BOTTOM };

    static HBox* create();
    static HBox* create(const Size& size);
    bool init() override;

    void setContentSize(const Size& size) override;
    void setSpacing(float spacing);
    [[nodiscard]] float getSpacing() const { return spacing_; }
    void setGravity(Gravity gravity);
    [[nodiscard]] Gravity getGravity() const { return gravity_; }

    // Lines the widgets up now (the box does it before it is drawn when something changed).
    void forceDoLayout();
    // Marks the layout as out of date (after a child widget changed its size, say).
    void requestDoLayout() { layoutDirty_ = true; }

    void visit(RenderContext& context, const AffineTransform& parentTransform) override;

  protected:
    HBox() = default;
    void onChildrenChanged() override { layoutDirty_ = true; }

  private:
    float spacing_ = 0;
    Gravity gravity_ = Gravity::CENTER_VERTICAL;
    bool layoutDirty_ = true;
};

}  // namespace eng
