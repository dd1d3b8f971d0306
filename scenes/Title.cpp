/*
 * Builds the title screen on one background sprite and holds back taps until the logo's entrance
 * is over. The logo's sequence ends in touchStart, which sets m_bTouchEnabled and shows the
 * prompt; onTap then clears the flag and fades to GameStart. Alongside this, a quotation from
 * GameData is split into saying and author. The saying is typed out in English and faded in for
 * other languages, while the author line fades in on its own timer.
 */
#include "scenes/Title.h"

#include <vector>

#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/GameStart.h"
#include "ui/ColorRole.h"
#include "ui/CommonLayer.h"

namespace {

constexpr const char* kBackgroundImage = "image/title/bg.jpg";
constexpr const char* kLogoImage = "image/title/logo.png";
constexpr const char* kParticleFile = "particle/hellfire.plist";
constexpr const char* kTextPanelImage = "image/title/txt_bg.png";
constexpr const char* kSayingSeparator = "--";

constexpr float kLogoTopDrop = 230.0f;
constexpr float kLogoStartScale = 2.0f;
constexpr float kLogoDelaySeconds = 0.5f;
constexpr float kLogoFadeSeconds = 0.01f;
constexpr float kLogoSpinSeconds = 0.5f;
constexpr float kLogoSpinScale = 0.9f;
constexpr float kLogoSettleSeconds = 0.2f;

constexpr int kTextWidth = 500;
constexpr float kSayingFontSize = 19.0f;
constexpr engine::Size kSayingSize{500.0f, 90.0f};
constexpr engine::Vec2 kSayingPosition{320.0f, 105.0f};
constexpr float kSayingFadeSeconds = 2.0f;
constexpr float kAuthorFontSize = 16.0f;
constexpr engine::Vec2 kAuthorPosition{320.0f, 80.0f};
constexpr float kAuthorDelaySeconds = 2.0f;
constexpr float kAuthorFadeSeconds = 2.0f;
constexpr float kTapFontSize = 25.0f;
constexpr engine::Vec2 kTapPosition{320.0f, 220.0f};
constexpr float kBlinkSeconds = 2.0f;
constexpr int kBlinks = 10;

// Depths on the background.
constexpr int kParticleZ = 0;
constexpr int kPictureZ = 2;
constexpr int kTextZ = 3;

// The delay leaves the opacity alone, so the target must already be at 0 or it would show before
// its fade.
engine::Action* fadeInAfter(float delay, float duration) {
    return engine::Sequence::create(engine::Delay::create(delay), engine::FadeIn::create(duration));
}

}  // namespace

engine::Scene* Title::scene() {
    Title* layer = Title::create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer, 0, kRootLayerTag);
    return scene;
}

Title* Title::create() {
    auto* layer = new Title();
    return engine::autoreleaseIfInitialized(layer, layer->init());
}

bool Title::init() {
    if (!Common::init()) return false;
    GameData::setLocalAlarmAll();
    // Taps are refused from the start; touchStart lifts this when the logo has settled.
    m_bTouchEnabled = false;

    // The order matters: the background is the parent of the logo, particles, panel and labels, so
    // it must exist first. The saying has to be taken, and its labels made, before showSaying uses
    // both.
    addBackground();
    addTapButton();
    addLogo();
    addParticles();
    addTextPanel();
    const std::string author = takeSaying();
    addSayingLabels();
    showSaying();
    addAuthorLabels(author);
    return true;
}

void Title::addBackground() {
    m_titleBg = spriteOrPlaceholder(kBackgroundImage);
    const engine::Size size = m_titleBg->getContentSize();
    m_titleBg->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Centring the picture at half its own size puts its lower left corner on the canvas origin.
    // Positions inside the background therefore equal canvas positions, which is why addLogo can
    // use m_canvasHeight there.
    m_titleBg->setPosition(size.width / 2.0f, size.height / 2.0f);
    m_canvas->addChild(m_titleBg, 0);
}

void Title::addTapButton() {
    engine::Button* button = engine::Button::create();
    button->setContentSize(engine::Size(kDesignWidth, static_cast<float>(m_canvasHeight)));
    button->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    button->setPosition(0.0f, 0.0f);
    button->addClickEventListener([this](engine::Ref*) { onTap(); });
    // At z 1 the button lies over the background at z 0 and everything attached to it.
    m_canvas->addChild(button, 1);
}

void Title::onTap() {
    if (!m_bTouchEnabled) return;
    // Cleared before the scene change, so a second tap during the fade does not start another one.
    m_bTouchEnabled = false;
    replaceFadeScene(this, GameStart::scene());
}

void Title::addLogo() {
    engine::Sprite* logo = spriteOrPlaceholder(kLogoImage);
    logo->setPosition(m_titleBg->getContentSize().width / 2.0f, m_canvasHeight - kLogoTopDrop);
    logo->setOpacity(0);
    logo->setScale(kLogoStartScale);
    m_titleBg->addChild(logo, kPictureZ);
    // The steps add up to 0.5 + 0.01 + 0.5 + 0.2 = 1.21 s before taps count. The logo shrinks from
    // scale 2 to 0.9 during one full turn, then grows back to 1. The callback must stay last, as
    // nothing else here enables taps.
    logo->runAction(engine::Sequence::create(
        engine::Delay::create(kLogoDelaySeconds), engine::FadeIn::create(kLogoFadeSeconds),
        engine::Spawn::create(engine::ScaleTo::create(kLogoSpinSeconds, kLogoSpinScale),
                              engine::RotateBy::create(kLogoSpinSeconds, -360.0f)),
        engine::ScaleTo::create(kLogoSettleSeconds, 1.0f),
        engine::CallBack::create([this] { touchStart(); })));
}

