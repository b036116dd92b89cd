/*
 * Keeps a skin's attachments in one map keyed by slot index and attachment name, where a later
 * write to a key replaces the earlier one.
 */
#include "engine/render/SkeletonSkin.h"

namespace engine {

void Skin::SetAttachment(int slot, const std::string& name, SkeletonAttachment attachment) {
    if (attachment.Name.empty()) attachment.Name = name;
    _entries[{slot, name}] = std::move(attachment);
}

const SkeletonAttachment* Skin::GetAttachment(int slot, const std::string& name) const {
    auto it = _entries.find({slot, name});
    return it == _entries.end() ? nullptr : &it->second;
}

bool Skin::RemoveAttachment(int slot, const std::string& name) { return _entries.erase({slot, name}) > 0; }

void Skin::AddSkin(const Skin& other) {
    // Adding a skin to itself would change no entry but would list its own name among the added
    // skins.
    if (&other == this) return;
    for (const auto& [key, attachment] : other._entries) _entries[key] = attachment;
    _added.push_back(other._name);
}

void Skin::Clear() {
    _entries.clear();
    _added.clear();
}

}  // namespace engine
