/*
 * Works out what size a sprite of a named picture gets. lookUp splits names in two: a full path is
 * checked against the writable path and read from disk on each call, while an asset name is
 * answered from a table filled by lookUpAsset. Sizes come from the file header, tried first as PNG
 * and then as JPEG. Changes of the settings go through forgetAssetLookups, which empties that
 * table and raises the settings number, so a new setting has to do the same.
 */
#include "engine/ImageSource.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/SceneWarning.h"

#ifndef ENGINE_ASSET_ROOT
#define ENGINE_ASSET_ROOT "assets"
#endif

namespace engine {

namespace {

// The first byte is the highest: 0x01 0x2C gives 1 * 256 + 44 = 300. At most four bytes fit.
uint32_t bigEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

std::optional<Size> pngSize(std::istream& in) {
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, head.begin())) return std::nullopt;
    if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR") return std::nullopt;
    return Size(static_cast<float>(bigEndian(&head[16], 4)),
                static_cast<float>(bigEndian(&head[20], 4)));
}

bool isStartOfFrame(unsigned char marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Goes from segment to segment, skipping each by its length, until a frame header gives the size.
// Running out of data ends the loop, as the next read fails.
std::optional<Size> jpegSize(std::istream& in) {
    unsigned char soi[2];
    if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8)
        return std::nullopt;
    for (;;) {
        unsigned char marker[2];
        if (!in.read(reinterpret_cast<char*>(marker), 2) || marker[0] != 0xFF) return std::nullopt;
        while (marker[1] == 0xFF)  // fill bytes
            if (!in.read(reinterpret_cast<char*>(&marker[1]), 1)) return std::nullopt;
        if (marker[1] == 0xD9 || marker[1] == 0xDA) return std::nullopt;  // no frame header
        unsigned char length[2];
        if (!in.read(reinterpret_cast<char*>(length), 2)) return std::nullopt;
        const uint32_t segment = bigEndian(length, 2);
        // The length counts its own two bytes, so 16 means 14 more to skip. A value below 2 would
        // wrap around in the unsigned segment - 2 below.
        if (segment < 2) return std::nullopt;
        if (isStartOfFrame(marker[1])) {
            unsigned char frame[5];  // precision, height, width
            if (!in.read(reinterpret_cast<char*>(frame), 5)) return std::nullopt;
            return Size(static_cast<float>(bigEndian(&frame[3], 2)),
                        static_cast<float>(bigEndian(&frame[1], 2)));
        }
        in.seekg(segment - 2, std::ios::cur);
    }
}

// The name must not be empty, since front() needs a character; callers check that first.
bool isFullPath(const std::string& file) {
    return file.front() == '/';
}

// Whether `path` (a full path) names a file inside `folder` (a full path ending in '/'), also
// after "." and ".." are resolved.
bool isUnder(const std::string& path, const std::string& folder) {
    // An empty folder would count as a prefix of every path. With folder /data/save/, the path
    // /data/save/../x.png becomes /data/x.png and is refused.
    if (folder.empty()) return false;
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    return normal.size() > folder.size() && normal.compare(0, folder.size(), folder) == 0;
}

}  // namespace

ImageSource& ImageSource::instance() {
    static ImageSource* source = new ImageSource;
    return *source;
}

ImageSource::ImageSource() {
    reset();
}

void ImageSource::reset() {
    m_assetRoot = ENGINE_ASSET_ROOT;
    m_assetHeaderSizes.clear();
    forgetAssetLookups();
    m_unreadable.clear();
    // Emptied before loading: loadSizeList keeps the present sizes when it fails, and after a
    // reset none of the old ones may remain.
    m_listedSizes.clear();
    if (!m_sizeListPath.empty()) loadSizeList(m_sizeListPath);
}

void ImageSource::setAssetRoot(const std::string& directory) {
    m_assetRoot = directory;
    // Both tables are keyed by asset name without the root, so their answers belong to the old
    // directory.
    m_assetHeaderSizes.clear();
    forgetAssetLookups();
}

bool ImageSource::loadSizeList(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        sceneWarning("image size list %s cannot be read", path.c_str());
        return false;
    }
    // A fresh map, so names absent from the file lose their old sizes. A name listed twice keeps
    // its last size.
    std::unordered_map<std::string, Size> sizes;
    std::string line;
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string file;
        float width = 0.0f, height = 0.0f;
        if (!(fields >> file)) continue;
        // Zero passes, a negative or missing number does not; the bad line is dropped and the rest
        // of the list still counts.
        if (!(fields >> width >> height) || width < 0.0f || height < 0.0f) {
            sceneWarning("image size list %s: bad line for %s", path.c_str(), file.c_str());
            continue;
        }
        sizes[file] = Size(width, height);
    }
    m_listedSizes = std::move(sizes);
    forgetAssetLookups();
    return true;
}

