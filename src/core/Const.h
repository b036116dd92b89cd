#pragma once

// Splits the dress-id space: 0 = no dress, 1..34 and 100.. = catalogue dresses,
// 35..99 = painted dress number id - 35 (only 35..48 are ever made).
class Const {
public:
    static constexpr int MIN_ID_DRESS_CUSTOM = 35;
    static constexpr int COUNT_DRESS_DRAW = 14;
    static constexpr int MAX_ID_DRESS = MIN_ID_DRESS_CUSTOM + COUNT_DRESS_DRAW - 1;
    static constexpr int MAX_ID_DRESS_CUSTOM = 100;

    static_assert(MAX_ID_DRESS == 48);
};
