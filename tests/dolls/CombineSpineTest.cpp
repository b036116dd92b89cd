/*
 * Checks how CombineSpine turns a doll's ids for face, hair, eyes, hat, accessory and clothes into
 * an ordered list of skin names and one visible skin on the model. Each test changes ids through
 * the doll or the combiner, then reads the composed names, the Emotion text or the pictures on the
 * skeleton. The doll and its combiner work on each other: a lip colour or hair on the doll reaches
 * the composed look, and a hair colour can reset the doll's face. Tests that depend on time run
 * frames of the fixture's world, because the closed mouth and the first hair colour act on later
 * frames.
 */
#include "DollFixture.h"

namespace {

using E = Configs::TYPE_EMOTION;

class CombineSpineTest : public DollFixture {
protected:
    void SetUp() override {
        DollFixture::SetUp();
        // Stored before the doll is made, so the first look it composes already uses this base.
        engine::Settings::Instance().SetInt(CombineSpine::NEW_MODEL_KEY, 0);  // the "Female" base
        doll = MakeDoll();
        combine = doll->Combine();
        ASSERT_TRUE(combine);
    }
    const std::vector<std::string>& Names() const { return combine->ComposedSkinNames(); }
    // The visible skin on the model holds the picture of `skin`.
    bool Shows(const std::string& skin) const {
        // The test model gives each skin a sprite path of "Pictures/" plus the skin's own name, so
        // a merged skin still tells which parts went into it. This catches a name that was listed
        // but whose picture didn't reach the model. No visible skin counts as not shown.
        const engine::Skin* visible = doll->SkeletonModel()->GetSkeleton()->GetSkin();
        if (!visible) return false;
        for (const auto& [key, attachment] : visible->Entries())
            if (attachment.SpritePath == "Pictures/" + skin) return true;
        return false;
    }
    DollController* doll = nullptr;
    CombineSpine* combine = nullptr;
};

TEST_F(CombineSpineTest, HairNamesFollowTheColourLetterAndOnlyFiveStylesHaveD) {
    // Colours 0 to 3 stand for the letters a to d. Hair 12 has no "d" form, so colour 3 falls back
    // to "a" and the stored letter changes with it, while 79 and 38 keep "d". Hair 0 is the
    // default hair and takes its number from IdHairDefault, giving HairDefault_01.
    struct Case { int hair; int colour; const char* skin; const char* letterAfter; };
    for (const Case& c : std::vector<Case>{{12, 1, "Hair/Hair12/Hair12b", "b"},
                                           {12, 3, "Hair/Hair12/Hair12a", "a"},
                                           {79, 3, "Hair/Hair79/Hair79d", "d"},
                                           {38, 3, "Hair/Hair38/Hair38d", "d"},
                                           {2, 2, "Hair/Hair02/Hair02c", "c"},
                                           {0, 2, "Hair/Hair00/HairDefault_01c", "c"}}) {
        doll->SetIdHair(c.hair);
        combine->OnClickSkinIdHair(c.hair);
        combine->UpdateHairColor(c.colour);
        EXPECT_TRUE(Has(Names(), c.skin)) << c.hair << "/" << c.colour;
        EXPECT_TRUE(Shows(c.skin)) << c.skin;
        EXPECT_EQ(combine->temp, c.letterAfter) << c.skin;
        // Puts the letter back to "a", so a row can't pass on the letter left by the row before.
        combine->UpdateHairColor(0);
    }
    // The letter changed for good: back on a "d" style, hair 12's fallback stays "a".
    combine->OnClickSkinIdHair(12);
    combine->UpdateHairColor(3);
    // Colour 3 on hair 12 has just turned the letter into "a". Hair 79 does have a "d" skin, yet
    // moving to it composes Hair79a, because the fallback replaced the letter instead of being
    // worked out per style.
    doll->SetIdHair(79);
    EXPECT_TRUE(Has(Names(), "Hair/Hair79/Hair79a"));
}

TEST_F(CombineSpineTest, DressesEyesHatAndAccessoryNamesInOrder) {
    // Ids are padded to two digits, so 7 gives Set_07 and 100 gives Set_100. Id 40 brings neither
    // a dress nor the default clothes, and 0 brings the default clothes back.
    struct Case { int clothes; const char* dress; bool defaultClothes; };
    for (const Case& c : std::vector<Case>{{40, nullptr, false}, {7, "Clothes/Set_07", false},
                                           {100, "Clothes/Set_100", false}, {0, nullptr, true}}) {
        combine->OnClickSkinClothes(c.clothes);
        EXPECT_EQ(Has(Names(), "Clothes Default/Clothes_01"), c.defaultClothes) << c.clothes;
        if (c.dress) EXPECT_TRUE(Has(Names(), c.dress));
        // Also fails if the dress of the row before is still in the list, for example Set_07 after
        // changing to 100.
        for (const auto& n : Names())
            if (n.rfind("Clothes/Set", 0) == 0) EXPECT_TRUE(c.dress && n == c.dress) << n;
    }
    combine->ChangeEmotionDefault(1);
    combine->OnClickSkinIdEyes(5);
    combine->OnClickSkinIdHat(3);
    combine->OnClickKinIdAccHand(2);
    combine->OnClickSkinClothes(7);
    // The order matters as much as the names: base, face, hair, eyes, hat, hand, then the dress
    // last. Default clothes sit elsewhere, ahead of the hair, as the test with ids below zero
    // shows.
    const std::vector<std::string> expected = {"Female",        "Facial Expressions/Lips/Lips_01",
                                               "Hair/Hair00/HairDefault_01a", "Eyes/Eye_05",
                                               "Head/Head03",   "Hand-R/Hand-R02", "Clothes/Set_07"};
    EXPECT_EQ(Names(), expected);
}

TEST_F(CombineSpineTest, FacesCarryingTheirOwnEyesHideTheEyesSkin) {
    combine->OnClickSkinIdEyes(5);
    // The lambdas capture nothing, so they convert to plain function pointers. Faces with and
    // without their own eyes alternate, which shows that eye id 5 is kept while hidden and comes
    // back with the next face that needs it.
    struct Case { void (*show)(CombineSpine&); const char* face; bool eyes; };
    for (const Case& c : std::vector<Case>{
             {[](CombineSpine& s) { s.ChangeEmotionWink(3); }, "Facial Expressions/Wink/Wink_03", false},
             {[](CombineSpine& s) { s.ChangeEmotionDefault(3); }, "Facial Expressions/Lips/Lips_03", true},
             {[](CombineSpine& s) { s.ChangeEmotionLove(); }, "Facial Expressions/Love/Love", false},
             {[](CombineSpine& s) { s.ChangeEmotionSleep(); }, "Facial Expressions/Sleep/Sleep", false},
             {[](CombineSpine& s) { s.ChangeEmotionCry(4); }, "Facial Expressions/Cry/Cry_04", true},
             {[](CombineSpine& s) { s.ChangeEmotionWow(2); }, "Facial Expressions/Wow/Wow_02", true}}) {
        c.show(*combine);
        EXPECT_EQ(combine->Emotion, c.face);
        EXPECT_TRUE(Has(Names(), c.face));
        EXPECT_EQ(Has(Names(), "Eyes/Eye_05"), c.eyes) << c.face;
    }
    // The love face adds its mouth; a wow after it keeps the love mouth.
    combine->IdLipWow = 2;
    // The mouth comes from IdLipWow, set to 2 just above, so the Wow_02 skin is composed beside
    // the love face.
    combine->ChangeEmotionLove();
    EXPECT_TRUE(Has(Names(), "Facial Expressions/Wow/Wow_02"));
}

TEST_F(CombineSpineTest, LipstickFollowsTheFaceAndTheNoneMouthReturnsAfterNineTenths) {
    // The lip colour goes to a different skin family by face type: Lips for default and sit, Wow
    // for wow and love. A wink has no lip colour of its own, so its row starts from Wink_01 and
    // must still be there afterwards.
    struct Case { E type; const char* before; const char* after; };
    for (const Case& c : std::vector<Case>{{E::DEFAULT, nullptr, "Facial Expressions/Lips/Lips_04"},
                                           {E::SIT, nullptr, "Facial Expressions/Lips/Lips_04"},
                                           {E::WOW, nullptr, "Facial Expressions/Wow/Wow_04"},
                                           {E::LOVE, nullptr, "Facial Expressions/Wow/Wow_04"},
                                           {E::WINK, "Facial Expressions/Wink/Wink_01", "Facial Expressions/Wink/Wink_01"}}) {
        if (c.before) combine->ChangeEmotionWink(1);
        else combine->ChangeEmotionDefault(1);
        doll->SetTypeEmotionKind(c.type);
        combine->ChangeColorLip(4);
        EXPECT_EQ(combine->Emotion, c.after) << static_cast<int>(c.type);
    }
    doll->SetTypeEmotionKind(E::DEFAULT);
    // Gives the doll lip colour 6, which the mouth must take up again when the closed mouth ends.
    doll->UpdateLip(6);
    combine->SetLipNone();
    EXPECT_EQ(combine->Emotion, "Facial Expressions/Lips/Lips_None");
    Frames(50);  // 0.83 s
    EXPECT_EQ(combine->Emotion, "Facial Expressions/Lips/Lips_None");
    // 56 frames in all make about 0.93 s, just past the 0.9 s wait, while the 50 before them stop
    // short of it.
    Frames(6);
    EXPECT_EQ(combine->Emotion, "Facial Expressions/Lips/Lips_06") << "back with the doll's lip colour";
    // A face shown before the mouth goes back stays: a doll laid in bed right after a bite.
    combine->SetLipNone();
    combine->ChangeEmotionSleep();
    // A full second lets the delayed return come due. It must leave the sleep face alone, since
    // the closed mouth it was meant to replace is gone.
    Frames(60);
    EXPECT_EQ(combine->Emotion, "Facial Expressions/Sleep/Sleep");
}

TEST_F(CombineSpineTest, HairColoursOneToThreeResetTheFaceZeroAndMinusOneDoNot) {
    struct Case { int colour; bool faceReset; const char* letter; };
    for (const Case& c : std::vector<Case>{{0, false, "a"}, {1, true, "b"}, {2, true, "c"}, {3, true, "d"},
                                           {-1, false, "a"}}) {
        // Every row starts from colour 0 and a crying face, so a reset to the default face is
        // visible. For -1 this also fixes what must survive: letter "a" and colour id 0.
        combine->UpdateHairColor(0);
        doll->ChangeEmoj(5);
        ASSERT_EQ(doll->TypeEmotion(), E::CRY);
        combine->UpdateHairColor(c.colour);
        EXPECT_EQ(doll->TypeEmotion() == E::DEFAULT, c.faceReset) << c.colour;
        EXPECT_EQ(combine->temp, c.letter) << c.colour;
        EXPECT_EQ(combine->IdHairColor, c.colour == -1 ? 0 : c.colour) << "-1 is ignored";
    }
}

TEST_F(CombineSpineTest, MissingSkinsAndIdsBelowZeroLeaveTheRestOfTheLook) {
    // The test model holds hats 00 to 09, so 42 is a valid id without a skin. It is left out of
    // the list instead of stopping the composition.
    combine->OnClickSkinIdHat(42);  // this model has no Head/Head42
    combine->OnClickKinIdAccHand(3);
    EXPECT_FALSE(Has(Names(), "Head/Head42"));
    EXPECT_TRUE(Has(Names(), "Hand-R/Hand-R03")) << "the parts after a missing one are still added";
    EXPECT_TRUE(Shows("Hand-R/Hand-R03"));
    // Saved ids of -1 read as 0: default clothes and hair, no eyes, hat or accessory.
    combine->IdClothes = -1;
    combine->IdHair = -1;
    combine->IdEyes = -1;
    combine->IdHat = -1;
    combine->IdAccHand = -1;
    // The ids above are plain fields, and writing them composes nothing by itself; this call does.
    // Its own -1 is read as 0 too, which gives Lips_00.
    combine->ChangeEmotionDefault(-1);
    const std::vector<std::string> expected = {"Female", "Facial Expressions/Lips/Lips_00",
                                               "Clothes Default/Clothes_01", "Hair/Hair00/HairDefault_01a"};
    EXPECT_EQ(Names(), expected);
}

TEST_F(CombineSpineTest, BodyBaseByTypeAndTheNewModelSwitch) {
    engine::Settings::Instance().SetInt(CombineSpine::NEW_MODEL_KEY, 0);
    // A changed setting shows up once the look is composed again.
    combine->Rebuild();
    EXPECT_EQ(Names().front(), "Female");
    engine::Settings::Instance().SetInt(CombineSpine::NEW_MODEL_KEY, 1);
    combine->Rebuild();
    EXPECT_EQ(Names().front(), "Female1");
    // The setting is still 1 here, so the doll type outranks it: the new model switch matters for
    // FEMALE alone.
    combine->Type = Configs::TYPE_DOLL::FEMALE1;
    combine->Rebuild();
    EXPECT_EQ(Names().front(), "Male") << "every type but FEMALE uses the Male base";
}

TEST_F(CombineSpineTest, TheFirstFrameSetsTheHairColourWithoutTouchingTheFace) {
    DollController* crying = MakeDoll("Crying");
    ItemData record;
    // The hair is taken from IdDying: 12 together with colour 2 ends as Hair12c.
    record.IdDoll = 3;
    record.IdDying = 12;
    record.IdHairColor = 2;
    record.IdEmotion = 5;
    record.Type_Emotion = E::CRY;
    crying->SetDataDoll(record);
    ASSERT_EQ(crying->TypeEmotion(), E::CRY);
    // The hair colour is applied when the doll first runs. Through the normal call colour 2 would
    // reset the face to default, so a loaded crying doll would lose its saved face.
    Frames(2);
    EXPECT_EQ(crying->TypeEmotion(), E::CRY);
    EXPECT_EQ(crying->Combine()->Emotion, "Facial Expressions/Cry/Cry_00");
    EXPECT_TRUE(Has(crying->Combine()->ComposedSkinNames(), "Hair/Hair12/Hair12c"));
}

}  // namespace
