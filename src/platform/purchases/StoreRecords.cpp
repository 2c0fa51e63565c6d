#include "platform/purchases/StoreRecords.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {

bool IsRecordId(const std::string& text) {
  return !text.empty() && text.size() <= 200 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_' || c == '-';
  });
}

std::vector<RecordLine> RecordLines(const std::string& text, const std::string& what) {
  std::vector<RecordLine> lines;
  std::size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      LogWarning("local store: the last line of " + what + " is cut off, skipping it");
      break;
    }
    std::istringstream in(text.substr(start, end - start));
    start = end + 1;
    RecordLine line{number, {}};
    for (std::string field; in >> field;) line.fields.push_back(std::move(field));
    lines.push_back(std::move(line));
  }
  return lines;
}

bool AppendRecords(RegularFile& file, const std::string& path, const std::string& records) {
  long long size = file.Size();
  char last = '\n';
  if (size > 0 && ::pread(file.Descriptor(), &last, 1, static_cast<off_t>(size - 1)) == 1 && last != '\n') {
    // The rest of a record whose writer died mid-line (every writer holds the lock and takes
    // back what it could not finish): dropped, so it neither swallows this record nor becomes one.
    const std::optional<std::string> text = file.ReadAll();
    const std::size_t end = text ? text->rfind('\n') : std::string::npos;
    const long long whole = end == std::string::npos ? 0 : static_cast<long long>(end + 1);
    if (text && ::ftruncate(file.Descriptor(), static_cast<off_t>(whole)) == 0) {
      LogWarning("local store: dropped a cut-off last line of " + path);
      size = whole;
    }
  }
  if (file.Write(records) && file.Sync()) {
    if (size == 0) SyncFolderOf(path);  // the new file's name is on the disk too
    return true;
  }
  LogError("local store: cannot write the purchases: " + file.Problem());
  // Nothing half written is left for the next reader.
  if (size >= 0 && ::ftruncate(file.Descriptor(), static_cast<off_t>(size)) != 0)
    LogWarning("local store: cannot take back a cut record of " + path);
  return false;
}

}  // namespace engine
