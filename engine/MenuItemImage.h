#pragma once

#include <string>

#include "engine/MenuItemSprite.h"

namespace engine {

class Picture;
class Sprite;

// A menu item of image files: sprites for the normal, selected and disabled looks (an empty
// file name means no image for that look). Children can be added to each image sprite.
class MenuItemImage : public MenuItemSprite {
public:
    // Null when an image named cannot be read.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback = nullptr);
    // The same of pictures looked up once (Picture), for rows that show a few pictures again
    // and again; a null selected picture means no selected image.
    static MenuItemImage* create(const Picture& normal, const Picture* selected,
                                 Callback callback = nullptr);
    virtual bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                               const std::string& disabledFile, Callback callback);
    bool initWithPictures(const Picture& normal, const Picture* selected, Callback callback);

    // Swap an image by file; false (and no change) when the file cannot be read.
    bool setNormalImageFile(const std::string& file);
    bool setSelectedImageFile(const std::string& file);
    bool setDisabledImageFile(const std::string& file);

    NodeDescription describe() const override;

protected:
    MenuItemImage() = default;
};

}  // namespace engine
