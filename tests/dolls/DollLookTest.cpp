/*
 * Changes one doll's emotion, lips, dress, hair and hands through its controller and checks the
 * face, skin names, ids and nodes that come out. The doll is new for each test, but the table
 * tests keep it across rows, so a row starts from what the row before left unless the loop resets
 * it. Faces and skin names are read straight after the call that composes them. The dress
 * material, the end of chewing and the destruction of held things need the frame loop, so they are
 * read after Frames.
 */
#include "DollFixture.h"
#include "dolls/DressUpChoice.h"
#include "engine/content/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/content/Resources.h"

namespace {

using A = Configs::TYPE_ANIM_DOLL;
using E = Configs::TYPE_EMOTION;

class DollLookTest : public DollFixture {
protected:
    void SetUp() override {
        DollFixture::SetUp();
        doll = MakeDoll();
    }
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : services::EventRecorder::Analytics().Log().Entries())
            if (e.Name == name) ++n;
        return n;
    }
    DollController* doll = nullptr;
};

TEST_F(DollLookTest, ASleepingDollKeepsItsFaceUntilWoken) {
    // Emotion 4 puts the doll to sleep, so the loop below leaves it out and tries the other ids
    // against a doll that is already asleep.
    doll->ChangeEmoj(4);
    ASSERT_EQ(doll->TypeEmotion(), E::SLEEP);
    for (int id : {0, 1, 2, 3, 5}) {
        doll->ChangeEmoj(id);
        EXPECT_EQ(doll->TypeEmotion(), E::SLEEP) << id;
        EXPECT_EQ(doll->Combine()->Emotion, "Facial Expressions/Sleep/Sleep") << id;
    }
    doll->UpdateLip(3);
    EXPECT_EQ(doll->IdLip(), 1) << "no lipstick on a sleeping doll";
    // Waking composes the face anew from the lip id. Lipstick 3 was refused and the id is still 1,
    // which gives Lips_01.
    doll->ChangeAnimSleep(false, {});
    EXPECT_EQ(doll->TypeEmotion(), E::DEFAULT);
    EXPECT_EQ(doll->Combine()->Emotion, "Facial Expressions/Lips/Lips_01") << "woken with its own lip colour";
}

TEST_F(DollLookTest, TheEmotionTable) {
    struct Case { int id; E type; const char* face; };
    // The number in a face name comes from the lips or the eyes: lip 2 gives Lips_02, Wow_02 and
    // Wink_02, eyes 7 give Cry_07, and Love has none. Id 4 is left out because a sleeping doll
    // would ignore the rows after it.
    for (const Case& c : std::vector<Case>{{0, E::DEFAULT, "Facial Expressions/Lips/Lips_02"},
                                           {1, E::WOW, "Facial Expressions/Wow/Wow_02"},
                                           {2, E::WINK, "Facial Expressions/Wink/Wink_02"},
                                           {3, E::LOVE, "Facial Expressions/Love/Love"},
                                           {5, E::CRY, "Facial Expressions/Cry/Cry_07"}}) {
        doll->ChangeEmoj(0);
        doll->UpdateLip(2);
        // IdEyes is a plain field and composes nothing by itself, so it must be set before
        // ChangeEmoj builds the face.
        doll->IdEyes = 7;
        doll->ChangeEmoj(c.id);
        EXPECT_EQ(doll->IdEmotion(), c.id);
        EXPECT_EQ(doll->TypeEmotion(), c.type);
        EXPECT_EQ(doll->Combine()->Emotion, c.face);
    }
    doll->ChangeEmoj(-1);
    EXPECT_EQ(doll->IdEmotion(), 5) << "-1 changes nothing";
    doll->ChangeEmoj(9);
    EXPECT_EQ(doll->IdEmotion(), 9);
    EXPECT_EQ(doll->TypeEmotion(), E::CRY) << "an unknown id keeps the kind and the face";
}

