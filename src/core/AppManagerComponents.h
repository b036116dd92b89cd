#pragma once

// Registers the app-level managers (GameManagerData, AssetManager) with the content
// registry. The app calls it at start-up, tests in their fixtures; running it again is harmless.
void RegisterAppManagerComponents();
