#pragma once

// Registers the SDK layer's components (managers, ad slots, banners, panels) with the content registry.
void RegisterSdkComponents();
