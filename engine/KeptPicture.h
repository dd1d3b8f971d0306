#pragma once

#include <string>

#include "engine/Picture.h"

namespace engine {

// The picture of one fixed name, for code that makes a sprite of it in every row of a list: it
// is looked up at the first use, and again only once the image source's settings have changed
// since (see Picture). Main thread only, like pictures.
//
//   engine::KeptPicture kBarImage("image/mission/quest_bar1.png");
//   engine::Sprite* bar = engine::Sprite::create(kBarImage.picture());
class KeptPicture {
public:
    explicit KeptPicture(std::string file);

    // The picture, looked up again when it no longer holds.
    const Picture& picture();

private:
    std::string m_file;
    Picture m_picture;
};

}  // namespace engine
