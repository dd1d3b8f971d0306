/*
 * Looks up a picture's size once and remembers under which settings.
 */
#include "engine/Picture.h"

#include "engine/ImageSource.h"

namespace engine {

Picture::Picture(const std::string& file) : m_file(&SharedName::of(file)) {
    const ImageSource& source = ImageSource::instance();
    // Returning here leaves m_settings at 0, so isCurrent() stays false.
    if (!source.keepsLookUp(file)) return;
    m_size = source.imageSize(file);
    m_settings = source.settings();
}

bool Picture::isCurrent() const {
    return m_settings != 0 && m_settings == ImageSource::instance().settings();
}

}  // namespace engine
