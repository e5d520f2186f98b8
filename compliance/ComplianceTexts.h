// The start screen's product texts: the privacy policy, the rights-holder line and the
// registration-number line (assets/text/, built in). Paragraphs are separated by CR LF.
#pragma once

#include <string>

namespace jr {

const std::string& privacyPolicyText();
const std::string& rightsHolderLine();
const std::string& registrationNumberLine();

namespace detail {
extern const char* const kPrivacyPolicySource;
extern const char* const kRightsHolderSource;
extern const char* const kRegistrationNumberSource;
/// The text with every line feed as CR LF (the asset files keep plain line feeds).
std::string withCrLf(const char* source);
}  // namespace detail

}  // namespace jr
