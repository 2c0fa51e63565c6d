#pragma once
// What the local store's files share: the ids they hold, and appending whole records to a
// file whose lock the caller holds (a record cut off by an earlier writer's death is dropped
// first, and a write the disk refuses is taken back, so no reader ever finds half a record).
#include <string>
#include <vector>

#include "platform/services/RegularFile.h"

namespace engine {

// A product or transaction id: letters, digits, ".", "_" and "-", at most 200 of them.
bool IsRecordId(const std::string& text);

// One whole line of a record file: its number from 1 and its fields (split at white space;
// none for a blank line).
struct RecordLine {
  int number = 0;
  std::vector<std::string> fields;
};

// The whole lines of `text`; a last line without its newline was cut off by a writer's death
// and is dropped with a warning that names `what` ("the purchases").
std::vector<RecordLine> RecordLines(const std::string& text, const std::string& what);

// On disk before it returns true.
bool AppendRecords(RegularFile& file, const std::string& path, const std::string& records);

}  // namespace engine
