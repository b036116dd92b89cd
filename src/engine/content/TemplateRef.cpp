/*
 * Keeps a template path and loads the template on demand, while the codec fills such a field from
 * JSON and checks only that the path exists.
 */
#include "engine/content/TemplateRef.h"

#include "engine/content/Resources.h"

namespace engine {

std::shared_ptr<const Template> TemplateRef::Get() const {
    // A failed load leaves _loaded null, so the next call tries again; after a success the pointer
    // is kept and Resources is not asked.
    if (!_loaded && !_path.empty()) _loaded = Resources::Load(_path);
    return _loaded;
}

namespace codec_detail {

namespace {
class Codec final : public TypeCodec {
public:
    std::string TypeName() const override { return "template path"; }
    bool Parse(const ordered_json& v, void* target, ParseContext& ctx) const override {
        auto& ref = *static_cast<TemplateRef*>(target);
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            ref = TemplateRef();
            return true;
        }
        if (!v.is_string()) return ctx.Fail("expected a template path, got " + JsonKind(v));
        const std::string path = v.get<std::string>();
        if (!Resources::Exists(path)) return ctx.Fail("no template '" + path + "'");
        ref = TemplateRef(path);
        return true;
    }
};
}  // namespace

const TypeCodec& TemplateRefCodec() {
    static const Codec codec;
    return codec;
}

}  // namespace codec_detail
}  // namespace engine
