/*
 * Runs one dialog for four special items: rename, change of nation, skill reset and account reset.
 * initWithItem builds the shared box and adds a name field or a nation picker where the item needs
 * one. Taps collect the player's choice in m_selectedNation and m_renameStep, and clickOk uses
 * m_item to decide which request goes to the running MainView. The popup does not wait for the
 * answer: it closes itself right after sending.
 */
#include "economy/ShopSpItemPopup.h"

#include <array>
#include <string>

#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "core/VtLibHandler.h"
#include "engine/Actions.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamePattern.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr const char* kBoxImage = "image/common/pop_box.png";
constexpr const char* kTitleBarImage = "image/common/pop_title_bar.png";
constexpr float kTitleBarY = 765.0f;
constexpr float kTitleFontSize = 35.0f;
constexpr float kDescriptionFontSize = 25.0f;
constexpr engine::Size kDescriptionSize{560.0f, 200.0f};
constexpr engine::Vec2 kDescription{40.0f, 600.0f};
// The symbols fill the upper part of the box, so this description stands lower, where the chosen
// nation's details appear later. selectNation hides it for that reason.
constexpr engine::Vec2 kNationDescription{40.0f, 200.0f};

constexpr engine::Size kInputFrameSize{400.0f, 74.0f};
constexpr engine::Vec2 kInputFrame{320.0f, 460.0f};
constexpr engine::Size kNameBoxSize{380.0f, 54.0f};
constexpr float kNameFontSize = 30.0f;
constexpr int kNameLength = 16;

constexpr const char* kDetailImage = "image/store/store_btn1.png";
constexpr engine::Vec2 kDetail{370.0f, 200.0f};
constexpr engine::Vec2 kLeader{150.0f, 220.0f};
constexpr float kLeaderScale = 0.4f;
constexpr float kLeaderSquash = 0.3f;
constexpr float kLeaderStepSeconds = 0.2f;
constexpr engine::Vec2 kNationName{240.0f, 230.0f};
constexpr engine::Vec2 kBenefit{240.0f, 195.0f};
constexpr engine::Vec2 kSecondBenefit{240.0f, 170.0f};
constexpr float kNationNameFontSize = 19.0f;
constexpr float kNationNameWidth = 272.0f;
constexpr float kBenefitFontSize = 16.0f;
constexpr float kBenefitWidth = 282.0f;
constexpr int kNations = 8;
constexpr int kSymbolsARow = 4;
constexpr float kSymbolX = 110.0f;
constexpr float kSymbolStepX = 140.0f;
constexpr float kSymbolY = 630.0f;
constexpr float kSymbolStepY = 110.0f;
constexpr float kExtraNationsY = 410.0f;
constexpr float kPlateY = 30.0f;
constexpr float kSymbolFontSize = 20.0f;
constexpr uint8_t kLockedOpacity = 150;
constexpr float kChosenScale = 1.1f;
constexpr const char* kPlateImage = "image/tutorial/txt_box.png";

constexpr float kCancelX = 230.0f;
constexpr float kOkX = 410.0f;
constexpr float kButtonY = 75.0f;
constexpr int kButtonFontSize = 25;
constexpr const char* kButtonImageBase = "image/common/btn_01";
constexpr float kPopInSeconds = 0.8f;
constexpr float kPopInPeriod = 1.2f;
constexpr int32_t kKoreanDevice = 7;

// The extra nations, the item that unlocks each and where its symbol stands.
struct ExtraNation {
    int nation;
    int item;
    float x;
};
// The x values repeat the first three columns of the symbol grid (110, 250, 390), and
// kExtraNationsY, 410, is one step of 110 below its second row at 520, so the extra nations read
// as a third row.
constexpr std::array<ExtraNation, 3> kExtraNations = {{
    {101, 28, 110.0f},
    {102, 29, 250.0f},
    {103, 31, 390.0f},
}};
// The extra nation that a Korean device is not offered.
constexpr int kNotOfferedOnKoreanDevices = 103;

// Title and description keys by item.
struct ItemTexts {
    int item;
    const char* title;
    const char* description;
};
constexpr std::array<ItemTexts, 4> kItemTexts = {{
    {ShopSpItemPopup::kRenameItem, "Rename", "rename_desc"},
    {ShopSpItemPopup::kNationItem, "change_nation", "change_nation_desc"},
    {ShopSpItemPopup::kSkillResetItem, "init_skill", "init_skill_desc"},
    {ShopSpItemPopup::kAccountResetItem, "init_user", "init_user_desc"},
}};

