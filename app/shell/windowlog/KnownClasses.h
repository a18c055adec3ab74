// KnownClasses: the class names seen in other processes, without regard to case.
#pragma once
#include "StringMap.h"

class KnownClasses {
public:
    void Add(const WString& className) { names_.Set(className, true); }
    bool Contains(const wchar_t* className) const { return names_.Find(className) != nullptr; }
    size_t GetCount() const { return names_.GetCount(); }
    void RemoveAll() { names_.RemoveAll(); }
    // In the map's order: bucket by bucket.
    void ForEach(const std::function<void(const WString&)>& visit) {
        names_.ForEach([&](const WString& name, bool&) { visit(name); });
    }

private:
    StringMap<bool> names_;
};
