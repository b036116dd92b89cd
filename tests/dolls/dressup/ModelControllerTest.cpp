#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "dolls/dressup/DressUpFixture.h"
#include "dolls/dressup/ModelController.h"

namespace {

using Slot = CatalogSO::SLOT_ID;
using nlohmann::ordered_json;

// A model with slot transforms for the slots given (others left empty) and an inactive
// item template, plus items made from inline records of the fixture catalogues.
class ModelControllerTest : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
        engine::Node* root = world->CreateNode("Model");
        model = root->AddComponent<ModelController>();
        engine::Node* templ = root->CreateChild("Template");
        templ->AddComponent<engine::SpriteRenderer>();
        model->SetTemplateItem(templ->AddComponent<ItemModel>());
        templ->SetActive(false);
        std::vector<engine::Ref<engine::Node>> slots(CatalogSO::SLOT_COUNT);
        for (Slot s : {Slot::DEFAULT, Slot::UPPER, Slot::JACKET, Slot::LOWER, Slot::HAT, Slot::CLOTHES})
            slots[static_cast<size_t>(s)] = root->CreateChild("Slot" + std::to_string(static_cast<int>(s)));
        model->SetSlots(slots);
    }

    // One item of `catalog` with a picture (unless `pictures` is false) covering `conflicts`.
    ItemSOPtr Make(const std::string& catalog, int id, std::vector<std::string> conflicts = {}, bool pictures = true) {
        ordered_json record{{"Name", catalog + "_" + std::to_string(id)}, {"ItemID", id}};
        record["MainTexture"] = pictures ? ordered_json::array({"Sprites/Dress.svg"}) : ordered_json::array();
        ordered_json c = ordered_json::array();
        for (auto& name : conflicts) c.push_back("Data/Catalog/" + name);
        record["Conflict"] = c;
        ordered_json file{{"Catalog", "Data/Catalog/" + catalog}, {"Items", ordered_json::array({record})}};
        auto items = CatalogLoader::ParseItems(file, "Test/" + catalog, nullptr);
        return items && !items->empty() ? items->front() : nullptr;
    }

    int ShownId(Slot s) const {
        ItemModel* m = model->GetActiveItemAtSlot(s);
        return m ? m->ItemData()->ItemID() : -1;
    }

    ModelController* model = nullptr;
};

TEST_F(ModelControllerTest, AJacketHidesTheShirtAndANewShirtDestroysTheJacket) {
    model->UpdateItem(Make("Upper", 1));
    model->UpdateItem(Make("Jacket", 2, {"Upper"}));
    EXPECT_EQ(ShownId(Slot::JACKET), 2);
    EXPECT_EQ(ShownId(Slot::UPPER), -1);  // hidden, not gone
    engine::Ref<ItemModel> jacket = model->GetActiveItemAtSlot(Slot::JACKET);

    model->UpdateItem(Make("Upper", 3));
    EXPECT_EQ(ShownId(Slot::UPPER), 3);
    EXPECT_EQ(ShownId(Slot::JACKET), -1);
    EXPECT_FALSE(jacket);  // the newly chosen shirt wins: the jacket is destroyed
    // The same shirt model was reused, in its slot's transform.
    EXPECT_EQ(model->GetActiveItemAtSlot(Slot::UPPER)->GetNode().Parent()->Name(), "Slot9");
}

TEST_F(ModelControllerTest, TheFirstClaimantInSlotOrderKeepsACoveredSlot) {
    model->UpdateItem(Make("Lower", 1));
    model->UpdateItem(Make("Upper", 2, {"Lower"}));   // slot 9 claims 11
    model->UpdateItem(Make("Jacket", 3, {"Lower"}));  // slot 13 also claims 11
    EXPECT_EQ(ShownId(Slot::LOWER), -1);
    EXPECT_EQ(ShownId(Slot::UPPER), 2);
    EXPECT_EQ(ShownId(Slot::JACKET), 3);
    // New trousers win over the claimant that was met first (the shirt), not the jacket.
    model->UpdateItem(Make("Lower", 4));
    EXPECT_EQ(ShownId(Slot::UPPER), -1);
    EXPECT_EQ(ShownId(Slot::JACKET), 3);  // the jacket still covers the trousers
    EXPECT_EQ(ShownId(Slot::LOWER), -1);
    model->UpdateItem(Make("Lower", 5));  // and is beaten by the next choice
    EXPECT_EQ(ShownId(Slot::LOWER), 5);
}

