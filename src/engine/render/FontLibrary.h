#pragma once
#include <string>
#include <string_view>

namespace engine {

// TrueType fonts by name, opened once per pixel size. A name is looked up as
// "<content>/Fonts/<name>.ttf", then among the system's Quicksand fonts
// ("Quicksand-Bold", "Quicksand-Regular", ...); an unknown name gives the default
// (Quicksand Bold), and when that is missing too, DejaVu Sans.
// Opaque handles keep SDL_ttf out of this header.
class FontLibrary {
public:
    static constexpr const char* DEFAULT_FONT = "Quicksand-Bold";
    static constexpr const char* QUICKSAND_DIR = "/usr/share/fonts/truetype/quicksand";
    static constexpr const char* FALLBACK_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The TTF_Font* for a name and pixel size (null when no font at all can be opened).
    static void* Open(std::string_view name, int pixelSize);
    // The fallback font (DejaVu) at that size, for text the chosen font has no glyphs for.
    static void* OpenFallback(int pixelSize);
    // The file a name resolves to ("" when none).
    static std::string FileFor(std::string_view name);
    // Closes every open font (tests, shutdown).
    static void CloseAll();
};

}  // namespace engine
