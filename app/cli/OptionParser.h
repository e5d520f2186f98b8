// The one command-line parser of the jetroad executable: each command lists its options once,
// with a value name and a line of help, and the same list reads the arguments and writes the
// command's `--help`.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace jr {

class OptionParser {
 public:
  /// Reads the value of an option; false with `error` saying what is wrong with it.
  using ReadValue = std::function<bool(const std::string& value, std::string& error)>;

  /// `usage` is the first line of the help ("jetroad run [options]"), `summary` the second.
  OptionParser(std::string usage, std::string summary);

  /// An option that takes a value: `--flag VALUE`.
  OptionParser& value(std::string flag, std::string valueName, std::string help, ReadValue read);
  /// An option without a value.
  OptionParser& flag(std::string flag, std::string help, std::function<void()> set);
  /// Text after the option list in the help (formats, keys).
  OptionParser& notes(std::string text);

  enum class Result { Parsed, HelpAsked, Failed };
  /// Reads `args` in order; `--help` or `-h` anywhere stops and asks for the help.
  Result parse(const std::vector<std::string>& args, std::string& error) const;
  std::string help() const;

 private:
  struct Option {
    std::string flag, valueName, help;
    ReadValue read;             // options with a value
    std::function<void()> set;  // flags
  };
  std::string usage_, summary_, notes_;
  std::vector<Option> options_;
};

// Value readers shared by the commands; errors name the flag and the text given.

/// A number greater than zero ("60", "0.5").
bool readPositive(const std::string& flag, const std::string& text, double& out,
                  std::string& error);
/// A whole number greater than zero.
bool readPositive(const std::string& flag, const std::string& text, long& out, std::string& error);
/// "WIDTHxHEIGHT" in pixels, each side 1 to 16384.
bool readScreenSize(const std::string& flag, const std::string& text, int& width, int& height,
                    std::string& error);

}  // namespace jr
