// The simulated identity service and play-time server. Sections: identity numbers and names;
// the answers; routing a request to an answer or to the real client.
#include "engine/net/PublisherSimulator.h"

#include <nlohmann/json.hpp>

#include "core/JsonText.h"

namespace jr {

using namespace std::chrono;

namespace {

// Paths are compared whole, without the query, so a trailing slash or an extra segment makes a
// request fall through to the 404 answers in simulated().
constexpr std::string_view kIdentityPath = "/lianzhuo/idcard";
constexpr std::string_view kStorePath = "/polymerization-tools/antiindulge/set-auth-status";
constexpr std::string_view kOnlineTimePath =
    "/polymerization-tools/antiindulge/game-duration-today";

// Weights for the first 17 digits, leftmost first. readIdentityNumber() sums digit times weight
// and takes the remainder by 11 as an index into kCheckCharacters. A remainder of 0 calls for '1',
// and a remainder of 2 calls for 'X'. The order of both tables matters.
constexpr int kCheckWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr char kCheckCharacters[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};

// False for empty text as well, so a caller can convert what passes without a separate check.
bool allDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

// Expects digits only and does not check them; readIdentityNumber() has done so before it calls.
// The pieces it passes have two or four digits, so the int cannot overflow.
int number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

/// Adult from the 18th birthday on (born on 29 February: from 1 March of a common year).
bool adultOn(year_month_day birthday, year_month_day today) {
  // Adding 18 years can land on a day that does not exist. For a birthday of 2004-02-29 this gives
  // 2022-02-29, which is not ok(), so the last day of that February plus one day is taken:
  // 2022-03-01.
  year_month_day eighteenth{birthday.year() + years(18), birthday.month(), birthday.day()};
  if (!eighteenth.ok())
    eighteenth = year_month_day(
        sys_days(year_month_day_last(eighteenth.year(), month_day_last(eighteenth.month()))) +
        days(1));
  return sys_days(today) >= sys_days(eighteenth);
}

std::string twoDigits(unsigned v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Month and day are padded to two digits, so 5 March 2004 becomes "2004-03-05".
std::string dateText(year_month_day d) {
  return std::to_string(static_cast<int>(d.year())) + "-" +
         twoDigits(static_cast<unsigned>(d.month())) + "-" +
         twoDigits(static_cast<unsigned>(d.day()));
}

// Returns -1 for anything but a hex digit, which lets queryValue() tell a real escape from a stray
// percent sign.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The value of `key` in a URL's query, percent-escapes (and '+' for a space) undone.
std::optional<std::string> queryValue(std::string_view url, std::string_view key) {
  const size_t mark = url.find('?');
  if (mark == std::string_view::npos) return std::nullopt;
  std::string_view query = url.substr(mark + 1);
  // Pairs are taken from left to right and the first one with the key wins. The key is compared as
  // it stands in the URL, before any unescaping. In "a=1&b=x%20y+z" the key "b" yields "x y z".
  while (!query.empty()) {
    const size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const size_t eq = pair.find('=');
    if (pair.substr(0, eq) != key) continue;
    // A key without '=' counts as present with an empty value, unlike a missing key, which gives
    // nullopt.
    std::string_view raw = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
      // Both hex digits must lie inside the value. An incomplete or malformed escape is kept as it
      // is written, percent sign included.
      if (raw[i] == '%' && i + 2 < raw.size() && hexValue(raw[i + 1]) >= 0 &&
          hexValue(raw[i + 2]) >= 0) {
        out += static_cast<char>(hexValue(raw[i + 1]) * 16 + hexValue(raw[i + 2]));
        i += 2;
      } else {
        out += raw[i] == '+' ? ' ' : raw[i];
      }
    }
    return out;
  }
  return std::nullopt;
}

/// The path of `url` when it is on `origin`, else nothing.
std::optional<std::string_view> pathOn(std::string_view url, std::string_view origin) {
  // An empty origin would be a prefix of every URL, so it matches none. A host left unset in the
  // settings therefore has all its requests passed on.
  if (origin.empty() || !url.starts_with(origin)) return std::nullopt;
  std::string_view rest = url.substr(origin.size());
  if (!rest.empty() && rest[0] != '/' && rest[0] != '?') return std::nullopt;  // a longer host
  // The result is a view into `url`, so it must not outlive the caller's text. It is empty when
  // the URL is the bare origin.
  return rest.substr(0, rest.find('?'));
}

// pathOn() expects the character after the origin to be '/' or '?'. With a slash left at the end
// of the origin, the path would start one character late and be refused as a longer host.
std::string trimmedOrigin(std::string origin) {
  while (origin.ends_with('/')) origin.pop_back();
  return origin;
}

}  // namespace

// --- Identity numbers and names --------------------------------------------------------

std::optional<IdentityNumberFacts> readIdentityNumber(std::string_view text, year_month_day today) {
  // The length is checked first, so every fixed offset below is inside the text. The last
  // character is left out of the digit check because it may be an X.
  if (text.size() != 18 || !allDigits(text.substr(0, 17))) return std::nullopt;
  int sum = 0;
  for (int i = 0; i < 17; ++i) sum += (text[i] - '0') * kCheckWeights[i];
  const char check = text[17] == 'x' ? 'X' : text[17];
  if (check != kCheckCharacters[sum % 11]) return std::nullopt;
  // Offsets 6 to 9 hold the year, 10 and 11 the month, 12 and 13 the day. The region in the first
  // six digits counts towards the check sum but is not looked up.
  const year_month_day birthday{year(number(text.substr(6, 4))),
                                month(static_cast<unsigned>(number(text.substr(10, 2)))),
                                day(static_cast<unsigned>(number(text.substr(12, 2))))};
  // ok() has to come first: month 13 or 30 February has no meaningful sys_days to compare with
  // today.
  if (!birthday.ok() || sys_days(birthday) > sys_days(today)) return std::nullopt;
  return IdentityNumberFacts{birthday, (text[16] - '0') % 2 == 1};
}

// Decodes the UTF-8 by hand, one character per round, and stops at the first one that is neither
// an ideograph nor a separating dot. Dots may only stand between ideographs, so a leading, doubled
// or trailing dot is refused.
bool isPlausibleName(std::string_view name) {
  if (name.empty()) return false;
  bool lastWasDot = true;  // so that a name cannot start with a dot
  for (size_t at = 0; at < name.size();) {
    const auto b0 = static_cast<unsigned char>(name[at]);
    char32_t c = 0;
    size_t length = 0;
    // The lead byte gives the sequence length and the top bits of the code point. For the middle
    // dot, bytes C2 B7, c starts as 2 and the continuation byte makes it (2 << 6) | 0x37 = 0xB7.
    if (b0 >= 0xC0 && b0 < 0xE0)
      length = 2, c = b0 & 0x1F;
    else if (b0 >= 0xE0 && b0 < 0xF0)
      length = 3, c = b0 & 0x0F;
    else if (b0 >= 0xF0 && b0 < 0xF8)
      length = 4, c = b0 & 0x07;
    else
      return false;  // ASCII: no letter, digit or sign of a Chinese name
    // Must come before the continuation bytes are read, or a name cut off in mid-character would
    // be read past its end.
    if (at + length > name.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(name[at + k]);
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3F);
    }
    at += length;
    const bool dot = c == 0x00B7 || c == 0x30FB;  // the middle dot, or its full-width form
    const bool ideograph = (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
                           (c >= 0x20000 && c <= 0x323AF) || (c >= 0xF900 && c <= 0xFAFF);
    if (!dot && !ideograph) return false;
    if (dot && lastWasDot) return false;
    lastWasDot = dot;
  }
  // Still true here only if the last character was a dot.
  return !lastWasDot;
}

// --- The answers ---------------------------------------------------------------------------

class PublisherSimulator::Answer final : public WebRequest {
 public:
  // Status and text are settled at construction, but the request stays InProgress until complete()
  // runs, so scripts see it finish later as with a real transfer.
  Answer(std::string url, long status, std::string text)
      : url_(std::move(url)), status_(status), text_(std::move(text)) {}

