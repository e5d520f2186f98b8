// The page's program: the arguments come from the page's address (index.html turns
// "?scene=1&input=/autopilot/1.json" into `--scene 1 --input /autopilot/1.json`, the options of
// `jetroad play`), the saved preferences from the browser's IndexedDB, then one game frame
// per animation frame. A played timeline or --frames runs at the fixed frame time, several
// frames per animation frame, and prints the mission's progress as `jetroad run --progress`.
#include <emscripten.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli/Trace.h"
#include "app/web/PageBridge.h"
#include "app/web/WebSession.h"
#include "app/window/PlayOptions.h"

namespace {

constexpr const char* kSaveFolder = "/save";  // IndexedDB behind it
constexpr const char* kPreferences = "/save/preferences.json";
constexpr double kFixedBudgetSeconds = 0.03;  // of engine frames per animation frame
constexpr double kSaveCheckSeconds = 0.5;

std::unique_ptr<jr::WebSession> session;
double lastFrame = 0;  // ms, the page's clock
bool firstFrameDrawn = false;
std::filesystem::file_time_type savedAt{};  // the preferences file as last stored
double lastSaveCheck = 0;
bool finishedReported = false;

// clang-format off
EM_JS(void, mountSaveFolder, (const char* folder), {
  const path = UTF8ToString(folder);
  FS.mkdir(path);
  FS.mount(IDBFS, {}, path);
});
// Copies what the folder holds into IndexedDB in one transaction: a reload sees either the
// old preferences or the new ones, never half of a file.
EM_JS(void, storeSaveFolder, (), {
  FS.syncfs(false, (error) => { if (error) console.warn("web: preferences not stored: " + error); });
});
EM_JS(void, loadSaveFolder, (), {
  FS.syncfs(true, (error) => {
    if (error) console.warn("web: no saved preferences read: " + error);
    Module.ccall("jetroad_start", null, [], []);
  });
});
EM_JS(void, reportFinished, (const char* summary), {
  if (globalThis.jetroadPage && jetroadPage.finished) jetroadPage.finished(UTF8ToString(summary));
});
// clang-format on

/// Stores the preferences when the game wrote them since the last look.
void storePreferencesIfChanged(double now) {
  if (now - lastSaveCheck < kSaveCheckSeconds * 1000) return;
  lastSaveCheck = now;
  std::error_code error;
  const auto at = std::filesystem::last_write_time(kPreferences, error);
  if (error || at == savedAt) return;
  savedAt = at;
  storeSaveFolder();
}

void frame() {
  const double now = emscripten_get_now();
  if (session->finished()) {
    if (!finishedReported) {
      finishedReported = true;
      const std::string summary = session->progressSummary();
      if (!summary.empty()) std::cout << summary << std::endl;
      storeSaveFolder();
      reportFinished(summary.c_str());
    }
    return;
  }
  if (session->fixedTime()) {
    // As many fixed frames as fit in the budget; only the last is drawn.
    const auto start = std::chrono::steady_clock::now();
    bool last = false;
    do {
      last = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
             kFixedBudgetSeconds;
      session->frame(session->fixedFrameTime(), last);
    } while (!last && !session->finished());
    // A run that ended inside the budget still shows its last frame.
    if (!last) session->draw(session->fixedFrameTime());
  } else {
    session->frame(static_cast<float>((now - lastFrame) / 1000.0), true);
  }
  lastFrame = now;
  if (!firstFrameDrawn) {
    firstFrameDrawn = true;
    jr::pageFirstFrame();
  }
  storePreferencesIfChanged(now);
}

std::vector<std::string> arguments;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void jetroad_start() {
  jr::PlayOptions options;
  std::string error;
  if (!jr::parsePlayOptions(arguments, options, error)) {
    std::cerr << "web: " << error << std::endl;
    return;
  }
  options.assetsDir = "/assets";
  // A scripted run leaves the player's saved progress alone, as `jetroad play` does.
  options.preferencesFile = options.scripted() ? "" : kPreferences;
  std::error_code ignored;
  savedAt = std::filesystem::last_write_time(kPreferences, ignored);
  session = std::make_unique<jr::WebSession>(options);
  if (!session->start(error)) {
    std::cerr << "web: " << error << std::endl;
    session.reset();
    return;
  }
  lastFrame = emscripten_get_now();
  emscripten_set_main_loop(frame, 0, false);
}

/// A value of the running game, as `jetroad run --trace ITEM` gives it ("Car.position",
/// "/Finish:MissionFinish.won"), as JSON text; null when there is no such thing now. For the
/// browser test and for looking into a game from the page's console.
extern "C" EMSCRIPTEN_KEEPALIVE const char* jetroad_trace(const char* text) {
  static std::string answer;
  jr::TraceItem item;
  std::string error;
  if (!session || !jr::parseTraceItem(text, item, error)) {
    answer = nlohmann::json{{"error", session ? error : "the game has not started"}}.dump();
    return answer.c_str();
  }
  answer = jr::traceValue(session->world(), item).dump();
  return answer.c_str();
}

/// Where the interface element `name` is on the page ({"x", "y", "width", "height"} in CSS
/// pixels), or null: the browser test touches the on-screen controls there.
extern "C" EMSCRIPTEN_KEEPALIVE const char* jetroad_element(const char* name) {
  static std::string answer;
  const auto rect = session ? session->elementOnPage(name) : std::nullopt;
  answer = rect ? nlohmann::json{{"x", (*rect)[0]},
                                 {"y", (*rect)[1]},
                                 {"width", (*rect)[2]},
                                 {"height", (*rect)[3]}}
                      .dump()
                : "null";
  return answer.c_str();
}

int main(int argc, char** argv) {
  arguments.assign(argv + 1, argv + argc);
  mountSaveFolder(kSaveFolder);
  loadSaveFolder();
  return 0;
}
