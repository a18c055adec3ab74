// MessageViewFilter: what one message view hides and marks as records come in.
// Kept apart from the window so that its rules can be checked on their own.
#pragma once
#include <windows.h>
#include <functional>
#include "HandleMap.h"
#include "MessageRecord.h"

// Message and family numbers, bucketed as the suite's other number tables.
class NumberSet {
public:
    bool Contains(UINT number) const { return numbers_.Find(number) != nullptr; }
    void Add(UINT number) { numbers_.Set(number, true); }
    void Remove(UINT number) { numbers_.Remove(number); }
    // True when the number is in the set afterwards.
    bool Toggle(UINT number);
    void Clear() { numbers_.RemoveAll(); }
    size_t GetCount() const { return numbers_.GetCount(); }
    // Bucket by bucket, each chain from its head.
    void ForEach(const std::function<void(UINT)>& visit) const {
        const_cast<HandleMap<bool>&>(numbers_).ForEach([&](uintptr_t number, bool&) { visit(static_cast<UINT>(number)); });
    }

private:
    HandleMap<bool> numbers_;
};

class MessageViewFilter {
public:
    NumberSet hiddenMessages;
    NumberSet hiddenFamilies;
    UINT hiddenGroups = 0;
    bool showReturnValues = true;
    bool filtering = true;
    HandleMap<COLORREF> highlights;
    NumberSet autoExpands;

    // Whether the view leaves the record out of its list.
    bool Hides(const MessageRecord& record) const;
    // Highlight and expansion marks for a record about to be shown; marks are
    // only ever set here, never taken away.
    void MarkNew(MessageRecord& record, bool expandAll) const;
    bool IsHighlighted(UINT message) const { return highlights.Find(message) != nullptr; }
    // "Show all messages": hidden groups and families stay.
    void ShowAllMessages();
};
