/*
 * Turns the dough tool's Apply into the dough's rolling step.
 */
#include "props/RollingController.h"

#include "props/FlourController.h"

void RollingController::Apply(FlourController& dough) { dough.UpdateRolling(); }
