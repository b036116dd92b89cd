#pragma once
// Private to the renderer (tests may switch it): a process-wide choice of one drawing path.

namespace engine {

// Auto lets the renderer decide from what it runs on; Always and Never force the path (tests
// compare both). `Tag` names the path, so each path has its own choice.
template <class Tag>
class PathChoice {
public:
    enum class Mode { Auto, Always, Never };
    static void Set(Mode mode) { _mode = mode; }
    static Mode Get() { return _mode; }

private:
    static inline Mode _mode = Mode::Auto;
};

}  // namespace engine
