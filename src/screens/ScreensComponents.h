#pragma once

// Registers the screens, popups and castle-map classes (and their structs) with the
// component registry; safe to call more than once.
void RegisterScreensComponents();
