/*
 * Draws the settings and help screen: a tab bar with one of two layers below it, each built when
 * its tab is first shown and put back on later visits. Sound and music switches act at once
 * through GameData. The three notice switches are written to g_user_info straight away and then
 * sent to the server, with the earlier state kept in m_pending. The answer either leaves the new
 * state standing or makes undoNotice restore both the toggle and the stored flag. The loading
 * overlay and the messages belong to the main scene, which is reached through withMainView.
 */
#include "scenes/SettingLayer.h"

#include <array>
#include <cstdio>
#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "core/VtLibHandler.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemToggle.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonTab2.h"

namespace {

// The switches in the order of their rows. A null member marks a setting kept on the device.
struct SwitchRow {
    // Serves as the tag of the toggle and, for a notice switch, as the setting type sent to the
    // server.
    int tag;
    const char* textKey;
    // Name of the flag inside g_user_info.
    const char* member;
};

constexpr std::array<SwitchRow, 5> kSwitchRows = {{
    {SettingLayer::kTagSound, "Effectsound", nullptr},
    {SettingLayer::kTagMusic, "BGM", nullptr},
    {SettingLayer::kTagBattlePush, "BattleAtkPush", "is_battle_push"},
    {SettingLayer::kTagMessagePush, "MsgPush", "is_noti_news"},
    {SettingLayer::kTagEnergyFull, "EnergyFull", "is_noti_full"},
}};

constexpr const char* kClickSound = "sound/effect/click.mp3";
constexpr const char* kRowBoxImage = "image/common/box/box1.png";
constexpr engine::Rect kRowBoxRect{0.0f, 0.0f, 640.0f, 80.0f};
// The stretchable middle of the 640 by 80 image: 36 + 568 + 36 = 640 across and 36 + 8 + 36 = 80
// down, so the 36-point corners keep their shape at any larger row size.
constexpr engine::Rect kRowBoxInsets{36.0f, 36.0f, 568.0f, 8.0f};
constexpr float kScreenWidth = 640.0f;
constexpr float kSwitchRowHeight = 110.0f;
constexpr float kRowGap = 30.0f;
constexpr float kRowTextX = 40.0f;
// Half of the row height of 110, as is the y of kSwitchPosition; change them together to keep text
// and switch centred.
constexpr float kSwitchTextY = 55.0f;
constexpr float kSwitchTextWidth = 400.0f;
constexpr float kSwitchTextFontSize = 20.0f;
constexpr engine::Vec2 kSwitchPosition{520.0f, 55.0f};
constexpr engine::Size kSwitchMenuSize{145.0f, 80.0f};
constexpr float kHelpTitleFontSize = 25.0f;
constexpr float kHelpTitleGap = 25.0f;
constexpr float kHelpTextFontSize = 20.0f;
// With the left margin of 40 this leaves 40 free on the right: 40 + 560 + 40 = 640.
constexpr float kHelpTextWidth = 560.0f;
constexpr float kHelpTextLineSpacing = 3.0f;
constexpr float kHelpTextGap = 10.0f;
constexpr float kHelpBottomMargin = 20.0f;
// Null for a tag without a row; the notice code then falls back to the energy row.
const SwitchRow* switchRowOf(int tag) {
    for (const SwitchRow& row : kSwitchRows) {
        if (row.tag == tag) return &row;
    }
    return nullptr;
}

// Gives a reference into the stored user document, so a write through it changes the stored flags.
// When the document or the record is missing, the result is a shared null value, and callers that
// write must check IsObject first.
rapidjson::Value& userInfo() {
    rapidjson::Document& user = GameData::getInstance()->m_userDoc;
    static rapidjson::Value missing;
    // Reset on each call, since the static value is handed out as writable and could carry
    // something over from an earlier caller.
    missing.SetNull();
    if (!user.IsObject()) return missing;
    auto found = user.FindMember("g_user_info");
    return found != user.MemberEnd() && found->value.IsObject() ? found->value : missing;
}

// The two device settings have no member name, so they must be answered before row.member is used.
bool initialState(const SwitchRow& row) {
    if (row.tag == SettingLayer::kTagSound) return GameData::getIsSound();
    if (row.tag == SettingLayer::kTagMusic) return GameData::getIsBGM();
    // A missing member reads -1, which shows on.
    return getInt(GameData::getSubDictionary_json(userInfo(), row.member)) != 0;
}

engine::Scale9Sprite* rowBox(float height) {
    engine::Scale9Sprite* box =
        engine::Scale9Sprite::create(kRowBoxImage, kRowBoxRect, kRowBoxInsets);
    // Without the image the row still gets a box, so its text and switch can be laid out as usual.
    if (!box) box = engine::Scale9Sprite::create();
    box->setContentSize(engine::Size(kScreenWidth, height));
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    return box;
}

// One image serves all the states of the item; the difference between on and off comes from the
// toggle switching items.
engine::MenuItemImage* toggleState(const char* image) {
    return engine::MenuItemImage::create(image, image, image);
}

// Builds the key from the format and number, so "title%d" with 3 looks up "title3". A missing key
// gives an empty string, which renderHelp uses to leave entries out.
std::string helpText(const engine::ValueMap& help, const char* format, int number) {
    char key[32];
    std::snprintf(key, sizeof key, format, number);
    auto found = help.find(key);
    return found == help.end() ? std::string() : found->second.asString();
}

// Does nothing when no main scene is running, so callers need no check of their own.
void withMainView(const std::function<void(MainView&)>& work) {
    if (MainView* view = MainView::runningMainView()) work(*view);
}

}  // namespace