  bool isDone() const override { return result_ != WebResult::InProgress; }
  WebResult result() const override { return result_; }
  // Reads 0 while the request is pending and after it was disposed.
  long status() const override { return isDone() && result_ != WebResult::Disposed ? status_ : 0; }
  const std::string& text() const override {
    return result_ == WebResult::Disposed ? none_ : text_;
  }
  const std::string& error() const override { return error_; }
  const std::string& url() const override { return url_; }
  // Only a pending request can be disposed; a finished one keeps its result, status and text.
  void dispose() override {
    if (result_ == WebResult::InProgress) result_ = WebResult::Disposed;
  }

  void complete() {
    // waiting_ still holds a request that was disposed before its frame came, so this check keeps
    // it Disposed.
    if (result_ != WebResult::InProgress) return;
    result_ = status_ >= 200 && status_ < 300 ? WebResult::Success : WebResult::ProtocolError;
    if (result_ == WebResult::ProtocolError) error_ = "HTTP " + std::to_string(status_);
  }

 private:
  std::string url_;
  long status_;
  std::string text_, error_, none_;
  WebResult result_ = WebResult::InProgress;
};

// polledInner_ is taken from inner_, which works because inner_ is declared first and so
// initialised first. It stays null when the real client is not a PolledWebClient, and it owns
// nothing.
PublisherSimulator::PublisherSimulator(std::unique_ptr<WebClient> inner, Hosts hosts)
    : inner_(std::move(inner)),
      polledInner_(dynamic_cast<PolledWebClient*>(inner_.get())),
      hosts_{trimmedOrigin(std::move(hosts.identity)), trimmedOrigin(std::move(hosts.publisher))} {}

std::unique_ptr<WebClient> PublisherSimulator::around(std::unique_ptr<WebClient> inner,
                                                      const Settings& settings) {
  // Only the exact text "true" turns the simulator on.
  if (settings.get("publisher.simulate") != "true") return inner;
  Hosts hosts{settings.get("identity.host"), settings.get("antiaddiction.host")};
  return std::make_unique<PublisherSimulator>(std::move(inner), std::move(hosts));
}

year_month_day PublisherSimulator::today() const {
  if (today_) return *today_;
  // Shifting the UTC time by eight hours before cutting it to days gives the local date: 17:00 UTC
  // on 1 May is already 2 May.
  return year_month_day(floor<days>(system_clock::now() + hours(8)));
}

double PublisherSimulator::seconds() const {
  if (clock_) return clock_();
  return duration<double>(steady_clock::now() - started_).count();
}

// The request is shared between the caller and waiting_, so it is completed by the next
// completeFinished() even if the caller has let go of it.
std::shared_ptr<WebRequest> PublisherSimulator::answer(std::string_view url, long status,
                                                       std::string text) {
  auto made = std::make_shared<Answer>(std::string(url), status, std::move(text));
  waiting_.push_back(made);
  return made;
}

// An empty optional means the URL is on neither host and the caller must forward it. Once a host
// matches, a request is always answered here, with 404 for an unknown path or the wrong method.
// The identity host is tried first.
std::optional<std::shared_ptr<WebRequest>> PublisherSimulator::simulated(std::string_view url,
                                                                         bool isPost,
                                                                         std::string_view body) {
  if (std::optional<std::string_view> path = pathOn(url, hosts_.identity)) {
    if (isPost || *path != kIdentityPath) return answer(url, 404, "");
    // As the service: "匹配" with what the number says of its holder, or a mismatch.
    const std::string cardno = queryValue(url, "cardno").value_or("");
    const std::string name = queryValue(url, "name").value_or("");
    // A bad number and an implausible name give the same mismatch reply. Its HTTP status is still
    // 200, so the request ends as Success and the script has to read resp.code.
    std::optional<IdentityNumberFacts> facts = readIdentityNumber(cardno, today());
    nlohmann::json reply;
    if (facts && isPlausibleName(name)) {
      reply["data"] = {{"sex", facts->male ? "男" : "女"},
                       {"address", ""},
                       {"birthday", dateText(facts->birthday)}};
      reply["resp"] = {{"code", 0}, {"desc", "匹配"}};
    } else {
      reply["data"] = {{"sex", ""}, {"address", ""}, {"birthday", ""}};
      reply["resp"] = {{"code", 5}, {"desc", "不匹配"}};
    }
    return answer(url, 200, reply.dump());
  }
  std::optional<std::string_view> path = pathOn(url, hosts_.publisher);
  if (!path) return std::nullopt;
  if (isPost && *path == kStorePath) {
    nlohmann::json stored;
    std::string error;
    // The order matters: the keys are looked up only once the body has parsed and is an object.
    // Only their presence is checked, and nothing is stored.
    const bool ok = parseJsonText(body, "the store request", stored, error) && stored.is_object() &&
                    stored.contains("gameid") && stored.contains("cardid") &&
                    stored.contains("realname");
    return ok ? answer(url, 200, R"({"result":"success","message":""})")
              : answer(url, 400, R"({"result":"fail","message":"bad request"})");
  }
  if (!isPost && *path == kOnlineTimePath) {
    const std::string cardid = queryValue(url, "cardid").value_or("");
    std::optional<IdentityNumberFacts> facts = readIdentityNumber(cardid, today());
    if (!facts) return answer(url, 400, R"({"result":"fail","message":"bad cardid"})");
    // An adult has nothing to limit; a minor has played for as long as this run has lasted.
    const bool adult = adultOn(facts->birthday, today());
    // In milliseconds: 90.5 seconds on the clock are reported as 90500.
    const long long played = adult ? 0 : static_cast<long long>(seconds() * 1000);
    const long long now =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    nlohmann::json reply = {{"result", "success"},
                            {"message", ""},
                            {"is_holiday", 0},
                            {"can_play", 1},
                            {"content",
                             {{"game_id", 5},
                              {"card_id", cardid},
                              {"real_name", ""},
                              {"auth_status", adult ? "2" : "1"},
                              {"last_online_timestamp", now},
                              {"duration_today", played}}}};
    return answer(url, 200, reply.dump());
  }
  return answer(url, 404, "");
}

// --- Routing -----------------------------------------------------------------------------

std::shared_ptr<WebRequest> PublisherSimulator::get(std::string_view url, HttpHeaders headers) {
  if (auto made = simulated(url, false, {})) return *made;
  return inner_->get(url, std::move(headers));
}

std::shared_ptr<WebRequest> PublisherSimulator::post(std::string_view url, std::string body,
                                                     HttpHeaders headers) {
  // simulated() only views the body, so it has to run before the body is moved into the real
  // client's call.
  if (auto made = simulated(url, true, body)) return *made;
  return inner_->post(url, std::move(body), std::move(headers));
}

std::shared_ptr<WebRequest> PublisherSimulator::getStatusOnly(std::string_view url,
                                                              HttpHeaders headers) {
  // A simulated answer carries its text here too; only the real client treats this call
  // differently from get().
  if (auto made = simulated(url, false, {})) return *made;
  return inner_->getStatusOnly(url, std::move(headers));
}

void PublisherSimulator::completeFinished() {
  if (polledInner_) polledInner_->completeFinished();
  std::vector<std::shared_ptr<Answer>> due;
  // Taking the whole list at once leaves waiting_ empty for the next frame and drops the
  // simulator's share of these answers when `due` goes out of scope.
  due.swap(waiting_);
  for (const auto& a : due) a->complete();
}

}  // namespace jr
