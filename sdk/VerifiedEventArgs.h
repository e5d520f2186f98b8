// The identity gate's event records, fired by the antiaddiction component and handled by the
// verification panel.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/GameEventArgs.h"

namespace jr {

/// The identity check failed (network, service or answer): the form takes another try.
class VerifiedFailedEventArgs final : public GameEventArgs {
 public:
  static constexpr int EventId = 501;
  int Id() const override { return EventId; }
  void Clear() override {}
};

class VerifiedUnderageEventArgs final : public GameEventArgs {
 public:
  static constexpr int EventId = 502;
  int Id() const override { return EventId; }
  void Clear() override {}
};

class VerifiedAdultEventArgs final : public GameEventArgs {
 public:
  static constexpr int EventId = 503;
  int Id() const override { return EventId; }
  void Clear() override {}
};

class VerifiedQuitGameArgs final : public GameEventArgs {
 public:
  static constexpr int EventId = 504;
  bool IsOnlineTimeup = false;  // true: today's time is used up; false: the curfew
  std::string Tips;             // always empty here
  int Id() const override { return EventId; }
  void Clear() override {
    IsOnlineTimeup = false;
    Tips.clear();
  }
};

class VerifiedTipsArgs final : public GameEventArgs {
 public:
  static constexpr int EventId = 505;
  std::int32_t LeftTime = 0;  // minutes left today
  bool IsHoliday = false;
  int Id() const override { return EventId; }
  void Clear() override {
    LeftTime = 0;
    IsHoliday = false;
  }
};

}  // namespace jr
