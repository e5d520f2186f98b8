// The developer log's storage and its default sink.
#include "core/ConsoleLog.h"

#include <algorithm>
#include <cstdio>

namespace jr {

void maskUrlCredentials(std::string& text) {
  static constexpr std::string_view kSchemeEnd = "://";
  static constexpr std::string_view kAuthorityEnd = "/?#\\ \t\r\n\"'<>";
  for (size_t at = text.find(kSchemeEnd); at != std::string::npos;
       at = text.find(kSchemeEnd, at + kSchemeEnd.size())) {
    const size_t start = at + kSchemeEnd.size();
    size_t end = text.find_first_of(kAuthorityEnd, start);
    if (end == std::string::npos) end = text.size();
    const size_t userEnd = text.rfind('@', end == 0 ? 0 : end - 1);
    if (userEnd == std::string::npos || userEnd < start) continue;
    text.replace(start, userEnd - start, "***");
  }
}

void ConsoleLog::write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  if (line.text.find('@') != std::string::npos) maskUrlCredentials(line.text);
  if (sink_) sink_(line);
  if (capacity_ == 0) return;
  if (lines_.size() >= capacity_) {
    // A large full log drops its oldest sixteenth at once, so that a long-running game does
    // not move every kept line on every write.
    size_t drop = std::max<size_t>(1, capacity_ / 16);
    drop = std::min(drop, lines_.size());
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  lines_.push_back(std::move(line));
}

int ConsoleLog::count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

bool ConsoleLog::contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

ConsoleLog::Sink ConsoleLog::standardErrorSink() {
  return [](const LogLine& line) {
    const char* prefix = line.level == LogLevel::Error     ? "[error] "
                         : line.level == LogLevel::Warning ? "[warning] "
                                                           : "[info] ";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.text.size()), line.text.data());
  };
}

}  // namespace jr
