// The mission world's scripts at work: one headless frame of a scene where each of them runs
// (checkpoint counter, fuel burning, refuel gauge filling, crash countdown, siren, gates,
// warnings, torches, the small object scripts, and those that act once at the start), scaled by
// copies of the whole set; the two restarts a player triggers (checkpoint and crash respawn); and
// loading and replacing the scene. Steady frames must not allocate.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

#include <string>

#include "app/GameScripts.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "mission/checkpoint.h"
#include "mission/zwaterb.h"

namespace {

// Copies the text into a new string with each occurrence of marker replaced. The search runs over
// the source text, not over the result, so inserted text is never searched again and may itself
// contain the marker. The marker must not be empty, because the scan would then never move
// forward.
std::string substitute(const std::string& text, std::string_view marker, const std::string& with) {
  std::string out;
  size_t from = 0;
  // Here from is the first character not yet copied and at is the next match. Each pass copies the
  // stretch between them, then the replacement, and jumps over the marker.
  for (size_t at; (at = text.find(marker, from)) != std::string::npos; from = at + marker.size())
    out.append(text, from, at - from).append(with);
  // Copies the tail after the last match. Without a match from is still 0 and the whole text is
  // returned unchanged; with a match at the very end from equals the length and nothing is added.
  return out.append(text, from, std::string::npos);
}

// One mission's worth of scripts; names repeat across copies, as each copy stands for a level.
std::string missionSet(int copy) {
  const std::string c = std::to_string(copy);
  // A capital C at the end of a name or path segment is a placeholder for the copy number, and [X,
  // stands for the set's x position. Names without it, such as Truck or Keeper, are the same in
  // every copy. A new name that must differ between copies needs the C in its definition and in
  // each path that refers to it.
  std::string set = R"(
  {"name": "Truck", "position": [X, 1, 0], "body": {"useGravity": false},
   "colliders": [{"shape": "box", "size": [1, 1, 1]}],
   "scripts": [{"class": "watercheck", "fields": {"unwater": "/CrashC", "Game": "/GameC"}},
               {"class": "portals", "fields": {"p1": "/ExitC", "p2": "/ExitC"}}]},
  {"name": "cam1", "position": [0, 30, 0], "scripts": [{"class": "rotcopy", "fields": {"cam": "/Truck"}}]},
  {"name": "ExitC", "position": [0, 1, -50]},
  {"name": "MarkersC", "children": [{"name": "M1"}, {"name": "M2", "position": [5, 0, 0]}]},
  {"name": "GameC", "children": [
    {"name": "Counter", "text": {}},
    {"name": "Gauge", "image": {"filled": true}},
    {"name": "Back", "image": {}, "rect": {}},
    {"name": "Fuel", "scripts": [{"class": "fuelbar", "fields": {
      "timer1": 1e9, "maximum": 1e9, "fuel_": "/GameC/Gauge", "Bg": "/GameC/Back",
      "refuel": "/RefuelC", "all": "/GameC", "caro": "/Truck", "mincheck": 0}}]},
    {"name": "Accl", "image": {"color": [0, 1, 0, 1]}, "scripts": [{"class": "green"}, {"class": "green1"}]},
    {"name": "Fly", "image": {}, "scripts": [{"class": "green"}]},
    {"name": "SirenButton", "image": {}, "scripts": [{"class": "green"}]},
    {"name": "Fps", "text": {}, "scripts": [{"class": "fpsdisplay"}]},
    {"name": "Hider", "scripts": [{"class": "enabledeact", "fields": {"refuel": "/SpareC"}}]}]},
  {"name": "SpareC"},
  {"name": "Keeper", "scripts": [{"class": "checkpoint", "fields": {
    "cp": ["/MarkersC/M1", "/MarkersC/M2"], "n": 2, "ctext": "/GameC/Counter"}}]},
  {"name": "RefuelC", "children": [
    {"name": "RefuelGauge", "image": {"filled": true}}, {"name": "Continue", "active": false}],
   "scripts": [{"class": "refuelbar", "fields": {"button": "/RefuelC/Continue", "maximum": 1e9,
     "speed": 1, "fuel_": "/RefuelC/RefuelGauge", "gui": "/GameC"}}]},
  {"name": "Flags", "scripts": [{"class": "whichoff"}]},
  {"name": "Music", "sound": {"clip": "theme", "loop": true}},
  {"name": "Jets", "scripts": [{"class": "turbines"}]},
  {"name": "Wings", "scripts": [{"class": "wingsanim"}]},
  {"name": "Blue", "light": {}}, {"name": "Red", "light": {}},
  {"name": "Flare1", "light": {}}, {"name": "Flare2", "light": {}},
  {"name": "Horn", "sound": {"clip": "siren", "loop": true}},
  {"name": "Lights", "scripts": [{"class": "siren", "fields": {
    "siren1": "/Blue", "siren2": "/Red", "audi": "/Horn", "speed": 1, "sirenmin": 0.5,
    "sirenmax": 2, "isblue": true, "playings": true, "volummax": 0.8, "useflare": true,
    "ss1": "/Flare1", "ss2": "/Flare2"}}, {"class": "enablea"}]},
  {"name": "CrashC", "sound": {},
   "scripts": [{"class": "zwaterb", "fields": {
     "mus": "/Music", "Game": "/GameC", "Watero": "/SpareC", "waitnext": 1e9, "positioncar": "/ExitC",
     "car": "/Truck", "wings": "/Wings", "booms": "crash", "audi": "/CrashC", "accl": "/GameC/Accl",
     "fly": "/GameC/Fly", "turbines": "/Jets", "siren": "/GameC/SirenButton", "sirenobj": "/Lights"}}],
   "children": [{"name": "Count", "text": {}, "scripts": [{"class": "respawntime"}]}]},
  {"name": "GatesC", "children": [{"name": "G1"}, {"name": "G2"}]},
  {"name": "Gates", "scripts": [{"class": "controlportol", "fields": {
    "p1": "/GatesC/G1", "p2": "/GatesC/G2", "pp1": "/ExitC", "pp2": "/MarkersC/M2",
    "distact": 30, "car": "/Truck"}}]},
  {"name": "WarnC", "children": [{"name": "SignC"}, {"name": "Beeper", "sound": {}}]},
  {"name": "Leash", "scripts": [{"class": "warning_message", "fields": {
    "maxdistance": 1e6, "btoomdistance": 2e6, "car": "/Truck", "warning": "/WarnC/SignC",
    "Game": "/GameC", "btoom": "/SpareC"}}]},
  {"name": "Blink", "scripts": [{"class": "warningo", "fields": {
    "clip": "beep", "audi": "/WarnC/Beeper", "warn": "/WarnC/SignC", "repic": 0.05}}]},
  {"name": "Timer", "text": {}, "scripts": [{"class": "warningtime", "fields": {
    "game": "/GameC", "btoom": "/SpareC", "speedtime": 1e-6}}]},
  {"name": "Fire", "sound": {}, "scripts": [{"class": "flames", "fields": {"f1": "/TorchC", "f2": "/TorchC"}}]},
  {"name": "TorchC", "children": [
     {"name": "Light", "light": {}}, {"name": "Flame", "particles": {}}, {"name": "Base", "particles": {}},
     {"name": "Sparks", "particles": {}}, {"name": "Smoke", "particles": {}}],
   "scripts": [{"class": "Torchelight", "fields": {
     "TorchLight": "/TorchC/Light", "MainFlame": "/TorchC/Flame", "BaseFlame": "/TorchC/Base",
     "Etincelles": "/TorchC/Sparks", "Fumee": "/TorchC/Smoke", "MaxLightIntensity": 2,
     "IntensityLight": 1}}]},
  {"name": "Small", "drawable": {}, "children": [
    {"name": "Trim", "drawable": {}, "scripts": [{"class": "enablasparentmesh"}]},
    {"name": "Path", "scripts": [{"class": "countways"}]}],
   "scripts": [
    {"class": "checkoff", "fields": {"o1": "/SpareC", "o2": "/WarnC/SignC"}},
    {"class": "copyrotation", "fields": {"target": "/Truck"}},
    {"class": "enablecheck", "fields": {"gam": "/GameC", "siren": "/Lights"}},
    {"class": "enablecheck2", "fields": {"gam": "/SpareC", "cam2": "/SpareC", "own": "/OwnC"}}]},
  {"name": "OwnC"},
  {"name": "StartsC", "children": [{"name": "S1", "position": [X, 0, 3]}, {"name": "S2", "position": [X, 0, 6]}]},
  {"name": "Crate", "scripts": [{"class": "awakeposition", "fields": {"positi": ["/StartsC/S1", "/StartsC/S2"]}}]},
  {"name": "PickC", "children": [{"name": "Van", "active": false}, {"name": "Bus", "active": false}],
   "scripts": [{"class": "randomcar", "fields": {"car": ["/PickC/Van", "/PickC/Bus"]}},
               {"class": "enabla", "fields": {"o1": "/OwnC"}}]},
  {"name": "Walls", "scripts": [{"class": "checkoff", "fields": {"o1": "/SpareC", "o2": "/OwnC"}}]},
  {"name": "Brick", "scripts": [{"class": "parento"}, {"class": "copypos", "fields": {"cop": "/StartsC/S1"}}]},
  {"name": "Puff", "scripts": [{"class": "destroy"}, {"class": "ondisabled"}]},
  {"name": "Wreckable", "position": [X, 0, -30], "colliders": [{"shape": "box", "isTrigger": true}],
   "scripts": [{"class": "spawncar", "fields": {"car": "Wreck"}}]})";
  // Sets stand 20 m apart, so no two sets' bodies touch.
  set = substitute(set, "[X,", std::string(1, '[').append(std::to_string(copy * 20)).append(","));
  // Numbers the names that end a JSON string: in copy 3, "/CrashC" becomes "/Crash3". The quote in
  // the marker keeps other capitals apart, so the C of "Counter" stays.
  set = substitute(set, "C\"", std::string(c).append("\""));
  // Numbers the segments inside a path, which the quote marker cannot match: "/GameC/Counter"
  // becomes "/Game3/Counter". Without this pass such paths would name parents that do not exist.
  set = substitute(set, "C/", std::string(c).append("/"));
  return set;
}

