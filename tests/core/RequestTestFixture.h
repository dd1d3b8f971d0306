#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/VtLibHandler.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Config.h"
#include "engine/HostBridge.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/SettingsStore.h"
#include "engine/TaskRunner.h"
#include "server/GameServer.h"
#include "tests/support/GameTest.h"
#include "tests/support/StoreDocuments.h"

namespace requesttest {

using testsupport::kCipherIv;
using testsupport::kCipherKey;
using testsupport::kDeviceText;

// The store's requests against the local game server on 127.0.0.1 (an ephemeral port): the
// client and the server share the cipher, the host bridge records, the settings live in a fresh
// file and the audio engine records what it would play.
class RequestTest : public testsupport::GameTest {
protected:
    // The server's draws are the same in every run.
    static constexpr uint32_t kServerSeed = 11;

    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(startServer(kServerSeed));
        ASSERT_TRUE(useClientCipher());
        useRecordingHost();
        useScratchSettings();
        useHostDevice();
    }

    // The device parameter as the game start scene builds it from the host's device text.
    static void useHostDevice() {
        GameData::setParamDevice(
            EncryptUtil::Encrypt(EncryptUtil::base64_encode(VtLibHandler::getDeviceParam())));
    }

    // The requests the server has logged, once `count` have arrived.
    std::vector<gameserver::RequestLogEntry> requestsAfter(size_t count) {
        EXPECT_TRUE(server->waitForRequests(count, std::chrono::seconds(5)));
        return server->requestLog();
    }

    // Every stored document as JSON text, in request-type order.
    static std::vector<std::string> documentTexts() {
        std::vector<std::string> texts;
        for (int32_t type = 0; type <= kRequestTypeShopBuy; ++type) {
            if (rapidjson::Document* document = GameData::getInstance()->documentFor(type)) {
                texts.push_back(testsupport::jsonText(*document));
            }
        }
        return texts;
    }
};

}  // namespace requesttest
