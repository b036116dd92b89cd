#pragma once

// Registers the audio manager and the small widgets (toast, animated button, screen-shape
// detector, progress bar, emotion icon) with the content registry. The app calls it at
// start-up, tests in their fixtures; running it again is harmless.
void RegisterWidgetComponents();
