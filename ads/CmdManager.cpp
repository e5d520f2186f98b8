/*
 * Maps command keys to executors and converts argument texts into values. A caller looks up the
 * executor by key and runs it; the executor then uses the parsers here, which throw
 * CommandParseError on text they cannot read.
 */
#include "ads/CmdManager.h"

#include <cctype>
#include <charconv>

#include "ads/EyePanel.h"
#include "ads/SetPlatform.h"

namespace jr {

const std::map<std::string, std::unique_ptr<ICmdExecutor>, std::less<>>& CmdManager::Executors() {
  // Built once, on the first call. The table owns the executors for the rest of the program, so
  // the pointers handed out by TryGetExecutor must not be deleted.
  static const auto executors = [] {
    std::map<std::string, std::unique_ptr<ICmdExecutor>, std::less<>> table;
    table.emplace(SetPlatform::Token.ToString(), std::make_unique<SetPlatform>());
    table.emplace(EyePanel::Token.ToString(), std::make_unique<EyePanel>());
    return table;
  }();
  return executors;
}

bool CmdManager::TryGetExecutor(std::string_view key, ICmdExecutor*& executor) {
  const auto& table = Executors();
  auto it = table.find(key);
  if (it == table.end()) return false;
  executor = it->second.get();
  return true;
}

std::vector<std::string> CmdManager::splitSpaces(std::string_view value) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t space = value.find(' ', start);
    if (space == std::string_view::npos) {
      // The last piece is added even when empty, so the result has at least one element: "" gives
      // one empty piece, and "a  b" with two spaces gives "a", "" and "b". Callers may read the
      // first piece without a check.
      pieces.emplace_back(value.substr(start));
      return pieces;
    }
    pieces.emplace_back(value.substr(start, space - start));
    start = space + 1;
  }
}

GamePlatform CmdManager::parsePlatform(std::string_view text) {
  if (auto named = gamePlatformFromName(text)) return *named;
  std::string_view digits = text;
  // std::from_chars does not accept a leading plus sign, so one is removed here; a minus sign is
  // left for it to read.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const char* end = digits.data() + digits.size();
  auto [stop, error] = std::from_chars(digits.data(), end, value);
  // Comparing the stop position rejects trailing text: "3x" parses the 3 but stops before the end.
  // A number too large for int is reported through the error code.
  if (digits.empty() || error != std::errc() || stop != end)
    throw CommandParseError("\"" + std::string(text) +
                            "\" is neither a platform name nor a whole number");
  // The number is not checked against the named platforms, so code that switches on the platform
  // needs a default case.
  return static_cast<GamePlatform>(value);
}

bool CmdManager::parseBool(std::string_view text) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::string_view trimmed = text;
  while (!trimmed.empty() && space(trimmed.front())) trimmed.remove_prefix(1);
  while (!trimmed.empty() && space(trimmed.back())) trimmed.remove_suffix(1);
  // Only the first text is lowered, so the second must be given in lower case.
  auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
  };
  if (equalsIgnoringCase(trimmed, "true")) return true;
  if (equalsIgnoringCase(trimmed, "false")) return false;
  throw CommandParseError("\"" + std::string(text) + "\" is not a boolean (true or false)");
}

}  // namespace jr
