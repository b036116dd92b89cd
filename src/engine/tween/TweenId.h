#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::tween {

// A tween's id: a text ("MoveCamera") or a number. Text "5" and number 5 are different ids.
struct TweenId {
    enum class Kind { None, Text, Number };
    Kind Type = Kind::None;
    std::string Text;
    int64_t Number = 0;

    TweenId() = default;
    TweenId(const char* text) : Type(Kind::Text), Text(text ? text : "") {}
    TweenId(std::string text) : Type(Kind::Text), Text(std::move(text)) {}
    TweenId(std::string_view text) : Type(Kind::Text), Text(text) {}
    TweenId(int number) : Type(Kind::Number), Number(number) {}
    TweenId(int64_t number) : Type(Kind::Number), Number(number) {}

    bool IsSet() const { return Type != Kind::None; }
    bool operator==(const TweenId& o) const {
        return Type == o.Type && (Type == Kind::Text ? Text == o.Text : Type == Kind::None || Number == o.Number);
    }
};

}  // namespace engine::tween
