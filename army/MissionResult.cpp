// The chain of a mission run's result: the reward panel and the popups after it.

#include "army/MissionResult.h"

#include <string>

#include "army/MissionLayer.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "popups/PopupFrame.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"

namespace {

constexpr uint8_t kCoverAlpha = 100;
constexpr float kBold = 0.5f;
constexpr float kCentreX = 320.0f;

// The reward panel, around the canvas's middle height H / 2.
constexpr float kPictureRise = 350.0f;
constexpr float kPictureScale = 2.0f;
constexpr float kTitleFontSize = 80.0f;
constexpr engine::Size kTitleBox{600.0f, 400.0f};
constexpr float kRewardsDrop = 100.0f;
constexpr float kRewardFontSize = 40.0f;
constexpr float kRewardLineStep = 70.0f;
// Both places lie a full width of 640 from the centre at 320: 320 - 640 = -320 and 320 + 640 =
// 960.
constexpr float kOffLeft = -320.0f;
constexpr float kOffRight = 960.0f;
constexpr float kTitleSeconds = 1.0f;
constexpr float kElasticPeriod = 1.0f;
constexpr float kQuickSeconds = 0.3f;
// The time of one half of the flip; there and back takes 1 second.
constexpr float kFlipSeconds = 0.5f;
constexpr float kRewardStartScale = 0.1f;
constexpr float kRewardEndScale = 3.0f;

// The mastery and rank-master popups.
constexpr float kPopupPanelHeight = 396.0f;
constexpr float kPopupPanelY = 200.0f;
constexpr float kDescriptionY = 670.0f;
constexpr float kTypeLineY = 330.0f;
constexpr float kSecondLineY = 250.0f;
constexpr int kRankMasterSkillPoints = 2;

// The rank-master popup's reward lines: their heights with and without a cash reward.
struct RewardLine {
    float yWithoutCash;
    float yWithCash;
};
// The first height is not used, since this line is drawn only when there is cash.
constexpr RewardLine kCashLine{0.0f, 175.0f};
// A cash line pushes the other three down by 20 to make room: 155 to 135, 120 to 100 and 85 to 65.
constexpr RewardLine kCoinLine{155.0f, 135.0f};
constexpr RewardLine kExpLine{120.0f, 100.0f};
constexpr RewardLine kSkillLine{85.0f, 65.0f};
constexpr float kRewardLineFontSize = 20.0f;
// Measured from the left edge of the cash label, so the negative value puts the icon in front of
// the number.
constexpr float kCashIconX = -17.0f;

// Looked up anew at each use. The popups open one after another as the player closes them, and
// each reads what the common document holds at that moment, so the run's answer has to stay there
// until the chain ends.
const rapidjson::Value& answer() {
    return GameData::getInstance()->m_commonDoc;
}
const rapidjson::Value& missionInfo() {
    return GameData::getSubDictionary_json(answer(), "mission_info");
}

}  // namespace

MissionResult* MissionResult::create(int rewardCoin, int rewardExp, int progressPercent,
                                     bool mastered, bool allRankMaster, bool levelUp,
                                     bool hasAchievements) {
    auto* result = new MissionResult;
    return engine::autoreleaseIfInitialized(
        result, result->initWithResult(rewardCoin, rewardExp, progressPercent, mastered,
                                       allRankMaster, levelUp, hasAchievements));
}

bool MissionResult::initWithResult(int rewardCoin, int rewardExp, int progressPercent,
                                   bool mastered, bool allRankMaster, bool levelUp,
                                   bool hasAchievements) {
    GameData* store = GameData::getInstance();
    if (!initWithColor(engine::Color4B(0, 0, 0, kCoverAlpha),
                       static_cast<float>(store->m_canvasWidth),
                       static_cast<float>(store->m_canvasHeight))) {
        return false;
    }
    modalLayer(this);
    // The fields are filled before createLootUnit is called, because the later steps choose their
    // way and their texts by them.
    m_rewardCoin = rewardCoin;
    m_rewardExp = rewardExp;
    m_progressPercent = progressPercent;
    m_mastered = mastered;
    m_allRankMaster = allRankMaster;
    m_levelUp = levelUp;
    m_hasAchievements = hasAchievements;
    createLootUnit();
    return true;
}