void Title::addParticles() {
    engine::ParticleSystem* particles = engine::ParticleSystem::create(kParticleFile);
    // A particle file that cannot be loaded costs only the effect; the screen works without it.
    if (!particles) return;
    particles->setPosition(320.0f, 0.0f);
    particles->setDuration(engine::ParticleSystem::kDurationInfinity);
    m_titleBg->addChild(particles, kParticleZ);
}

void Title::addTextPanel() {
    engine::Sprite* panel = spriteOrPlaceholder(kTextPanelImage);
    panel->setPosition(320.0f, 110.0f);
    panel->setOpacity(200);
    m_titleBg->addChild(panel, kPictureZ);
}

std::string Title::takeSaying() {
    // The shared instance is made on demand, since this may be its first use.
    if (!VtCommonUtils::m_instance) VtCommonUtils::m_instance = new VtCommonUtils();
    const std::vector<std::string> parts =
        VtCommonUtils::m_instance->split(GameData::getFamousSaying(), kSayingSeparator);
    // "Text--Name" yields Text as the saying and Name as the author. Parts after the second are
    // not used, and an empty result leaves both strings empty.
    m_famousSaying = parts.empty() ? std::string() : parts[0];
    m_typingIndex = 0;
    // A quotation without its author shows no author line.
    return parts.size() > 1 ? parts[1] : std::string();
}

void Title::addSayingLabels() {
    auto makeLabel = [this](engine::Color3B colour) {
        engine::Label* label = engine::Label::create("", textFont(), kSayingFontSize);
        label->setContentSize(kSayingSize);
        CommonLayer::setDimensions(label, kTextWidth);
        label->setHorizontalAlignment(engine::TextHAlignment::Left);
        label->setPosition(kSayingPosition);
        label->setColor(colour);
        m_titleBg->addChild(label, kTextZ);
        return label;
    };
    // Both labels share position and depth, so the shadow is added first to lie beneath the
    // coloured one.
    m_sayingShadowLabel = makeLabel(engine::Color3B(0, 0, 0));
    CommonLayer::bold(m_sayingShadowLabel, 0.5f);
    m_sayingLabel = makeLabel(ColorRole::kHighlight);
}

void Title::showSaying() {
    // Typing advances by bytes, which is one character a step for plain ASCII text. The other
    // languages get the whole string at once, so characters of several bytes are not cut apart.
    if (engine::Application::instance().currentLanguage() == engine::Language::English) {
        m_sayingLabel->runAction(
            engine::Sequence::create(engine::Delay::create(kSayingDelaySeconds),
                                     engine::CallBack::create([this] { typingAnimation(); })));
        return;
    }
    for (engine::Label* label : {m_sayingShadowLabel, m_sayingLabel}) {
        label->setString(m_famousSaying);
        label->setOpacity(0);
        label->runAction(fadeInAfter(kSayingDelaySeconds, kSayingFadeSeconds));
    }
}

// Each call shows one byte more and schedules the next call until the text is complete: a saying
// of five letters takes five calls. An empty saying ends after the first, because substr from
// position 0 is valid on an empty string and returns nothing.
void Title::typingAnimation() {
    ++m_typingIndex;
    const std::string shown = m_famousSaying.substr(0, static_cast<size_t>(m_typingIndex));
    m_sayingShadowLabel->setString(shown);
    m_sayingLabel->setString(shown);
    if (m_typingIndex < static_cast<int32_t>(m_famousSaying.size())) {
        engine::Log::print("saying index: %i", m_typingIndex);
        runAction(
            engine::Sequence::create(engine::Delay::create(kTypingSeconds),
                                     engine::CallBack::create([this] { typingAnimation(); })));
    }
}

void Title::addAuthorLabels(const std::string& author) {
    // Without an author no labels are made, so no lone dash appears.
    if (author.empty()) return;
    const std::string text = "-" + author;
    auto makeLabel = [this, &text](engine::Color3B colour, bool bold) {
        engine::Label* label = engine::Label::create(text, textFont(), kAuthorFontSize);
        CommonLayer::setDimensions(label, kTextWidth);
        label->setHorizontalAlignment(engine::TextHAlignment::Right);
        label->setPosition(kAuthorPosition);
        label->setColor(colour);
        if (bold) CommonLayer::bold(label, 0.5f);
        label->setOpacity(0);
        m_titleBg->addChild(label, kTextZ);
        // The line is fully visible after 2 + 2 = 4 s in every language, however far the typing
        // has come.
        label->runAction(fadeInAfter(kAuthorDelaySeconds, kAuthorFadeSeconds));
    };
    makeLabel(engine::Color3B(0, 0, 0), true);
    makeLabel(ColorRole::kCaption, false);
}

// The prompt is created here rather than in init, so it cannot be seen before a tap would work.
void Title::touchStart() {
    m_bTouchEnabled = true;
    const std::string text = VtLangHandler::valueForKey("TAP TO START");
    engine::Label* shadow = engine::Label::create(text, textFont(), kTapFontSize);
    CommonLayer::bold(shadow, 1.5f);
    shadow->setColor(engine::Color3B(0, 0, 0));
    engine::Label* label = engine::Label::create(text, textFont(), kTapFontSize);
    for (engine::Label* tap : {shadow, label}) {
        tap->setPosition(kTapPosition);
        m_titleBg->addChild(tap, kTextZ);
        // Ten blinks in 2 s make 0.2 s each; starting both labels together keeps the shadow in
        // step with the text.
        tap->runAction(engine::Blink::create(kBlinkSeconds, kBlinks));
    }
}