// An entry in the shop document is not enough: its item_count has to be above 0. Without a
// shop_data array nothing counts as held, and the extra nations stay locked.
bool holdsItem(int itemId) {
    const rapidjson::Value& items = jsonMember(GameData::getInstance()->m_shopDoc, "shop_data");
    if (!items.IsArray()) return false;
    for (const rapidjson::Value& item : items.GetArray()) {
        if (GameData::getInt_json(item, "item_id") == itemId &&
            GameData::getInt_json(item, "item_count") > 0) {
            return true;
        }
    }
    return false;
}

// The pattern pads the number to two digits: nation 3 with "nation_%02d_benefit" looks up
// "nation_03_benefit", and nation 101 looks up "nation_101_benefit".
std::string nationText(const char* pattern, int nation) {
    return VtLangHandler::valueForKey(NamePattern::numbered(pattern, nation));
}

}  // namespace

ShopSpItemPopup* ShopSpItemPopup::create(int item) {
    auto* popup = new ShopSpItemPopup;
    return engine::autoreleaseIfInitialized(popup, popup->initWithItem(item));
}

bool ShopSpItemPopup::initWithItem(int item) {
    const GameData* store = GameData::getInstance();
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), store->m_canvasWidth,
                       store->m_canvasHeight)) {
        return false;
    }
    // Set before the parts are added, because addDescription chooses its position by it.
    m_item = item;
    m_box = spriteOrPlaceholder(kBoxImage);
    m_box->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    m_box->setScale(0.0f);
    addChild(m_box);

    // Stays null for an item outside the table; the title and description are then looked up with
    // an empty key.
    const ItemTexts* texts = nullptr;
    for (const ItemTexts& entry : kItemTexts) {
        if (entry.item == item) texts = &entry;
    }
    if (item == kRenameItem) addNameInput();
    if (item == kNationItem) addNationPicker();
    addTitle(texts ? texts->title : "");
    addDescription(texts ? texts->description : "");
    addButtons();
    return true;
}

// Sets the scale back to 0 before the action starts, so the box pops in from nothing each time the
// popup enters the scene.
void ShopSpItemPopup::onEnter() {
    engine::LayerColor::onEnter();
    m_box->setScale(0.0f);
    m_box->runAction(
        engine::EaseElasticOut::create(engine::ScaleTo::create(kPopInSeconds, 1.0f), kPopInPeriod));
}

void ShopSpItemPopup::addTitle(const char* key) {
    engine::Sprite* bar = spriteOrPlaceholder(kTitleBarImage);
    bar->setPosition(m_box->getContentSize().width / 2.0f, kTitleBarY);
    m_box->addChild(bar);
    engine::Label* title = ScreenLabel::text(VtLangHandler::valueForKey(key), kTitleFontSize,
                                             engine::Vec2(0.5f, 0.5f), Common::getCP(bar), bar);
    title->setTextColor(engine::Color4B::WHITE);
}

void ShopSpItemPopup::addDescription(const char* key) {
    m_description =
        engine::Label::create(VtLangHandler::valueForKey(key), textFont(), kDescriptionFontSize,
                              kDescriptionSize, engine::TextHAlignment::Left);
    // Anchored at the top left, so the text hangs down from its position: from y 600 to y 400 for
    // the items other than the nation change.
    m_description->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    m_description->setPosition(m_item == kNationItem ? kNationDescription : kDescription);
    m_box->addChild(m_description);
}

// Runs for the rename item alone. confirmName uses the frame and the name box without null checks,
// which holds because clickOk calls it for that same item.
void ShopSpItemPopup::addNameInput() {
    m_inputFrame = ScreenBoxes::inputFrame(kInputFrameSize);
    m_inputFrame->setPosition(kInputFrame);
    m_box->addChild(m_inputFrame);
    m_nameBox = engine::EditBox::create(kNameBoxSize);
    m_nameBox->setInputMode(engine::EditBox::InputMode::SingleLine);
    m_nameBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    m_nameBox->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    m_nameBox->setFontColor(engine::Color3B::BLACK);
    m_nameBox->setFontSize(kNameFontSize);
    m_nameBox->setMaxLength(kNameLength);
    m_nameBox->setPosition(Common::getCP(m_inputFrame));
    m_inputFrame->addChild(m_nameBox, 1);
}

