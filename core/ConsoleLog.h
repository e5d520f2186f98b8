// The developer log: info, warning and error lines (rich-text colour tags kept as written).
// Lines are kept for tests and forwarded to a sink (standard error by default).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jr {

enum class LogLevel { Info, Warning, Error };

/// "info", "warning" or "error".
constexpr const char* logLevelName(LogLevel level) {
  return level == LogLevel::Warning ? "warning" : level == LogLevel::Error ? "error" : "info";
}

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

/// Replaces the user part of every URL in `text` ("https://user:secret@host/" becomes
/// "https://***@host/"), so that credentials in a setting never reach the log.
void maskUrlCredentials(std::string& text);

class ConsoleLog {
 public:
  using Sink = std::function<void(const LogLine&)>;

  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  const std::vector<LogLine>& lines() const { return lines_; }
  /// How many kept lines hold exactly this text.
  int count(std::string_view text) const;
  bool contains(std::string_view fragment) const;
  void clear() { lines_.clear(); }
  /// Replaces the sink; an empty sink keeps the lines only.
  void setSink(Sink sink) { sink_ = std::move(sink); }
  /// At most this many lines are kept; older ones go first.
  void setCapacity(size_t lines) { capacity_ = lines; }

  static Sink standardErrorSink();

 private:
  std::vector<LogLine> lines_;
  Sink sink_ = standardErrorSink();
  size_t capacity_ = 100000;
};

}  // namespace jr
