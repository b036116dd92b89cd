/*
 * Keeps a chosen index within a list of options and its label in step. Stepping goes through
 * SetValue, which runs the callbacks only if SetValueWithoutNotify reports a real change.
 */
#include "dolls/dressup/ToolChoice.h"

#include <spdlog/spdlog.h>

#include "engine/content/Registry.h"

void ToolChoice::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // A shorter list can leave the old index past its end; falling back to 0 does not run
    // OnChange.
    if (_value >= static_cast<int>(_options.size())) _value = 0;
    ShowLabel();
}

bool ToolChoice::SetValue(int value) {
    if (!SetValueWithoutNotify(value)) return false;
    for (const engine::MethodCall& call : _onChange) call.Invoke();
    return true;
}

bool ToolChoice::SetValueWithoutNotify(int value) {
    if (value < 0 || value >= static_cast<int>(_options.size())) {
        spdlog::warn("ToolChoice '{}': no option {} (of {})", GetNode().Name(), value, _options.size());
        return false;
    }
    if (value == _value) return false;
    _value = value;
    ShowLabel();
    return true;
}

void ToolChoice::Step(int delta) {
    const int count = static_cast<int>(_options.size());
    if (count == 0) return;
    // The second modulo makes a negative remainder positive: with 3 options, stepping -1 from 0
    // gives (-1 + 3) % 3 = 2.
    SetValue(((_value + delta) % count + count) % count);
}

void ToolChoice::ShowLabel() {
    if (engine::Text* label = _label.Get())
        label->SetText(_value < static_cast<int>(_options.size()) ? _options[static_cast<size_t>(_value)] : "");
}

void ToolChoice::Describe(engine::ClassBuilder<ToolChoice>& c) {
    c.Field("_options", &ToolChoice::_options)
        .Field("_value", &ToolChoice::_value)
        .Field("_label", &ToolChoice::_label)
        .Field("OnChange", &ToolChoice::_onChange)
        .Method("Next", &ToolChoice::Next)
        .Method("Previous", &ToolChoice::Previous);
}
