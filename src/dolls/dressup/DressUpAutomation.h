#pragma once

// The dump's "dressUp" member: the dress-up screen's state (open or not, the doll copies with
// their look ids, the selected doll, the step, the catalogue on screen with its items and
// their locks, the chosen ids and IsDressUp).
class DressUpAutomation {
public:
    static void Install();
};
