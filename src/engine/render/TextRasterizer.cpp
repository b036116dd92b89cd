/*
 * Turns text into textures and remembers the results in one process-wide least-recently-used
 * cache. A request is normalised and folded into a string key; a hit moves its entry to the front,
 * while a miss opens the font, swaps in the fallback if a glyph is lacking, renders and stores the
 * result. Measuring takes the same path, so measuring and then drawing with equal arguments
 * renders once.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <list>
#include <unordered_map>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextureImpl.h"

namespace engine {

namespace {

struct Entry {
    std::string Key;
    TexturePtr Tex;
};

struct Cache {
    std::list<Entry> Order;  // most recent first
    // Holds iterators into Order, which stay valid while other entries come and go. Both
    // containers must change together, or a lookup would follow an iterator to an erased entry.
    std::unordered_map<std::string, std::list<Entry>::iterator> Index;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Next code point of UTF-8 text; malformed bytes yield U+FFFD and advance by one.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The lead byte's high bits give the number of continuation bytes. For C3 A9, C3 >> 5 is 6, so
    // one follows; the payloads 3 and 0x29 combine to (3 << 6) | 0x29 = 0xE9.
    const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the text, before the loop below could read
    // past it.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool FontCovers(TTF_Font* font, std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodePoint(text, i);
        // Control characters, spaces and malformed bytes don't count as lacking, so they cannot
        // force the fallback font by themselves.
        if (cp <= 0x20 || cp == 0xFFFD) continue;
        if (!TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
}

std::string KeyOf(std::string_view text, std::string_view font, int size, int wrap, HorizontalAlign align) {
    std::string key;
    key.reserve(text.size() + font.size() + 24);
    // Every argument that affects the picture must be in the key. Font "F", size 24, no wrapping
    // and centred "Hi" give "F|24|0|1|Hi".
    key.append(font).append("|").append(std::to_string(size)).append("|").append(std::to_string(wrap)).append("|");
    key.append(std::to_string(static_cast<int>(align))).append("|").append(text);
    return key;
}

TexturePtr Set(std::string_view text, std::string_view fontName, int size, int wrap, HorizontalAlign align) {
    auto* font = static_cast<TTF_Font*>(FontLibrary::Open(fontName, size));
    if (!font) return nullptr;
    if (!FontCovers(font, text))
        if (auto* fallback = static_cast<TTF_Font*>(FontLibrary::OpenFallback(size))) font = fallback;
    // Alignment is state kept on the font handle, so it is set before each rendering instead of
    // relying on what an earlier text left there.
    TTF_SetFontWrappedAlign(font, align == HorizontalAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    const SDL_Color white{255, 255, 255, 255};
    // Wrapped rendering also honours explicit line breaks; a huge width means "never wrap".
    SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), white, wrap > 0 ? static_cast<Uint32>(wrap) : 0);
    if (!raw) {
        spdlog::error("Text: cannot set '{}': {}", s, TTF_GetError());
        return nullptr;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!surface) return nullptr;
    auto impl = std::make_unique<Texture::Impl>();
    impl->TextureKind = Texture::Kind::Pixels;
    impl->Width = surface->w;
    impl->Height = surface->h;
    impl->Name = "text:" + s.substr(0, 32);
    // The texture's Impl owns the surface from here and frees it in its destructor.
    impl->Surface = surface;
    return std::make_shared<Texture>(std::move(impl));
}

}  // namespace

TexturePtr TextRasterizer::Render(std::string_view utf8, std::string_view font, int pixelSize, int wrapWidth,
                                  HorizontalAlign align) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    wrapWidth = std::max(wrapWidth, 0);
    auto& cache = TheCache();
    const std::string key = KeyOf(utf8, font, pixelSize, wrapWidth, align);
    if (auto it = cache.Index.find(key); it != cache.Index.end()) {
        // Splicing relinks the list node without invalidating its iterator, so Index needs no
        // update.
        cache.Order.splice(cache.Order.begin(), cache.Order, it->second);
        return it->second->Tex;
    }
    TexturePtr tex = Set(utf8, font, pixelSize, wrapWidth, align);
    // A null result is stored too, so a text that failed is not tried again until its entry is
    // evicted or the cache cleared.
    cache.Order.push_front({key, tex});
    cache.Index[key] = cache.Order.begin();
    while (cache.Order.size() > CACHE_LIMIT) {
        // Index goes first because the key is read from the entry that pop_back destroys.
        cache.Index.erase(cache.Order.back().Key);
        cache.Order.pop_back();
    }
    return tex;
}

Vec2 TextRasterizer::Measure(std::string_view utf8, std::string_view font, int pixelSize, int wrapWidth,
                             HorizontalAlign align) {
    TexturePtr tex = Render(utf8, font, pixelSize, wrapWidth, align);
    if (!tex) return {};
    return {static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
}

void TextRasterizer::Clear() {
    TheCache().Order.clear();
    TheCache().Index.clear();
}

size_t TextRasterizer::CachedCount() { return TheCache().Order.size(); }

}  // namespace engine
