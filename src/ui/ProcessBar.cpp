/*
 * Paints the step images and icons of a progress bar from a single step index. A call rewrites all
 * the steps, so the bar can move forward or back without a reset in between.
 */
#include "ui/ProcessBar.h"

#include <spdlog/spdlog.h>

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

void ProcessBar::Describe(engine::ClassBuilder<ProcessBar>& c) {
    c.Field("_procressDone", &ProcessBar::_procressDone)
        .Field("_procressCurrent", &ProcessBar::_procressCurrent)
        .Field("_procressNotDone", &ProcessBar::_procressNotDone)
        .Field("_listIcons", &ProcessBar::_listIcons)
        .Field("_listStep", &ProcessBar::_listStep);
}

void ProcessBar::SetStatusProcress(int indexStep) {
    // The index is kept as given, without a range check. With index 2, steps 0 and 1 are done, 2
    // is current and 3 has its icon hidden; index 4 shows all four done, and -1 shows none.
    _current = indexStep;
    for (int i = 0; i < STEP_PROCRESS; ++i) {
        const auto at = static_cast<size_t>(i);
        engine::Image* step = at < _listStep.size() ? _listStep[at].Get() : nullptr;
        engine::Node* icon = at < _listIcons.size() ? _listIcons[at].Get() : nullptr;
        if (!step || !icon) {
            // A bar with fewer pieces shows what it has.
            spdlog::warn("ProcessBar: step {} of '{}' is missing its image or icon", i, GetNode().Name());
        }
        if (i == indexStep) {
            if (step) step->SetSprite(_procressCurrent);
            if (icon) {
                icon->SetActive(true);
                icon->SetLocalScale({1, 1, 1});
            }
        } else if (i < indexStep) {
            if (step) step->SetSprite(_procressDone);
            if (icon) {
                icon->SetActive(true);
                icon->SetLocalScale({DONE_ICON_SCALE, DONE_ICON_SCALE, DONE_ICON_SCALE});
            }
        } else {
            if (step) step->SetSprite(_procressNotDone);
            if (icon) icon->SetActive(false);
        }
        // This follows the sprite change, because the size is taken from the sprite now in place.
        if (step) step->SetNativeSize();
    }
}
