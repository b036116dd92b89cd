/*
 * Runs a table of links through PlatformEvents::IsSafeUrl, covering the accepted schemes, a scheme
 * with nothing after it, and characters that could break out of a command line.
 */
#include <gtest/gtest.h>

#include "engine/input/PlatformEvents.h"

using engine::PlatformEvents;

TEST(SafeUrl, OnlyPlainWebAndStoreLinksAreOpened) {
    struct Case { const char* url; bool safe; };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"market://details?id=com.example.castles", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},          // a space could split a command line
        {"https://example.org/\"; rm -rf ~", false},
        {"https://example.org/`id`", false},
        {"https://example.org/\nsecond", false},
        {"ftp://example.org", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PlatformEvents::IsSafeUrl(c.url), c.safe) << c.url;
    // OpenUrl refuses by itself, so a caller that did not ask IsSafeUrl first still gets false.
    EXPECT_FALSE(PlatformEvents::OpenUrl("file:///etc/passwd"));
}
