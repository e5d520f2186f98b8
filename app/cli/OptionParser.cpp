/*
 * Keeps a list of options, each with a callback, and uses that one list both to read arguments and
 * to write the help text. A command chains value(), flag() and notes() to fill the list, then
 * calls parse(), which hands values to the callbacks in argument order. Callbacks run as soon as
 * their option is met, so those before a bad argument have already taken effect when parse()
 * returns Failed. The free functions at the end are readers such callbacks can use; they leave
 * their outputs unchanged on failure.
 */
#include "app/cli/OptionParser.h"

#include <charconv>
#include <sstream>

namespace jr {

namespace {

// The end check refuses trailing text, so "12x" and "1.5" fail, and numbers too large for a long
// fail through ec. A leading '+' or space is refused too.
bool wholeNumber(const std::string& text, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

OptionParser::OptionParser(std::string usage, std::string summary)
    : usage_(std::move(usage)), summary_(std::move(summary)) {}

OptionParser& OptionParser::value(std::string flag, std::string valueName, std::string help,
                                  ReadValue read) {
  options_.push_back({std::move(flag), std::move(valueName), std::move(help), std::move(read), {}});
  return *this;
}

// set must hold a callable, since parse() tells flags from options with a value by whether set is
// filled.
OptionParser& OptionParser::flag(std::string flag, std::string help, std::function<void()> set) {
  options_.push_back({std::move(flag), {}, std::move(help), {}, std::move(set)});
  return *this;
}

OptionParser& OptionParser::notes(std::string text) {
  notes_ = std::move(text);
  return *this;
}

OptionParser::Result OptionParser::parse(const std::vector<std::string>& args,
                                         std::string& error) const {
  // Looked for before any callback runs, so asking for help changes nothing. It also wins where a
  // value is expected, as in "--out --help".
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") return Result::HelpAsked;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& given = args[i];
    const Option* option = nullptr;
    // The loop runs to the end, so if a flag was registered twice the later entry is used.
    for (const Option& o : options_)
      if (o.flag == given) option = &o;
    if (!option) {
      // Cuts the usage at its first " [", so "jetroad run [options]" becomes "jetroad run".
      // Without that mark the whole usage is shown.
      error = "unknown argument '" + given + "' (see " + usage_.substr(0, usage_.find(" [")) +
              " --help)";
      return Result::Failed;
    }
    if (option->set) {
      option->set();
      continue;
    }
    // An empty value is treated like a missing one.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = given + " needs a value (" + option->valueName + ")";
      return Result::Failed;
    }
    if (!option->read(args[++i], error)) return Result::Failed;
  }
  return Result::Parsed;
}

std::string OptionParser::help() const {
  std::ostringstream out;
  out << "Usage: " << usage_ << "\n" << summary_ << "\n\nOptions:\n";
  constexpr size_t kColumn = 24;
  for (const Option& o : options_) {
    // "  --fps F" is 9 characters and gets 15 spaces to reach column 24. Up to 22 characters fit
    // on the line, which leaves a gap of at least two spaces.
    std::string left = "  " + o.flag + (o.valueName.empty() ? "" : " " + o.valueName);
    out << left;
    // A long option name puts its help on the next line, under the column.
    if (left.size() + 2 > kColumn)
      out << "\n" << std::string(kColumn, ' ');
    else
      out << std::string(kColumn - left.size(), ' ');
    // Line breaks inside a help text are followed by the indent, so continued lines stay under the
    // column.
    for (char c : o.help) out << c << (c == '\n' ? std::string(kColumn, ' ') : "");
    out << "\n";
  }
  // Written by hand because parse() handles this flag itself and it is not in options_; its
  // spacing has to follow kColumn.
  out << "  --help                this text\n";
  if (!notes_.empty()) out << "\n" << notes_;
  return out.str();
}

bool readPositive(const std::string& flag, const std::string& text, double& out,
                  std::string& error) {
  std::istringstream in(text);
  double value = 0;
  in >> value;
  // peek() finds leftovers, so "60x" is refused. Writing the test as !(value > 0) would refuse a
  // NaN as well.
  if (!in || in.peek() != EOF || !(value > 0)) {
    error = flag + ": '" + text + "' is not a positive number";
    return false;
  }
  out = value;
  return true;
}

bool readPositive(const std::string& flag, const std::string& text, long& out, std::string& error) {
  long value = 0;
  if (!wholeNumber(text, value) || value < 1) {
    error = flag + ": '" + text + "' is not a positive number (a whole number of at least 1)";
    return false;
  }
  out = value;
  return true;
}

bool readScreenSize(const std::string& flag, const std::string& text, int& width, int& height,
                    std::string& error) {
  const size_t x = text.find('x');
  long w = 0, h = 0;
  // The test for a missing 'x' must come first, as x + 1 would otherwise wrap round to 0. The
  // split is at the first 'x', so "1280x720x2" fails on "720x2". The limits are checked on the
  // long values, before the casts to int.
  if (x == std::string::npos || !wholeNumber(text.substr(0, x), w) ||
      !wholeNumber(text.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
    error = flag + ": '" + text + "' is not WIDTHxHEIGHT in pixels (for example 1280x720)";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace jr
