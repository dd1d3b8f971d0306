/*
 * Chooses a font file by looking at what is installed and at the script of the text. resolve()
 * tries the named file first and falls back to systemFont(), which uses hasHangul() to pick
 * between two lists of system fonts. Results of looking at the disk are kept for the life of the
 * process, so a font added or removed while it runs goes unnoticed.
 */
#include "engine/sdl/FontResolver.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "engine/FileUtils.h"

namespace engine::sdl {

namespace {

// Debian's fonts-dejavu-core and fonts-nanum, boldest first: the game's own fonts are heavy.
constexpr std::array<const char*, 2> kLatinFonts = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr std::array<const char*, 3> kHangulFonts = {
    "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
    "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
    "/usr/share/fonts/truetype/nanum/NanumBarunGothic.ttf",
};

// Both ends belong to the range.
struct CodePointRange {
    uint32_t first;
    uint32_t last;
};

// Jamo, compatibility jamo, extended jamo and the syllables.
constexpr std::array<CodePointRange, 5> kHangulRanges = {{
    {0x1100, 0x11FF},
    {0x3130, 0x318F},
    {0xA960, 0xA97F},
    {0xAC00, 0xD7AF},
    {0xD7B0, 0xD7FF},
}};

bool isHangul(uint32_t codePoint) {
    for (const auto& range : kHangulRanges)
        if (codePoint >= range.first && codePoint <= range.last) return true;
    return false;
}

bool fileExists(const char* path) {
    // The overload with an error code makes a path that cannot be examined count as absent instead
    // of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The order of the array is the order of preference; the result is empty when none of the files
// exists.
template <size_t N>
std::string firstExisting(const std::array<const char*, N>& paths) {
    for (const char* path : paths)
        if (fileExists(path)) return path;
    return {};
}

// Labels are measured and drawn many times a frame: each file is looked for once.
bool fileExistsCached(const std::string& path) {
    // Absent files are remembered as well as present ones, so a missing game font costs one look
    // at the disk and not one for each label.
    static std::unordered_map<std::string, bool> known;
    auto found = known.find(path);
    if (found == known.end()) found = known.emplace(path, fileExists(path.c_str())).first;
    return found->second;
}

const std::string& latinFont() {
    static const std::string font = firstExisting(kLatinFonts);
    return font;
}

const std::string& hangulFont() {
    static const std::string font = firstExisting(kHangulFonts);
    return font;
}

}  // namespace

bool FontResolver::hasHangul(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The bounds test keeps the two reads below inside the text when it ends in the middle of
        // a sequence.
        if (lead < 0xE0 || lead >= 0xF0 || i + 2 >= utf8.size()) {
            // Hangul lies wholly in the three-byte range; skip anything else a byte at a time.
            ++i;
            continue;
        }
        // Joins 4, 6 and 6 payload bits. The bytes EA B0 80 give A000 + 0C00 + 0, which is U+AC00,
        // the first syllable. Masking also clears the sign bits that a signed char would bring
        // along.
        const uint32_t codePoint = (static_cast<uint32_t>(lead & 0x0F) << 12) |
                                   (static_cast<uint32_t>(utf8[i + 1] & 0x3F) << 6) |
                                   static_cast<uint32_t>(utf8[i + 2] & 0x3F);
        if (isHangul(codePoint)) return true;
        i += 3;
    }
    return false;
}

std::string FontResolver::systemFont(std::string_view text) {
    // Each script falls back to the other's font when its own is not installed, since some face is
    // better than none. The result is empty when neither is there.
    if (hasHangul(text) && !hangulFont().empty()) return hangulFont();
    return latinFont().empty() ? hangulFont() : latinFont();
}

std::string FontResolver::resolve(const std::string& fontFile, std::string_view text) {
    if (!fontFile.empty()) {
        const std::string path = FileUtils::instance().fullPathFor(fontFile);
        if (fileExistsCached(path)) return path;
    }
    return systemFont(text);
}

}  // namespace engine::sdl
