#pragma once
// Two copies of the game on one profile (two windows on one data folder, two browser tabs)
// each hold the profile in memory. A save that finds the stored profile newer than the one it
// started from merges instead of overwriting: what this copy changed since then is applied on
// top of what is stored, by the rule of each value. Coins earned or bought in either copy are
// all kept, the highest level never goes back. Pure data in, data out: every platform's store
// shares it.
#include <map>
#include <string>

struct ProfileState {
  int coins = 0;
  std::map<std::string, std::string> flags;
};

enum class MergeRule {
  Sum,          // coins, "ad_revenue": the other copy's total plus this copy's change
  Highest,      // "max_level": the higher of the two
  UnionOfIds,   // "credited_purchases": every id either copy recorded (never paid twice)
  ChangedWins,  // anything else: this copy's value where it changed it, else the stored one
};

MergeRule MergeRuleFor(const std::string& flagName);

// base: the state this copy last read or wrote; mine: its state now; stored: the newer state
// another copy stored.
ProfileState MergeProfiles(const ProfileState& base, const ProfileState& mine, const ProfileState& stored);
