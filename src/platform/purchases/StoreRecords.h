#pragma once
// What the local store's files share: the ids they hold, and appending whole records to a
// file whose lock the caller holds (a record cut off by an earlier writer's death is dropped
// first, and a write the disk refuses is taken back, so no reader ever finds half a record).
#include <string>

#include "platform/services/RegularFile.h"

namespace engine {

// A product or transaction id: letters, digits, ".", "_" and "-", at most 200 of them.
bool IsRecordId(const std::string& text);

// On disk before it returns true.
bool AppendRecords(RegularFile& file, const std::string& path, const std::string& records);

}  // namespace engine