// Tells whether a popup may follow the reward panel. The flags are not cleared as popups are
// shown, so the question makes sense at the end of the panel, not in the middle of the chain.
bool MissionResult::anyStepLeft() const {
    return m_mastered || m_allRankMaster || m_levelUp || m_hasAchievements;
}

// --- Reward panel --------------------------------------------------------------------------------

void MissionResult::renderInit() {
    // 0 while the panel is in place, 1 once it is leaving or has been cleared.
    m_rewardPanelOut = 0;
    // With a mastery the panel is skipped, since the popups show the coins and experience
    // themselves. A mere level-up or achievement still gets the panel first.
    if (m_mastered || m_allRankMaster) {
        createMaster();
        return;
    }
    const float middle = getContentSize().height / 2.0f;
    // A button without a picture, as large as the layer, takes a tap anywhere. It is added first
    // and so lies beneath the picture and the texts.
    engine::Button* tapTarget = engine::Button::create();
    tapTarget->setContentSize(getContentSize());
    tapTarget->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    tapTarget->setPosition(0.0f, 0.0f);
    tapTarget->addClickEventListener(bindAlive(this, [this](engine::Ref*) { tapRewardPanel(); }));
    addChild(tapTarget);

    m_missionSprite = spriteOrPlaceholder(
        "image/mission/mission_" +
        std::to_string(GameData::getInt_json(missionInfo(), "mission_id")) + ".png");
    m_missionSprite->setScale(kPictureScale);
    m_missionSprite->setPosition(kOffLeft, middle + kPictureRise);
    addChild(m_missionSprite);

    m_titleLabel = engine::Label::create(VtLangHandler::valueForKey("Science") + "\n" +
                                             VtLangHandler::valueForKey("ScienceComplete"),
                                         textFont(), kTitleFontSize, kTitleBox,
                                         engine::TextHAlignment::Center);
    m_titleLabel->setVerticalAlignment(engine::TextVAlignment::Center);
    m_titleLabel->setPosition(kOffRight, middle);
    addChild(m_titleLabel);

    m_rewardNode = engine::Node::create();
    // The reward lines hang from this node, so scaling it moves and sizes them as one.
    m_rewardNode->setPosition(kCentreX, middle - kRewardsDrop);
    addChild(m_rewardNode);
    addRewardLines();

    GameData::enterAniVertical(m_titleLabel, engine::Vec2(kCentreX, middle), 0.0f, kTitleSeconds,
                               kElasticPeriod);
    m_rewardNode->setScale(kRewardStartScale);
    m_rewardNode->runAction(engine::ScaleTo::create(kQuickSeconds, 1.0f));
    // Slide and flip run side by side. The slide is over after 0.3 seconds; the flip takes the
    // horizontal scale from 2 to -2 and back, which mirrors the picture and turns it round again
    // in 1 second.
    m_missionSprite->runAction(engine::Spawn::create(
        engine::MoveTo::create(kQuickSeconds, engine::Vec2(kCentreX, middle + kPictureRise)),
        engine::Sequence::create(
            engine::ScaleTo::create(kFlipSeconds, -kPictureScale, kPictureScale),
            engine::ScaleTo::create(kFlipSeconds, kPictureScale, kPictureScale))));
    // The wait runs as an action of the layer itself, which is why stopAllActions in
    // tapRewardPanel also calls off the timed exit.
    runAction(
        engine::Sequence::create(engine::Delay::create(kPanelSeconds),
                                 engine::CallBack::create(bindAlive(this, [this] { outAni(); }))));
}

