#pragma once
// The products bought once and kept for good (the no-ads pack), as the local store writes them
// down in a file of the data folder. Records are only ever appended, one line each, under a
// lock of the file, by every copy of the program that shares the folder:
//   owned <product> <transaction>   the player paid for the product; it is theirs for good
//   acknowledged <transaction>      the game has granted it; it comes back only when restored
// Lines that do not fit are logged and skipped, and so is a last line cut off by a kill or a
// full disk (it has no line end); a product listed twice keeps its first purchase.
#include <string>
#include <vector>

namespace engine {

struct OwnedPurchase {
  std::string productId;
  std::string transactionId;
  bool acknowledged = false;
  friend bool operator==(const OwnedPurchase&, const OwnedPurchase&) = default;
};

std::vector<OwnedPurchase> ReadOwnedPurchases(const std::string& text);
std::string OwnedRecord(const std::string& productId, const std::string& transactionId);
std::string AcknowledgedRecord(const std::string& transactionId);

class OwnedPurchaseFile {
 public:
  // path: "" keeps the records in memory only.
  explicit OwnedPurchaseFile(std::string path);

  // What the file holds now: another copy of the program may have added to it.
  std::vector<OwnedPurchase> Read();
  enum class AddResult { Added, AlreadyOwned, CannotRecord };
  // Writes the purchase down unless the product is owned already; Added once it is on disk.
  AddResult Add(const std::string& productId, const std::string& transactionId);
  bool Acknowledge(const std::string& transactionId);

 private:
  std::string m_path;
  std::string m_memory;  // the records, when there is no file
};

}  // namespace engine
