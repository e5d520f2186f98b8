// APKManager: the strip of four service buttons (privacy policy, customer service, more games,
// clean the app's data): which are shown follows the app platform; each click opens its page
// through the SDK.
#include "ads/APKManager.h"

#include <optional>

#include "ads/AdUtils.h"
#include "ads/AutoAdSettings.h"
#include "sdk/AdComponent.h"

namespace jr {

namespace {

/// The first button on the object or among its children, depth first.
UiButton firstButton(SceneObject object) {
  if (!object) return {};
  if (UiButton button = object.button()) return button;
  for (int i = 0; i < object.childCount(); ++i)
    if (UiButton button = firstButton(object.child(i))) return button;
  return {};
}

// The result is a mask for Set. Oppo gives 14 = 8 + 4 + 2, so privacy, service and more show and
// clean hides; Hw without the flag gives 9 = 8 + 1, so privacy and clean show. No value means
// "leave the buttons alone", unlike a mask of 0, which would hide all four.
std::optional<int> maskFor(GamePlatform platform, bool isRongYao) {
  switch (platform) {
    case GamePlatform::Hw:
      return isRongYao ? 8 : 9;
    case GamePlatform::Oppo:
      return 14;
    case GamePlatform::Vivo:
      return 12;
    case GamePlatform::Xm:
      return 8;
    default:
      return std::nullopt;
  }
}

}  // namespace

void APKManager::SetPlatform() {
  const AutoAdSettings* settings = AutoAdSettings::Instance;
  if (!settings) {
    world().log().warning("APKManager: no AutoAdSettings; the buttons stay as they are");
    return;
  }
  if (std::optional<int> mask = maskFor(settings->platform, settings->isRongYao)) {
    Set(*mask);
    return;
  }
  AdUtils::Log(world(), "不支持自动设置的平台 :" + gamePlatformName(settings->platform));
}

void APKManager::Set(int b) {
  if (privacy) privacy.setActive((b & 8) != 0);
  if (service) service.setActive((b & 4) != 0);
  if (more) more.setActive((b & 2) != 0);
  if (clean) clean.setActive((b & 1) != 0);
}

void APKManager::Privacy() {
  if (AdComponent* ad = AdUtils::adComponent(world(), "PrivacyPolicy")) ad->PrivacyPolicy({});
}

void APKManager::Service() {
  if (AdComponent* ad = AdUtils::adComponent(world(), "ShowContact"))
    ad->ContactCustomerService({});
}

void APKManager::More() {
  if (AdComponent* ad = AdUtils::adComponent(world(), "MoreWonderful")) ad->MoreWonderful({});
}

void APKManager::CleanPackage() {
  if (AdComponent* ad = AdUtils::adComponent(world(), "CleanPackageData")) ad->CleanPackageData({});
}

std::vector<std::function<void()>> APKManager::Builder(std::function<void()> action) {
  return {std::move(action)};
}

void APKManager::onCreate() {
  const std::pair<SceneObject, void (APKManager::*)()> wiring[] = {
      {privacy, &APKManager::Privacy},
      {service, &APKManager::Service},
      {more, &APKManager::More},
      {clean, &APKManager::CleanPackage}};
  for (const auto& entry : wiring) {
    UiButton button = firstButton(entry.first);
    if (!button) continue;
    // Copied out of the local table, because the click handler runs long after that table is gone.
    auto operation = entry.second;
    button->onClick = Builder([this, operation] { (this->*operation)(); });
  }
}

void APKManager::onEnabled() {
  // The subscription is keyed by this object, which is how onDisabled finds it again. Refreshes
  // raised while disabled are missed, so the direct call below catches up with the current
  // platform.
  AutoAdSettings::OnRefresh.add(this, [this] { SetPlatform(); });
  SetPlatform();
}

void APKManager::onDisabled() { AutoAdSettings::OnRefresh.remove(this); }

void APKManager::describe(ClassTable<APKManager>& t) {
  t.field(JR_MEMBER(privacy));
  t.field(JR_MEMBER(service));
  t.field(JR_MEMBER(more));
  t.field(JR_MEMBER(clean));
  t.operation("SetPlatform", &APKManager::SetPlatform);
  t.operation("Privacy", &APKManager::Privacy);
  t.operation("Service", &APKManager::Service);
  t.operation("More", &APKManager::More);
  t.operation("CleanPackage", &APKManager::CleanPackage);
}

}  // namespace jr
