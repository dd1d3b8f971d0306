// The top status bar's one-second tick: the only code that moves the player's clocks between
// two answers. Every answer that replaces g_user_info overwrites what it counted.

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/TopUserInfoLayer.h"
#include "scenes/TopUserInfoValues.h"
#include "ui/ColorRole.h"

// One regeneration clock: the members it counts and the labels it writes.
struct TopUserInfoLayer::Gauge {
    // The first four fields are member names inside g_user_info, not values; the tick looks them
    // up each time, so a replaced record is picked up by itself.
    const char* value;
    const char* maximum;
    const char* time;
    const char* interval;
    // How much the value gains when its clock runs out.
    int32_t step;
    const char* captionKey;
    // Pointers to members rather than labels, so that the one static table serves any bar:
    // tickGauge() applies them to its own object.
    engine::Label* TopUserInfoLayer::*clock;
    engine::Label* TopUserInfoLayer::*figure;
};

namespace {

// Seconds of one income period, started again at every payout.
constexpr int32_t kIncomePeriod = 3600;
}  // namespace

void TopUserInfoLayer::mainTimer(float) {
    if (MainView* mainView = MainView::runningMainView()) mainView->renderNewsCountBadge(0);

    const int32_t radar = TopUserInfoValues::info("radar_time");
    // Counts down to 0 and stops. A missing member reads as -1 and is left alone.
    if (radar >= 1) TopUserInfoValues::setInfo("radar_time", radar - 1);

    tickIncome();

    static const std::array<Gauge, 3> kGauges = {{
        {"health", "max_health", "health_time", "health_interval", 1, "Health",
         &TopUserInfoLayer::m_pHealthTime, &TopUserInfoLayer::m_pHealthLabel},
        {"energy", "max_energy", "energy_time", "energy_interval", 10, "Energy",
         &TopUserInfoLayer::m_pEnergyTime, &TopUserInfoLayer::m_pEnergyLabel},
        {"stamina", "max_stamina", "stamina_time", "stamina_interval", 1, "Stamina",
         &TopUserInfoLayer::m_pStaminaTime, &TopUserInfoLayer::m_pStaminaLabel},
    }};
    for (const Gauge& gauge : kGauges) tickGauge(gauge);

    // Catches experience that changed in the record without a refresh(); m_nExp holds what was
    // drawn last.
    if (TopUserInfoValues::info("exp") != m_nExp) renderExp();
    tickNation();
}

// Counts coin_time down and pays at 1 instead of 0, so the stored clock does not reach 0 here.
// From 3600 it takes 3599 ticks to reach 1 and one more to pay and restart, which makes 3600 ticks
// a period. A clock of 0 or a missing one neither moves nor pays.
void TopUserInfoLayer::tickIncome() {
    // A record without its income counts and shows none.
    const int64_t income = TopUserInfoValues::figure("net_income").value_or(0);
    const int32_t clock = TopUserInfoValues::info("coin_time");
    if (clock >= 2) {
        TopUserInfoValues::setInfo("coin_time", clock - 1);
    } else if (clock == 1) {
        TopUserInfoValues::setInfo("coin_time", kIncomePeriod);
        // The income is added with its sign, so a negative one lowers the coin. The coin is read
        // and written as 64 bits.
        TopUserInfoValues::setInfo64("coin", TopUserInfoValues::info64("coin") + income);
    }

    // Read back from the record because the branches above may have changed it. The floor of 0
    // keeps a missing clock, read as -1, out of the time text.
    const int32_t stored = std::max(TopUserInfoValues::info("coin_time"), 0);
    const std::string amount = VtCommonUtils::addCommas(income, false);
    const std::string time = VtCommonUtils::secToTimeString(stored);
    char text[128];
    if (income >= 0) {
        std::snprintf(text, sizeof text, "+%s in %s", amount.c_str(), time.c_str());
        m_pCoinTime->setTextColor(ColorRole::kHint);
    } else {
        // The label blinks once a second while the income is negative.
        std::snprintf(text, sizeof text, "%s in %s", amount.c_str(), time.c_str());
        m_pCoinTime->setTextColor(
            engine::Color4B(stored % 2 != 0 ? ColorRole::kLoss : ColorRole::kFaint, 255));
    }
    m_pCoinTime->setString(text);
}

// Works on the record first and the labels after. With energy at 30 of 50 and its time at 1, the
// tick reloads the time from energy_interval, stores 40 and shows the new time. With a time of 0
// or none the clock text stays as it is, but the figure is still rewritten at the end.
void TopUserInfoLayer::tickGauge(const Gauge& gauge) {
    engine::Label* clock = this->*gauge.clock;
    const int32_t value = TopUserInfoValues::info(gauge.value);
    const int32_t maximum = TopUserInfoValues::info(gauge.maximum);
    if (value < maximum) {
        const int32_t time = TopUserInfoValues::info(gauge.time);
        if (time >= 2) {
            TopUserInfoValues::setInfo(gauge.time, time - 1);
            clock->setString(VtCommonUtils::secToTimeString(time - 1));
        } else if (time == 1) {
            TopUserInfoValues::setInfo(gauge.time, TopUserInfoValues::info(gauge.interval));
            TopUserInfoValues::setInfo(gauge.value, value + gauge.step);
            // Tests the new value, not the one read at the top, so a gauge that has just filled
            // shows its caption at once instead of a last countdown.
            if (value + gauge.step < maximum) {
                clock->setString(
                    VtCommonUtils::secToTimeString(TopUserInfoValues::info(gauge.time)));
            } else {
                clock->setString(VtLangHandler::valueForKey(gauge.captionKey));
            }
        }
    } else {
        // A full gauge leaves its stored time untouched; counting goes on from there once the
        // value drops below the maximum.
        clock->setString(VtLangHandler::valueForKey(gauge.captionKey));
    }
    (this->*gauge.figure)->setString(TopUserInfoValues::gaugeText(gauge.value, gauge.maximum));
}

int32_t TopUserInfoLayer::nationShown() {
    // Uses figure() rather than info(), whose -1 for a missing member would end up in the flag's
    // file name.
    return static_cast<int32_t>(TopUserInfoValues::figure("nation_id").value_or(0));
}

void TopUserInfoLayer::tickNation() {
    const int32_t nation = nationShown();
    // Ends most ticks here; the flag and the name are changed only when the record names another
    // nation.
    if (nation == m_nNationId) return;
    m_nNationId = nation;
    char file[64];
    std::snprintf(file, sizeof file, "image/flag/flag_s_%02d.png", nation);
    m_pNationFlag->setTexture(file);
    m_pNationName->setString(GameData::getNationName(nation));
}
