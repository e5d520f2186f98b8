/*
 * Guards the names by which scene files and buttons reach the mission scripts. A table lists the
 * expected names for each class, and the first test looks them up in the global script registry,
 * so renaming or dropping one fails here instead of when a scene loads. The second test checks
 * that static requests do not carry over into a new world.
 */
#include "mission/MissionScripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/checkpoint.h"
#include "mission/whichoff.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// The names scenes and buttons use: each class with its fields, operations and statics.
struct ClassNames {
  const char* name;
  // Names that must be registered. A class may have further fields or operations without failing
  // the test.
  std::vector<std::string> fields;
  std::vector<std::string> operations;
  // The complete list in registration order, unlike the two above. An empty list means the class
  // must have no statics.
  std::vector<std::string> statics;
};

const std::vector<ClassNames>& missionClasses() {
  // Spellings are kept exactly as registered, since the lookup is by string; correcting one here
  // without changing the class and the scenes breaks the match.
  static const std::vector<ClassNames> classes = {
      {"checkpoint",
       {"admob", "truck", "cp", "des", "n", "ctext", "tex"},
       {"relo", "rest"},
       {"go"}},
      {"fuelbar",
       {"timer1", "maximum", "fuel_", "Bg", "refuel", "all", "caro", "mincheck"},
       {},
       {}},
      {"refuelbar",
       {"button", "timer1", "maximum", "speed", "fuel_", "fuelphon", "max", "n", "k", "maxvar",
        "sized", "onepercent", "gogo", "gui"},
       {"go", "showinterstitial"},
       {}},
      {"whichoff", {}, {}, {"reset", "show"}},
      {"enabledeact", {"refuel"}, {}, {}},
      {"watercheck", {"unwater", "Game"}, {}, {}},
      {"zwaterb",
       {"mus", "Game", "Watero", "waitnext", "positioncar", "car", "wings", "booms", "audi", "accl",
        "fly", "turbines", "siren", "sirenobj"},
       {"respawn"},
       {}},
      {"respawntime", {"resptime"}, {}, {}},
      {"awakeposition", {"positi"}, {}, {}},
      {"spawncar", {"car"}, {}, {}},
      {"siren",
       {"siren1", "siren2", "audi", "speed", "sirenmax", "sirenmin", "sir1", "sir2", "isblue",
        "playings", "volummax", "useflare", "ss1", "ss2"},
       {"playsiren"},
       {}},
      {"portals", {"p1", "p2"}, {}, {}},
      {"controlportol", {"p1", "p2", "pp1", "pp2", "distact", "dist1", "dist2", "car"}, {}, {}},
      {"warning_message",
       {"distance", "maxdistance", "btoomdistance", "car", "warning", "Game", "btoom"},
       {},
       {}},
      {"warningo", {"clip", "audi", "warn", "pic", "repic"}, {}, {}},
      {"warningtime", {"ti", "game", "btoom", "speedtime"}, {}, {}},
      {"flames", {"f1", "f2", "flam"}, {"Flame"}, {}},
      {"Torchelight",
       {"TorchLight", "MainFlame", "BaseFlame", "Etincelles", "Fumee", "MaxLightIntensity",
        "IntensityLight"},
       {},
       {}},
      {"checkoff", {"o1", "o2"}, {}, {}},
      {"parento", {}, {}, {}},
      {"copypos", {"cop", "velocit"}, {}, {}},
      {"copyrotation", {"target"}, {}, {}},
      {"rotcopy", {"cam"}, {}, {}},
      {"countways", {"counts"}, {}, {}},
      {"destroy", {}, {}, {}},
      {"enabla", {"o1"}, {}, {}},
      {"enablasparentmesh", {"par", "thi"}, {}, {}},
      {"enablea", {}, {"on", "off"}, {}},
      {"enablecheck", {"gam", "siren"}, {}, {}},
      {"enablecheck2", {"gam", "cam2", "own"}, {}, {}},
      {"fpsdisplay", {}, {}, {}},
      {"green", {}, {"changecolor"}, {}},
      {"green1", {}, {"changecolor1", "changecolor2"}, {}},
      {"ondisabled", {}, {}, {}},
      {"randomcar", {"car"}, {}, {}},
  };
  return classes;
}

TEST(MissionScriptsTest, EveryClassIsRegisteredWithTheNamesScenesAndButtonsUse) {
  // The registry is global, but it is filled when a world is set up, so this line must come before
  // the lookups although the world is not used again.
  auto world = worldWithScene(R"({"objects": []})");  // registers the game's scripts
  const ScriptRegistry& registry = ScriptRegistry::global();
  for (const ClassNames& c : missionClasses()) {
    SCOPED_TRACE(c.name);
    const ScriptClassInfo* info = registry.find(c.name);
    // Stops the whole test at the first missing class, because info is dereferenced below.
    ASSERT_NE(info, nullptr);
    for (const std::string& field : c.fields) EXPECT_NE(info->field(field), nullptr) << field;
    for (const std::string& op : c.operations) {
      const OperationInfo* operation = info->operation(op);
      ASSERT_NE(operation, nullptr) << op;
      // These operations are expected to be registered as taking no string argument.
      EXPECT_FALSE(operation->takesString) << op;
    }
    std::vector<std::string> statics;
    for (const StaticFieldInfo& s : info->statics) statics.push_back(s.name);
    // Compares whole vectors, so an extra, missing or reordered static fails: whichoff must give
    // reset and then show.
    EXPECT_EQ(statics, c.statics);
  }
}

TEST(MissionScriptsTest, RequestsLeftByAnEarlierGameAreClearedWhenANewWorldStarts) {
  // This world stays alive while the second one starts, so the flags must be cleared by the start
  // of a world and not by the end of the old one.
  auto first = worldWithScene(R"({"objects": []})");
  checkpoint::go = true;
  whichoff::reset = true;
  auto second = worldWithScene(R"({"objects": []})");
  EXPECT_FALSE(checkpoint::go);
  EXPECT_FALSE(whichoff::reset);
}

}  // namespace
}  // namespace jr::test
