#pragma once
#include <functional>

// The singleton teardown registry. Every singleton registers its DestroyInstance when GetInstance
// first creates it; the application's shutdown runs them all once, first registered first destroyed.

// Appends a destroyer. Safe from any thread; an empty function is not stored.
void AddDestroyInstance(std::function<void()> destroyer);

// Runs every registered destroyer in registration order. The list stays as it is: running it again
// calls every destroyer again, which each tolerates (its instance pointer is then null). A destroyer
// may create or destroy other singletons: the list is not locked while a destroyer runs, and one
// registered during the run is run in the same pass.
void DestroyAllocInstances();
