// JSON reading and writing of the identity gate's wire records, and the text helpers.
#include "sdk/AntiaddictionWire.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/JsonText.h"

namespace jr {
namespace {

using Json = nlohmann::json;

/// Reads member `key` of `object` into `out` when it is present and not null; a value of
/// another type throws, naming the key.
template <class T>
void read(const Json& object, const char* key, T& out) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  try {
    out = it->get<T>();
  } catch (const Json::exception&) {
    throw std::runtime_error(std::string("\"") + key + "\" has the wrong type (" + it->type_name() +
                             ")");
  }
}

/// Whole numbers only, and only those the field can hold: a fraction or an overflow is an
/// error rather than a silently changed value.
template <class T>
requires std::is_integral_v<T>
void read(const Json& object, const char* key, T& out) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  bool fits = false;
  // The unsigned test comes first because the library counts unsigned numbers as integers too, and
  // one above the int64 range would wrap in the signed branch. For an int field, 3000000000 is
  // compared with 2147483647 here and ends as out of range.
  if (it->is_number_unsigned()) {
    fits = it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  } else if (it->is_number_integer()) {
    auto v = it->get<std::int64_t>();
    fits = v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
           v <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
  } else {
    // Floating-point numbers land here even when whole, so 1.0 is refused, as are strings and
    // booleans.
    throw std::runtime_error(std::string("\"") + key + "\" is not a whole number (" +
                             it->type_name() + ")");
  }
  if (!fits) throw std::runtime_error(std::string("\"") + key + "\" is out of range");
  // The range check has passed, so neither the int64 read nor the narrowing cast can change the
  // value.
  out = static_cast<T>(it->get<std::int64_t>());
}

// Absent and null members both give nullptr, on which the callers leave the defaults; any other
// non-object throws. The pointer aims into `object`, so the document must outlive its use.
const Json* objectMember(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  if (!it->is_object())
    throw std::runtime_error(std::string("\"") + key + "\" is not an object (" + it->type_name() +
                             ")");
  return &*it;
}

/// The document as an object, or nothing with `error` set.
std::optional<Json> parseObject(std::string_view text, std::string& error) {
  Json doc;
  if (!parseJsonText(text, "answer", doc, error)) return std::nullopt;
  if (!doc.is_object()) {
    error = std::string("not a JSON object (") + doc.type_name() + ")";
    return std::nullopt;
  }
  return doc;
}

// Bytes of the form 10xxxxxx continue a UTF-8 character, so counting only the others counts
// characters: E4 B8 AD has one lead byte and counts as one.
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Masks in place and recurses through arrays and objects. Only string values change; keys,
// numbers, booleans and null stay, so the structure remains readable.
void maskJson(Json& value) {
  if (value.is_string()) {
    value = std::string(static_cast<size_t>(characterCount(value.get_ref<std::string&>())), '*');
  } else if (value.is_structured()) {
    for (auto& item : value) maskJson(item);
  }
}

}  // namespace

std::optional<ALiRes> parseALiRes(std::string_view text, std::string& error) {
  error.clear();
  std::optional<Json> doc = parseObject(text, error);
  if (!doc) return std::nullopt;
  try {
    ALiRes res;
    if (const Json* data = objectMember(*doc, "data")) {
      read(*data, "sex", res.data.sex);
      read(*data, "address", res.data.address);
      read(*data, "birthday", res.data.birthday);
    }
    if (const Json* resp = objectMember(*doc, "resp")) {
      read(*resp, "code", res.resp.code);
      read(*resp, "desc", res.resp.desc);
    }
    return res;
  } catch (const std::exception& e) {
    // Catches what read and objectMember throw; the half-filled `res` is dropped, so the caller
    // gets a whole record or none.
    error = e.what();
    return std::nullopt;
  }
}

std::optional<UserOnlineResult> parseUserOnlineResult(std::string_view text, std::string& error) {
  error.clear();
  std::optional<Json> doc = parseObject(text, error);
  if (!doc) return std::nullopt;
  try {
    UserOnlineResult res;
    read(*doc, "result", res.result);
    read(*doc, "message", res.message);
    read(*doc, "is_holiday", res.is_holiday);
    read(*doc, "can_play", res.can_play);
    // `content` stays empty when the member is absent or null, which sets it apart from a record
    // whose fields are all defaults.
    if (const Json* content = objectMember(*doc, "content")) {
      UserOnlineInfo info;
      read(*content, "game_id", info.game_id);
      read(*content, "card_id", info.card_id);
      read(*content, "real_name", info.real_name);
      read(*content, "auth_status", info.auth_status);
      read(*content, "last_online_timestamp", info.last_online_timestamp);
      read(*content, "duration_today", info.duration_today);
      res.content = info;
    }
    return res;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::string toJson(const PlayerInfo& info) {
  // A plain json object would sort its keys and put cardid before gameid; ordered_json keeps the
  // order of insertion.
  nlohmann::ordered_json doc;
  doc["gameid"] = info.gameid;
  doc["cardid"] = info.cardid;
  doc["realname"] = info.realname;
  // Indent -1 puts everything on one line. With the replace handler, invalid UTF-8 in a field
  // becomes U+FFFD, where the default handler would throw.
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string escapeQueryValue(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up are negative and the shift below would index before
    // kHex; as unsigned, E4 becomes %E4.
    auto c = static_cast<unsigned char>(ch);
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string maskPersonal(std::string_view text) {
  Json doc;
  std::string ignored;
  // A bare JSON string or number parses but is not structured, so it is masked as plain text
  // below.
  if (parseJsonText(text, "answer", doc, ignored) && doc.is_structured()) {
    maskJson(doc);
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (isContinuationByte(c)) continue;
    // Letters, digits and the lead bytes of non-ASCII characters become one star each, so "Li 42"
    // turns into "** **".
    bool keep = c < 0x80 && (c <= ' ' || (c >= '!' && c <= '/') || (c >= ':' && c <= '@') ||
                             (c >= '[' && c <= '`') || (c >= '{' && c <= '~'));
    out += keep ? static_cast<char>(c) : '*';
  }
  return out;
}

std::string firstCharacters(std::string_view text, int count) {
  size_t end = 0;
  int seen = 0;
  while (end < text.size()) {
    if (!isContinuationByte(static_cast<unsigned char>(text[end]))) {
      // Stopping only at the next lead byte keeps the last character whole: with count 1, two
      // three-byte characters give 3 bytes.
      if (seen == count) break;
      ++seen;
    }
    ++end;
  }
  return std::string(text.substr(0, end));
}

int characterCount(std::string_view text) {
  int count = 0;
  for (char c : text)
    if (!isContinuationByte(static_cast<unsigned char>(c))) ++count;
  return count;
}

}  // namespace jr
