#pragma once

// Something that can be eaten. Declared for the food kinds; nothing implements it yet
// (ItemEatable carries the eating itself).
class IEatable {
public:
    virtual ~IEatable() = default;
    virtual void Eat() = 0;
};
