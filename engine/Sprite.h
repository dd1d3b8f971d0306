#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Picture.h"
#include "engine/SharedName.h"

namespace engine {

// An image from the image source, or an untextured rectangle of a given content size.
class Sprite : public Node {
public:
    // Null when the image source declares the file unreadable.
    static Sprite* create(const std::string& file);
    // Of a picture looked up once (kept by a list that shows it again and again): the same
    // sprite as create(picture.file()), without the look-up.
    static Sprite* create(const Picture& picture);
    // Only the part `rect` (in image pixels) of the file.
    static Sprite* create(const std::string& file, const Rect& rect);
    // Untextured; give it a content size.
    static Sprite* create();

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithPicture(const Picture& picture);

    // Swaps the image; the content size becomes the new image's. False (and no change) when the
    // file is unreadable.
    bool setTexture(const std::string& file);
    bool setTexture(const Picture& picture);
    const std::string& getFile() const { return *m_file; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    NodeDescription describe() const override;

private:
    // The run's one copy of the name (SharedName), so that sprites of one picture share it.
    const std::string* m_file = &SharedName::empty();
    Rect m_textureRect;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

}  // namespace engine
