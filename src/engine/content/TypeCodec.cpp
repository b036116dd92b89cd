/*
 * Tracks the current field path during parsing, so that errors and pending references can say
 * where they arose.
 */
#include "engine/content/TypeCodec.h"

namespace engine {

bool ParseContext::Fail(std::string message) {
    if (_error.empty()) _error = _where.empty() ? std::move(message) : _where + ": " + message;
    return false;
}

// Nested scopes "Items", "[2]" and "Target" give "Items[2].Target"; each destructor cuts back to
// its saved length, so scopes must end in reverse order.
ParseContext::Scope::Scope(ParseContext& ctx, std::string_view part) : _ctx(ctx), _length(ctx._where.size()) {
    if (!ctx._where.empty() && !part.empty() && part.front() != '[') ctx._where += '.';
    ctx._where += part;
}

ParseContext::Scope::~Scope() { _ctx._where.resize(_length); }

void ParseContext::AddRef(RefBase* slot, PendingRef ref) {
    ref.Where = _where;
    _refs[slot] = std::move(ref);
}

}  // namespace engine
