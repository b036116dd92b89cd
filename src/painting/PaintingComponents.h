#pragma once

// Registers the dress-painting component classes (painting manager, dress templates, the
// screen, its tabs and swatches) and the tool and lock enumerations. Repeated calls are harmless.
void RegisterPaintingComponents();
