/*
 * Supplies the cream step by calling UpdateCream on the touched dough.
 */
#include "props/CreamController.h"

#include "props/FlourController.h"

void CreamController::Apply(FlourController& dough) { dough.UpdateCream(); }