TEST_F(ModelControllerTest, AnItemWithoutPicturesEmptiesItsSlotAndUncoversWhatItHid) {
    model->UpdateItem(Make("Upper", 1));
    model->UpdateItem(Make("Jacket", 2, {"Upper"}));
    ASSERT_EQ(ShownId(Slot::UPPER), -1);
    model->UpdateItem(Make("Jacket", 0, {}, false));
    EXPECT_EQ(ShownId(Slot::JACKET), -1);
    EXPECT_EQ(ShownId(Slot::UPPER), 1);  // no stale claim of the removed jacket remains
    // A later shirt change destroys nothing else.
    model->UpdateItem(Make("Upper", 3));
    EXPECT_EQ(ShownId(Slot::UPPER), 3);
    model->UpdateItem(Make("Hat", 0, {}, false));  // an empty slot stays empty
    EXPECT_EQ(ShownId(Slot::HAT), -1);
}

TEST_F(ModelControllerTest, AnItemNamingItsOwnCatalogueAsAConflictStaysOn) {
    model->UpdateItem(Make("Upper", 1, {"Upper"}));
    EXPECT_EQ(ShownId(Slot::UPPER), 1);
    model->UpdateItem(Make("Upper", 2, {"Upper", "Lower"}));
    EXPECT_EQ(ShownId(Slot::UPPER), 2);
    model->UpdateItem(Make("Lower", 3));
    EXPECT_EQ(ShownId(Slot::LOWER), 3);
    EXPECT_EQ(ShownId(Slot::UPPER), -1);
}

TEST_F(ModelControllerTest, AMissingSlotFallsBackToSlotZeroWithAWarning) {
    LogCapture log;
    model->UpdateItem(Make("AccHand", 4));  // slot 19 has no transform
    ItemModel* shown = model->GetActiveItemAtSlot(Slot::ACC_HAND);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetNode().Parent()->Name(), "Slot0");
    EXPECT_EQ(log.Count("!Model: Slot Not Found 19"), 1);

    // A slot table shorter than the slot: the same fallback, no read past its end.
    model->SetSlots({model->GetNode().Find("Slot0")});
    model->UpdateItem(Make("Hat", 5));
    ASSERT_TRUE(model->GetActiveItemAtSlot(Slot::HAT));
    EXPECT_EQ(model->GetActiveItemAtSlot(Slot::HAT)->GetNode().Parent()->Name(), "Slot0");
    EXPECT_EQ(log.Count("!Model: Slot Not Found 6"), 1);
}

TEST_F(ModelControllerTest, ClearAllSlotHidesEverythingAndForgetsWhatWasCovered) {
    model->UpdateItem(Make("Upper", 1));
    model->UpdateItem(Make("Jacket", 2, {"Upper"}));
    model->ClearAllSlot();
    EXPECT_EQ(ShownId(Slot::UPPER), -1);
    EXPECT_EQ(ShownId(Slot::JACKET), -1);
    model->UpdateItem(Make("Jacket", 6, {"Upper"}));
    EXPECT_EQ(ShownId(Slot::JACKET), 6);  // a hidden model is reused, not stacked
    EXPECT_EQ(model->GetNode().Find("Slot13")->ChildCount(), 1u);
}

TEST_F(ModelControllerTest, AttachmentsAreRebuiltEachTimeWithoutPilingUp) {
    ItemSOPtr dress = CatalogLoader::LoadItem("Data/ItemData/Clothes#Clothes_100");
    ASSERT_TRUE(dress);
    model->UpdateItem(dress);
    model->UpdateItem(dress);
    ItemModel* shown = model->GetActiveItemAtSlot(Slot::CLOTHES);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetNode().ChildCount(), 2u);
    ASSERT_EQ(shown->ListAttachment().size(), 2u);
    ItemModel* hat = shown->ListAttachment()[0].Get();
    ASSERT_TRUE(hat);
    EXPECT_TRUE(hat->IsAttachment());
    EXPECT_EQ(hat->GetNode().Name(), "Hat_03");
    EXPECT_FLOAT_EQ(hat->GetNode().LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(shown->ListAttachment()[1]->GetNode().LocalScale().x, 0.5f);
    // The main model takes the item's placement and tint; an attachment keeps its own.
    EXPECT_FLOAT_EQ(shown->GetNode().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(shown->GetNode().LocalRotation(), 30.0f);
    EXPECT_FLOAT_EQ(shown->GetComponent<engine::SpriteRenderer>()->GetColor().b, 0.25f);
}

}  // namespace
