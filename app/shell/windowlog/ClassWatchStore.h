// Every read and change of the class watches in Settings goes through here,
// under the Settings lock, because the watcher thread reads them while the
// user interface changes them. Each change is published to the hooked
// programs at once (PublishClassWatchesNow).
#pragma once
#include <vector>
#include "ClassWatch.h"

// A copy of the watch of a class (any case); false when there is none.
bool FindClassWatch(const wchar_t* className, ClassWatch& found);
// Sets the flags of the class's watch, adding the watch when there is none.
void StoreClassWatch(const ClassWatch& watch);
// All watches, in the map's order.
std::vector<ClassWatch> CopyClassWatches();
// Replaces all watches; of two equal class names (case ignored) the later one stays.
void ReplaceClassWatches(const std::vector<ClassWatch>& watches);
