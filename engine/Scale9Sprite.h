#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Picture.h"
#include "engine/SharedName.h"

namespace engine {

// A nine-slice image: the corners keep their size, the edges and centre stretch to any content
// size. It is also a container; its content size is free and may grow.
class Scale9Sprite : public Node {
public:
    // sourceRect empty = the whole image; capInsets is the stretchable centre rectangle inside
    // sourceRect (empty = the middle third). The content size starts as sourceRect's size.
    // Null when the file is unreadable.
    static Scale9Sprite* create(const std::string& file, const Rect& sourceRect = Rect(),
                                const Rect& capInsets = Rect());
    // The same frame of a kept picture, without the look-up while the picture holds.
    static Scale9Sprite* create(const Picture& picture, const Rect& sourceRect = Rect(),
                                const Rect& capInsets = Rect());
    // No image (an invisible frame, as edit boxes use).
    static Scale9Sprite* create();

    bool init() override;
    virtual bool initWithFile(const std::string& file, const Rect& sourceRect,
                              const Rect& capInsets);
    bool initWithPicture(const Picture& picture, const Rect& sourceRect, const Rect& capInsets);

    const std::string& getFile() const { return *m_file; }
    const Rect& getSourceRect() const { return m_sourceRect; }
    void setCapInsets(const Rect& insets) { m_capInsets = insets; }
    const Rect& getCapInsets() const { return m_capInsets; }
    void setPreferredSize(Size size) { setContentSize(size); }
    Size getOriginalSize() const { return m_sourceRect.size; }
    // With nine-slice scaling off the image stretches whole.
    void setScale9Enabled(bool enabled) { m_scale9Enabled = enabled; }
    bool isScale9Enabled() const { return m_scale9Enabled; }

    NodeDescription describe() const override;

private:
    // Shows `file` (the run's one copy of its name), an image of `size`.
    void showImage(const std::string& file, Size size, const Rect& sourceRect,
                   const Rect& capInsets);

    // The run's one copy of the name (SharedName).
    const std::string* m_file = &SharedName::empty();
    Rect m_sourceRect;
    Rect m_capInsets;
    bool m_scale9Enabled = true;
};

}  // namespace engine