bool ImageSource::useSizeList(const std::string& path) {
    // Remembered even if the load fails, so reset() tries the same path again.
    m_sizeListPath = path;
    if (path.empty()) {
        m_listedSizes.clear();
        forgetAssetLookups();
        return true;
    }
    return loadSizeList(path);
}

void ImageSource::setListedSize(const std::string& file, Size size) {
    m_listedSizes[file] = size;
    forgetAssetLookups();
}

void ImageSource::setUnreadable(const std::string& file, bool unreadable) {
    if (unreadable)
        m_unreadable.insert(file);
    else
        m_unreadable.erase(file);
    forgetAssetLookups();
}

bool ImageSource::isUnreadable(const std::string& file) const {
    return m_unreadable.count(file) != 0;
}

std::optional<std::string> ImageSource::pathOf(const std::string& file) const {
    if (file.empty()) return std::nullopt;
    if (!isFullPath(file)) return m_assetRoot + "/" + file;
    if (!isUnder(file, FileUtils::instance().writablePath())) return std::nullopt;
    return file;
}

bool ImageSource::exists(const std::string& file) const {
    const auto path = pathOf(file);
    if (!path) return false;
    std::ifstream in(*path, std::ios::binary);
    return static_cast<bool>(in);
}

std::optional<Size> ImageSource::sizeFromHeader(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    if (auto size = pngSize(in)) return size;
    // A file shorter than a PNG head leaves the stream in a failed state, and seekg would do
    // nothing until that is cleared.
    in.clear();
    in.seekg(0);
    return jpegSize(in);
}

std::optional<Size> ImageSource::assetSizeFromHeader(const std::string& file) const {
    // A file with no readable header is kept as nothing, so it is not opened again either.
    auto known = m_assetHeaderSizes.find(file);
    // The path is made only the first time: a list of many sprites asks again and again.
    if (known == m_assetHeaderSizes.end())
        known = m_assetHeaderSizes.emplace(file, sizeFromHeader(m_assetRoot + "/" + file)).first;
    return known->second;
}

bool ImageSource::keepsLookUp(const std::string& file) const {
    return !file.empty() && !isFullPath(file);
}

ImageSource::Lookup ImageSource::lookUp(const std::string& file) const {
    if (file.empty()) return {Outcome::kUnreadable, {}};
    if (isFullPath(file)) {
        if (isUnreadable(file)) return {Outcome::kUnreadable, {}};
        const auto path = pathOf(file);
        if (!path) return {Outcome::kMissing, {}};
        if (auto size = sizeFromHeader(*path)) return {Outcome::kPicture, *size};
        // No size was found; exists() tells a file of another kind from one that is not there.
        return {exists(file) ? Outcome::kNotAPicture : Outcome::kMissing, {}};
    }
    auto known = m_assetLookups.find(file);
    if (known == m_assetLookups.end())
        known = m_assetLookups.emplace(file, lookUpAsset(file)).first;
    return known->second;
}

ImageSource::Lookup ImageSource::lookUpAsset(const std::string& file) const {
    // The order decides: a file declared unreadable stays so whatever its header says, and a real
    // header wins over the listed size. An asset without a usable header also becomes a
    // placeholder.
    if (isUnreadable(file)) return {Outcome::kUnreadable, {}};
    if (auto size = assetSizeFromHeader(file)) return {Outcome::kPicture, *size};
    auto listed = m_listedSizes.find(file);
    if (listed != m_listedSizes.end()) return {Outcome::kPlaceholder, listed->second};
    return {Outcome::kPlaceholder, kPlaceholderSize};
}

std::optional<Size> ImageSource::imageSize(const std::string& file) const {
    const Lookup found = lookUp(file);
    switch (found.outcome) {
        case Outcome::kPicture:
        case Outcome::kPlaceholder:
            return found.size;
        case Outcome::kNotAPicture:
            // Warns on each call, since answers for stored pictures are not kept.
            sceneWarning("%s is not a picture (neither PNG nor JPEG)", file.c_str());
            return std::nullopt;
        case Outcome::kMissing:
        case Outcome::kUnreadable:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine
