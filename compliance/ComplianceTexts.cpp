#include "compliance/ComplianceTexts.h"

namespace jr {

std::string detail::withCrLf(const char* source) {
  std::string out;
  for (const char* p = source; *p; ++p) {
    if (*p == '\r') continue;
    if (*p == '\n') out += '\r';
    out += *p;
  }
  return out;
}

const std::string& privacyPolicyText() {
  static const std::string text = detail::withCrLf(detail::kPrivacyPolicySource);
  return text;
}

const std::string& rightsHolderLine() {
  static const std::string text = detail::withCrLf(detail::kRightsHolderSource);
  return text;
}

const std::string& registrationNumberLine() {
  static const std::string text = detail::withCrLf(detail::kRegistrationNumberSource);
  return text;
}

}  // namespace jr
