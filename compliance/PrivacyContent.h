// Fills the text element of its own object with the privacy policy.
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class PrivacyContent : public SceneScript {
 public:
  static const std::string& company();  // the rights-holder line (not shown here)
  static const std::string& code();     // the registration-number line (not shown here)
  static const std::string& str();      // the privacy policy

  void onCreate();

  static void describe(ClassTable<PrivacyContent>& t);
};

}  // namespace jr
