// The identity gate's reading of its two services' answers: any bytes parse, or are refused
// with a reason, without a crash; a birthday read from an answer is a valid date; and the
// masked text for the log keeps no string value of a JSON answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/JsonText.h"
#include "sdk/AntiaddictionWire.h"
#include "sdk/BirthDate.h"

namespace {

void checkMasked(const nlohmann::json& value) {
  if (value.is_string()) {
    for (char c : value.get_ref<const std::string&>())
      if (c != '*') std::abort();
  } else if (value.is_structured()) {
    for (const auto& item : value) checkMasked(item);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;

  if (auto identity = jr::parseALiRes(text, error)) {
    if (!error.empty()) std::abort();
    if (auto birthday = jr::parseBirthday(identity->data.birthday)) {
      if (!birthday->ok()) std::abort();
      (void)jr::isAdultOn(*birthday, std::chrono::year(2026) / 12 / 23);
    }
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }

  if (auto online = jr::parseUserOnlineResult(text, error)) {
    if (!error.empty()) std::abort();
  } else if (error.empty()) {
    std::abort();
  }

  const std::string masked = jr::maskPersonal(text);
  nlohmann::json doc;
  std::string ignored;
  if (jr::parseJsonText(text, "input", doc, ignored) && doc.is_structured()) {
    nlohmann::json again;
    if (!jr::parseJsonText(masked, "masked", again, ignored)) std::abort();
    checkMasked(again);
  }
  return 0;
}
