/*
 * Turns the user's records into table rows whose names point into records_, so records_ must stay
 * unchanged for as long as the rows and the base decoder that indexes rows_.data() are in use.
 */
#include "CustomMessageDecoder.h"
#include <utility>

CustomMessageRows::CustomMessageRows(std::vector<CustomMessageRecord> records) : records_(std::move(records)) {
    rows_.reserve(records_.size());
    for (const CustomMessageRecord& record : records_)
        rows_.push_back({record.number, 0, 0, record.name.c_str(), nullptr, nullptr});
}

CustomMessageDecoder::CustomMessageDecoder(std::vector<CustomMessageRecord> records, const WString& displayName,
                                           const WString& className)
    : CustomMessageRows(std::move(records)),
      MessageTypeDecoder(rows_.data(), static_cast<int>(rows_.size()), displayName),
      className_(className) {}