void MissionResult::addRewardLines() {
    struct Line {
        std::string text;
        std::string font;
        engine::Color4B colour;
    };
    const Line lines[] = {
        {"+$ " + std::to_string(m_rewardCoin), kNumberFont, ColorRole::kWin},
        {"+" + std::to_string(m_rewardExp) + " " + VtLangHandler::valueForKey("EXP"), textFont(),
         ColorRole::kGold},
        {"+" + std::to_string(m_progressPercent) + "% " + VtLangHandler::valueForKey("Mastery"),
         textFont(), ColorRole::kCaption},
    };
    float y = 0.0f;
    for (const Line& line : lines) {
        engine::Label* label = engine::Label::create(line.text, line.font, kRewardFontSize);
        label->setTextColor(line.colour);
        label->setPosition(0.0f, y);
        m_rewardNode->addChild(label);
        // The three lines lie at 0, -70 and -140 within the reward node.
        y -= kRewardLineStep;
    }
}

void MissionResult::tapRewardPanel() {
    // Held for the whole call: removing the children destroys the button whose listener is
    // running, and the last branch takes the layer out of its parent, which may drop the last
    // reference.
    engine::RefPtr<MissionResult> keep(this);
    if (m_rewardPanelOut == 0) {
        // Stopped before the children go, so that outAni cannot run later and open the popups a
        // second time.
        stopAllActions();
        removeAllChildren();
        // The nodes belonged to the layer and went with its children; the pointers are cleared so
        // that nothing reaches for them.
        m_missionSprite = nullptr;
        m_titleLabel = nullptr;
        m_rewardNode = nullptr;
        // The panel is gone: a second tap has nothing to end.
        m_rewardPanelOut = 1;
    }
    if (anyStepLeft()) {
        createMaster();
    } else {
        // With nothing to follow, a tap ends the layer at once, without the delay that outAni
        // leaves for its animation.
        removeFromParentAndCleanup(true);
    }
}

// The exit when the panel's time has run out: the title leaves to the left, the picture flips its
// way out to the right, and the rewards swell to three times their size and vanish. Each sliding
// piece keeps its current height.
void MissionResult::outAni() {
    m_rewardPanelOut = 1;
    if (m_titleLabel) {
        GameData::enterAniVertical(m_titleLabel,
                                   engine::Vec2(kOffLeft, m_titleLabel->getPositionY()), 0.0f,
                                   kTitleSeconds, kElasticPeriod);
    }
    if (m_missionSprite) {
        m_missionSprite->runAction(engine::Spawn::create(
            engine::MoveTo::create(kQuickSeconds,
                                   engine::Vec2(kOffRight, m_missionSprite->getPositionY())),
            engine::Sequence::create(
                engine::ScaleTo::create(kFlipSeconds, -kPictureScale, kPictureScale),
                engine::ScaleTo::create(kFlipSeconds, kPictureScale, kPictureScale))));
    }
    if (m_rewardNode) {
        m_rewardNode->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kQuickSeconds, kRewardEndScale), engine::RemoveSelf::create()));
        // The node removes itself when its animation ends, after which the pointer would lead
        // nowhere.
        m_rewardNode = nullptr;
    }
    // A popup opens right away, over the pieces still leaving. Without one the layer waits
    // kLeaveSeconds so the exit can be seen, then removes itself.
    if (anyStepLeft()) {
        createMaster();
    } else {
        runAction(engine::Sequence::create(engine::Delay::create(kLeaveSeconds),
                                           engine::RemoveSelf::create()));
    }
}

// --- Popups --------------------------------------------------------------------------------------

engine::Sprite* MissionResult::openBox(const std::string& titleKey) {
    // The layer tracks a single box, so the previous one has to be closed before the next is
    // opened; closeBoxThen does this. The caller fills the box and calls addBoxButton last.
    m_popBox = PopupFrame::addBox(this);
    PopupFrame::addTitleBar(m_popBox, VtLangHandler::valueForKey(titleKey));
    return m_popBox;
}

// Completes a box: next is the step of the chain that runs when its button is tapped.
void MissionResult::addBoxButton(const std::string& textKey, void (MissionResult::*next)()) {
    PopupFrame::addBottomButton(m_popBox, VtLangHandler::valueForKey(textKey),
                                bindAlive(this, [this, next] { closeBoxThen(next); }));
    // Shrunk only now that the content is laid out, as the starting point of the entrance
    // animation.
    m_popBox->setScale(0.0f);
    MainView::boxEnterAni(m_popBox);
}

