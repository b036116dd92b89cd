/*
 * Carries pets onto places and checks how each settles by the place's tag: whether it sleeps,
 * which animation it shows and at which layer it is drawn. Fur colour and sleep must also survive
 * a restart, which is played by writing a cat's record, destroying the cat and reading the record
 * into a new one. The plush has a simpler state, dirty or clean, that soap changes in one
 * direction only.
 */
#include <string>

#include "dolls/ItemHairDying.h"
#include "props/CatController.h"
#include "props/MonkeyController.h"
#include "props/MusicPropsFixture.h"
#include "props/PlushController.h"
#include "room/ItemData.h"

class PetsTest : public MusicPropsFixture {
protected:
    // Carries the pet to `to` and lets it go there.
    void Carry(Item& pet, engine::Vec3 to) {
        // Picking up, moving and letting go must stay in this order, as the pet settles on the
        // release.
        pet.OnPointerDown(PointerAt(pet.GetNode().Position()));
        // Takes only x and y from the target; the pet keeps its own depth.
        pet.GetNode().SetPosition({to.x, to.y, pet.GetNode().Position().z});
        // Lets the world take in the new position before the release, when the pet has to know
        // what it lies on.
        world->Tick(1.0f / 60);
        pet.OnPointerUp(PointerAt(to));
    }
};

TEST_F(PetsTest, APetLetGoOnABedSleepsTuckedInAndOnAChairTheCatSleepsWhereItIs) {
    struct Case {
        const char* Pet;
        const char* Tag;
        bool Asleep;
        // Kept apart from Asleep because a cat on a chair sleeps without being tucked in, so it
        // must not get the bed's layer.
        bool BedLayer;
    };
    const Case cases[] = {
        {"DataInRoom/DataRoom06/CatGirl", "Bed", true, true},
        {"DataInRoom/DataRoom06/CatGirl", "Chair", true, false},
        {"DataInRoom/DataRoom06/CatBoy", "Untagged", false, false},
        {"DataInRoom/DataRoom06/Monkey", "Bed", true, true},
        {"DataInRoom/DataRoom06/Monkey", "Chair", false, false},
    };
    float x = -2;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Pet) + " on " + c.Tag);
        Item* place = MakeItem(std::string("Place") + c.Tag, {x, 30, 0}, 3, c.Tag, "Default", {1.5f, 1.5f}, false);
        auto* pet = Make<PetController>(c.Pet);
        ASSERT_TRUE(pet);
        Carry(*pet, place->GetNode().Position());
        EXPECT_EQ(pet->IsAsleep(), c.Asleep);
        // A pet left awake differs by kind: the monkey shows touch and a cat shows idle. The kind
        // is told by whether the node has a MonkeyController.
        EXPECT_EQ(pet->Animation(), c.Asleep ? "sleep" : pet->GetNode().GetComponent<MonkeyController>() ? "touch" : "idle");
        if (c.BedLayer) EXPECT_EQ(pet->IndexLayer, PetController::BED_LAYER);
        else EXPECT_NE(pet->IndexLayer, PetController::BED_LAYER);
        pet->SetIndexLayer(place->IndexLayer + 1);  // its place re-layers what lies on it
        // Compares both ways: a pet in bed must refuse the new layer, and any other must take it
        // and so stay off the bed's layer.
        EXPECT_EQ(pet->IndexLayer == PetController::BED_LAYER, c.BedLayer) << "tucked in stays tucked in";
        EXPECT_EQ(pet->Mesh()->SortingOrder, pet->IndexLayer) << "the model is drawn at the pet's layer";
        Press(*pet);
        EXPECT_FALSE(pet->IsAsleep()) << "picked up, it wakes";
        EXPECT_EQ(pet->Animation(), pet->GetNode().GetComponent<MonkeyController>() ? "touch" : "lift");
        pet->OnPointerUp(PointerAt(pet->GetNode().Position()));
        x += 0.5f;
        // The pet and its place both go before the next case. Places are 1.5 wide but move only
        // 0.5 each time, so a leftover bed would overlap the next place and could change the
        // result.
        world->DestroyImmediate(&pet->GetNode());
        world->DestroyImmediate(&place->GetNode());
    }
}

