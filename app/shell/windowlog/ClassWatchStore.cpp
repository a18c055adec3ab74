/*
 * Free functions over the one Settings instance's classWatches map. Each holds SettingsLock for
 * all of its map work. The two that change the map release the lock, by closing an inner block,
 * before PublishClassWatchesNow runs.
 */
#include "ClassWatchStore.h"
#include "ClassWatchPublisher.h"
#include "Settings.h"

bool FindClassWatch(const wchar_t* className, ClassWatch& found) {
    Settings& settings = Settings::Instance();
    SettingsLock hold(settings);
    return settings.classWatches.Lookup(className, found);
}

void StoreClassWatch(const ClassWatch& watch) {
    {
        Settings& settings = Settings::Instance();
        SettingsLock hold(settings);
        // A record found under an equal name keeps its own key spelling and only gets the three
        // flags.
        if (ClassWatch* existing = settings.classWatches.Find(watch.className)) {
            existing->messages = watch.messages;
            existing->properties = watch.properties;
            existing->enabled = watch.enabled;
        } else {
            settings.classWatches.Set(watch.className, watch);
        }
    }
    // Runs after the inner block has closed, so the lock is already released.
    PublishClassWatchesNow();
}

std::vector<ClassWatch> CopyClassWatches() {
    std::vector<ClassWatch> copy;
    Settings& settings = Settings::Instance();
    SettingsLock hold(settings);
    // The records are copied while the lock is held, so callers read the vector without holding
    // it.
    settings.classWatches.ForEach([&](const WString&, ClassWatch& watch) { copy.push_back(watch); });
    return copy;
}

void ReplaceClassWatches(const std::vector<ClassWatch>& watches) {
    {
        Settings& settings = Settings::Instance();
        SettingsLock hold(settings);
        // Emptied first, so any class left out of watches stops being watched.
        settings.classWatches.RemoveAll();
        for (const ClassWatch& watch : watches) {
            // Removed first, so the later record's spelling of the name is kept too.
            settings.classWatches.Remove(watch.className);
            settings.classWatches.Set(watch.className, watch);
        }
    }
    PublishClassWatchesNow();
}
