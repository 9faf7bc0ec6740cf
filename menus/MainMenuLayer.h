#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "engine/core/Ptr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "menus/QuitNote.h"

class BaseScene;
class Layout;
class ParameterSet;
class QuizData;
struct ModeGroupDescription;

// The screen every quiz starts from. Its main panel shows the game's title, the six continents
// as picture buttons with a row of stars for the completed modes, and the rate and settings
// buttons. A continent slides the main panel out and its submenu in: one button per mode with
// its progress and a star, and a button that resets the continent. A mode replaces the menu by
// its screen and leaves the continent on the stack of screens, so that coming back reopens it.
class MainMenuLayer : public BaseLayer {
  public:
    static constexpr float kSlideDuration = 0.25f;
    static constexpr float kSceneChangeDuration = 0.5f;
    static constexpr int kMaxShownProgress = 999999;

    // The main menu as a screen of the stack; with a "group" parameter that continent's
    // submenu is open at once. Null when the screen cannot be built.
    static BaseScene* scene(ParameterSet* parameters);

    bool initWithParameters(ParameterSet* parameters) override;
    void setControlsEnabled(bool enabled) override;
    void onBackPressed() override;
    void onEnterTransitionDidFinish() override;

    void statusBar();
    void addModeButtons();
    // One button with its title above it, the star row or subtitle beneath, and for a mode its
    // progress text and star. `subtitle` "@stars" asks for the star row of the continent at
    // position `value` of the continents.
    MenuItemPicture* addButton(eng::Menu* menu, QuizData* mode, int value, const std::string& name,
                               Layout& layout, const MenuItemPicture::Callback& callback,
                               const std::string& icon, const std::string& buttonPicture,
                               const std::string& title, const std::string& subtitle);
    [[nodiscard]] static eng::Size getStarProgreeNodeSize(int stars);
    // The continent's star row; with `create` false only an existing row is replaced.
    eng::Node* createStarProgressNode(const ModeGroupDescription& group, bool create);
    [[nodiscard]] static const ModeGroupDescription* findModeGroup(const std::string& group);
    void createSubmenuButtons(const std::string& group, const std::string& titleKey);

    void showSubmenu(int groupIndex, bool immediately);
    void showMainMenu();
    void showBackButton(bool visible, bool immediately);

    void onSubmenuButton(eng::Object* sender);
    void startQuiz(eng::Object* sender);
    void resetProgress(eng::Object* sender);
    void settings();
    void rate() const;
    // Opens the review path.
    void learn();
    void showPromo();

    // The modes of a continent in the order the remote "modes" value asks for.
    [[nodiscard]] static std::vector<eng::Ptr<QuizData>> orderedModes(const std::string& group);
    // The text under a mode's button: its best (and current) progress, or the count of the
    // completed answers; empty for a mode that cannot be completed.
    [[nodiscard]] static std::string progressText(const QuizData& mode);
    // The continent's title: its "-title" form when the string tables have one.
    [[nodiscard]] static std::string groupTitle(const std::string& titleKey);
    // The screen that plays `mode`; null (with one line on stderr) while that kind of mode has
    // no screen yet.
    [[nodiscard]] static BaseScene* createModeScreen(QuizData* mode);

    // The line that asks for a second back key before the desktop quits; null until needed.
    [[nodiscard]] QuitNote* getQuitNote() const { return quitNote; }
    [[nodiscard]] eng::Node* getSlidingPanel() const { return slidingPanel; }
    [[nodiscard]] eng::Menu* getMainMenu() const { return mainMenu; }
    [[nodiscard]] eng::Node* getSubmenuPanel() const { return submenuPanel; }
    [[nodiscard]] eng::Menu* getSubmenuMenu() const { return submenuMenu; }
    [[nodiscard]] MenuItemPicture* getBackButton() const { return backButton; }
    [[nodiscard]] eng::Node* getStarNode(const std::string& group) const;
    [[nodiscard]] float getStarScale() const { return starScale; }

  protected:
    MainMenuLayer() = default;

  private:
    // The text, picture and star beneath a mode's button.
    void addModeInfo(QuizData* mode, MenuItemPicture* item, eng::Sprite* icon,
                     const std::string& name, const std::string& anchor, Layout& layout);
    // Without a banner, the rows of the main panel (top row first, each the layout names of its
    // buttons) move down to share the space kept for it.
    void spreadRowsWithoutBanner(const std::vector<std::vector<std::string>>& rows);
    // Fits a text under or over a button into the width of its column.
    void fitToColumn(eng::Label* label) const;
    // After the layout: the continent's title keeps the minimum gap to the line and the titles.
    void keepGroupTitleApart(int count);
    void layOutSubmenuGrid(int count, Layout& layout);
    // After the layout: the texts of neighbouring columns keep the minimum gap between them.
    void keepColumnTextsApart(int count);
    void placeSubmenuVertically(int count, Layout& layout);
    void addSubmenuTitle(const std::string& titleKey, Layout& layout);
    eng::Node* addColumnMarker(int count, Layout& layout);
    void addResetButton(const std::string& group, float markerY);
    // The first back key on the main panel of a host that wants a second one.
    void askForSecondBackPress();

    eng::Ptr<eng::Node> slidingPanel;
    eng::Ptr<eng::Menu> mainMenu;
    eng::Ptr<eng::Node> submenuPanel;
    eng::Ptr<eng::Menu> submenuMenu;
    eng::Ptr<MenuItemPicture> backButton;
    eng::Vec2 backButtonPosition;
    eng::Ptr<eng::Sprite> titleLine;
    float starScale = 0;
    float textWidth = 0;
    bool showModeStars = true;
    bool twoColumnsForFour = true;
    std::map<std::string, eng::Ptr<eng::Node>> starNodes;
    eng::Ptr<QuitNote> quitNote;
};