// The spawncar script in each set refers to "Wreck" in its car field, so this text is registered
// under that same name before the scene starts.
constexpr const char* kWreck = R"({"name": "Wreck", "drawable": {}})";

// Joins the sets into one scene, with a comma before each set but the first. Two copies give sets
// 0 and 1, at x = 0 and x = 20; zero copies give a valid scene with an empty object list.
std::string missionScene(int copies) {
  std::string scene = R"({"objects": [)";
  for (int i = 0; i < copies; ++i) scene.append(i ? "," : "").append(missionSet(i));
  return scene.append("]}");
}

// A world with the mission scene started, ready to be warmed up. Callers must check ok before they
// run frames or look up scripts; on failure the reason is in world.lastLoadError().
struct MissionWorld {
  jr::EngineWorld world;
  bool ok = false;
  explicit MissionWorld(int copies) {
    // The scene refers to its scripts by class name, so the registry is filled before the scene
    // starts. It is the global one and is filled again for each world built, so registration has
    // to bear repeating.
    jr::registerGameScripts(jr::ScriptRegistry::global());
    world.log().setSink({});
    world.addTemplateSource("Wreck", kWreck);
    world.addSceneSource("mission", missionScene(copies));
    ok = world.startScene("mission");
    // At 1 mm/s the truck drifts only 1 cm in 10 s, so its distances to the gates and to the other
    // objects hardly change during a run.
    world.find("Truck").body().setVelocity({0, 0, 0.001f});  // moving: the fuel burns
  }
};

