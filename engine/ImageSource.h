#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Size.h"

namespace engine {

// Where sprites learn the size of their images. A file found under the asset root gives the
// size in its PNG or JPEG header. The module ships no images, so a missing file is a
// placeholder: its size comes from the size list (one "path width height" a line, '#' starts a
// comment) when listed there, else kPlaceholderSize. The engine has no list of its own: the
// program gives the path of one (useSizeList), and reset() reads that one again. Tests can declare
// a file unreadable; sprites of it are then not created.
//
// Pictures the game stores itself (downloads) are named by their full path under the file
// utilities' writable path. They are never placeholders: such a file is a picture when its
// header is PNG or JPEG, and otherwise missing or not a picture, and no sprite is made of it.
// A full path outside the writable path is never read.
//
// What an asset's header says is read once per file and kept until the asset root is set again
// (or reset), so that a list of many sprites of one picture opens it once; and what a sprite of
// an asset shows is worked out once per picture name and kept until any setting above changes,
// so that a list of many sprites asks one table once a sprite. Stored pictures are read each
// time: a download may replace one while the game runs.
class ImageSource {
public:
    static constexpr Size kPlaceholderSize{100.0f, 100.0f};

    // What a sprite of a file shows.
    enum class Outcome {
        kPicture,      // the file's own size
        kPlaceholder,  // an asset that is not there: the listed size or kPlaceholderSize
        kUnreadable,   // declared unreadable, or no name: no sprite
        kMissing,      // a stored picture that is not there, or a path outside: no sprite
        kNotAPicture,  // a stored file that is neither PNG nor JPEG: no sprite
    };
    struct Lookup {
        Outcome outcome = Outcome::kUnreadable;
        Size size;
    };

    static ImageSource& instance();

    // Also forgets the sizes read from the assets so far.
    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return m_assetRoot; }
    // Replaces the listed sizes with those of the file; false (and no change) when unreadable.
    bool loadSizeList(const std::string& path);
    // loadSizeList, and the list reset() goes back to from now on; an empty path lists nothing.
    bool useSizeList(const std::string& path);
    void setListedSize(const std::string& file, Size size);

    void setUnreadable(const std::string& file, bool unreadable = true);
    bool isUnreadable(const std::string& file) const;

    Lookup lookUp(const std::string& file) const;
    // The size of an image, or nothing when no sprite is made of it (lookUp says why).
    std::optional<Size> imageSize(const std::string& file) const;
    // The file on disk that holds the image (under the asset root, or a stored picture's own
    // path), or nothing for a full path outside the writable path.
    std::optional<std::string> pathOf(const std::string& file) const;
    // Whether that file exists (false for placeholders).
    bool exists(const std::string& file) const;

    // Whether lookUp keeps its answer for file until a setting changes (an asset's name, not a
    // stored picture's full path).
    bool keepsLookUp(const std::string& file) const;
    // A number that changes whenever a setting above changes (never 0), so that code keeping an
    // answer of lookUp knows when to ask again.
    uint64_t settings() const { return m_settings; }

    // Back to the defaults: built-in asset root, the size list in use (useSizeList) or none,
    // nothing unreadable.
    void reset();

private:
    ImageSource();
    std::optional<Size> sizeFromHeader(const std::string& path) const;
    // sizeFromHeader of an asset, read once.
    std::optional<Size> assetSizeFromHeader(const std::string& file) const;
    // What a sprite of an asset (a name that is not a full path) shows, from the settings.
    Lookup lookUpAsset(const std::string& file) const;
    void forgetAssetLookups() {
        m_assetLookups.clear();
        ++m_settings;
    }

    std::string m_assetRoot;
    uint64_t m_settings = 1;
    // By asset name: the size in its header, or nothing when it has none (or is not there).
    mutable std::unordered_map<std::string, std::optional<Size>> m_assetHeaderSizes;
    // By asset name: lookUp's answer, while the asset root, the size list and the unreadable
    // files stay as they were when it was worked out.
    mutable std::unordered_map<std::string, Lookup> m_assetLookups;
    std::unordered_map<std::string, Size> m_listedSizes;
    std::string m_sizeListPath;
    std::set<std::string> m_unreadable;
};

}  // namespace engine
