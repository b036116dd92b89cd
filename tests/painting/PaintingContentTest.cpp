#include <cstdlib>
#include <filesystem>

#include "PaintingFixture.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using PaintingContentTest = PaintingFixture;

// Every template the cycle can open: a DressDrawable of its own id, paintable parts that
// each carry a sprite drawn with the draw material and a collider on the same node, and an
// outline hidden on the bake layer until the save.
TEST_F(PaintingContentTest, EveryTemplateHasNamedPartsAndAnOutline) {
    const int partsLayer = engine::Layers::NameToLayer("DressParts");
    const int bakeLayer = engine::Layers::NameToLayer("DressBake");
    for (int id = 35; id <= 48; ++id) {
        SCOPED_TRACE(id);
        engine::Node* node = engine::Instantiate("TemplateDress/Set" + std::to_string(id));
        ASSERT_NE(node, nullptr);
        auto* dress = node->GetComponent<DressDrawable>();
        ASSERT_NE(dress, nullptr);
        EXPECT_EQ(dress->Id(), id);
        ASSERT_NE(dress->Outline(), nullptr);
        EXPECT_FALSE(dress->Outline()->ActiveSelf());
        EXPECT_EQ(dress->Outline()->Layer(), bakeLayer);
        int parts = 0;
        std::vector<std::string> names;
        for (auto& child : node->Children()) {
            if (child.get() == dress->Outline()) continue;
            ++parts;
            names.push_back(child->Name());
            EXPECT_EQ(child->Layer(), partsLayer) << child->Name();
            auto* look = child->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(look, nullptr) << child->Name();
            EXPECT_NE(look->GetSprite(), nullptr);
            EXPECT_EQ(look->GetMaterial(), draw->MaterialDraw()) << child->Name();
            auto* shape = child->GetComponent<engine::PolygonCollider2D>();
            ASSERT_NE(shape, nullptr) << child->Name();
            EXPECT_GE(shape->Points().size(), 8u);
        }
        EXPECT_GE(parts, 3);
        EXPECT_NE(std::find(names.begin(), names.end(), "Skirt"), names.end());
        EXPECT_NE(std::find(names.begin(), names.end(), "Bodice"), names.end());
        world->DestroyImmediate(node);
        // The painted-dress model dolls wear: the doll's bones with one picture slot.
        engine::Node* model = engine::Instantiate("TemplateDress/Custom/Dress" + std::to_string(id));
        ASSERT_NE(model, nullptr);
        auto* skeleton = model->GetComponentInChildren<engine::SkeletonAnimation>();
        ASSERT_NE(skeleton, nullptr);
        EXPECT_TRUE(skeleton->BoneWorldPosition("body").has_value());
        world->DestroyImmediate(model);
    }
}

TEST_F(PaintingContentTest, EachColourSetOffersTwentyColoursAndTheToolsTheirBrushes) {
    for (auto tool : {Configs::TypeTool::Spray, Configs::TypeTool::Roller, Configs::TypeTool::Gun})
        EXPECT_EQ(draw->ColorSet(tool).size(), 20u) << static_cast<int>(tool);
    EXPECT_TRUE(draw->ColorSet(Configs::TypeTool::Erase).empty());
    for (int locked : UserData::ListInDexAdsColor) EXPECT_LT(locked, 20);
    // The committed files are what the generator writes (skipped where Python is missing).
    const auto tool = std::filesystem::path(PLAYHOUSE_CONTENT_DIR).parent_path() / "tools" / "make_painting.py";
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to run " << tool;
    const std::string cmd = "python3 '" + tool.string() + "' --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "the painting content is out of date: run " << tool;
}

// A locked colour asks for a rewarded ad: an ad that fails leaves it locked and says so, a
// watched one unlocks it for that tool (also on later visits) and selects it.
TEST_F(PaintingContentTest, ALockedColourUnlocksOnlyWithAWatchedAd) {
    OpenScreen();
    auto swatch = [&](int i) { return draw->ListColorPreview()[size_t(i)].Get(); };
    ColorPreview* locked = swatch(3);
    ASSERT_TRUE(locked->IsLock());
    EXPECT_TRUE(locked->GetNode().Find("Ads")->ActiveSelf());
    EXPECT_FALSE(swatch(2)->IsLock());
    navigator->Reward = false;
    locked->OnClickItem();
    Frames(1);
    EXPECT_EQ(navigator->UnlockRequests, 1);
    EXPECT_TRUE(locked->IsLock());
    EXPECT_EQ(draw->IndexBrush(), 0);
    EXPECT_EQ(engine::Settings::Instance().GetInt("Unlock_ColorSpray3", 0), 0);
    EXPECT_EQ(navigator->Toasts, std::vector<std::string>{ColorPreview::NO_ADS_TOAST});
    navigator->Reward = true;
    locked->OnClickItem();
    Frames(1);
    EXPECT_FALSE(locked->IsLock());
    EXPECT_TRUE(locked->IsSelected());
    EXPECT_EQ(draw->IndexBrush(), 3);
    EXPECT_FALSE(locked->GetNode().Find("Ads")->ActiveSelf());
    EXPECT_EQ(engine::Settings::Instance().GetInt("Unlock_ColorSpray3", 0), 1);
    // The roller's swatch 3 is still locked; the spray's stays open on the next visit.
    draw->CancelDrawDress();
    world->DestroyImmediate(world->FindObjectOfType<DrawDress>()->NodePtr());
    DrawDress* screen = OpenScreen();
    EXPECT_FALSE(swatch(3)->IsLock());
    Tab(*screen, "Roller")->OnClickTab();
    EXPECT_TRUE(swatch(3)->IsLock());
    EXPECT_FALSE(swatch(4)->IsLock());
    EXPECT_EQ(navigator->UnlockRequests, 2);
}

}  // namespace