// A seated doll keeps its seat whatever its face shows: a dye (which cheers the face up) or an
// emotion changes the face only, so a cup is then held as a seated doll holds it.
TEST_F(DollLookTest, OnASeatedDollAnEmotionOrADyeChangesTheFaceOnly) {
    doll->SetAnimSit(true);
    // 6 is stored as the emotion id before the faces change, so the loop can tell that ChangeEmoj
    // leaves the stored id alone on a seated doll.
    doll->ChangeIdEmotion(6);
    doll->UpdateHairColor(1);
    EXPECT_EQ(doll->TypeEmotion(), E::SIT);
    for (const auto& [id, face] : std::vector<std::pair<int, std::string>>{
             {1, "Facial Expressions/Wow/Wow_01"}, {3, "Facial Expressions/Love/Love"}, {0, "Facial Expressions/Lips/Lips_01"}}) {
        doll->ChangeEmoj(id);
        EXPECT_EQ(doll->Combine()->Emotion, face) << id;
        EXPECT_EQ(doll->TypeEmotion(), E::SIT) << id;
        EXPECT_EQ(doll->IdEmotion(), 6) << id;
    }
    // The raised hand takes its pose from the kind, which is why SIT had to survive the loop: a
    // standing doll would get Lift-R here.
    doll->UpdateAnimation(true);
    EXPECT_EQ(doll->CurrentAnimation(), "Sit-R1");
}

TEST_F(DollLookTest, ChoosingTheDressItWearsOnlyResetsTheEmotion) {
    doll->SetIdDress(7);
    // The emotion is set after the dress because choosing a dress puts it back to 0.
    doll->ChangeEmoj(3);
    // auto makes a copy here, so the names are still the old ones after the next SetIdDress.
    const auto before = doll->Combine()->ComposedSkinNames();
    doll->SetIdDress(7);
    EXPECT_EQ(doll->IdEmotion(), 0);
    EXPECT_EQ(doll->Combine()->ComposedSkinNames(), before) << "no skin change";
    doll->SetIdDress(0);
    EXPECT_TRUE(Has(doll->Combine()->ComposedSkinNames(), "Clothes Default/Clothes_01"));
    EXPECT_EQ(doll->Combine()->Emotion, "Facial Expressions/Lips/Lips_01") << "the default face";
    doll->SetIsStage(true);
    doll->ChangeEmoj(3);
    doll->SetIdHair(12);
    EXPECT_EQ(doll->IdEmotion(), 3) << "on a stage a new look keeps the emotion";
}

TEST_F(DollLookTest, PaintedDressesComeFromTheManagersListsWithinTheirBounds) {
    StartAnalytics();
    engine::Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
    engine::Resources::ClearCache();
    // One painted-dress model template, one material, one picture: every painted id uses them.
    manager->ListSkeletonsMutable() = {engine::TemplateRef("DataInRoom/DataRoom00/Doll01")};
    auto material = engine::Material::Create("Dress35");
    manager->ListMaterial() = {material};
    auto tex = engine::Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 200));
    manager->ListSpriteDressCustom = {engine::Sprite::Create(tex, 100)};
    struct Case { int id; engine::Vec3 pos; engine::Vec3 scale; };
    // 35 is moved by -0.03 and scaled by 1.02, 40 is scaled alone, and 47 and 99 share a y scale
    // of 0.978. The loop compares x and the y scale.
    for (const Case& c : std::vector<Case>{{35, {-0.03f, 0, -2}, {1.02f, 1.02f, 1.02f}},
                                           {40, {0, 0, -2}, {1.02f, 1.02f, 1.02f}},
                                           {47, {0, 0, -2}, {1, 0.978f, 1}},
                                           {99, {0, 0, -2}, {1, 0.978f, 1}}}) {
        doll->SetIdDress(c.id);
        engine::Node* dress = doll->SkeletonDress();
        ASSERT_TRUE(dress) << c.id;
        EXPECT_NEAR(dress->LocalPosition().x, c.pos.x, 1e-5) << c.id;
        EXPECT_NEAR(dress->LocalScale().y, c.scale.y, 1e-5) << c.id;
        EXPECT_EQ(doll->IdDress(), c.id);
        EXPECT_EQ(material->MainTexture(), tex) << "the picture past the end of the list is the last one";
        EXPECT_FALSE(Has(doll->Combine()->ComposedSkinNames(), "Clothes/Set_" + std::to_string(c.id)));
        Frames(2);  // the material reaches the dress model at the end of the frame
        EXPECT_EQ(doll->SkeletonDressModel()->MaterialOverride(), material.get()) << c.id;
    }
    EXPECT_EQ(Events("Choose_Draw_Dress"), 1) << "only the first painted dress ever is reported";
    doll->SetIdDress(7);
    EXPECT_EQ(doll->SkeletonDress(), nullptr) << "a catalogue dress takes the painted one off";
    manager->ListMaterial().clear();
    manager->ListSpriteDressCustom.clear();
    doll->SetIdDress(36);  // empty lists: the model, without a material, and no crash
    EXPECT_TRUE(doll->SkeletonDress());
}

