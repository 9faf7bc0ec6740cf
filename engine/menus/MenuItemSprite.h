#pragma once

#include "engine/menus/MenuItem.h"

namespace eng {

// A menu item shown by one of three nodes (usually sprites): the normal picture, the selected
// one while touched and the disabled one while disabled; a missing one falls back to the normal
// picture. The item takes the normal picture's size.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    [[nodiscard]] Node* getNormalImage() const { return normal_; }
    [[nodiscard]] Node* getSelectedImage() const { return selected_; }
    [[nodiscard]] Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemSprite() = default;

  private:
    void replaceImage(Ptr<Node>& slot, Node* image, int z);
    void updateImagesVisibility();

    Ptr<Node> normal_;
    Ptr<Node> selected_;
    Ptr<Node> disabled_;
};

// The name the engine's documentation uses for the same item.
using SpriteMenuItem = MenuItemSprite;

}  // namespace eng
