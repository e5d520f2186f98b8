// What the identity gate exchanges with its two outside services: the identity service's answer,
// the store request and the play-time answer of the publisher's server, and the text helpers
// (query escaping, masking personal data for the log) around them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jr {

struct ALiPlayerInfo {
  std::string sex;
  std::string address;
  std::string birthday;
};

struct ALiResp {
  int code = 0;
  std::string desc;
};

/// The identity service's answer.
struct ALiRes {
  ALiPlayerInfo data;
  ALiResp resp;
};

/// The store request to the publisher's server.
struct PlayerInfo {
  std::string gameid;
  std::string cardid;
  std::string realname;
};

struct UserOnlineInfo {
  int game_id = 0;
  std::string card_id;
  std::string real_name;
  std::string auth_status;
  std::int64_t last_online_timestamp = 0;
  int duration_today = 0;  // milliseconds played today
};

/// The publisher server's answer to the play-time query.
struct UserOnlineResult {
  std::string result;
  std::string message;
  int is_holiday = 0;  // 1 on a holiday
  int can_play = 0;    // 1 when play is allowed now
  std::optional<UserOnlineInfo> content;
};

/// The identity answer; nothing for text that is not a JSON object (JSON null included). A
/// field of the wrong type is an error too, with `error` naming it.
std::optional<ALiRes> parseALiRes(std::string_view text, std::string& error);
/// The play-time answer; nothing, with `error` saying why, for text that is not a JSON object
/// or holds a field of the wrong type. A missing field keeps its default.
std::optional<UserOnlineResult> parseUserOnlineResult(std::string_view text, std::string& error);
/// `gameid`, `cardid`, `realname` in this order, as one JSON object.
std::string toJson(const PlayerInfo& info);

/// Percent-escapes everything but letters, digits and "-_.~" (UTF-8 bytes one by one).
std::string escapeQueryValue(std::string_view text);

/// A text safe for the log that keeps the shape of personal data: in JSON every string value
/// keeps its length in characters but shows "*" for each; any other text shows "*" for every
/// character but spaces and ASCII punctuation.
std::string maskPersonal(std::string_view text);

/// The first `count` UTF-8 characters of `text`.
std::string firstCharacters(std::string_view text, int count);
/// The number of UTF-8 characters of `text`.
int characterCount(std::string_view text);

}  // namespace jr
