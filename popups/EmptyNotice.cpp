/*
 * Makes a fixed-size box with one line of localised text for the caller to attach.
 */
#include "popups/EmptyNotice.h"

#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "ui/Common.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr engine::Size kNoticeSize{640.0f, 60.0f};
constexpr float kNoticeFontSize = 23.0f;

}  // namespace

engine::Scale9Sprite* EmptyNotice::create() {
    engine::Scale9Sprite* notice = ScreenBoxes::contentBox(kNoticeSize);
    // Anchored by its middle at the box's centre, a translation of any length stays centred.
    ScreenLabel::text(VtLangHandler::valueForKey("no_message"), kNoticeFontSize,
                      engine::Vec2(0.5f, 0.5f), Common::getCP(notice), notice);
    return notice;
}
