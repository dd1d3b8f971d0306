#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/SharedName.h"
#include "engine/Size.h"

namespace engine {

// A picture looked up once: its kept name (SharedName) and the size a sprite of it shows, for
// code that makes many sprites of the same few pictures (a list's rows). A sprite made of it
// skips the image source's look-up while the source's settings (asset root, size list,
// unreadable files) stay as they were when it was looked up; after a change, and always for a
// stored picture (a full path, read each time), the sprite looks its name up again, as one made
// of the name would. So a kept picture is never stale, only slower. Main thread only.
class Picture {
public:
    // No picture: no sprite is made of it.
    Picture() = default;
    explicit Picture(const std::string& file);

    const std::string& file() const { return *m_file; }
    // Whether the look-up still holds: the settings are as they were, and the name is an asset.
    bool isCurrent() const;
    // What a sprite of it shows, or nothing when no sprite is made of it; only while current.
    const std::optional<Size>& size() const { return m_size; }

private:
    const std::string* m_file = &SharedName::empty();
    std::optional<Size> m_size;
    // The image source's settings when looked up; 0 never holds.
    uint64_t m_settings = 0;
};

}  // namespace engine