TEST_F(DollLookTest, EatingChewsForASecondAndShowsTheNoneMouth) {
    engine::Node* chew = world->CreateNode("Chew", &doll->GetNode());
    chew->SetActive(false);
    doll->SetAnimEat();
    EXPECT_EQ(doll->Combine()->Emotion, "Facial Expressions/Lips/Lips_None");
    // The None mouth has to last through frame 50 and be gone by frame 60, when the face goes back
    // to lip 1.
    Frames(50);
    EXPECT_EQ(doll->Combine()->Emotion, "Facial Expressions/Lips/Lips_None");
    Frames(10);
    EXPECT_EQ(doll->Combine()->Emotion, "Facial Expressions/Lips/Lips_01");
}

TEST_F(DollLookTest, DressUpHandOverCountsADollOnceAndReportsEveryReturn) {
    StartAnalytics();
    int selected = -1;
    // The callback holds a reference to a local, so it must be cleared before the test returns. A
    // failed ASSERT between Set and Clear would return early and leave it dangling, so the checks
    // between them use EXPECT.
    GamesManager::DressUpSelectedDoll.Set([&](int id) { selected = id; });
    ItemData r;
    r.IdDoll = 6;
    doll->ReadKindRecord(r);
    doll->DressUpForDoll();
    EXPECT_EQ(selected, 6) << "a never-dressed doll asks for the dress-up screen";

    DressUpChoice choice;
    choice.IdDress = 9;
    choice.IdHair = 12;
    choice.IdHat = 2;
    choice.IdAccHand = 4;
    choice.IdColorHair = 1;
    choice.IsDressUp = true;
    doll->UpdateChangeDressuUp(choice);
    EXPECT_EQ(doll->IdDress(), 9);
    EXPECT_EQ(doll->IdHair(), 12);
    EXPECT_EQ(doll->IdHat(), 2);
    EXPECT_EQ(doll->IdAccHand(), 4);
    EXPECT_EQ(doll->IdHairColor(), 1);
    EXPECT_TRUE(doll->IsDressUp());
    EXPECT_EQ(UserData::CountDollDressUp(), 1);
    EXPECT_EQ(UserData::IsDressUp(), 1);
    doll->UpdateChangeDressuUp(choice);
    EXPECT_EQ(UserData::CountDollDressUp(), 1) << "the same doll is not counted again";
    EXPECT_EQ(Events("Favor_Dress_9"), 2);
    // selected still holds 6 from the first request, so it is reset to tell a silent call from a
    // repeated request.
    selected = -1;
    doll->DressUpForDoll();
    EXPECT_EQ(selected, -1) << "a dressed doll asks for nothing";
    GamesManager::DressUpSelectedDoll.Clear();
}

TEST_F(DollLookTest, TheDressUpCopyIsEmptyHandedHiddenAndOnItsStage) {
    engine::Node* cupNode = world->CreateNode("Cup");
    // A Ref turns false once its node is destroyed, so it can be tested after the frame in which
    // the plain pointer has gone stale.
    const engine::Ref<engine::Node> cupRef(cupNode);
    Item* cup = cupNode->AddComponent<Item>();
    ASSERT_TRUE(doll->HoldingItem(*cup, true));
    doll->SetIdHat(3);
    doll->SetDataForDressUp();
    EXPECT_TRUE(doll->IsDressUp());
    EXPECT_FALSE(doll->GetNode().ActiveSelf());
    EXPECT_EQ(doll->IndexLayer, DollController::DRESS_UP_LAYER);
    EXPECT_FALSE(doll->IsHoldedRightHand());
    EXPECT_EQ(doll->ItemHoldingRight(), nullptr);
    EXPECT_FLOAT_EQ(doll->GetNode().Position().y, -2.25f);
    EXPECT_TRUE(Has(doll->Combine()->ComposedSkinNames(), "Head/Head03"));
    // The hand is empty as soon as the call returns, but the check on the cup's node has to wait
    // for a frame.
    Frames(1);
    EXPECT_FALSE(static_cast<bool>(cupRef)) << "held things are destroyed";
}

}  // namespace
