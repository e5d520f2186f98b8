// Held buttons: the press and release operations they call, where they find them, and what
// a scene that names a missing script or operation gets.
#include <gtest/gtest.h>

#include <string>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"
#include "vehicles/flight/HeliController.h"
#include "vehicles/flight/HoldButton.h"

namespace jr::test {
namespace {

// The fields go to the script unchanged, so a test can leave out "target" or "script" to try how
// the button finds its receiver.
Json holdButton(const char* name, Json fields) {
  return {{"name", name},
          {"button", Json::object()},
          {"scripts", Json::array({{{"class", "HoldButton"}, {"fields", fields}}})}};
}

// The scene holds two controllers: one on Heli, the usual target, and one on OnItself beside its
// own button. A call that reaches the wrong one therefore shows up in its flags.
class HoldButtonTest : public ::testing::Test {
 protected:
  void load(Json buttons) {
    Json heli = {{"name", "Heli"},
                 {"body", Json::object()},
                 {"scripts", Json::array({{{"class", "HeliController"}}})}};
    Json onHeli = holdButton("OnItself", {{"press", "leftsa"}, {"release", "unleftsa"}});
    onHeli["scripts"].push_back({{"class", "HeliController"}});
    Json scene = {
        {"objects", Json::array({heli, onHeli, {{"name", "UI"}, {"children", buttons}}})}};
    world_ = worldWithScene(scene.dump());
    // A zero-length frame is enough for the buttons to look up their receivers: the test of
    // missing names reads the logged errors straight after load, before any press.
    world_->runFrame(0);
    heli_ = world_->find("Heli").script<HeliController>();
    ASSERT_NE(heli_, nullptr);
  }
  // Only lines at error level count, and the fragment may stand anywhere in the text.
  bool logged(const std::string& fragment) {
    for (const LogLine& line : world_->log().lines())
      if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos)
        return true;
    return false;
  }

  std::unique_ptr<EngineWorld> world_;
  HeliController* heli_ = nullptr;
};

TEST_F(HoldButtonTest, PressCallsOneOperationAndLettingGoTheOther) {
  // ByClass names the script that it calls. FirstWithThem gives only the operations, so the
  // receiver has to be found among the scripts on the target by what they offer.
  load(Json::array(
      {holdButton("ByClass", {{"target", "/Heli"},
                              {"script", "HeliController"},
                              {"press", "upsa"},
                              {"release", "unupsa"}}),
       holdButton("FirstWithThem",
                  {{"target", "/Heli"}, {"press", "downsa"}, {"release", "undownsa"}})}));
  SceneObject byClass = world_->findByPath("/UI/ByClass");
  world_->pointerDown(byClass, {});
  EXPECT_TRUE(heli_->upse);
  // Presses are not counted: after two downs, a single up already releases.
  world_->pointerDown(byClass, {});  // a second finger changes nothing
  world_->pointerUp(byClass, {});
  EXPECT_FALSE(heli_->upse);
  // The flag is set by hand because it is false after the release above, and a stray call to
  // unupsa would otherwise leave no trace.
  heli_->upse = true;
  world_->pointerUp(byClass, {});  // no release without a press
  EXPECT_TRUE(heli_->upse);

  SceneObject first = world_->findByPath("/UI/FirstWithThem");
  world_->pointerDown(first, {});
  EXPECT_TRUE(heli_->downs);
  world_->click(first);
  EXPECT_FALSE(heli_->downs);

  // Without a target the button's own object receives the calls.
  SceneObject onItself = world_->findByPath("/OnItself");
  // This is a different controller from heli_, and the checks below show that only this one gets
  // the call.
  HeliController* own = onItself.script<HeliController>();
  world_->pointerDown(onItself, {});
  EXPECT_TRUE(own->lefto);
  EXPECT_FALSE(heli_->lefto);
  onItself.script<HoldButton>()->setEnabled(false);  // letting go by being switched off
  EXPECT_FALSE(own->lefto);
}

TEST_F(HoldButtonTest, MissingScriptsAndOperationsAreReportedAndPressesDoNothing) {
  load(Json::array(
      {holdButton("NoSuchOperation", {{"target", "/Heli"},
                                      {"script", "HeliController"},
                                      {"press", "upsa"},
                                      {"release", "letgo"}}),
       holdButton("NoSuchScript",
                  {{"target", "/Heli"}, {"script", "Rotor"}, {"press", "upsa"}, {"release", ""}}),
       holdButton("NoScriptWithBoth",
                  {{"target", "/Heli"}, {"press", "spin"}, {"release", "unupsa"}})}));
  EXPECT_TRUE(logged("/UI/NoSuchOperation: HeliController has no operation \"letgo\""));
  EXPECT_TRUE(logged("/UI/NoSuchScript: no script \"Rotor\""));
  // One matching operation is not enough. The controller does have unupsa, but without spin it is
  // not chosen, and the message names both operations.
  EXPECT_TRUE(logged("/UI/NoScriptWithBoth: no script with \"spin\" and \"unupsa\" on /Heli"));
  SceneObject partly = world_->findByPath("/UI/NoSuchOperation");
  world_->pointerDown(partly, {});
  EXPECT_TRUE(heli_->upse);  // the operation that exists still works
  world_->pointerUp(partly, {});
  // The missing "letgo" leaves nothing to call on release, so upse stays true. It is then cleared
  // by hand, so that a press from the next two buttons that got through to upsa would be seen.
  EXPECT_TRUE(heli_->upse);
  heli_->upse = false;
  for (const char* path : {"/UI/NoSuchScript", "/UI/NoScriptWithBoth"}) {
    world_->pointerDown(world_->findByPath(path), {});
    world_->pointerUp(world_->findByPath(path), {});
  }
  EXPECT_FALSE(heli_->upse);
}

TEST_F(HoldButtonTest, ATargetGoneBeforeTheReleaseIsLeftAlone) {
  load(Json::array(
      {holdButton("Up", {{"target", "/Heli"}, {"press", "upsa"}, {"release", "unupsa"}})}));
  SceneObject up = world_->findByPath("/UI/Up");
  world_->pointerDown(up, {});
  // The helicopter goes while the button is still held, and a frame runs before the finger lifts.
  // heli_ pointed to a script on that object, so it must not be used from here on.
  world_->find("Heli").destroy();
  world_->runFrame();
  world_->pointerUp(up, {});  // the receiver is gone: nothing is called
  // The button must still end its own hold, even though it has no receiver left to tell.
  EXPECT_FALSE(up.script<HoldButton>()->held);
}

}  // namespace
}  // namespace jr::test