SettingLayer* SettingLayer::create(int page) {
    auto* screen = new SettingLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

SettingLayer::~SettingLayer() = default;

// The layer starts with height 0 and gets its content through addChildRow. m_tab must be set
// before renderInit, which uses it for the tab bar and for the first content.
bool SettingLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kScreenWidth, 0.0f)) return false;
    m_tab = page;
    renderInit();
    return true;
}

void SettingLayer::renderInit() {
    withMainView([](MainView& view) { view.setMainBG(2); });
    const std::string labels =
        VtLangHandler::valueForKey("Option") + "#" + VtLangHandler::valueForKey("Help");
    // Labels and ids are parallel lists separated by "#", and their order must match. The ids here
    // are "38#39", settings first and help second.
    const std::string ids = std::to_string(kPageIndexOption) + "#" + std::to_string(kPageIndexHelp);
    m_tabBar = CommonTab2::create(labels, ids, bindAlive(this, &SettingLayer::renderTab), m_tab);
    if (m_tabBar) {
        m_tabBar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        m_tabBar->setPosition(0.0f, 0.0f);
        addChildRow(this, m_tabBar, 0.0f);
    }
    // Draws the first content directly; this also happens when the tab bar could not be created.
    renderTab(m_tab);
}

// Takes down whichever layer is showing before adding the other, so the two never stack. A page
// other than help shows the settings. The scroll view is resized last, when the content is in
// place.
void SettingLayer::renderTab(int page) {
    // The parent test matters because a layer stays in its member after it has been taken off the
    // screen, and on the first call neither layer exists yet.
    if (m_helpLayer && m_helpLayer->getParent() == this)
        removeChildRow(this, m_helpLayer.get(), 0.0f);
    if (m_optionLayer && m_optionLayer->getParent() == this)
        removeChildRow(this, m_optionLayer.get(), 0.0f);
    if (page == kPageIndexHelp) {
        renderHelp();
    } else {
        renderSettingLayer();
    }
    withMainView([](MainView& view) { view.resizeScrollView(true, 0.0f); });
}

void SettingLayer::renderSettingLayer() {
    // The rows are built only while the member is empty. Coming back to the tab shows the same
    // toggles again, without reading the stored settings anew.
    if (!m_optionLayer) {
        m_optionLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), kScreenWidth, 0.0f);
        if (!m_optionLayer) return;
        for (const SwitchRow& row : kSwitchRows) {
            addSettingRow(VtLangHandler::valueForKey(row.textKey), initialState(row), row.tag);
        }
    }
    addChildRow(this, m_optionLayer.get(), 0.0f);
}

void SettingLayer::addSettingRow(const std::string& text, bool on, int tag) {
    if (!m_optionLayer) return;
    engine::Scale9Sprite* box = rowBox(kSwitchRowHeight);

    engine::Label* label =
        engine::Label::create(text, textFont(), kSwitchTextFontSize,
                              engine::Size(kSwitchTextWidth, 0.0f), engine::TextHAlignment::Left);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(kRowTextX, kSwitchTextY);
    box->addChild(label);

    box->addChild(addToggleButton(on, tag, kSwitchPosition, text));
    addChildRow(m_optionLayer.get(), box, kRowGap);
}

