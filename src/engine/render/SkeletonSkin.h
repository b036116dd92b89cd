#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

// What a slot shows: a sprite placed on the slot's bone.
struct SkeletonAttachment {
    std::string Name;
    std::string SpritePath;  // sprite resource path
    Vec2 Offset;             // on the bone
    float Rotation = 0;      // degrees, on the bone
    Vec2 Scale{1, 1};
    Vec2 Size{0, 0};         // world units; zero takes the sprite's own size
};

// A named set of attachments, keyed by (slot index, attachment name). A character's look is
// a skin composed at run time from named sub-skins of its skeleton data.
class Skin {
public:
    using Key = std::pair<int, std::string>;

    explicit Skin(std::string name = {}) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetAttachment(int slot, const std::string& name, SkeletonAttachment attachment);
    const SkeletonAttachment* GetAttachment(int slot, const std::string& name) const;
    bool RemoveAttachment(int slot, const std::string& name);
    // Copies every entry of `other`; an entry for the same slot and attachment name replaces ours.
    void AddSkin(const Skin& other);
    void Clear();

    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const std::map<Key, SkeletonAttachment>& Entries() const { return _entries; }
    // Names of the skins added with AddSkin, in order (what this skin is made of).
    const std::vector<std::string>& AddedSkinNames() const { return _added; }

private:
    std::string _name;
    std::map<Key, SkeletonAttachment> _entries;
    std::vector<std::string> _added;
};

// The usual name in the skeleton code's own vocabulary.
using SkeletonSkin = Skin;

}  // namespace engine
