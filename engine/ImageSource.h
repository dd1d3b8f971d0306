#pragma once

#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Size.h"

namespace engine {

// Where sprites learn the size of their images. A file found under the asset root gives the
// size in its PNG or JPEG header. The module ships no images, so a missing file is a
// placeholder: its size comes from the size list (one "path width height" a line, '#' starts a
// comment) when listed there, else kPlaceholderSize. Tests can declare a file unreadable; sprites
// of it are then not created.
class ImageSource {
public:
    static constexpr Size kPlaceholderSize{100.0f, 100.0f};

    static ImageSource& instance();

    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return m_assetRoot; }
    // Replaces the listed sizes with those of the file; false (and no change) when unreadable.
    bool loadSizeList(const std::string& path);
    void setListedSize(const std::string& file, Size size);

    void setUnreadable(const std::string& file, bool unreadable = true);
    bool isUnreadable(const std::string& file) const;

    // The size of an image, or nothing when it is declared unreadable or the name is empty.
    std::optional<Size> imageSize(const std::string& file) const;
    // Whether the file exists under the asset root (false for placeholders).
    bool exists(const std::string& file) const;

    // Back to the defaults: built-in asset root and size list, nothing unreadable.
    void reset();

private:
    ImageSource();
    std::optional<Size> sizeFromHeader(const std::string& path) const;

    std::string m_assetRoot;
    std::unordered_map<std::string, Size> m_listedSizes;
    std::set<std::string> m_unreadable;
};

}  // namespace engine
