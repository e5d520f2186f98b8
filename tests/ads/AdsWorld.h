// The SDK's entry object that every ad test scene starts with, and a counter of OnRefresh.
#pragma once

#include <string>
#include <string_view>

#include "ads/AutoAdSettings.h"
#include "tests/support/TestSupport.h"

namespace jr::test {

inline constexpr std::string_view kSdkRootObject = R"(
  {"name": "SDK Root", "scripts": [{"class": "GameEntry"}, {"class": "AdComponent"},
                                   {"class": "NativeMsgReceiver"}]})";

/// A scene of the SDK's entry object followed by `objects` (JSON object texts, comma-separated).
inline std::string sceneWithSdk(std::string_view objects) {
  std::string scene = R"({"objects": [)" + std::string(kSdkRootObject);
  if (!objects.empty()) scene += "," + std::string(objects);
  return scene + "]}";
}

/// Counts OnRefresh while it lives.
struct RefreshCounter {
  int count = 0;
  RefreshCounter() {
    AutoAdSettings::OnRefresh.add(this, [this] { ++count; });
  }
  ~RefreshCounter() { AutoAdSettings::OnRefresh.remove(this); }
  RefreshCounter(const RefreshCounter&) = delete;
  RefreshCounter& operator=(const RefreshCounter&) = delete;
};

}  // namespace jr::test
