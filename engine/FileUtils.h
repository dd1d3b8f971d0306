#pragma once

#include "engine/Value.h"

#include <optional>
#include <string>

namespace engine {

// Where the program finds its assets and keeps its own files. Relative paths are looked up under
// the asset root; absolute paths are taken as they are. Main thread only.
class FileUtils {
public:
    static FileUtils& instance();

    // Both directories are kept absolute and end with a separator.
    void setAssetRoot(const std::string& directory);
    const std::string& assetRoot() const { return m_assetRoot; }
    void setWritablePath(const std::string& directory);
    const std::string& writablePath() const { return m_writablePath; }

    // path itself when absolute, else the asset root followed by path.
    std::string fullPathFor(const std::string& path) const;
    bool fileExists(const std::string& path) const;
    bool directoryExists(const std::string& path) const;
    // Creates the directory and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;

    // Replaces the file with bytes in one step: a reader sees the old file or the new one, never
    // a part. False (logged) when it cannot be written.
    bool writeFile(const std::string& path, const std::string& bytes) const;
    std::optional<std::string> readFile(const std::string& path) const;
    // Removes a file (not a directory); true when no file is there afterwards.
    bool removeFile(const std::string& path) const;
    // The root dictionary of a property list; empty when missing or unreadable.
    ValueMap valueMapFromFile(const std::string& path) const;

private:
    FileUtils();

    std::string m_assetRoot;
    std::string m_writablePath;
};

}  // namespace engine
