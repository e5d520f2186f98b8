#include "compliance/PrivacyContent.h"

#include "compliance/ComplianceTexts.h"

namespace jr {

const std::string& PrivacyContent::company() { return rightsHolderLine(); }
const std::string& PrivacyContent::code() { return registrationNumberLine(); }
const std::string& PrivacyContent::str() { return privacyPolicyText(); }

void PrivacyContent::onCreate() {
  if (UiText own = object().text())
    own->text = str();
  else
    world().log().warning("PrivacyContent: object \"" + object().path() + "\" has no text");
}

void PrivacyContent::describe(ClassTable<PrivacyContent>&) {}

}  // namespace jr
