/*
 * Holds one looked-up picture and replaces it in place when it is no longer current.
 */
#include "engine/KeptPicture.h"

#include <utility>

namespace engine {

KeptPicture::KeptPicture(std::string file) : m_file(std::move(file)) {}

const Picture& KeptPicture::picture() {
    if (!m_picture.isCurrent()) m_picture = Picture(m_file);
    return m_picture;
}

}  // namespace engine
