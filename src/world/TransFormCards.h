#pragma once

// How many transformation cards of a kind the player holds, asked by a mover that takes the shape; the
// growth floor registers its count when its floor is installed (without one: none).
using TransFormCountHook = int (*)(int transformId);
void SetTransFormCountHook(TransFormCountHook hook);
int CountTransFormCards(int transformId);
