#include <string>

#include <gtest/gtest.h>

#include "engine/store/JsonLimits.h"

using engine::JsonLimits;

TEST(JsonLimits, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        std::string Text;
        int Depth;  // the deepest level
    };
    const Case cases[] = {
        {"", 0},
        {"5", 0},
        {"{}", 1},
        {R"({"AllStoredData":[{"Position":[1,2,3]}]})", 4},
        {R"({"a":"[[[[[[", "b":[]})", 2},
        {R"({"a":"\"[[[[", "b":1})", 1},
        {R"(["\\", [[]]])", 3},
        {"]]]][[", 2},                    // stray closers count for nothing
        {std::string(100000, '['), 100000},  // a file of brackets: refused at once, no memory
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 60));
        EXPECT_TRUE(JsonLimits::NestingAtMost(c.Text, c.Depth));
        if (c.Depth > 0) EXPECT_FALSE(JsonLimits::NestingAtMost(c.Text, c.Depth - 1));
    }
}
