#pragma once

#include "engine/core/Types.h"
#include "ui/MenuItemPicture.h"
#include "ui/Palette.h"

class DataEntry;

// The rectangular answer button of the choice views: a plain grey rectangle of a given size
// with the answer's content centred in it, remembering the entry it stands for.
class AnswerButton : public MenuItemPicture {
  public:
    // Null on failure. `content` (may be null) becomes a child, shrunk to fit inside margins of
    // 2.5 % and centred.
    static AnswerButton* createWithContent(DataEntry* entry, eng::Node* content,
                                           const eng::Size& size, const Callback& callback);
    bool initWithContent(DataEntry* entry, eng::Node* content, const eng::Size& size,
                         const Callback& callback);

    // Colours every text of the content (a judged answer's name stays readable on its colour).
    void setContentTextColor(const eng::Color3B& color);
    // The content given at creation, or null.
    [[nodiscard]] eng::Node* getContent() const { return content_; }

    // Colour of the rectangle, also while disabled.
    static constexpr eng::Color3B kNormalColor = palette::kNormal.idle;
    static constexpr float kContentMargin = 0.025f;

    // The entry whose value the button shows; not owned.
    DataEntry* entry = nullptr;
    // Set once the button has been answered (wrongly, or when the question is over).
    bool used = false;

  private:
    AnswerButton() = default;

    eng::Ptr<eng::Node> content_;
};
