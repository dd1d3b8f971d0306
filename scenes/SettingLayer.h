#pragma once

#include <string>

#include "engine/RefPtr.h"
#include "engine/Vec2.h"
#include "engine/WeakRef.h"
#include "ui/CommonLayer.h"

namespace engine {
class Menu;
class MenuItemToggle;
class Ref;
}  // namespace engine

class CommonTab2;

// The settings screen of the pages 38 (options) and 39 (help): a tab bar with Option and Help
// over one of two pages. The option page holds five switches: the effect sounds and the music,
// stored on the device, and three notices (battle attacks, messages, full energy), which are the
// player's settings on the server: a change is written into g_user_info and sent with
// user/setting behind the loading overlay. The help page shows the twenty-five entries of
// "lang/help/<language number>.plist". Each page is built the first time its tab shows and kept
// until the screen goes, so switching tabs neither rebuilds the switches nor reads the help file
// again.
//
// A notice switch whose user/setting fails or is refused goes back to its former state, and so
// does its flag in g_user_info; the refusal is shown through the main scene's result popup.
class SettingLayer : public CommonLayer {
public:
    // Tags of the switches, which are also the types sent for the notices.
    static constexpr int kTagSound = 1;
    static constexpr int kTagMusic = 2;
    static constexpr int kTagBattlePush = 4;
    static constexpr int kTagMessagePush = 5;
    static constexpr int kTagEnergyFull = 6;
    static constexpr int kHelpEntryCount = 25;
    static constexpr const char* kHelpFileFormat = "lang/help/%d.plist";
    static constexpr const char* kToggleOffImage = "image/menu/toggle.png";
    static constexpr const char* kToggleOnImage = "image/menu/toggle_on.png";
    static constexpr const char* kMusicTracks[2] = {"sound/bg/bg_1.mp3", "sound/bg/bg_2.mp3"};

    // The screen of page 38 or 39, autoreleased; null when the colour layer cannot be made.
    static SettingLayer* create(int page);
    ~SettingLayer() override;

    void renderInit();
    // Shows the help page for 39 and the option page for any other page; the tab bar's callback.
    void renderTab(int page);
    void renderHelp();
    void renderSettingLayer();
    void addSettingRow(const std::string& text, bool on, int tag);
    // A 145 x 80 menu at position holding one switch (state 1 on, 0 off); text is not read.
    engine::Menu* addToggleButton(bool on, int tag, engine::Vec2 position, const std::string& text);
    // The switches' callback; the toggle has already taken its new state.
    void toggleCallback(engine::Ref* sender);
    void requestSaveSetting(int type, int value);
    void responseSaveSetting(bool ok);

    int getTab() const { return m_tab; }
    CommonTab2* getTabBar() const { return m_tabBar; }
    engine::LayerColor* getHelpLayer() const { return m_helpLayer.get(); }
    // The switch with that tag on the option page, or null before the page is built.
    engine::MenuItemToggle* getToggle(int tag) const;

protected:
    SettingLayer() = default;

private:
    // A notice change waiting for its answer, to be undone when it does not hold.
    struct PendingNotice {
        engine::WeakRef<engine::MenuItemToggle> toggle;
        int tag = 0;
        int previousState = 0;
        bool flagWasStored = false;
        int previousFlag = 0;
    };

    bool initScreen(int page);
    void addHelpEntry(const std::string& title, const std::string& text);
    void playMusic(bool on);
    // Writes the notice flag into g_user_info, remembering what it was; false when the user
    // document has no such member (nothing is stored then).
    bool storeNoticeFlag(const char* member, int state, PendingNotice& pending);
    void undoNotice();

    int m_tab = 0;
    CommonTab2* m_tabBar = nullptr;
    engine::RefPtr<engine::LayerColor> m_optionLayer;
    engine::RefPtr<engine::LayerColor> m_helpLayer;
    PendingNotice m_pending;
    bool m_hasPending = false;
};
