#pragma once

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"
#include "engine/widgets/HBox.h"

// A thin line for the table (row lines, the header line, column separators): the plain white
// picture "1.png" tinted and stretched, or a plain coloured rectangle when the picture is missing.
// Its unscaled size is reported so callers can stretch it to any length.
eng::Node* createTableLine(const eng::Color3B& color);
// Stretches a line made by createTableLine to width × height design points.
void stretchTableLine(eng::Node* line, float width, float height);

// The widget of one visible table row, a horizontal box whose cells the table places itself.
// Rows are recycled: `row` says which row of the data the widget shows at the moment,
// `needsUpdate` that its cells must be asked for again.
class TableItem : public eng::HBox {
  public:
    static TableItem* create(const eng::Size& size);
    bool initWithSize(const eng::Size& size);

    // The bottom line runs from `left` to the row's width − `right` (1 long at x = 0 when that
    // leaves 1 or less).
    void setLineOffsets(float left, float right);
    void setContentSize(const eng::Size& size) override;

    int row = -1;
    bool needsUpdate = true;

    [[nodiscard]] eng::Node* getSeparator() const { return separator_.get(); }

    static constexpr eng::Color3B kLineColor{190, 190, 190};

  private:
    TableItem() = default;
    void layoutLine();

    eng::Ptr<eng::Node> separator_;
    float lineLeft_ = 15;
    float lineRight_ = 0;
};
