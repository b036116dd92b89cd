#pragma once

// Registers the components of the local stand-in services (the test-ad panels and banner strip).
void RegisterServiceComponents();
