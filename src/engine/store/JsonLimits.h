#pragma once

#include <string_view>

namespace engine {

// Limits on JSON text read from disk, checked before it is parsed: the parser's memory grows
// with every level of nesting (a file of 50 MB of "[" took gigabytes to refuse), and no file
// the game writes nests more than a few levels.
class JsonLimits {
public:
    // True when no array or object of `text` lies more than maxDepth levels deep (the top
    // level is 1). Strings are skipped with their escapes; the text need not be valid JSON.
    static bool NestingAtMost(std::string_view text, int maxDepth);
};

} // namespace engine