void ShopSpItemPopup::addNationPicker() {
    addNationDetails();
    // Nations 1 to 8 in two rows of four. For i = 5, nation 6 stands at x 110 + 140 x 1 = 250 and
    // y 630 - 110 x 1 = 520.
    for (int i = 0; i < kNations; ++i) {
        addNationSymbol(
            i + 1,
            engine::Vec2(kSymbolX + kSymbolStepX * static_cast<float>(i % kSymbolsARow),
                         kSymbolY - kSymbolStepY * static_cast<float>(i / kSymbolsARow)),
            true);
    }
    const bool koreanDevice = VtLibHandler::getDeviceLanguage() == kKoreanDevice;
    for (const ExtraNation& extra : kExtraNations) {
        if (koreanDevice && extra.nation == kNotOfferedOnKoreanDevices) continue;
        // An extra nation whose item the player does not hold is still shown, but dimmed and
        // disabled.
        addNationSymbol(extra.nation, engine::Vec2(extra.x, kExtraNationsY), holdsItem(extra.item));
    }
    // The menu is made from m_symbols, so all the symbols have to be added before this line.
    engine::Menu* menu = engine::Menu::create(m_symbols);
    menu->setPosition(0.0f, 0.0f);
    m_box->addChild(menu);
}

// Builds the details once and hides them; selectNation fills them in and shows them. The first
// leader's picture just gives the sprite something to start with and is replaced before it is
// seen.
void ShopSpItemPopup::addNationDetails() {
    m_detailFrame = spriteOrPlaceholder(kDetailImage);
    m_detailFrame->setPosition(kDetail);
    m_box->addChild(m_detailFrame);
    m_leader = spriteOrPlaceholder(NamePattern::numbered("image/leader/leader_%02d.png", 1));
    m_leader->setPosition(kLeader);
    m_leader->setScale(kLeaderScale);
    m_box->addChild(m_leader, 1);
    m_nationName = ScreenLabel::coloured(
        ScreenLabel::text("", kNationNameFontSize, engine::Vec2(0.0f, 0.5f), kNationName, m_box),
        ColorRole::kWin);
    m_nationName->setDimensions(kNationNameWidth, 0.0f);
    m_benefit = ScreenLabel::text("", kBenefitFontSize, engine::Vec2(0.0f, 0.5f), kBenefit, m_box);
    m_benefit->setDimensions(kBenefitWidth, 0.0f);
    m_secondBenefit = ScreenLabel::coloured(
        ScreenLabel::text("", kBenefitFontSize, engine::Vec2(0.0f, 0.5f), kSecondBenefit, m_box),
        engine::Color3B::YELLOW);
    m_secondBenefit->setDimensions(kBenefitWidth, 0.0f);
    for (engine::Node* node : std::array<engine::Node*, 5>{m_detailFrame, m_leader, m_nationName,
                                                           m_benefit, m_secondBenefit}) {
        // Two of the five nodes are sprites, for which the cast gives null, so the alignment is
        // set on the three labels.
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            label->setHorizontalAlignment(engine::TextHAlignment::Left);
        }
        node->setVisible(false);
    }
}

void ShopSpItemPopup::addNationSymbol(int nation, engine::Vec2 position, bool enabled) {
    const std::string image = NamePattern::numbered("image/symbol/symbol_%02d.png", nation);
    engine::MenuItemImage* symbol = engine::MenuItemImage::create(
        image, image, [this](engine::Ref* sender) { selectNation(sender); });
    if (!symbol) return;
    // The tag carries the nation number: selectNation reads it back from the tapped symbol, and it
    // ends up in the request. Extra nations use their own numbers, such as 101, not a place in the
    // grid.
    symbol->setTag(nation);
    symbol->setPosition(position);
    const float middle = symbol->getContentSize().width / 2.0f;
    engine::Sprite* plate = spriteOrPlaceholder(kPlateImage);
    plate->setPosition(middle, kPlateY);
    symbol->addChild(plate);
    ScreenLabel::text(GameData::getNationName(nation), kSymbolFontSize, engine::Vec2(0.5f, 0.5f),
                      engine::Vec2(middle, kPlateY), symbol);
    if (!enabled) {
        symbol->setEnabled(false);
        // 150 of 255, so a locked symbol is drawn at about 59% opacity.
        symbol->setOpacity(kLockedOpacity);
    }
    m_symbols.push_back(symbol);
}