void MissionResult::closeBoxThen(void (MissionResult::*next)()) {
    // The step that follows may take the layer out of its parent, so a reference is held until it
    // returns.
    engine::RefPtr<MissionResult> keep(this);
    // This also destroys the button that was tapped together with its listener; next is a
    // parameter passed by value and remains usable.
    if (m_popBox) m_popBox->removeFromParentAndCleanup(true);
    // Cleared before the next step, which may set it to a new box.
    m_popBox = nullptr;
    (this->*next)();
}

// Returns the label so that the caller can still set its line spacing or attach an icon.
engine::Label* MissionResult::addBoldLine(engine::Node* parent, const std::string& text,
                                          const std::string& font, float fontSize,
                                          engine::Color4B colour, engine::Vec2 position) {
    engine::Label* label =
        engine::Label::create(text, font, fontSize, engine::Size(), engine::TextHAlignment::Center);
    label->setTextColor(colour);
    CommonLayer::bold(label, kBold);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

std::string MissionResult::rankText() {
    return TextFiller::fill(VtLangHandler::valueForKey("mission_rank"),
                            {GameData::getInt_json(missionInfo(), "mission_rank")});
}

// First of three linked steps: mission mastered, rank mastered, then achievements and level-up. A
// step whose flag is off calls the next directly, so if the player has only risen a level, this
// call runs through to createLevelUp without opening a box.
void MissionResult::createMaster() {
    if (!m_mastered) {
        createRankMaster();
        return;
    }
    engine::Sprite* box = openBox("quest_master");
    engine::Label* description =
        PopupFrame::textLabel(VtLangHandler::valueForKey("quest_master_desc"), 25.0f);
    description->setHorizontalAlignment(engine::TextHAlignment::Center);
    description->setLineSpacing(3.0f);
    description->setPosition(kCentreX, kDescriptionY);
    box->addChild(description);

    engine::Scale9Sprite* panel = PopupFrame::addPanel(box, kPopupPanelHeight, kPopupPanelY);
    const std::string name = GameData::getString_json(missionInfo(), "mission_name");
    const std::string rank = rankText();
    addBoldLine(panel, name + "\n" + rank, textFont(), 25.0f, ColorRole::kCaption,
                engine::Vec2(kCentreX, kTypeLineY))
        ->setLineSpacing(3.0f);
    addBoldLine(panel, name + " " + rank + " " + VtLangHandler::valueForKey("Master"), textFont(),
                20.0f, engine::Color4B::WHITE, engine::Vec2(kCentreX, kSecondLineY));
    addBoldLine(panel, "+$" + std::to_string(m_rewardCoin), kNumberFont, 25.0f, ColorRole::kWin,
                engine::Vec2(kCentreX, 120.0f));
    addBoldLine(panel, "+" + std::to_string(m_rewardExp) + " " + VtLangHandler::valueForKey("EXP"),
                textFont(), 25.0f, ColorRole::kGold, engine::Vec2(kCentreX, 85.0f));
    // Leads on without asking whether a rank popup is due; createRankMaster decides that itself.
    addBoxButton("CLOSE", &MissionResult::createRankMaster);
}

// Second step of the chain, reached from the mastery popup's button or directly when there was no
// mastery.
void MissionResult::createRankMaster() {
    if (!m_allRankMaster) {
        createLevelUp();
        return;
    }
    engine::Sprite* box = openBox("quest_rank_master");
    engine::Label* description = PopupFrame::textLabel(
        VtLangHandler::valueForKey("quest_rank_master_desc"), kRewardLineFontSize);
    description->setHorizontalAlignment(engine::TextHAlignment::Center);
    description->setPosition(kCentreX, kDescriptionY);
    box->addChild(description);
    engine::Scale9Sprite* panel = PopupFrame::addPanel(box, kPopupPanelHeight, kPopupPanelY);

    const int missionType = GameData::getInt_json(missionInfo(), "mission_type");
    // The answer gives just the type's number; its name comes from the mission document. If the
    // type is not found there, the two lines with the name are left out and the rewards still
    // appear.
    if (const rapidjson::Value* entry = MissionLayer::findTypeEntry(missionType)) {
        const std::string typeName = GameData::getString_json(*entry, "type_name");
        addBoldLine(panel, typeName + "\n" + rankText(), textFont(), 35.0f, ColorRole::kCaption,
                    engine::Vec2(kCentreX, kTypeLineY))
            ->setLineSpacing(5.0f);
        addBoldLine(
            panel,
            TextFiller::fill(VtLangHandler::valueForKey("quest_rank_master_desc2"),
                             {typeName, GameData::getInt_json(missionInfo(), "mission_rank")}),
            textFont(), 25.0f, engine::Color4B::WHITE, engine::Vec2(kCentreX, kSecondLineY));
    }

    // Cash is not among the values passed to create, so it is read from the answer here.
    const int rewardCash = GameData::getInt_json(
        GameData::getSubDictionary_json(answer(), "mission_data"), "reward_cash");
    const bool withCash = rewardCash >= 1;
    // Picks one column of heights for all the lines: with 5 cash the lines stand at 175, 135, 100
    // and 65, without cash at 155, 120 and 85.
    const auto yOf = [withCash](const RewardLine& line) {
        return withCash ? line.yWithCash : line.yWithoutCash;
    };
    if (withCash) {
        engine::Label* cash =
            addBoldLine(panel, "+" + std::to_string(rewardCash), kNumberFont, kRewardLineFontSize,
                        ColorRole::kWin, engine::Vec2(kCentreX, yOf(kCashLine)));
        engine::Sprite* icon = spriteOrPlaceholder("image/common/icon_cash.png");
        icon->setPosition(kCashIconX, cash->getContentSize().height / 2.0f);
        // As a child of the label, the icon stays beside the number however wide it is.
        cash->addChild(icon);
    }
    addBoldLine(panel, "+$" + std::to_string(m_rewardCoin), kNumberFont, kRewardLineFontSize,
                ColorRole::kWin, engine::Vec2(kCentreX, yOf(kCoinLine)));
    addBoldLine(panel, "+" + std::to_string(m_rewardExp) + " " + VtLangHandler::valueForKey("EXP"),
                textFont(), kRewardLineFontSize, ColorRole::kGold,
                engine::Vec2(kCentreX, yOf(kExpLine)));
    // The number of skill points is the constant above, not a figure from the answer.
    addBoldLine(panel,
                "+" + std::to_string(kRankMasterSkillPoints) + " " +
                    VtLangHandler::valueForKey("SkillPoint"),
                textFont(), kRewardLineFontSize, ColorRole::kCaption,
                engine::Vec2(kCentreX, yOf(kSkillLine)));
    addBoxButton("CLOSE", &MissionResult::createLevelUp);
}

// Last step, entered once for each achievement and once more to finish. With two records and the
// index at 0, the first call shows record 0, its callback shows record 1, and the third call goes
// on to the level-up and removes the layer.
void MissionResult::createLevelUp() {
    MainView* view = MainView::runningMainView();
    const rapidjson::Value& records = GameData::getSubDictionary_json(answer(), "achieve_level_up");
    // The type is tested before Size, which rapidjson allows on arrays alone. Without a main view
    // the achievements are passed over and the layer just goes away.
    if (view && records.IsArray() &&
        static_cast<rapidjson::SizeType>(m_achieveIndex) < records.Size()) {
        const rapidjson::Value& record = records[static_cast<rapidjson::SizeType>(m_achieveIndex)];
        // Moved on before the popup is shown, so the callback finds the next record whenever it
        // comes.
        ++m_achieveIndex;
        view->showAchieveInfo(record, bindAlive(this, [this] { createLevelUp(); }));
        return;
    }
    // Leaving the parent may release the last reference, so one is held until the method ends.
    engine::RefPtr<MissionResult> keep(this);
    if (m_levelUp && view) view->showLevelUp();
    removeFromParentAndCleanup(true);
}
