#pragma once
// The flags every Lumbrix program understands, plus the ones a program adds (the game's
// --autoplay and --level N). Parse() only reads and checks the arguments; ResolveDefaults()
// (platform/sdl/ProgramFolders.h) then fills in what was not given (folders, seed), which
// touches the system.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/RunOptions.h"
#include "platform/services/Services.h"

namespace engine {

struct CommandLineOptions {
  RunOptions run;
  std::string resourcesDir;           // --resources; "" until resolved
  std::string dataDir;                // --data-dir; "" until resolved
  std::string language;               // --lang: "ru", "en" or "" (ask the device)
  std::string country;                // --country, upper case; "" (ask the device)
  std::optional<std::uint32_t> seed;  // --seed; resolved: always set
  bool help = false;
  std::map<std::string, std::string> extra;  // given program flags ("--level" -> "12"; a switch -> "")
  std::vector<std::string> positional;       // arguments that are not flags, in order

  bool Has(const std::string& flag) const { return extra.count(flag) != 0; }
  std::string Value(const std::string& flag, const std::string& fallback = "") const;
  // The value of an integer flag (checked by Parse against the flag's range), or fallback.
  long long IntValue(const std::string& flag, long long fallback = 0) const;
};

class CommandLine {
 public:
  enum class ValueKind { None, Text, Integer };

  explicit CommandLine(std::string programName, std::string summary = "");

  // A flag of this program: name with its dashes ("--level"), the kind of value it takes,
  // the value's name in the help ("N") and one line of help. An integer outside
  // [minValue, maxValue] (by default any 32-bit int) is an error naming the flag.
  void AddFlag(std::string name, ValueKind kind, std::string valueName, std::string help,
               long long minValue = std::numeric_limits<std::int32_t>::min(),
               long long maxValue = std::numeric_limits<std::int32_t>::max());

  // Of the flags every program understands, keeps only these (a tool without a window has
  // no use for --window or --screenshot): the others are unknown to it and left out of Usage.
  void KeepCommonFlags(const std::vector<std::string>& names);

  struct Result {
    CommandLineOptions options;
    std::string error;  // one line naming the flag; "" when the arguments are fine
    bool ok() const { return error.empty(); }
  };
  // argv[0] is the program; "--flag value" and "--flag=value" both work; --help wins.
  Result Parse(int argc, const char* const* argv) const;
  Result Parse(const std::vector<std::string>& arguments) const;  // without the program

  // Every flag with its description.
  std::string Usage() const;

 private:
  struct Flag {
    std::string name;
    ValueKind kind;
    std::string valueName;
    std::string help;
    bool common;
    long long minValue = std::numeric_limits<std::int32_t>::min();
    long long maxValue = std::numeric_limits<std::int32_t>::max();
  };
  const Flag* FindFlag(const std::string& name) const;
  std::string Apply(const Flag& flag, const std::string& value, CommandLineOptions& options) const;

  std::string m_programName;
  std::string m_summary;
  std::vector<Flag> m_flags;
};

}  // namespace engine
