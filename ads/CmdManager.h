// The table of remote commands by key (exact, case-sensitive), and the readers of their
// argument texts.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ICmdExecutor.h"
#include "sdk/GamePlatform.h"

namespace jr {

/// An argument text that a command cannot read.
class CommandParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CmdManager {
 public:
  /// One command key; its text form is the key.
  struct CmdKey {
    std::string key;
    const std::string& ToString() const { return key; }
  };

  /// The executors by key, made once on first use.
  static const std::map<std::string, std::unique_ptr<ICmdExecutor>, std::less<>>& Executors();
  /// False, leaving `executor` as it was, for a key without an executor.
  static bool TryGetExecutor(std::string_view key, ICmdExecutor*& executor);

  /// `value` split at every single space; empty pieces stay.
  static std::vector<std::string> splitSpaces(std::string_view value);
  /// A platform name (exact case) or a decimal number.
  static GamePlatform parsePlatform(std::string_view text);
  /// "true" or "false" in any letter case, surrounding white space allowed.
  static bool parseBool(std::string_view text);
};

}  // namespace jr
