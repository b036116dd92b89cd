#pragma once
#include <optional>

// The four steps of dressing a doll (dress, hair with its colour, hat, hand accessory) and
// what the step buttons show. Step is the furthest step reached (4 once finished), the
// step on screen may be an earlier one, and IndexTab follows the step on screen.
// Invariants: 0 <= CurrentStep <= Step <= 4; IndexTab == CurrentStep while not finished.
class DressUpSteps {
public:
    static constexpr int STEP_COUNT = 4;

    struct Buttons {
        bool Next = false;
        bool Previous = false;
    };
    // Where the stage camera goes for a step: its height and its orthographic size.
    struct CameraShot {
        float Y = 0;
        float Size = 0;
        bool CountsAsDressed = false;  // reaching this step makes the doll count as dressed up
    };

    int Step() const { return _step; }
    int CurrentStep() const { return _currentStep; }
    int IndexTab() const { return _indexTab; }
    int ProgressStatus() const { return _progress; }
    bool IsSelected() const { return _isSelected; }
    bool IsFinished() const { return _step >= STEP_COUNT; }

    // Onward: the furthest step grows when leaving it. True when that finished the dress-up.
    bool Next();
    // Back one step; false (and nothing changes) on the first step or once finished.
    bool Previous();
    // Something was put on the doll in this step: the empty item (id 0) completes only the
    // hat and accessory steps; in the dress and hair steps it leaves the step undone.
    void Choose(int itemId, bool isHatOrAccessory);
    // The completion banner's way back into the steps (continue while not finished).
    void ResumeProgress() { ++_progress; }

    // After a choice: on the furthest step "next" waits for a choice; "previous" shows
    // past the first step. "Next" stays hidden while nothing is chosen.
    Buttons AfterChoice() const;
    // Coming back to a step: "next" as chosen; earlier steps show both; "previous" past step 0.
    Buttons AfterReturn() const;

    // The camera for a step (or for the finish); none for a step outside the table.
    // sizeCamera is the screen's base size; tablets see one unit more (not at the finish).
    static std::optional<CameraShot> CameraFor(bool isComplete, int step, float sizeCamera, bool isTablet);

private:
    int _step = 0;
    int _currentStep = 0;
    int _indexTab = 0;
    int _progress = 0;
    bool _isSelected = false;
};
