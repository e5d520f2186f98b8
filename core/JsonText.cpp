// JSON text reading with positions in errors and a nesting bound.
#include "core/JsonText.h"

#include <fstream>
#include <sstream>

namespace jr {
namespace {

using Json = nlohmann::json;

/// 1-based line and column of the byte at `offset`.
std::string positionOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

/// The library's own message without its "[json.exception.parse_error.101] parse error at
/// line 1, column 2: " prefix, since the error gives the position in its own words.
std::string plainMessage(const std::exception& e) {
  std::string_view what = e.what();
  if (what.rfind("[json.exception.", 0) == 0) {
    if (auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
  }
  if (what.rfind("parse error", 0) == 0) {
    if (auto end = what.find(": "); end != std::string_view::npos) what.remove_prefix(end + 2);
  }
  return std::string(what);
}

/// Builds the document like the library's own reader, but stops at the nesting bound and
/// remembers where the first error was, whatever kind of error it is.
class BoundedDomBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit BoundedDomBuilder(Json& root) : dom_(root, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) { return dom_.number_float(v, s); }
  bool string(string_t& v) { return dom_.string(v); }
  bool binary(binary_t& v) { return dom_.binary(v); }
  bool key(string_t& v) { return dom_.key(v); }
  bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string&, const std::exception& e) {
    failedAt = position;
    message = "not valid JSON: " + plainMessage(e);
    return false;
  }

  std::size_t failedAt = 0;  // characters read when the error was found
  std::string message;
  bool tooDeep = false;

 private:
  bool enter() {
    if (++depth_ <= kMaxJsonDepth) return true;
    tooDeep = true;
    message = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int depth_ = 0;
};

/// The offset of the bracket that opens level kMaxJsonDepth + 1, for the error's position.
std::size_t offsetOfTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

}  // namespace

bool parseJsonText(std::string_view text, std::string_view source, Json& out, std::string& error) {
  error.clear();
  out = Json();
  Json parsed;
  BoundedDomBuilder builder(parsed);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {
    // The reader reports through parse_error; anything else (say, out of memory) lands here.
    builder.message = "not valid JSON: " + plainMessage(e);
  }
  if (ok) {
    out = std::move(parsed);
    return true;
  }
  std::size_t offset = builder.tooDeep ? offsetOfTooDeep(text) : builder.failedAt;
  // The library has read the offending character already (a number's last digit when the
  // number is too large); point at it, not past it.
  if (!builder.tooDeep && offset > 0) --offset;
  if (builder.message.empty()) builder.message = "not valid JSON";
  error = std::string(source) + ": " + positionOf(text, offset) + ": " + builder.message;
  return false;
}

bool parseJsonFile(const std::filesystem::path& file, Json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out = Json();
    error = file.string() + ": cannot open the file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseJsonText(text.str(), file.string(), out, error);
}

}  // namespace jr

namespace jr {

bool isUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ++i;
      continue;
    }
    int length;
    unsigned low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3;
      if (byte == 0xE0) low = 0xA0;   // overlong
      if (byte == 0xED) high = 0x9F;  // surrogates
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4;
      if (byte == 0xF0) low = 0x90;   // overlong
      if (byte == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) return false;
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace jr
