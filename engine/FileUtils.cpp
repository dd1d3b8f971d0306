/*
 * Resolves paths against the asset root and does the file work on the result. Both directories
 * pass through absoluteDirectory, so joining a relative path is plain concatenation. Writes go to
 * a temporary file that is flushed and then renamed over the target, while the other operations
 * report failure through their return values.
 */
#include "engine/FileUtils.h"

#include "engine/Log.h"
#include "engine/PropertyList.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty name means the current directory. With /app as current directory, "data/../assets"
// becomes "/app/assets/"; symbolic links are not resolved.
std::string absoluteDirectory(const std::string& directory) {
    std::error_code error;
    fs::path path = fs::absolute(directory.empty() ? fs::path(".") : fs::path(directory), error);
    if (error) path = directory;
    std::string text = path.lexically_normal().string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

bool writeAll(int descriptor, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // One call may write only part of the bytes, so the loop carries on from where it stopped;
        // an interrupted call is simply repeated.
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) return false;
        written += static_cast<size_t>(result);
    }
    return true;
}

// Makes a finished rename survive a power cut.
void syncDirectoryOf(const fs::path& path) {
    const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    // Best effort: the rename has already happened, so a failure here is not reported.
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

// m_writablePath copies m_assetRoot, so the header must keep declaring m_assetRoot first.
FileUtils::FileUtils() : m_assetRoot(absoluteDirectory(".")), m_writablePath(m_assetRoot) {}

void FileUtils::setAssetRoot(const std::string& directory) {
    m_assetRoot = absoluteDirectory(directory);
}

void FileUtils::setWritablePath(const std::string& directory) {
    m_writablePath = absoluteDirectory(directory);
}

std::string FileUtils::fullPathFor(const std::string& path) const {
    if (!path.empty() && path.front() == '/') return path;
    return m_assetRoot + path;
}

bool FileUtils::fileExists(const std::string& path) const {
    std::error_code error;
    return fs::is_regular_file(fullPathFor(path), error);
}

bool FileUtils::directoryExists(const std::string& path) const {
    std::error_code error;
    return fs::is_directory(fullPathFor(path), error);
}

bool FileUtils::createDirectory(const std::string& path) const {
    const std::string full = fullPathFor(path);
    std::error_code error;
    fs::create_directories(full, error);
    // Tests the outcome, because create_directories also returns false when the directory was
    // already there.
    if (fs::is_directory(full)) return true;
    Log::print("directory cannot be created: %s (%s)", full.c_str(), error.message().c_str());
    return false;
}

bool FileUtils::writeFile(const std::string& path, const std::string& bytes) const {
    const fs::path target = fullPathFor(path);
    // Beside the target, so the rename stays within one file system and replaces the file in one
    // step.
    std::string pattern = target.string() + ".tmp-XXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    // mkstemp needs a terminated, writable buffer: it puts the chosen name in place of the X's.
    temporary.push_back('\0');

    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        Log::print("file cannot be written: %s (%s)", target.c_str(), std::strerror(errno));
        return false;
    }
    // Flushed before the rename, so the target's name never refers to contents still waiting to be
    // written.
    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.data(), target.c_str()) != 0) {
        Log::print("file cannot be written: %s (%s)", target.c_str(), std::strerror(errno));
        ::unlink(temporary.data());
        return false;
    }
    syncDirectoryOf(target);
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    const fs::path target = fullPathFor(path);
    std::error_code error;
    // fs::remove would also delete an empty directory. A missing file is no error to it, so that
    // case returns true.
    if (fs::is_directory(target, error)) return false;
    fs::remove(target, error);
    if (error) Log::print("file cannot be removed: %s", target.c_str());
    return !error;
}

std::optional<std::string> FileUtils::readFile(const std::string& path) const {
    std::ifstream file(fullPathFor(path), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // An empty file gives an empty string; nullopt is for a failed open or read.
    if (file.bad()) return std::nullopt;
    return bytes.str();
}

ValueMap FileUtils::valueMapFromFile(const std::string& path) const {
    return PropertyList::readDictionary(fullPathFor(path));
}

}  // namespace engine