// Returns the menu even when an image or the toggle cannot be created, so addSettingRow can add
// the result without a check; the row then has text but no switch.
engine::Menu* SettingLayer::addToggleButton(bool on, int tag, engine::Vec2 position,
                                            const std::string& /*text*/) {
    engine::Menu* menu = engine::Menu::create();
    menu->setContentSize(kSwitchMenuSize);
    menu->setPosition(position);

    engine::MenuItemImage* off = toggleState(kToggleOffImage);
    engine::MenuItemImage* onState = toggleState(kToggleOnImage);
    if (!off || !onState) return menu;
    // The order fixes the meaning of the index: 0 is off and 1 is on. toggleCallback sends that
    // index as the value of the setting.
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::create(
        bindAlive(this, &SettingLayer::toggleCallback), {off, onState});
    if (!toggle) return menu;
    toggle->setTag(tag);
    toggle->setSelectedIndex(on ? 1 : 0);
    toggle->setPosition(0.0f, 0.0f);
    menu->addChild(toggle);
    return menu;
}

// Searches the settings layer and returns the first toggle with the tag, or null when there is
// none or the settings tab has not been built yet.
engine::MenuItemToggle* SettingLayer::getToggle(int tag) const {
    if (!m_optionLayer) return nullptr;
    engine::MenuItemToggle* found = nullptr;
    m_optionLayer->visitInDrawOrder(
        [&](engine::Node* node) {
            auto* toggle = dynamic_cast<engine::MenuItemToggle*>(node);
            if (toggle && toggle->getTag() == tag && !found) found = toggle;
        },
        false);
    return found;
}

// Runs after the toggle has switched, so the selected index is already the new state.
void SettingLayer::toggleCallback(engine::Ref* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (!toggle) return;
    const int state = static_cast<int>(toggle->getSelectedIndex());
    const int tag = toggle->getTag();

    if (tag == kTagSound) {
        GameData::setIsSound(state != 0);
    } else if (tag == kTagMusic) {
        GameData::setIsBGM(state != 0);
        playMusic(state != 0);
    } else {
        const SwitchRow* row = switchRowOf(tag);
        // An unknown tag is stored under the energy row's member, while the request still carries
        // the tag itself. undoNotice makes the same choice, so it restores the member that was
        // written here.
        if (!row) row = switchRowOf(kTagEnergyFull);
        PendingNotice pending;
        pending.toggle = toggle;
        pending.tag = tag;
        // A toggle has two states, so the one before the tap is the opposite: a new state of 1
        // gives 0.
        pending.previousState = state == 0 ? 1 : 0;
        // The order counts: storeNoticeFlag fills in the old flag, then the record is kept in
        // m_pending, and only then is the request sent, so the answer finds everything it needs to
        // undo.
        storeNoticeFlag(row->member, state, pending);
        m_pending = pending;
        m_hasPending = true;
        requestSaveSetting(tag, state);
    }
    // Comes after the branches, so a change of the sound setting is already in force when the
    // effect is asked for.
    GameData::playEffect(kClickSound);
}

void SettingLayer::playMusic(bool on) {
    if (!on) {
        engine::AudioEngine::instance().stopBackgroundMusic(false);
        return;
    }
    const uint32_t draw = engine::Random::instance().next();
    // The lowest bit of the random number picks the track: 10 gives index 0 and 7 gives index 1,
    // so kMusicTracks needs at least two entries.
    GameData::playBackgroundMusic(kMusicTracks[draw & 1u], true);
}

// Writes the new state into g_user_info and notes the old flag in pending. Without the record or
// the member it returns false and leaves pending untouched, so an undo has no flag to restore.
bool SettingLayer::storeNoticeFlag(const char* member, int state, PendingNotice& pending) {
    rapidjson::Value& info = userInfo();
    if (!info.IsObject()) return false;
    auto found = info.FindMember(member);
    if (found == info.MemberEnd()) return false;
    pending.flagWasStored = true;
    // Read before the overwrite and kept as the exact number, because a flag shows as on for
    // values other than 1 too: a stored 2 comes back as 2.
    pending.previousFlag = getInt(found->value);
    found->value.SetInt(state);
    return true;
}

