/*
 * Turns program arguments into CommandLineOptions by way of a table of flags, which the
 * constructor fills with the common ones and AddFlag extends. Parse splits the arguments into
 * flags, values and positionals and looks each flag up in the table; Apply then checks the value
 * and stores it, common flags in their own fields and program flags as text in extra. Errors
 * travel as strings, where an empty one means success, and the first error ends the parse. The
 * table must be complete before Parse or Usage is called, since both work from it.
 */
#include "platform/backend/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/services/FileResources.h"

namespace engine {

namespace {

// The whole text has to be the number: "12x", " 12" and "+12" are refused, as is a value too large
// for long long, while "-5" is accepted.
std::optional<long long> ParseInteger(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan", which the isfinite test turns away.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes,
  // hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Quoted(const std::string& value) { return "'" + value + "'"; }

// The largest window side: beyond it textures and a headless screen's surface stop being
// practical (and the game draws at most 1920 pixels high anyway).
constexpr long long kMaxWindowSide = 8192;

}  // namespace

// The fallback serves only a flag that was not given. A given switch is stored with an empty value
// and returns that, so Has is the way to ask for a switch.
std::string CommandLineOptions::Value(const std::string& flag, const std::string& fallback) const {
  auto it = extra.find(flag);
  return it == extra.end() ? fallback : it->second;
}

long long CommandLineOptions::IntValue(const std::string& flag, long long fallback) const {
  auto it = extra.find(flag);
  if (it == extra.end()) return fallback;
  return ParseInteger(it->second).value_or(fallback);
}

CommandLine::CommandLine(std::string programName, std::string summary)
    : m_programName(std::move(programName)), m_summary(std::move(summary)) {
  using K = ValueKind;
  // The final true marks a common flag, which Apply recognises by name: a row added here needs a
  // branch there too, or its value is accepted and dropped. The integer rows keep the default
  // limits, but Apply does not consult those for common flags; each branch checks its own range.
  m_flags = {
      {"--resources", K::Text, "DIR", "game resources folder (default: the in-tree or installed one)", true},
      {"--data-dir", K::Text, "DIR", "where the player's preferences are kept (default: the user's app data)", true},
      {"--lang", K::Text, "ru|en", "game language instead of the device's", true},
      {"--country", K::Text, "CC", "two-letter country instead of the device's", true},
      {"--headless", K::None, "", "run without a window", true},
      {"--frames", K::Integer, "N", "run N frames, then exit", true},
      {"--dt", K::Text, "SECONDS", "fixed frame time (headless default 0.01)", true},
      {"--seed", K::Integer, "N", "seed of every random draw (headless default 1)", true},
      {"--screenshot", K::Text, "FILE.png", "save the last frame as a PNG image", true},
      {"--window", K::Text, "WxH", "window or headless screen size in pixels", true},
      {"--script", K::Text, "FILE", "scripted pointer input", true},
      {"--font", K::Text, "FILE", "font file to use instead of DejaVu Sans", true},
      {"--frame-stats", K::None, "", "log the frames run and drawn each second, and their work times (window)", true},
      {"--help", K::None, "", "show this help", true},
  };
}

void CommandLine::AddFlag(std::string name, ValueKind kind, std::string valueName, std::string help, long long minValue,
                          long long maxValue) {
  // Added at the end, so Usage lists program flags after the common ones, and FindFlag, which
  // takes the first match, prefers a common flag of the same name.
  m_flags.push_back({std::move(name), kind, std::move(valueName), std::move(help), false, minValue, maxValue});
}

void CommandLine::KeepCommonFlags(const std::vector<std::string>& names) {
  // Program flags are kept whatever the names say, so this may run before or after AddFlag.
  // Dropping --help only removes it from Usage, because Parse answers it without the table.
  std::erase_if(m_flags, [&](const Flag& flag) {
    return flag.common && std::find(names.begin(), names.end(), flag.name) == names.end();
  });
}

const CommandLine::Flag* CommandLine::FindFlag(const std::string& name) const {
  for (const Flag& flag : m_flags)
    if (flag.name == name) return &flag;
  return nullptr;
}

// Checks and stores one flag's value; the error names the flag.
std::string CommandLine::Apply(const Flag& flag, const std::string& value, CommandLineOptions& options) const {
  const std::string& name = flag.name;
  // Catches "--script=" as well as an empty separate argument, for common and program flags alike.
  if (flag.kind == ValueKind::Text && value.empty()) return name + " needs a non-empty " + flag.valueName;
  std::optional<long long> integer;
  if (flag.kind == ValueKind::Integer) {
    integer = ParseInteger(value);
    if (!integer) return name + " takes a whole number, not " + Quoted(value);
  }
  if (!flag.common) {
    if (integer && (*integer < flag.minValue || *integer > flag.maxValue))
      return name + " takes a number from " + std::to_string(flag.minValue) + " to " + std::to_string(flag.maxValue) +
             ", not " + Quoted(value);
    // The text is stored as typed and IntValue parses it again; a flag given twice keeps its last
    // value.
    options.extra[name] = value;
    return "";
  }
  RunOptions& run = options.run;
  if (name == "--resources") {
    options.resourcesDir = value;
  } else if (name == "--data-dir") {
    options.dataDir = value;
  } else if (name == "--lang") {
    const std::string language = Lower(value);
    if (language != "ru" && language != "en") return "--lang must be ru or en, not " + Quoted(value);
    options.language = language;
  } else if (name == "--country") {
    const bool letters = value.size() == 2 && std::all_of(value.begin(), value.end(), [](char c) {
                           return std::isalpha(static_cast<unsigned char>(c)) != 0;
                         });
    if (!letters) return "--country takes a two-letter country code such as FR, not " + Quoted(value);
    options.country = {static_cast<char>(std::toupper(static_cast<unsigned char>(value[0]))),
                       static_cast<char>(std::toupper(static_cast<unsigned char>(value[1])))};
  } else if (name == "--headless") {
    run.headless = true;
  } else if (name == "--frames") {
    // The table declares this flag Integer, so integer is set by now. The range is tested on the
    // long long, before the cast: 5000000000 is reported and not cut down to an int.
    if (*integer < 0 || *integer > std::numeric_limits<int>::max())
      return "--frames takes a frame count of 0 or more, not " + Quoted(value);
    run.frames = static_cast<int>(*integer);
  } else if (name == "--dt") {
    const auto seconds = ParseNumber(value);
    if (!seconds || *seconds <= 0 || *seconds > 1)
      return "--dt takes a frame time in seconds above 0 and at most 1, not " + Quoted(value);
    run.dt = static_cast<float>(*seconds);
  } else if (name == "--seed") {
    if (*integer < 0 || *integer > std::numeric_limits<std::uint32_t>::max())
      return "--seed takes a number from 0 to 4294967295, not " + Quoted(value);
    options.seed = static_cast<std::uint32_t>(*integer);
  } else if (name == "--screenshot") {
    // Five characters are the least that leave a name before the extension: "a.PNG" passes, ".png"
    // does not.
    if (value.size() < 5 || Lower(value.substr(value.size() - 4)) != ".png")
      return "--screenshot takes a file name ending in .png, not " + Quoted(value);
    run.screenshotPath = value;
  } else if (name == "--window") {
    // Lowercasing lets "720X1280" through and keeps every position, so x indexes value as well: 3
    // here, giving 720 and 1280. In "1x2x3" the rest, "2x3", fails as an integer.
    const std::size_t x = Lower(value).find('x');
    const auto width = x == std::string::npos ? std::nullopt : ParseInteger(value.substr(0, x));
    const auto height = x == std::string::npos ? std::nullopt : ParseInteger(value.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxWindowSide || *height > kMaxWindowSide)
      return "--window takes a size WxH such as 720x1280, each side from 1 to " + std::to_string(kMaxWindowSide) +
             ", not " + Quoted(value);
    run.windowWidth = static_cast<int>(*width);
    run.windowHeight = static_cast<int>(*height);
  } else if (name == "--script") {
    run.scriptPath = value;
  } else if (name == "--font") {
    run.fontPath = value;
  } else if (name == "--frame-stats") {
    run.frameStats = true;
  } else if (name == "--help") {
    options.help = true;
  }
  return "";
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) const {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
  return Parse(arguments);
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments) const {
  Result result;
  // Asking for help is answered even when other arguments are wrong.
  if (std::any_of(arguments.begin(), arguments.end(),
                  [](const std::string& a) { return a == "--help" || a == "-h"; })) {
    // Every argument is scanned, even one standing where a flag's value would be, and no other
    // option is filled in.
    result.options.help = true;
    return result;
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An empty argument and a lone "-" count as positional; "-5" on its own is looked up as a
    // flag.
    if (argument.size() < 2 || argument[0] != '-') {
      result.options.positional.push_back(argument);
      continue;
    }
    // Only the first equals sign splits, so a value may contain more of them. Without one, substr
    // takes the whole argument as the name.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const Flag* flag = FindFlag(name);
    if (!flag) {
      result.error = "unknown flag " + name;
      return result;
    }
    std::string value;
    if (flag->kind == ValueKind::None) {
      if (equals != std::string::npos) {
        result.error = name + " takes no value";
        return result;
      }
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0) {
      // Takes the next argument and skips it in the loop. Only a leading "--" bars it from being a
      // value, so "--level -5" reads -5; a value that does start with "--" needs the equals form.
      value = arguments[++i];
    } else {
      result.error = name + " needs a value (" + flag->valueName + ")";
      return result;
    }
    // On failure the result still holds what the earlier arguments set, so callers should look at
    // ok() before using the options.
    result.error = Apply(*flag, value, result.options);
    if (!result.ok()) return result;
  }
  return result;
}

std::string CommandLine::Usage() const {
  std::string text = "Usage: " + m_programName + " [options]\n";
  if (!m_summary.empty()) text += m_summary + "\n";
  text += "\nOptions:\n";
  std::size_t width = 0;
  // The widest name, space and value name set the column, so the resize below only ever pads.
  // "--screenshot FILE.png" makes it at least 21 while that flag is in the table.
  for (const Flag& flag : m_flags) width = std::max(width, flag.name.size() + 1 + flag.valueName.size());
  for (const Flag& flag : m_flags) {
    std::string left = flag.name + (flag.valueName.empty() ? "" : " " + flag.valueName);
    left.resize(width, ' ');
    text += "  " + left + "  " + flag.help + "\n";
  }
  return text;
}

}  // namespace engine
