#pragma once
#include "engine/scene/Component.h"

// Marks a make-up thing in a template; it carries no state and does nothing by itself.
class IMakeUp : public engine::ComponentT<IMakeUp> {};
