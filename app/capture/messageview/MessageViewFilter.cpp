/*
 * Filter rules of one message view: a toggle for number sets, the test for hiding a record, and
 * the marks set on new records.
 */
#include "MessageViewFilter.h"

bool NumberSet::Toggle(UINT number) {
    if (Contains(number)) {
        Remove(number);
        return false;
    }
    Add(number);
    return true;
}

// A record is hidden when any one rule matches: its number, its family, a return value while those
// are off, or a group bit it shares with hiddenGroups.
bool MessageViewFilter::Hides(const MessageRecord& record) const {
    if (!filtering) return false;
    return hiddenMessages.Contains(record.message) || hiddenFamilies.Contains(record.family) ||
           (!showReturnValues && record.isReturn) || (hiddenGroups & record.groupMask) != 0;
}

void MessageViewFilter::MarkNew(MessageRecord& record, bool expandAll) const {
    if (IsHighlighted(record.message)) record.highlighted = 1;
    if (expandAll || autoExpands.Contains(record.message)) record.expanded = 1;
}

void MessageViewFilter::ShowAllMessages() {
    hiddenMessages.Clear();
    showReturnValues = true;
}
