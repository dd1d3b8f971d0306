/*
 * Prepares a run in two stages: loadConfig merges the configuration file, the default context path
 * and the command line into one Config, and wireServices hands that Config to the process-wide
 * services. Both stop at the first failure and describe it in error. What wireServices has set up
 * before a failure stays set, so a false result means the game must not be launched.
 */
#include "host/GameHost.h"

#include <filesystem>
#include <memory>

#include "core/EncryptUtil.h"
#include "engine/Application.h"
#include "engine/DesktopHostBridge.h"
#include "engine/FileUtils.h"
#include "engine/ImageSource.h"
#include "engine/SettingsStore.h"

namespace {

// The image size list is named relative to the configuration file that names it.
std::string besideConfig(const std::string& configPath, const std::string& file) {
    // An empty name stays empty, which wireServices reads as no size list; joined, it would name
    // the folder itself. "conf/game.json" with "sizes.txt" gives "conf/sizes.txt".
    if (file.empty() || std::filesystem::path(file).is_absolute()) return file;
    return (std::filesystem::path(configPath).parent_path() / file).string();
}

}  // namespace

std::optional<engine::Config> GameHost::loadConfig(const HostOptions& options, std::string& error) {
    std::optional<engine::Config> config = engine::Config::fromFile(options.configPath, error);
    if (!config) return std::nullopt;
    if (config->serverContextPath.empty()) config->serverContextPath = kDefaultContextPath;
    config->imageSizeList = besideConfig(options.configPath, config->imageSizeList);
    if (options.serverHost) config->serverHost = *options.serverHost;
    if (options.language) config->language = *options.language;
    if (options.dataDir) config->writablePath = *options.dataDir;
    if (options.assetsDir) config->assetRoot = *options.assetsDir;
    // Checked after the overrides, so --data can supply a directory that the file leaves out.
    if (config->writablePath.empty()) {
        error = "configuration: writablePath is empty; give a directory or --data DIR";
        return std::nullopt;
    }
    return config;
}

bool GameHost::wireServices(const engine::Config& config, std::string& error) {
    engine::Config::setCurrent(config);
    if (!EncryptUtil::setKey(config.cipherKey, config.cipherIv)) {
        error = "configuration: cipherKey and cipherIv must be 16 bytes each";
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setAssetRoot(config.assetRoot);
    // Sprites take their sizes, and the window its pictures, from the same folder.
    engine::ImageSource::instance().setAssetRoot(files.assetRoot());
    if (!config.imageSizeList.empty() &&
        !engine::ImageSource::instance().useSizeList(config.imageSizeList)) {
        error = "the image size list cannot be read: " + config.imageSizeList;
        return false;
    }
    // Taken as given (relative to the working directory), never under the asset root.
    files.setWritablePath(config.writablePath);
    if (!files.createDirectory(files.writablePath())) {
        error = "the writable directory cannot be made: " + files.writablePath();
        return false;
    }
    engine::Application::instance().setLanguageCode(config.language);
    engine::HostBridge::setInstance(std::make_unique<engine::DesktopHostBridge>(
        config.deviceId, config.deviceParam, config.pushToken));
    // Comes after the writable directory has been set and made, because the settings are stored
    // there.
    engine::SettingsStore::instance().open(engine::SettingsStore::kFileName);
    return true;
}
