/*
 * Sets the chair's local scale to SCALE on each axis.
 */
#include "props/BigChair.h"

void BigChair::Start() { GetNode().SetLocalScale({SCALE, SCALE, SCALE}); }
