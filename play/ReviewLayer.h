#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "engine/core/Ptr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "play/QuestionLayer.h"
#include "play/QuestionLayerDelegate.h"
#include "quiz/LookalikeTable.h"
#include "quiz/ReviewPlanner.h"

class BaseScene;
class DataEntry;
class Layout;

// The review path: the screen behind the main menu's "Learn" button. It first offers the six
// continents and the whole world, each with how many of its flags the player knows now (a
// predicted recall of at least 90 %), and the player's hardest flags. Choosing one starts an
// endless run of four-answer questions planned by `ReviewPlanner`: the flag the memory model
// says is most due, wrong answers from its look-alikes and the player's confusions. Every
// answer goes into the flag statistics. Back returns from the questions to the choice, and from
// the choice to the main menu.
class ReviewLayer : public BaseLayer, public QuestionLayerDelegate {
  public:
    static BaseScene* scene();
    ~ReviewLayer() override;
    bool init() override;

    // The questions of a continent ("Africa") or of the world ("").
    void startReview(const std::string& group);
    // Back to the choice of continents.
    void showChoice();
    // The list of the player's hardest flags of the pool shown (the world on the choice).
    void showHardestFlags();
    void hideHardestFlags();
    void onBackPressed() override;
    // The question view takes the answer keys, as on the quiz screen.
    void onKeyPressed(eng::KeyCode key, eng::Event* event) override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    // What the question view tells the screen.
    void enableControls(bool enabled) override;
    void onQuestionDone() override;
    void onUpdateScore(bool correct, int rating, eng::Vec2 position) override;
    eng::Node* getLineNode() override { return line_; }
    eng::Node* getBackButtonNode() override { return backButton_; }
    eng::Node* getSettingsButtonNode() override { return nullptr; }

    // The pool of a continent, or of the world for "".
    [[nodiscard]] static std::vector<DataEntry*> poolOf(const std::string& group);
    // Any country by id, whatever its continent.
    [[nodiscard]] static DataEntry* entryWithId(int id);

    [[nodiscard]] bool isReviewing() const { return planner_ != nullptr; }
    [[nodiscard]] const std::string& getGroup() const { return group_; }
    [[nodiscard]] ReviewPlanner* getPlanner() const { return planner_.get(); }
    [[nodiscard]] QuestionLayer* getQuestionLayer() const { return questionLayer_; }
    [[nodiscard]] DataEntry* getAskedFlag() const { return asked_; }
    [[nodiscard]] eng::Node* getHardestPanel() const { return hardestPanel_; }

    // The groups of the choice, the world last.
    static const std::vector<std::string>& choiceGroups();
    static constexpr std::size_t kHardestCount = 8;
    static constexpr int kQuestionZOrder = 5;
    static constexpr int kPanelZOrder = 30;
    static constexpr float kBackDuration = 0.5f;
    // While a fit runs on the worker thread, the screen looks for its result this often.
    static constexpr float kFitPollInterval = 0.1f;
    static constexpr const char* kFitPollKey = "ReviewLayer::fit";

  protected:
    ReviewLayer() = default;

  private:
    void buildHeader();
    // Takes over the model fitted on the worker thread once it is done.
    void collectFit();
    void buildChoice();
    void setTitle(const std::string& text);
    void updateKnownLabel();
    void nextQuestion();
    void removeQuestion();
    [[nodiscard]] std::string poolName(const std::string& group) const;
    [[nodiscard]] std::string knownText(const std::string& group) const;
    [[nodiscard]] static std::string knownText(const ReviewPlanner& planner);
    // The pool's name in node names and the statistics: the group, or "World".
    [[nodiscard]] static std::string poolKey(const std::string& group);
    [[nodiscard]] static LabelConfig fittedConfig(const LabelConfig& config, float width,
                                                  const std::vector<std::string>& lines);

    LookalikeTable lookalikes_;
    std::unique_ptr<ReviewPlanner> planner_;
    std::string group_;
    eng::Ptr<MenuItemPicture> backButton_;
    eng::Ptr<eng::Label> title_;
    eng::Ptr<eng::Label> knownLabel_;
    eng::Ptr<eng::Sprite> line_;
    eng::Ptr<eng::Menu> choiceMenu_;
    // The line under the choice that says what known means.
    eng::Ptr<eng::Label> knownMeans_;
    eng::Ptr<QuestionLayer> questionLayer_;
    eng::Ptr<eng::Node> hardestPanel_;
    DataEntry* asked_ = nullptr;
    bool judged_ = false;
};
