// A decoder for a window class that the user describes in a "*.messages"
// file: it names the class's private messages and shows the default lines.
#pragma once
#include <vector>
#include "MessageTypeDecoder.h"

struct CustomMessageRecord {
    WString name;
    UINT number;
};

// The rows must exist before the base decoder indexes them, so they live in a
// base of their own that is built first.
class CustomMessageRows {
protected:
    explicit CustomMessageRows(std::vector<CustomMessageRecord> records);
    std::vector<CustomMessageRecord> records_;
    std::vector<MessageEntry> rows_;
};

class CustomMessageDecoder : private CustomMessageRows, public MessageTypeDecoder {
public:
    // Rows in record order: group mask 0 and family 0, so no group or family
    // filter hides them, and no handlers, so the default lines are shown.
    CustomMessageDecoder(std::vector<CustomMessageRecord> records, const WString& displayName,
                         const WString& className);
    const WString& ClassName() const { return className_; }

private:
    WString className_;
};