void SettingLayer::requestSaveSetting(int type, int value) {
    withMainView([](MainView& view) { view.loadingStart(true); });
    // The answer handler is guarded by bindAlive, but the lambda around it does not capture this,
    // so it can run after the screen has gone.
    GameData::getInstance()->setUserSettingInfo(
        [screenAnswer = bindAlive(this, &SettingLayer::responseSaveSetting)](bool ok) {
            screenAnswer(ok);
            // When the page has changed meanwhile the screen's answer does not run; the overlay,
            // the main scene's, goes all the same.
            withMainView([](MainView& view) { view.loadingEnd(nullptr); });
        },
        type, value);
}

// Settles a notice change. A failed transfer and a non-zero result code both undo it, and the code
// also shows the server's message. With code 0 nothing more is needed, as toggle and flag already
// hold the new state.
void SettingLayer::responseSaveSetting(bool ok) {
    withMainView([](MainView& view) { view.loadingEnd(nullptr); });
    // The mark is copied and cleared first, so one change cannot be undone twice.
    const bool hadPending = m_hasPending;
    m_hasPending = false;
    // A failed transfer has shown the store's network alert already.
    if (!ok) {
        if (hadPending) undoNotice();
        return;
    }
    GameData* store = GameData::getInstance();
    const int code = store->getResultCode();
    if (code == 0) return;
    if (hadPending) undoNotice();
    const std::string text = GameData::getString_json(store->m_userDoc, "result_msg");
    withMainView([code, &text](MainView& view) { view.renderCommonResult(code, text); });
}

void SettingLayer::undoNotice() {
    // The toggle may be gone by the time the answer arrives; the stored flag is restored
    // regardless.
    if (engine::MenuItemToggle* toggle = m_pending.toggle.get()) {
        toggle->setSelectedIndex(static_cast<size_t>(m_pending.previousState));
    }
    if (!m_pending.flagWasStored) return;
    const SwitchRow* row = switchRowOf(m_pending.tag);
    if (!row) row = switchRowOf(kTagEnergyFull);
    // Looked up again rather than kept from the tap, since the user document may have changed in
    // between and an old reference into it would not be valid.
    rapidjson::Value& info = userInfo();
    if (!info.IsObject()) return;
    auto found = info.FindMember(row->member);
    if (found != info.MemberEnd()) found->value.SetInt(m_pending.previousFlag);
}

// Reads the help file for the device's language once, when the layer is first built, and later
// only adds the finished layer again.
void SettingLayer::renderHelp() {
    if (!m_helpLayer) {
        m_helpLayer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), kScreenWidth, 0.0f);
        if (!m_helpLayer) return;
        char path[64];
        std::snprintf(path, sizeof path, kHelpFileFormat, VtLibHandler::getDeviceLanguage());
        const engine::ValueMap help = engine::FileUtils::instance().valueMapFromFile(path);
        // A gap in the numbering does not end the list: if entry 3 has neither title nor text,
        // entry 4 is still read.
        for (int number = 1; number <= kHelpEntryCount; ++number) {
            const std::string title = helpText(help, "title%d", number);
            const std::string text = helpText(help, "contents%d", number);
            // An entry the file lacks altogether is left out rather than shown empty.
            if (title.empty() && text.empty()) continue;
            addHelpEntry(title, text);
        }
    }
    addChildRow(this, m_helpLayer.get(), 0.0f);
}

// The box starts at height 0 and is built up with addChildRow, since the height of the text
// depends on how it wraps at 560. It joins the help layer last, when its own rows are complete.
void SettingLayer::addHelpEntry(const std::string& title, const std::string& text) {
    engine::Scale9Sprite* box = rowBox(0.0f);

    engine::Label* titleLabel = engine::Label::create(title, textFont(), kHelpTitleFontSize,
                                                      engine::Size(), engine::TextHAlignment::Left);
    titleLabel->setTextColor(ColorRole::kHighlight);
    titleLabel->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    titleLabel->setPosition(kRowTextX, 0.0f);
    addChildRow(box, titleLabel, kHelpTitleGap);

    engine::Label* textLabel =
        engine::Label::create(text, textFont(), kHelpTextFontSize,
                              engine::Size(kHelpTextWidth, 0.0f), engine::TextHAlignment::Left);
    textLabel->setLineSpacing(kHelpTextLineSpacing);
    textLabel->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    textLabel->setPosition(kRowTextX, 0.0f);
    addChildRow(box, textLabel, kHelpTextGap);

    // A row without a node adds nothing but the 20 points of space below the text.
    addChildRow(box, nullptr, kHelpBottomMargin);
    addChildRow(m_helpLayer.get(), box, kRowGap);
}