void ShopSpItemPopup::addButtons() {
    if (CommonButton* cancel = CommonButton::create(
            VtLangHandler::valueForKey("Cancel"), kButtonImageBase,
            [this](engine::Ref*) { close(); }, kButtonFontSize, 0)) {
        cancel->setPosition(kCancelX, kButtonY);
        m_box->addChild(cancel);
    }
    if (CommonButton* ok = CommonButton::create(
            VtLangHandler::valueForKey("OK"), kButtonImageBase, [this](engine::Ref*) { clickOk(); },
            kButtonFontSize, 0)) {
        ok->setPosition(kOkX, kButtonY);
        m_box->addChild(ok);
    }
}

// A second tap on the chosen nation changes nothing and does not restart the animation. clickOk
// reads a selection of 0 as no nation chosen, so no symbol may carry the tag 0.
void ShopSpItemPopup::selectNation(engine::Ref* sender) {
    auto* symbol = dynamic_cast<engine::Node*>(sender);
    if (!symbol || symbol->getTag() == m_selectedNation) return;
    m_selectedNation = symbol->getTag();
    m_description->setVisible(false);
    for (engine::Node* node : std::array<engine::Node*, 5>{m_detailFrame, m_leader, m_nationName,
                                                           m_benefit, m_secondBenefit}) {
        node->setVisible(true);
    }
    m_leader->setTexture(NamePattern::numbered("image/leader/leader_%02d.png", m_selectedNation));
    m_nationName->setString(GameData::getNationName(m_selectedNation));
    m_benefit->setString(nationText("nation_%02d_benefit", m_selectedNation));
    m_secondBenefit->setString(nationText("nation_%02d_benefit_2", m_selectedNation));
    // Resets every other symbol to normal size, so just one stands out at 1.1.
    for (engine::MenuItem* each : m_symbols) each->setScale(each == symbol ? kChosenScale : 1.0f);
    // Stopped first, so that a quick second choice does not leave two scale sequences working on
    // the same sprite. The leader then starts at full size, shrinks to 0.3 in 0.2 seconds and
    // settles at 0.4 in another 0.2.
    m_leader->stopAllActions();
    m_leader->setScale(1.0f);
    m_leader->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kLeaderStepSeconds, kLeaderSquash),
                                 engine::ScaleTo::create(kLeaderStepSeconds, kLeaderScale)));
}

// The nation and reset items send their request if a main view is running and then close. With no
// nation chosen OK closes the popup without a request.
void ShopSpItemPopup::clickOk() {
    MainView* view = MainView::runningMainView();
    switch (m_item) {
        case kRenameItem:
            // Returns instead of breaking, because the first OK of a rename must leave the popup
            // open; confirmName closes it itself.
            confirmName();
            return;
        case kNationItem:
            if (view && m_selectedNation != 0)
                view->requestChangeChrType(nullptr, m_selectedNation);
            break;
        case kSkillResetItem:
            if (view) view->requestInitSkill(nullptr);
            break;
        case kAccountResetItem:
            if (view) view->requestInitUser(nullptr);
            break;
        default:
            break;
    }
    close();
}

// Takes two taps on OK. The first, with a name typed, hides the input and asks in the description
// whether to change to that name; the second sends the request and closes. An empty name leaves
// the popup open at the same step.
void ShopSpItemPopup::confirmName() {
    const std::string name = TypedText::trimmed(m_nameBox->getText());
    // The trimmed name is written back, so the second tap reads from the hidden box the same name
    // that the question showed.
    m_nameBox->setText(name);
    if (name.empty()) return;
    if (m_renameStep == 0) {
        m_renameStep = 1;
        m_description->setString(
            TextFiller::fill(VtLangHandler::valueForKey("do_change_name"), {name}));
        m_inputFrame->setVisible(false);
        m_nameBox->setVisible(false);
        return;
    }
    m_renameStep = 2;
    if (MainView* view = MainView::runningMainView()) view->requestChangeName(nullptr, name);
    close();
}

void ShopSpItemPopup::close() {
    // Holds a reference until the function ends. The parent may own the last one, and without this
    // the popup could be destroyed while removeFromParentAndCleanup is still running on it.
    engine::RefPtr<ShopSpItemPopup> keep(this);
    removeFromParentAndCleanup(true);
}
