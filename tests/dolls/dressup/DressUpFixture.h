#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TempFolder.h"
#include "core/SingletonRegistry.h"
#include "core/UserData.h"
#include "dolls/dressup/CatalogLoader.h"
#include "dolls/dressup/DressUpComponents.h"
#include "engine/content/Resources.h"
#include "engine/ui/UiComponents.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"

// Fresh stored settings in a temporary data folder, a world, and the dress-up fixture
// catalogue (tests/fixtures/dressup) as the content root.
class DressUpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonRegistry::ResetAllForTests();
        engine::DataFolder::SetCurrent(_temp.Path());
        Restart();
        engine::RegisterUiComponents();  // also sprites and sprite renderers
        RegisterDressUpComponents();
        engine::Resources::SetContentRoot(std::string(PLAYHOUSE_FIXTURES_DIR) + "/dressup");
        engine::Resources::ClearCache();
        CatalogLoader::ClearCache();
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        world.reset();
        CatalogLoader::ClearCache();
        engine::Settings::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
    }

    // A new start of the game: what was stored is written out and read back.
    void Restart() {
        if (_installed) UserData::Flush();
        engine::Settings::Install(std::make_unique<engine::Settings>(_temp.Path()));
        _installed = true;
    }

    static ItemSOPtr Item(const std::string& reference) {
        ItemSOPtr item = CatalogLoader::LoadItem(reference);
        EXPECT_TRUE(item) << reference;
        return item;
    }

    TempFolder _temp;
    bool _installed = false;
    std::unique_ptr<engine::World> world;
};
