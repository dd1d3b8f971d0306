// The hall's daily donation: the Donation button with the cash it is worth, the countdown under
// it and its one-second tick, and the request with its answer.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "clan/ClanAnswers.h"
#include "clan/ClanDocuments.h"
#include "clan/ClanIcons.h"
#include "clan/GuildLayer.h"
#include "core/ActionToken.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"

namespace {

constexpr const char* kButtonImageBase = "image/common/btn_04";
constexpr engine::Vec2 kButtonPosition{560.0f, -100.0f};
constexpr int kButtonFontSize = 25;
constexpr float kFigureFontSize = 18.0f;
constexpr engine::Vec2 kFigureOffset{15.0f, 25.0f};
constexpr float kIconGap = 5.0f;
constexpr uint8_t kClosedIconOpacity = 120;
constexpr float kCountdownFontSize = 16.0f;
constexpr float kCountdownDrop = 25.0f;
constexpr int kResultCoin = 9003;
constexpr int kResultCash = 9004;

// The countdown's text for the seconds left, never below zero.
std::string countdownText(int64_t left) {
    // The clamp comes before the narrowing cast, so the value fits an int32_t. With 100000 seconds
    // since the last donation, 86400 - 100000 = -13600 is shown as zero.
    const int64_t shown = std::clamp<int64_t>(left, 0, INT32_MAX);
    return VtCommonUtils::secToTimeString(static_cast<int32_t>(shown), 1);
}

// donation_time counts the seconds gone by since the last donation; it is not a clock time. It
// therefore grows towards kDonationInterval: 3600 means that 82800 seconds are left.
int64_t donationTime() {
    return ClanDocuments::integer(ClanDocuments::clanUserInfo(), "donation_time");
}

}  // namespace

// Called by addSummary while it builds the summary lines. It sets up the button and the label that
// scheduleDonationTimer then updates every second from the same donation_time.
void GuildLayer::addDonationBlock(const rapidjson::Value& info) {
    const int64_t done = ClanDocuments::integer(info, "donation_time");
    // The limit itself counts as open: 86400 enables the button, 86399 does not.
    const bool open = done >= kDonationInterval;
    m_donationButton = CommonButton::create(
        VtLangHandler::valueForKey("Donation"), kButtonImageBase,
        [this](engine::Ref*) { requestDonation(); }, kButtonFontSize, 0);
    // Without a button there is no countdown label and no timer either.
    if (!m_donationButton) return;
    m_donationButton->setPosition(kButtonPosition);
    addChild(m_donationButton);

    const auto& effects = jsonMember(info, "wonder_effect");
    // The figure and its icon need the wonder effects; without them the button shows its text
    // alone.
    if (!effects.IsNull()) {
        const engine::Size size = m_donationButton->getContentSize();
        engine::Label* figure =
            engine::Label::create(std::to_string(ClanDocuments::integer(effects, "CLAN_DONATION")),
                                  kNumberFont, kFigureFontSize);
        figure->setColor(ColorRole::kCaption);
        figure->setPosition(size.width / 2.0f + kFigureOffset.x,
                            size.height / 2.0f + kFigureOffset.y);
        // The figure hangs on the button's item and the icon on the figure, so both follow the
        // button when it moves.
        m_donationButton->getItem()->addChild(figure);
        engine::Sprite* icon = spriteOrPlaceholder(ClanIcons::kCash);
        const engine::Size figureSize = figure->getContentSize();
        // Measured from the figure's lower left corner. A figure 40 wide and 20 high puts the icon
        // at (-5 - 20, 10) = (-25, 10), to the left of the digits at half their height.
        icon->setPosition(-kIconGap - figureSize.width / 2.0f, figureSize.height / 2.0f);
        if (!open) icon->setOpacity(kClosedIconOpacity);
        figure->addChild(icon);
    }

    m_donationTimeLabel = engine::Label::create(countdownText(kDonationInterval - done), textFont(),
                                                kCountdownFontSize);
    m_donationTimeLabel->setColor(ColorRole::kHint);
    m_donationTimeLabel->setPosition(kButtonPosition.x, kButtonPosition.y - kCountdownDrop);
    // The label's tag is the tick counter of scheduleDonationTimer, so it has to start at zero.
    m_donationTimeLabel->setTag(0);
    addChild(m_donationTimeLabel);

    m_donationButton->setEnabled(open);
    schedule(&GuildLayer::scheduleDonationTimer, 1.0f);
}

void GuildLayer::scheduleDonationTimer(float /*dt*/) {
    if (!m_donationTimeLabel) return;
    // The tag holds the ticks before this one, hence the extra 1 taken off below. With a stored
    // donation_time of 86390 the label starts at 10 seconds; the first tick gives 86400 - 1 - 0 -
    // 86390 = 9, and the tenth gives 0 and enables the button.
    const int ticks = m_donationTimeLabel->getTag();
    m_donationTimeLabel->setTag(ticks + 1);
    // The countdown moves on from the stored answer's figure; nothing is written back.
    const int64_t left = kDonationInterval - 1 - ticks - donationTime();
    if (m_donationButton) m_donationButton->setEnabled(left <= 0);
    m_donationTimeLabel->setString(countdownText(left));
}

// The interval is not tested again here: the button's enabled state holds back early taps, and the
// answer's result_code decides the outcome.
void GuildLayer::requestDonation() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->requestGuildDonation(bindAlive(this, &GuildLayer::responseDonation),
                                                  ActionToken::donation());
}

void GuildLayer::responseDonation(const std::string& answer) {
    MainView* view = ClanAnswers::endRequest(dynamic_cast<engine::Node*>(getUserObject()));
    engine::Log::print("responseDonation");
    rapidjson::Document parsed;
    // An unreadable answer leaves the page as it is, but endRequest has already been called by
    // then.
    if (!ClanAnswers::parseAnswer(answer, parsed) || !view) return;
    const int code = ClanDocuments::integer(parsed, "result_code");
    // These two codes get the common result display and return early, so neither the user data nor
    // the page changes.
    if (code == kResultCoin || code == kResultCash) {
        view->renderCommonResult(code, "");
        return;
    }
    if (code == 0) {
        // The merge has to come before the refresh, or the top bar would be drawn from the old
        // user data.
        GameData::getInstance()->mergeUserInfo(parsed);
        view->refresh_pTopUserInfoLayer();
    } else {
        // A refusal is said as one; the hall then shows what the server holds.
        ClanAnswers::refusalShown(parsed);
    }
    // Reached after a success and after an ordinary refusal, so the button and countdown are built
    // again in both cases.
    view->movePage(kPageIndexGuildMain, true, -1, -1);
}
