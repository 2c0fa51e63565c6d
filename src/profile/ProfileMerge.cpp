/*
 * Merges two diverged copies of a profile against the base they are compared with. Coins take this
 * copy's change on top of the stored balance; flags go name by name through MergeFlag, which gets
 * its rule from MergeRuleFor. A flag that is missing travels as nullopt, which keeps it apart from
 * one with empty text.
 */
#include "profile/ProfileMerge.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "platform/text/TextFields.h"
#include "profile/SaturatingInt.h"
#include "shared/Globals.h"
#include "shared/NumberFormat.h"

namespace {

std::optional<std::string> Find(const std::map<std::string, std::string>& flags, const std::string& name) {
  const auto it = flags.find(name);
  return it == flags.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<int> Whole(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  bool outOfRange = false;
  return engine::text::ParseInt32Saturating(*text, outOfRange);
}

// Missing or unparsable text counts as 0, so a sum can start from nothing.
float Number(const std::optional<std::string>& text) {
  float value = 0;
  if (text && TryParseFloat(*text, Globals::gTryParseNumberStyle, Globals::gTryParseCulture, value)) return value;
  return 0;
}

std::vector<std::string> Ids(const std::optional<std::string>& list) {
  std::vector<std::string> ids;
  if (!list) return ids;
  for (const std::string_view id : engine::text::Split(*list, ';'))
    if (!id.empty()) ids.emplace_back(id);
  return ids;
}

std::optional<std::string> MergeFlag(const std::string& name, const std::optional<std::string>& base,
                                     const std::optional<std::string>& mine, const std::optional<std::string>& stored) {
  switch (MergeRuleFor(name)) {
    case MergeRule::Highest: {
      const std::optional<int> a = Whole(mine), b = Whole(stored);
      // Without a number in this copy the stored text is taken as it is, and this copy's only when
      // nothing is stored.
      if (!a) return stored ? stored : mine;
      if (!b) return mine;
      return std::to_string(std::max(*a, *b));
    }
    case MergeRule::Sum: {
      // An unchanged value returns the stored text itself, without a round trip through float.
      if (mine == base) return stored;
      // Base 1.5, mine 2 and stored 3 give 3 + 0.5 = 3.5.
      const float total = Number(stored) + (Number(mine) - Number(base));
      return FormatFloat(total, Globals::gTryParseCulture);
    }
    case MergeRule::UnionOfIds: {
      // Stored ids come first in their order: "a;b" stored and "b;c" here give "a;b;c".
      std::vector<std::string> ids = Ids(stored);
      const std::set<std::string> known(ids.begin(), ids.end());
      for (const std::string& id : Ids(mine))
        if (!known.count(id)) ids.push_back(id);
      if (ids.empty()) return std::nullopt;
      std::string list;
      for (const std::string& id : ids) list += (list.empty() ? "" : ";") + id;
      return list;
    }
    case MergeRule::ChangedWins:
      break;
  }
  // Optionals are compared, so a flag this copy removed (base "yes", mine missing) counts as
  // changed and stays removed.
  return mine != base ? mine : stored;
}

}  // namespace

MergeRule MergeRuleFor(const std::string& flagName) {
  if (flagName == "max_level" || flagName == "daily_best" || flagName == "daily_seen") return MergeRule::Highest;
  // The daily puzzles' solved and started days: every day either copy recorded.
  if (flagName == "daily_days" || flagName == "daily_started") return MergeRule::UnionOfIds;
  if (flagName == "ad_revenue") return MergeRule::Sum;
  if (flagName == "credited_purchases") return MergeRule::UnionOfIds;
  return MergeRule::ChangedWins;
}

ProfileState MergeProfiles(const ProfileState& base, const ProfileState& mine, const ProfileState& stored) {
  ProfileState merged;
  // Base 100, mine 130 and stored 50 give 50 + 30 = 80. When both copies spent, the sum can fall
  // below zero: base 100, mine 20 and stored 30 give -50, kept at 0.
  merged.coins = std::max(0, SaturatingAdd(stored.coins, SaturatingSub(mine.coins, base.coins)));
  std::set<std::string> names;
  for (const auto* state : {&base, &mine, &stored})
    for (const auto& entry : state->flags) names.insert(entry.first);
  for (const std::string& name : names) {
    const std::optional<std::string> value =
        MergeFlag(name, Find(base.flags, name), Find(mine.flags, name), Find(stored.flags, name));
    // Empty text means no flag, as in User::SetFlag, so it is left out.
    if (value && !value->empty()) merged.flags[name] = *value;
  }
  return merged;
}
