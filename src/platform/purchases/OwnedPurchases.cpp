/*
 * Keeps the list of owned one-time products as appended text lines, in a file or, when the path is
 * empty, in a string. Both stores are parsed by ReadOwnedPurchases, so the same rules for
 * duplicates and bad lines hold for each. Nothing parsed is kept between calls: Add decides from
 * the current text, and Acknowledge appends without reading the list. File appends go through
 * AppendRecords, which needs the caller to hold the lock.
 */
#include "platform/purchases/OwnedPurchases.h"

#include <algorithm>
#include <optional>

#include "platform/core/Log.h"
#include "platform/purchases/StoreRecords.h"
#include "platform/services/RegularFile.h"

namespace engine {

std::vector<OwnedPurchase> ReadOwnedPurchases(const std::string& text) {
  std::vector<OwnedPurchase> owned;
  for (const RecordLine& line : RecordLines(text, "the owned purchases")) {
    const int number = line.number;
    const std::vector<std::string>& f = line.fields;
    // A blank line has no fields; without this it would reach the warning below.
    if (f.empty()) continue;
    const auto byTransaction = [&](const std::string& id) {
      return std::find_if(owned.begin(), owned.end(), [&](const OwnedPurchase& p) { return p.transactionId == id; });
    };
    if (f.size() == 3 && f[0] == "owned" && IsRecordId(f[1]) && IsRecordId(f[2])) {
      // Either id repeated makes a duplicate: after "owned a t1", both "owned a t2" and "owned b
      // t1" are dropped. Transaction ids therefore stay unique in the list, and byTransaction has
      // at most one match.
      const bool listed = std::any_of(owned.begin(), owned.end(), [&](const OwnedPurchase& p) {
        return p.productId == f[1] || p.transactionId == f[2];
      });
      if (listed)
        LogWarning("local store: " + f[1] + " is listed as owned twice, keeping the first");
      else
        owned.push_back({f[1], f[2], false});
    } else if (f.size() == 2 && f[0] == "acknowledged" && IsRecordId(f[1])) {
      // Order matters: an acknowledgement counts only after its owned line, and repeating it
      // changes nothing.
      if (auto it = byTransaction(f[1]); it != owned.end()) it->acknowledged = true;
    } else {
      LogWarning("local store: skipping line " + std::to_string(number) + " of the owned purchases, it is no record");
    }
  }
  return owned;
}

// Both ids must satisfy IsRecordId: a space inside one would make a fourth field, and the reader
// would skip the line.
std::string OwnedRecord(const std::string& productId, const std::string& transactionId) {
  return "owned " + productId + " " + transactionId + "\n";
}

std::string AcknowledgedRecord(const std::string& transactionId) { return "acknowledged " + transactionId + "\n"; }

OwnedPurchaseFile::OwnedPurchaseFile(std::string path) : m_path(std::move(path)) {}

std::vector<OwnedPurchase> OwnedPurchaseFile::Read() {
  if (m_path.empty()) return ReadOwnedPurchases(m_memory);
  RegularFile file = RegularFile::Open(m_path, RegularFile::Mode::Read);
  if (!file.IsOpen()) {
    // A missing file is simply an empty list; other failures also return an empty list, but are
    // logged.
    if (!file.Missing()) LogError("local store: cannot read the owned purchases: " + file.Problem());
    return {};
  }
  file.LockExclusive();
  const std::optional<std::string> text = file.ReadAll();
  if (!text) {
    LogError("local store: cannot read the owned purchases: " + file.Problem());
    return {};
  }
  return ReadOwnedPurchases(*text);
}

OwnedPurchaseFile::AddResult OwnedPurchaseFile::Add(const std::string& productId, const std::string& transactionId) {
  // A last line without its newline does not count as owned here; AppendRecords then drops it
  // before writing the new record.
  const auto owns = [&](const std::string& text) {
    const std::vector<OwnedPurchase> owned = ReadOwnedPurchases(text);
    return std::any_of(owned.begin(), owned.end(), [&](const OwnedPurchase& p) { return p.productId == productId; });
  };
  if (m_path.empty()) {
    if (owns(m_memory)) return AddResult::AlreadyOwned;
    m_memory += OwnedRecord(productId, transactionId);
    return AddResult::Added;
  }
  RegularFile file = RegularFile::Open(m_path, RegularFile::Mode::Append);
  if (!file.IsOpen() || !file.LockExclusive()) {
    LogError("local store: cannot write the owned purchases: " + file.Problem());
    return AddResult::CannotRecord;
  }
  // Read under the lock: another copy may have sold it a moment ago.
  const std::optional<std::string> text = file.ReadAll();
  if (!text) {
    LogError("local store: cannot read the owned purchases: " + file.Problem());
    return AddResult::CannotRecord;
  }
  if (owns(*text)) return AddResult::AlreadyOwned;
  // The same open file serves the check and the append, so one lock covers both.
  return AppendRecords(file, m_path, OwnedRecord(productId, transactionId)) ? AddResult::Added
                                                                            : AddResult::CannotRecord;
}

// True means the line was stored, not that a purchase with this id was found.
bool OwnedPurchaseFile::Acknowledge(const std::string& transactionId) {
  if (m_path.empty()) {
    m_memory += AcknowledgedRecord(transactionId);
    return true;
  }
  RegularFile file = RegularFile::Open(m_path, RegularFile::Mode::Append);
  if (!file.IsOpen() || !file.LockExclusive()) {
    LogError("local store: cannot write the owned purchases: " + file.Problem());
    return false;
  }
  return AppendRecords(file, m_path, AcknowledgedRecord(transactionId));
}

}  // namespace engine
