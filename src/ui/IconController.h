#pragma once
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {
template <class T> class ClassBuilder;
class Camera;
class SpriteRenderer;
}  // namespace engine

// The emotion icon dragged from the gameplay screen's emotion bar: it follows the pointer
// until the games manager destroys it at the end of the drag; touching a doll's hair makes
// that doll show the emotion. The doll is reached through its registered "ChangeEmoj"
// method (int argument), so the icon does not depend on the doll code.
class IconController : public engine::ComponentT<IconController> {
public:
    static constexpr int SORTING_ORDER = 201;
    static constexpr const char* HAIR_TAG = "Hair";
    static constexpr const char* DOLL_CLASS = "DollController";
    static constexpr const char* CHANGE_EMOTION = "ChangeEmoj";

    // Stores the emotion and its picture, parks the icon off screen at (-10, -10, 0).
    void SetData(int id, engine::SpritePtr sprite);
    int Id() const { return _id; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Describe(engine::ClassBuilder<IconController>& c);

    engine::Vec3 temp;  // the pointer's world position of the last frame

private:
    engine::SpriteRenderer* Renderer();

    int _id = 0;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Camera> _cam;
};
