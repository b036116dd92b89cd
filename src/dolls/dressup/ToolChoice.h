#pragma once
#include <string>
#include <vector>

#include "engine/content/MethodCall.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T> class ClassBuilder;
}

// A small pick-one list for the developer tools: its label shows the chosen option, its
// arrows step through the options (wrapping) and each change runs OnChange. Value is always
// a valid index while there are options (0 when there are none).
class ToolChoice : public engine::ComponentT<ToolChoice> {
public:
    int Value() const { return _value; }
    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    // Out-of-range values are refused (logged); true when the value changed.
    bool SetValue(int value);
    // The same without running OnChange (a screen setting up its own choice).
    bool SetValueWithoutNotify(int value);
    void Next() { Step(1); }
    void Previous() { Step(-1); }

    void Start() override { ShowLabel(); }

    static void Describe(engine::ClassBuilder<ToolChoice>& c);

private:
    void Step(int delta);
    void ShowLabel();

    std::vector<std::string> _options;
    int _value = 0;
    engine::Ref<engine::Text> _label;
    std::vector<engine::MethodCall> _onChange;
};
