#include <gtest/gtest.h>

#include "engine/scene/Layers.h"

using engine::Layers;

// Indexes are part of every template: the old names keep theirs, the painting layers follow.
TEST(LayersTest, NamesKeepTheirIndexesAndThePaintingLayersFollow) {
    const char* names[] = {"Default", "TransparentFX", "Ignore Raycast", "Layer2", "Water", "UI",
                           "Layer3",  "Effects",       "DressParts",     "PaintBrush", "DressBake"};
    ASSERT_EQ(std::size(names), static_cast<size_t>(Layers::COUNT));
    for (int i = 0; i < Layers::COUNT; ++i) {
        EXPECT_EQ(Layers::NameToLayer(names[i]), i);
        EXPECT_EQ(Layers::LayerToName(i), names[i]);
    }
    EXPECT_EQ(Layers::NameToLayer("Lava"), -1);
    EXPECT_EQ(Layers::LayerToName(Layers::COUNT), "");
}
