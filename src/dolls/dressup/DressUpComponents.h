#pragma once

// Registers the dress-up classes (slot model, screen, buttons, authoring tool) and the
// catalogue record handles templates may name by path ("Data/Catalog/Clothes",
// "Data/ListItems/Set00", "Data/ItemData/Clothes#Clothes_07"). Repeated calls are harmless.
void RegisterDressUpComponents();