TEST_F(PetsTest, AHairDyeGivesTheCatItsColourAndAColourWithoutFurChangesNothing) {
    auto* cat = Make<CatController>("DataInRoom/DataRoom06/CatGirl");
    ASSERT_TRUE(cat);
    // The skin name joins a prefix for the cat's sex and the colour number, so colour 2 becomes
    // Cat_female/skin2.
    EXPECT_EQ(cat->SkinName(), "Cat_female/skin0");
    auto* dye = MakeItem<ItemHairDying>("Dye", {0, 30, 0}, 0, "Dying");
    dye->IdHairDrying = 2;
    // The dye is picked up before it touches the cat, as a player would use it.
    dye->OnPointerDown(PointerAt(dye->GetNode().Position()));
    dye->OnTriggerEnter2D(*cat->GetComponent<engine::Collider2D>());
    EXPECT_EQ(cat->IdColor(), 2);
    EXPECT_EQ(cat->Mesh()->GetSkeleton()->GetSkin()->Name(), "Cat_female/skin2");
    cat->UpdateHairColor(9);
    // The number must be refused together with the skin. Were 9 kept, the cat's stored colour and
    // its drawn fur would no longer agree.
    EXPECT_EQ(cat->IdColor(), 2) << "no fur of colour 9";
    EXPECT_EQ(cat->Mesh()->GetSkeleton()->GetSkin()->Name(), "Cat_female/skin2");
}

TEST_F(PetsTest, ACatDyedAndAsleepOnABedIsFoundSoAfterARestart) {
    Item* bed = MakeItem("Bed", {0, 30, 0}, 3, "Bed", "Default", {2, 1.5f}, false);
    auto* cat = Make<CatController>("DataInRoom/DataRoom06/CatBoy");
    ASSERT_TRUE(cat);
    cat->UpdateHairColor(3);
    Carry(*cat, bed->GetNode().Position());
    ASSERT_TRUE(cat->IsAsleep());
    ItemData record;
    // Written while the cat still exists and sleeps; after the next line the record and the bed
    // are all that is left.
    cat->WriteKindRecord(record);
    world->DestroyImmediate(&cat->GetNode());

    // The room builds the cat from its template, gives it its record, re-attaches it.
    engine::Node* n = engine::Instantiate("DataInRoom/DataRoom06/CatBoy");
    auto* restored = n->GetComponent<CatController>();
    // Read before the new cat's first frame, so its start must respect the record and not put the
    // template's colour back.
    restored->ReadKindRecord(record);
    n->SetPosition(bed->GetNode().Position());
    // The layer is settled only after a delay, so the wait runs 0.05 s, about three frames, beyond
    // it.
    Run(PetController::MESH_LAYER_SECONDS + 0.05f);
    EXPECT_EQ(restored->IdColor(), 3);
    EXPECT_EQ(restored->SkinName(), "Cat_male/skin3");
    EXPECT_EQ(restored->Mesh()->GetSkeleton()->GetSkin()->Name(), "Cat_male/skin3");
    EXPECT_TRUE(restored->IsAsleep());
    EXPECT_EQ(restored->Animation(), "sleep");
    EXPECT_EQ(restored->IndexLayer, PetController::BED_LAYER);

    // A cat never dyed keeps its own colour from the template.
    ItemData fresh;
    auto* other = engine::Instantiate("DataInRoom/DataRoom06/CatGirl")->GetComponent<CatController>();
    // An untouched record must not count as a dye or as sleep.
    other->ReadKindRecord(fresh);
    Run(0.05f);
    EXPECT_EQ(other->IdColor(), 0);
    EXPECT_FALSE(other->IsAsleep());
}

TEST_F(PetsTest, SoapWashesThePlushCleanForGood) {
    auto* plush = Make<PlushController>("DataInRoom/DataRoom06/Plush");
    ASSERT_TRUE(plush);
    auto* renderer = plush->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(plush->IsDirty());
    // Kept for comparison, as the test knows no sprite by name: washing must change it, and a
    // second wash must not.
    const auto dirtySprite = renderer->GetSprite();
    Item* toy = MakeItem("Toy", plush->GetNode().Position(), 0, "Untagged");
    plush->OnTriggerEnter2D(*toy->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(plush->IsDirty());
    Item* soap = MakeItem("Soap", plush->GetNode().Position(), 0, "Soap");
    plush->OnTriggerEnter2D(*soap->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(plush->IsDirty());
    EXPECT_NE(renderer->GetSprite(), dirtySprite);
    const auto cleanSprite = renderer->GetSprite();
    // Unlike the candle, the plush takes nothing back when the soap leaves, and a second touch
    // must find nothing to do.
    plush->OnTriggerExit2D(*soap->GetComponent<engine::Collider2D>());
    plush->OnTriggerEnter2D(*soap->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(plush->IsDirty());
    EXPECT_EQ(renderer->GetSprite(), cleanSprite);
}
