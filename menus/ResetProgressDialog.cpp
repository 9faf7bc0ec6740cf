/*
 * Asks a yes or no question and hands the answer to the callback given at creation. Each button
 * carries its answer as a number, 1 for yes and 0 for no, which the shared press handler turns
 * into a bool. The back key takes its own path and answers false. On both paths the callback runs
 * before the dialog is told to close.
 */
#include "menus/ResetProgressDialog.h"

#include "engine/scene/Stage.h"
#include "services/Localization.h"
#include "services/SoundEngine.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/LabelHelpers.h"
#include "ui/Layout.h"
#include "ui/MenuItemPicture.h"
#include "ui/NodeGeometry.h"
#include "ui/Settings.h"

ResetProgressDialog* ResetProgressDialog::create(const Callback& callback,
                                                 const std::string& title) {
    return eng::createAutoreleased(new ResetProgressDialog, [&](ResetProgressDialog* d) {
        return d->initWithCallback(callback, title);
    });
}

std::string ResetProgressDialog::questionText(const std::string& title) {
    std::string text = Localization::getInstance()->localize("Do you want to reset all progress?");
    // The title "Rivers" puts "(Rivers)" on a second line; the title is added as given, without
    // being localized here.
    if (!title.empty()) text += "\n(" + title + ")";
    return text;
}

bool ResetProgressDialog::initWithCallback(const Callback& answer, const std::string& title) {
    if (!init(false, true)) return false;
    setName("ResetProgressDialog");
    callback = answer;
    const float width = eng::Stage::instance().getVisibleSize().width;
    Layout layout(content);

    auto pressed = [this](eng::Object* sender) { onButtonPressed(sender); };
    struct Answer {
        const char* name;
        const char* picture;
        int value;
    };
    for (const Answer& a :
         {Answer{"yes", "settings/Yes.png", 1}, Answer{"no", "settings/No.png", 0}}) {
        MenuItemPicture* button = MenuItemPicture::create(a.picture, pressed);
        // A button that cannot be created is left out, and the dialog still opens with what
        // remains.
        if (!button) continue;
        button->itemValue = a.value;
        // Keys start on "No": a stray Enter must not erase progress.
        button->setFocusFirst(a.value == 0);
        dialogMenu->addChild(button);
        layout.addExt(button, a.name);
    }
    // This is a copy, so the white colour does not change the shared label settings.
    LabelConfig white = Settings::settings()->getLabelCfg(3);
    white.color = {255, 255, 255};
    if (eng::Label* label = createLabel(questionText(title), white, 1)) {
        // On a screen 1000 wide the question is fitted to 900.
        scaleNode(label, 0.9f * width);
        layout.addChild(label, "label");
    }
    layout.addConstraint(new CSRight("no", "yes", 0.2f));
    layout.addConstraint(new CSCenterEdgesX("yes", "no"));
    layout.addConstraint(new CSCenterY("yes"));
    layout.addConstraint(new CSAboveY("label", "yes", 0.1f));
    layout.addConstraint(new CSCenterX("label"));
    layout.layout();
    return true;
}

// Both buttons come here. A sender that is not a picture button gets the sound but neither an
// answer nor a close.
void ResetProgressDialog::onButtonPressed(eng::Object* sender) {
    SoundEngine::getInstance()->playEffect("button.mp3");
    auto* button = dynamic_cast<MenuItemPicture*>(sender);
    if (!button) return;
    // An empty std::function throws when called, hence the test.
    if (callback) callback(button->itemValue != 0);
    closeDialog();
}

// Leaving without a choice counts as "No", so the caller gets an answer here too.
void ResetProgressDialog::back() {
    if (callback) callback(false);
    DialogLayer::back();
}
