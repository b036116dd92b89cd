#pragma once

// What the dress-up screen chose for the doll it dressed, handed back to the room doll
// (DollController::UpdateChangeDressuUp). `IsDressUp`: the player made a real choice
// (a part or a hat), so the doll now counts as dressed up.
struct DressUpChoice {
    int IdDress = 0;
    int IdHair = 0;
    int IdHat = 0;
    int IdAccHand = 0;
    int IdColorHair = 0;
    bool IsDressUp = false;
};
