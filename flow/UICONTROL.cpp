// UICONTROL: the in-game panel that switches between the play view and the in-game menu; its
// buttons call click (by command word), menue and playo.
#include "flow/UICONTROL.h"

#include "analytics/AnalyticsClient.h"
#include "flow/StoreLinks.h"
#include "mission/VehicleReset.h"
#include "sdk/AdComponent.h"
#include "sdk/GameEntry.h"

namespace jr {

namespace {

/// The SDK's ad component, or nullptr with a warning naming the request that is dropped.
AdComponent* adComponent(World& world, std::string_view request) {
  if (!GameEntry::Ad)
    world.log().warning("UICONTROL: no ad component; \"" + std::string(request) + "\" is dropped");
  return GameEntry::Ad;
}

}  // namespace

void UICONTROL::onCreate() {
  moreGamesURL = StoreLinks::moreGames(world().settings());
  curGameURL = StoreLinks::otherGame(world().settings());
}

void UICONTROL::showMenu(bool shown) {
  // The view to show is switched on before the other goes off, so with both set there is no moment
  // with neither active. An unset one is skipped and the other still switches.
  if (shown) {
    if (menu) menu.setActive(true);
    if (game) game.setActive(false);
  } else {
    if (game) game.setActive(true);
    if (menu) menu.setActive(false);
  }
}

void UICONTROL::click() {
  // Words match exactly, case included. "menus" and "play2" switch views inside the current scene,
  // while "menu" and "play" replace the scene.
  const std::string& word = ScreenName;
  if (word == "quit") {
    // Sent ahead of the quit request, so the event is handed over first.
    AnalyticsClient::sendEvent(world(), "Backpage button click", "Yes (Quit)", "", 0);
    world().app().quit();
  } else if (word == "moregames") {
    world().app().openUrl(moreGamesURL);
  } else if (word == "menus") {
    showMenu(true);
  } else if (word == "menu") {
    world().scenes().replaceScene("menu");
  } else if (word == "close_preclose") {
    // The exit window closes through its own buttons; this panel has nothing to do.
  } else if (word == "rate") {
    AnalyticsClient::sendEvent(world(), "Backpage button click", "Rate", "", 0);
    world().app().openUrl(curGameURL);
  } else if (word == "play") {
    world().scenes().replaceScene(1);
  } else if (word == "play2") {
    showMenu(false);
  }
}

void UICONTROL::menue() {
  showMenu(true);
  if (AdComponent* ad = adComponent(world(), "BaoXiang")) ad->BaoXiang();
}

void UICONTROL::playo() {
  // The vehicle is put back before the play view is shown again.
  resetVehicleOf(*this);
  showMenu(false);
  // One lookup covers both requests: without a component there is a single warning, naming
  // BaoXiang, and the interstitial is dropped too.
  if (AdComponent* ad = adComponent(world(), "BaoXiang")) {
    ad->BaoXiang();
    ad->ShowInterstitialAd();
  }
}

void UICONTROL::describe(ClassTable<UICONTROL>& t) {
  t.field(JR_MEMBER(game));
  t.field(JR_MEMBER(menu));
  t.field(JR_MEMBER(ScreenName));
  t.field(JR_MEMBER(positioncar));
  t.field(JR_MEMBER(car));
  t.field(JR_MEMBER(wings));
  t.field(JR_MEMBER(accl));
  t.field(JR_MEMBER(fly));
  t.field(JR_MEMBER(turbines));
  t.field(JR_MEMBER(siren));
  t.field(JR_MEMBER(sirenobj));
  t.operation("click", &UICONTROL::click);
  t.operation("menue", &UICONTROL::menue);
  t.operation("playo", &UICONTROL::playo);
}

}  // namespace jr
