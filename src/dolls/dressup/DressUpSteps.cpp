/*
 * Two counters drive the steps: _step is the furthest one reached and _currentStep the one on
 * screen. Next moves the screen on and raises _step only when leaving the furthest step, while
 * Previous leaves _step alone. Choose sets the flag that both button queries read, and Next clears
 * it for the step it enters.
 */
#include "dolls/dressup/DressUpSteps.h"

bool DressUpSteps::Next() {
    if (IsFinished()) return false;
    // With _step 3 and _currentStep 1 only the screen moves, to 2. With both at 3 they become 4,
    // and the early return leaves _indexTab and _progress unchanged.
    if (_currentStep == _step) ++_step;
    ++_currentStep;
    _isSelected = false;
    if (IsFinished()) return true;
    ++_indexTab;
    ++_progress;
    return false;
}

bool DressUpSteps::Previous() {
    if (_currentStep <= 0 || IsFinished()) return false;
    --_currentStep;
    --_indexTab;
    --_progress;
    return true;
}

void DressUpSteps::Choose(int itemId, bool isHatOrAccessory) {
    if (itemId != 0 || isHatOrAccessory) _isSelected = true;
    // Runs last, so while _step is 0 or 1 an id of 0 also cancels an earlier choice.
    if (_step < 2 && itemId == 0) _isSelected = false;
}

DressUpSteps::Buttons DressUpSteps::AfterChoice() const {
    Buttons b;
    b.Next = _currentStep == _step ? _isSelected : true;
    b.Previous = _currentStep > 0;
    if (!_isSelected) b.Next = false;
    return b;
}

DressUpSteps::Buttons DressUpSteps::AfterReturn() const {
    Buttons b;
    b.Next = _isSelected;
    if (_currentStep < _step) b.Next = b.Previous = true;
    b.Previous = _currentStep != 0;
    return b;
}

std::optional<DressUpSteps::CameraShot> DressUpSteps::CameraFor(bool isComplete, int step, float sizeCamera,
                                                                 bool isTablet) {
    const float t = isTablet ? 1.0f : 0.0f;
    if (isComplete) return CameraShot{2.0f, sizeCamera + 1.5f, false};
    switch (step) {
        case 0: return CameraShot{0.25f, sizeCamera + 1 + t, false};
        case 1: return CameraShot{2.0f, sizeCamera + t, true};
        case 2: return CameraShot{2.0f, sizeCamera + t, false};
        case 3: return CameraShot{0.0f, sizeCamera + 2 + t, false};
        default: return std::nullopt;
    }
}
