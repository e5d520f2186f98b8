#include "ads/AutoAdSettings.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "ads/CmdManager.h"
#include "sdk/AdComponent.h"
#include "sdk/GameEntry.h"

namespace jr {

namespace {

/// The non-empty pieces between carriage returns and line feeds.
std::vector<std::string_view> commandLines(std::string_view msg) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= msg.size()) {
    size_t end = msg.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = msg.size();
    // Drops the empty piece between "\r" and "\n", so "a 1\r\nb 2" yields two lines and not three.
    if (end > start) lines.push_back(msg.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

void AutoAdSettings::setEyePanelActive(bool active) {
  if (!eyePanel) {
    world().log().warning("AutoAdSettings: no eyePanel to " +
                          std::string(active ? "show" : "hide"));
    return;
  }
  eyePanel.setActive(active);
}

void AutoAdSettings::Receiver(std::string msg) {
  // The pieces are views into msg, so msg must stay unchanged until the loop is done.
  const std::vector<std::string_view> lines = commandLines(msg);
  std::optional<std::string> failure;
  // The first failing line ends the batch; lines before it stay applied and lines after it are not
  // run.
  for (size_t i = 0; i < lines.size() && !failure; ++i) {
    const std::string_view line = lines[i];
    const size_t space = line.find(' ');
    // A line without a space, or with an unknown key below, is skipped silently and does not count
    // as a failure.
    if (space == std::string_view::npos) continue;
    ICmdExecutor* executor = nullptr;
    if (!CmdManager::TryGetExecutor(line.substr(0, space), executor)) continue;
    try {
      executor->Execute(*this, std::string(line.substr(space + 1)));
    } catch (const std::exception& e) {
      // The number counts non-empty lines only, since blank ones were dropped before.
      failure = "command line " + std::to_string(i + 1) + " of " + std::to_string(lines.size()) +
                " \"" + std::string(line) + "\": " + e.what();
    }
  }
  // Raised before the stored failure is thrown, so subscribers still see what the earlier lines
  // changed.
  if (OnRefresh.hasSubscribers()) OnRefresh.raise();
  if (failure) throw CommandParseError(*failure);
}

void AutoAdSettings::Init() {
  if (!GameEntry::Ad) throw std::runtime_error("no SDK ad component to take the platform");
  GameEntry::Ad->m_CurrentGamePlatformType = platform;
}

void AutoAdSettings::RefreshOther() {
  // Two separate guards: when copying the platform fails, the SDK's own initialisation is still
  // tried.
  try {
    Init();
  } catch (...) {
  }
  try {
    if (GameEntry::Ad) GameEntry::Ad->Init();
  } catch (...) {
  }
}

void AutoAdSettings::onCreate() {
  // Checked before anything else, so that a duplicate neither survives scene loads nor takes over
  // the name or Instance.
  if (Instance && Instance != this) {
    // The first settings object stays in charge; this one steps aside for good.
    duplicate_ = true;
    setEnabled(false);
    return;
  }
  object().keepAcrossSceneLoads();
  Instance = this;
  object().setName("AutoAdSettings");
}

void AutoAdSettings::onEnabled() {
  if (duplicate_) return;
  OnRefresh.add(this, [this] { RefreshOther(); });
}

void AutoAdSettings::beforeFirstFrame() {
  if (duplicate_) return;
  // Init throws without a component; testing first turns that case into a warning at startup.
  if (!GameEntry::Ad) {
    world().log().warning("AutoAdSettings: no SDK ad component; the platform " +
                          gamePlatformName(platform) + " is not passed on");
    return;
  }
  Init();
}

void AutoAdSettings::onDisabled() {
  if (duplicate_) return;
  OnRefresh.remove(this);
}

// A duplicate being destroyed must not clear the pointer to the object in charge.
void AutoAdSettings::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AutoAdSettings::describe(ClassTable<AutoAdSettings>& t) {
  t.field(JR_MEMBER(platform));
  t.field(JR_MEMBER(isRongYao));
  t.field(JR_MEMBER(eyePanel));
  t.operation("Receiver", &AutoAdSettings::Receiver);
  t.operation("Init", &AutoAdSettings::Init);
  t.operation("RefreshOther", &AutoAdSettings::RefreshOther);
  t.staticField(JR_MEMBER(Instance), nullptr);
}

}  // namespace jr
