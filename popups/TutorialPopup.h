#pragma once

#include <cstdint>
#include <string>

#include "engine/LayerColor.h"
#include "engine/WeakRef.h"

namespace engine {
class EditBox;
class Node;
class Ref;
class Sprite;
}  // namespace engine

// The first-run tutorial popup: a transparent modal layer of the design canvas's size holding
// the tutorial box, scaled to 0 until its opener pops it in (MainView::boxEnterAni on
// getTutorialBox()).
//
// FIXME: a stand-in until the full tutorial is built. Step 0 asks for the character class and
// the nickname on one page, registers them with the game server and, on the completion page's
// OK, calls GameStart::requestUserInfo on its target; the other steps show their title and an OK
// that closes the popup.
class TutorialPopup : public engine::LayerColor {
public:
    static constexpr int kClassCount = 8;
    static constexpr int kNicknameMaxLength = 16;

    // The popup for tutorial step 0 to 3, or null when its layer cannot be set up.
    static TutorialPopup* create(int step);

    // The node that opened the tutorial (the start scene's root layer); not owned.
    virtual engine::Node* getTargetCallBack() const;
    virtual void setTargetCallBack(engine::Node* target);

    engine::Sprite* getTutorialBox() const { return m_tutorialBox; }
    int getStep() const { return m_step; }
    int getStatus() const { return m_status; }
    int getChrType() const { return m_chrType; }

    // Handlers of the page buttons.
    void selectChr(engine::Ref* item);
    void requstUserName(engine::Ref* sender);
    void responseUserName(const std::string& answer);
    void nextStep(engine::Ref* sender);
    void close(engine::Ref* sender);

protected:
    TutorialPopup() = default;

private:
    bool renderInit(int step);
    // Redraws the box for (m_step, m_status).
    void selectStep();
    void renderSignUpPage();
    void renderCompletionPage();
    void renderClosingPage();
    void addPageTitle(const std::string& key);
    void addClassMenu();
    void addNameBox();

    int32_t m_step = 0;
    int32_t m_status = 0;
    // The chosen class, 1 to 8; 0 while none is chosen.
    int32_t m_chrType = 0;
    // Every element of a page is its child; owned by the popup.
    engine::Sprite* m_tutorialBox = nullptr;
    engine::EditBox* m_nameBox = nullptr;
    engine::WeakRef<engine::Node> m_targetCallBack;
};
