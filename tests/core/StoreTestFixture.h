#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/TaskRunner.h"
#include "engine/headless/HeadlessApp.h"
#include "server/GameServer.h"
#include "tests/support/GameTest.h"
#include "tests/support/StoreDocuments.h"
#include "ui/Common.h"

namespace storetest {

using testsupport::jsonText;
using testsupport::setDocument;

// The store as at creation, with a running scene whose root layer shows the store's alerts.
// No language file under the fixtures' root: every text is its key.
class SceneStoreTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useFixtureAssets();
        app = std::make_unique<engine::headless::HeadlessApp>(engine::Size(720, 1280));
        engine::Scene* scene = engine::Scene::create();
        root = Common::create();
        scene->addChild(root, 0, kRootLayerTag);
        app->runScene(scene);
    }

    void closeAllDialogs() { root->getCanvas()->removeAllChildren(); }

    Common* root = nullptr;
};

// The same against the local game server on 127.0.0.1 (ephemeral port) as serverHost. Answers
// still on their way when a test ends reach nothing once the server is gone and the queue run.
class StoreTest : public SceneStoreTest {
protected:
    void SetUp() override {
        SceneStoreTest::SetUp();
        ASSERT_TRUE(startServer());
    }
};

}  // namespace storetest
