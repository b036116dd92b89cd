#pragma once
#include <memory>
#include <string>

#include "engine/content/Codecs.h"
#include "engine/content/Template.h"

namespace engine {

// A field naming another template ("Prefabs/Sparkle"), loaded when first used. The file
// must exist when the template holding the field loads; it is compiled on first Get(),
// so templates may name each other.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : _path(std::move(path)) {}
    const std::string& Path() const { return _path; }
    bool IsSet() const { return !_path.empty(); }
    // The compiled template (cached by Resources); null when unset or failing to load.
    std::shared_ptr<const Template> Get() const;

private:
    std::string _path;
    mutable std::shared_ptr<const Template> _loaded;
};

namespace codec_detail {
const TypeCodec& TemplateRefCodec();
template <> struct ExternalCodec<TemplateRef> {
    static constexpr bool Exists = true;
    static const TypeCodec& Get() { return TemplateRefCodec(); }
};
}  // namespace codec_detail

}  // namespace engine