void BM_MissionFrame(benchmark::State& state) {
  MissionWorld m(static_cast<int>(state.range(0)));
  if (!m.ok) {
    // SkipWithError only marks the run as failed; the return is what keeps the warm-up from
    // running in a world without its scene.
    state.SkipWithError(m.world.lastLoadError().c_str());
    return;
  }
  m.world.runFrames(700);  // past the 10 s of the smoke puff, every script joined
  // Read after the warm-up, so that allocations made by loading and by the first frames are not
  // charged to the steady frames.
  long before = jr::bench::allocations.load();
  for (auto _ : state) m.world.runFrame();
  jr::bench::reportAllocations(state, before, "allocations/frame");
  // A plain value, not a rate: it shows how many sets the time of one frame covers.
  state.counters["missions"] = static_cast<double>(state.range(0));
}
// 1 mission set (about 40 scripts) and 100 of them in one scene.
BENCHMARK(BM_MissionFrame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Times a checkpoint restart together with the frame that follows it, so work that the restart
// leaves to the next frame is included.
void BM_CheckpointRestartAndFrame(benchmark::State& state) {
  MissionWorld m(1);
  if (!m.ok) {
    state.SkipWithError(m.world.lastLoadError().c_str());
    return;
  }
  m.world.runFrames(700);  // past the smoke puff's 10 s
  // This pointer is held through the whole loop, which is possible because no scene is started
  // there. A scene change would destroy the object behind it.
  auto* keeper = m.world.find("Keeper").script<jr::checkpoint>();
  long before = jr::bench::allocations.load();
  for (auto _ : state) {
    keeper->relo();
    m.world.runFrame();
  }
  jr::bench::reportAllocations(state, before, "allocations/frame");
}
// No argument is given because the world is always built with one set.
BENCHMARK(BM_CheckpointRestartAndFrame)->Unit(benchmark::kMicrosecond);

void BM_CrashRespawnAndFrame(benchmark::State& state) {
  MissionWorld m(1);
  if (!m.ok) {
    state.SkipWithError(m.world.lastLoadError().c_str());
    return;
  }
  m.world.runFrames(700);  // past the smoke puff's 10 s
  // The name CrashC from the set, with the number of copy 0 filled in.
  jr::SceneObject crash = m.world.find("Crash0");
  auto* screen = crash.script<jr::zwaterb>();
  // The count covers the toggling and the respawn as well as the frame, since one iteration holds
  // them all.
  long before = jr::bench::allocations.load();
  for (auto _ : state) {
    // The screen shown again starts its wait; the respawn resets the vehicle and toggles.
    crash.setActive(false);
    // Hiding the screen first makes this a real change from hidden to shown, whatever state the
    // previous respawn left it in.
    crash.setActive(true);
    // Called directly, so the measurement does not depend on the screen's own countdown running
    // out.
    screen->respawn();
    m.world.runFrame();
  }
  jr::bench::reportAllocations(state, before, "allocations/frame");
}
BENCHMARK(BM_CrashRespawnAndFrame)->Unit(benchmark::kMicrosecond);

// Sets up its world by hand instead of using MissionWorld, whose constructor would already start
// the scene outside the timed loop.
void BM_LoadAndReplaceMissionScene(benchmark::State& state) {
  jr::registerGameScripts(jr::ScriptRegistry::global());
  jr::EngineWorld world;
  world.log().setSink({});
  world.addTemplateSource("Wreck", kWreck);
  // The scene text is built once here, so joining and substituting strings is not part of the
  // measured time.
  world.addSceneSource("mission", missionScene(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // Each start replaces the previous copy: its objects are destroyed, the new ones created.
    if (!world.startScene("mission")) state.SkipWithError(world.lastLoadError().c_str());
    // The first frame is timed with the start, so what the scripts do in it counts towards
    // loading.
    world.runFrame();
  }
}
BENCHMARK(BM_LoadAndReplaceMissionScene)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

// Expands to main, so it must stay outside the unnamed namespace. The BENCHMARK lines above
// register their functions during static initialisation, before main runs them.
BENCHMARK_MAIN();
