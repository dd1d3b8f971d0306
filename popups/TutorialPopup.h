#pragma once

#include <cstdint>
#include <string>

#include "engine/LayerColor.h"
#include "engine/RefPtr.h"
#include "engine/WeakRef.h"

namespace engine {
class EditBox;
class Label;
class Node;
class Ref;
class Sprite;
}  // namespace engine

class GroupMenu;

namespace tutorial {
struct Page;
enum class Buttons;
}  // namespace tutorial

// The first-run tutorial: a transparent modal layer of the design canvas's size holding the
// tutorial box, at scale 0 until its opener pops it in (MainView::boxEnterAni on
// getTutorialBox()). The popup moves through the pages of one step by itself:
//
//   step 0 (start scene)  welcome, class, nickname, confirmation (registers nickname and class
//                         with the game server), completion (loads the player, main scene)
//   step 1 (missions)     one page about missions
//   step 2 (battles)      one page before the first battle, one after it (then home)
//   step 3 (home)         combining, bosses, buildings, farewell (tells the server it is over)
//
// The player's progress is g_user_info.tutorial_step on the server; the popup never writes it.
class TutorialPopup : public engine::LayerColor {
public:
    static constexpr int kFirstStep = 0;
    static constexpr int kLastStep = 3;
    static constexpr int kClassCount = 8;
    static constexpr int kNicknameMaxLength = 16;

    // The popup for a step 0 to 3; null for any other step, or when its layer cannot be set up.
    static TutorialPopup* create(int step);
    // What the screens of the main scene do at their step: the popup of the step on the running
    // main scene's canvas at z 6, with the main scene as its target, popping in. Null (and
    // nothing shown) without a main scene or for a step without pages.
    static TutorialPopup* showOnMainScene(int step);
    ~TutorialPopup() override;

    // The opener's node: the start scene's root layer for step 0, else the main scene. Not
    // owned; only the end of step 0 uses it.
    virtual engine::Node* getTargetCallBack() const;
    virtual void setTargetCallBack(engine::Node* target);

    // The page moves; each plays the click first.
    void nextStatus();
    void prevStatus();
    void nextStep();
    // Draws the page of the current step and status again.
    void selectStep();
    // Each draws the page of its step at the current status (nothing when that step has no
    // page there); selectStep draws through the one of the current step.
    void renderStep0() { renderStepPage(0); }
    void renderStep1() { renderStepPage(1); }
    void renderStep2() { renderStepPage(2); }
    void renderStep3() { renderStepPage(3); }
    // The class items' handler.
    void selectChr(engine::Ref* item);
    // Sends the nickname and class; once until its answer.
    void requstUserName(engine::Ref* sender);
    void responseUserName(const std::string& answer);

    engine::Sprite* getTutorialBox() const { return m_tutorialBox; }
    engine::EditBox* getNameBox() const { return m_nameBox.get(); }
    int getStep() const { return m_step; }
    int getStatus() const { return m_status; }
    int getChrType() const { return m_chrType; }

protected:
    TutorialPopup() = default;

private:
    using Page = tutorial::Page;
    using Buttons = tutorial::Buttons;

    bool renderInit(int step);
    // The page of a status of a step, or null when the step has none.
    static const Page* pageAt(int step, int status);
    // Empties the box and draws the page of (step, current status).
    void renderStepPage(int step);

    void renderPage(const Page& page);
    void addPageTitle(const char* key);
    engine::Label* addPageText(const Page& page);
    // The page's text label, top left at (30, 570); height 0 for as high as the text.
    engine::Label* addTextLabel(const std::string& text, float width, float height);
    void addPortrait(int32_t chrType);
    void addWelcomePortraits();
    void addButtons(Buttons buttons);
    // Step 0's own contents (TutorialPopupSignUp.cpp).
    void addClassChoice();
    void addClassPanel();
    void addClassMenu();
    void showClassPanel();
    void addNicknameField();
    void addConfirmation();
    engine::Label* addConfirmationLine(const engine::Label* above, const std::string& text,
                                       float gap, bool chosen);

    void close();
    void closeAndCompleteTutorial();
    // The end of step 0: the opener loads the player and enters the main scene.
    void finishSignUp();
    void reopenMainScene();

    int32_t m_step = 0;
    int32_t m_status = 0;
    // The chosen class, 1 to 8; 0 while none is chosen.
    int32_t m_chrType = 0;
    // The nickname request is on its way: OK sends nothing more until it is answered.
    bool m_nameRequestPending = false;
    // The end of step 0 has asked for the player already.
    bool m_signUpFinishing = false;

    // Every element of a page is a child of the box, owned by it.
    engine::Sprite* m_tutorialBox = nullptr;
    engine::Label* m_pageTitle = nullptr;
    engine::Label* m_classHint = nullptr;
    engine::Sprite* m_classFrame = nullptr;
    engine::Sprite* m_classLeader = nullptr;
    engine::Label* m_className = nullptr;
    engine::Label* m_classBenefit = nullptr;
    engine::Label* m_classBenefit2 = nullptr;
    GroupMenu* m_classMenu = nullptr;
    // Made on the first visit of the nickname page and kept, with its text, by the popup.
    engine::RefPtr<engine::EditBox> m_nameBox;
    engine::WeakRef<engine::Node> m_targetCallBack;
};
