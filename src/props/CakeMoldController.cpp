/*
 * Hands the cutter's shape id to the dough it meets.
 */
#include "props/CakeMoldController.h"

#include "props/FlourController.h"

void CakeMoldController::Apply(FlourController& dough) { dough.UpdateCakeMold(_idCakeMold); }
