// The publisher's identity service and play-time server as a desktop build answers them when
// "publisher.simulate" is on: a web client in front of the real one that answers requests to
// the two configured hosts itself, the way the services would, and passes every other on.
// The game's scripts still send their real requests; only the answers are made here.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Settings.h"
#include "engine/net/PolledWebClient.h"

namespace jr {

/// What a resident identity number says of its holder.
struct IdentityNumberFacts {
  std::chrono::year_month_day birthday;
  bool male = false;  // an odd sequence number
};

/// The facts of a well-formed 18-character resident identity number: a 6-digit region, an
/// 8-digit birth date that is a real day not after `today`, a 3-digit sequence number, and
/// the check character of ISO 7064 MOD 11-2 (X or x for ten). Nothing for any other text.
std::optional<IdentityNumberFacts> readIdentityNumber(std::string_view number,
                                                      std::chrono::year_month_day today);

/// A name of Chinese characters, with a middle dot (U+00B7) between parts as some names have.
bool isPlausibleName(std::string_view name);

class PublisherSimulator final : public PolledWebClient {
 public:
  struct Hosts {
    std::string identity;   // the identity service's origin ("https://host")
    std::string publisher;  // the publisher's play-time server's origin
  };

  /// Passes requests to other hosts to `inner`.
  PublisherSimulator(std::unique_ptr<WebClient> inner, Hosts hosts);

  /// `inner` behind a simulator for the hosts of `settings` ("identity.host",
  /// "antiaddiction.host") when "publisher.simulate" is "true"; `inner` itself otherwise.
  static std::unique_ptr<WebClient> around(std::unique_ptr<WebClient> inner,
                                           const Settings& settings);

  std::shared_ptr<WebRequest> get(std::string_view url, HttpHeaders headers = {}) override;
  std::shared_ptr<WebRequest> post(std::string_view url, std::string body,
                                   HttpHeaders headers = {}) override;
  std::shared_ptr<WebRequest> getStatusOnly(std::string_view url,
                                            HttpHeaders headers = {}) override;
  /// Answers made since the last call complete now, as the real ones would at a frame boundary.
  void completeFinished() override;

  /// The day the birth dates are checked against; the calendar's today in UTC+8 when unset.
  void setToday(std::chrono::year_month_day today) { today_ = today; }
  /// Seconds since some start, for a minor's play time today; a steady clock when unset.
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

  class Answer;

 private:
  std::shared_ptr<WebRequest> answer(std::string_view url, long status, std::string text);
  std::optional<std::shared_ptr<WebRequest>> simulated(std::string_view url, bool isPost,
                                                       std::string_view body);
  std::chrono::year_month_day today() const;
  double seconds() const;

  std::unique_ptr<WebClient> inner_;
  PolledWebClient* polledInner_ = nullptr;
  Hosts hosts_;
  std::optional<std::chrono::year_month_day> today_;
  std::function<double()> clock_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::vector<std::shared_ptr<Answer>> waiting_;  // answered, not yet completed
};

}  // namespace jr
