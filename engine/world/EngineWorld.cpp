// EngineWorld: construction (build list, settings, preferences, services) and the public API,
// which forwards to the Impl.
#include "engine/world/EngineWorld.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "core/GuardedCall.h"
#include "engine/net/CurlWebClient.h"
#ifdef __EMSCRIPTEN__
#include "engine/net/FetchWebClient.h"
#endif
#include "engine/prefs/FilePreferences.h"
#include "engine/world/EngineWorldImpl.h"

namespace jr {
namespace {

/// The web client's limits from the "web.*" settings; a value that is not a positive whole
/// number is reported and the default kept.
CurlWebOptions webOptionsFrom(const Settings& settings, ConsoleLog& log) {
  CurlWebOptions options;
  // The lambda is generic so that one check serves option fields of different integer types. An
  // absent key leaves the default without a report.
  auto read = [&](const char* key, auto& target) {
    if (!settings.has(key)) return;
    const std::string text = settings.get(key);
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so a value left from
    // earlier would look like a range error.
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // strtoull stops at the first character it cannot use, so "30s" leaves end on the 's' and is
    // refused. It also accepts "-5" and wraps it to a huge unsigned value, hence the test for a
    // minus sign. The upper limit keeps the value within what a long can hold.
    if (text.empty() || *end != '\0' || errno == ERANGE || value == 0 || text[0] == '-' ||
        value > static_cast<unsigned long long>(std::numeric_limits<long>::max())) {
      log.error("Settings: \"" + std::string(key) + "\" is \"" + text +
                "\", not a positive whole number; the default " + std::to_string(target) +
                " stays");
      return;
    }
    // target is a reference, so its type must lose the reference before it can name the cast.
    target = static_cast<std::remove_reference_t<decltype(target)>>(value);
  };
  read("web.maxAnswerBytes", options.maxAnswerBytes);
  read("web.connectTimeoutMs", options.connectTimeoutMs);
  read("web.timeoutMs", options.totalTimeoutMs);
  return options;
}

}  // namespace

EngineWorld::Impl::Impl(EngineWorld& owner, WorldOptions worldOptions)
    : self(owner),
      options(std::move(worldOptions)),
      screen(options.screen),
      random(options.randomSeed) {
  physics.setLayerName(0, "Default");
  preferences = std::make_unique<FilePreferences>(options.preferencesFile, log);
  scenes = std::make_unique<SceneManager>(sceneHost);
  templates = std::make_unique<TemplateLibrary>(sceneHost);
  if (!options.assetsDir.empty()) {
    templates->setFolder(options.assetsDir / "templates");
    scenes->readBuildList(options.assetsDir / "build.json");
    const auto settingsFile = options.assetsDir / "settings.json";
    if (std::filesystem::exists(settingsFile)) {
      std::string error;
      settings = Settings::fromJsonFile(settingsFile, error);
      if (!error.empty()) log.error(error);
    }
  }
  settings.applyEnvironment();
#ifdef __EMSCRIPTEN__
  // The browser owns connecting and TLS; only the limits that apply to a fetch carry over.
  const CurlWebOptions limits = webOptionsFrom(settings, log);
  auto client = std::make_unique<FetchWebClient>(limits.totalTimeoutMs, limits.maxAnswerBytes);
#else
  auto client = std::make_unique<CurlWebClient>(webOptionsFrom(settings, log));
#endif
  polledWeb = client.get();
  web = std::move(client);
}

EngineWorld::Impl::~Impl() = default;

EngineWorld::EngineWorld(WorldOptions options) {
  // A new game world starts without anything an earlier one left in script statics.
  ScriptRegistry::global().resetStatics();
  impl_ = std::make_unique<Impl>(*this, std::move(options));
  clock_ = &impl_->clock;
}

EngineWorld::~EngineWorld() {
  // Scripts go while the world's services still stand: onDestroy may use them.
  Impl& w = *impl_;
  // The list is a snapshot, and destroyNow takes a whole subtree, so just the roots are passed on.
  // The alive flag is tested at each turn because an earlier onDestroy can have changed what is
  // left.
  for (ObjectRecord* r : w.liveRecordsInOrder())
    if (r->alive && !r->parent) w.destroyNow(*r);
  impl_.reset();
}

void EngineWorld::addSceneSource(std::string name, std::string json) {
  impl_->scenes->addSource(std::move(name), std::move(json));
}
void EngineWorld::addTemplateSource(std::string name, std::string json) {
  impl_->templates->addSource(std::move(name), std::move(json));
}
bool EngineWorld::startScene(std::string_view name) {
  bool ok = impl_->loadScene(name, true);
  if (ok) impl_->lastLoadError.clear();
  return ok;
}
std::string EngineWorld::startSceneName() const { return impl_->scenes->firstSceneName(); }
const std::string& EngineWorld::lastLoadError() const { return impl_->lastLoadError; }

void EngineWorld::runFrame(float unscaledFrameTime) {
  impl_->frame.run(unscaledFrameTime < 0 ? impl_->options.frameTime : unscaledFrameTime);
}
void EngineWorld::runFrames(int count) {
  for (int i = 0; i < count; ++i) runFrame(-1);
}
void EngineWorld::runSeconds(float unscaledSeconds) {
  const float frame = impl_->options.frameTime;
  const int frames = static_cast<int>(unscaledSeconds / frame + 0.5f);
  runFrames(frames);
}
FrameStepClock& EngineWorld::frameSteps() { return impl_->frame.steps(); }

void EngineWorld::setFrameTime(float seconds) {
  if (seconds > 0) impl_->options.frameTime = seconds;
}

template <Moment M>
void EngineWorld::Impl::pointerEvent(ObjectRecord& target, const PointerEvent& event) {
  if (!target.activeInHierarchy || target.destroying) return;
  for (size_t k = 0; k < target.scripts.size(); ++k) {
    ScriptSlot& slot = *target.scripts[k];
    if (!slot.enabledCalled) continue;
    auto fn = slot.script->scriptClass().template handler<M>();
    if (!fn) continue;
    guardedCall(log, *slot.script, momentName(M), [&] { fn(*slot.script, event); });
  }
}

void EngineWorld::pointerDown(SceneObject target, const PointerEvent& event) {
  if (ObjectRecord* r = liveRecord(target.ref()))
    impl_->pointerEvent<Moment::PointerDown>(*r, event);
}
void EngineWorld::pointerUp(SceneObject target, const PointerEvent& event) {
  if (ObjectRecord* r = liveRecord(target.ref())) impl_->pointerEvent<Moment::PointerUp>(*r, event);
}
void EngineWorld::pointerDrag(SceneObject target, const PointerEvent& event) {
  if (ObjectRecord* r = liveRecord(target.ref()))
    impl_->pointerEvent<Moment::PointerDrag>(*r, event);
}
void EngineWorld::click(SceneObject target) {
  ObjectRecord* r = liveRecord(target.ref());
  if (!r || !r->activeInHierarchy) return;
  PointerEvent event;
  impl_->pointerEvent<Moment::PointerUp>(*r, event);
  impl_->pointerEvent<Moment::PointerReleased>(*r, event);
  r = liveRecord(target.ref());
  if (!r || !r->activeInHierarchy || !r->button || !r->button->interactable) return;
  // A listener may replace the listeners; the click runs the ones it started with.
  auto listeners = r->button->onClick;
  for (const auto& listener : listeners)
    guardedCallOf(
        impl_->log, [&](auto report) { report("UiButton", "onClick", target.path()); }, listener);
}

SceneScript* EngineWorld::addScript(SceneObject object, const ScriptClassInfo& info) {
  ObjectRecord* r = liveRecord(object.ref());
  if (!r || !r->inWorld) return nullptr;
  ScriptSlot& slot = impl_->addScript(*r, info.create(), info);
  impl_->syncScript(slot);
  return slot.script.get();
}
void EngineWorld::queueMessage(ObjectMessage message) {
  impl_->frame.queueMessage(std::move(message));
}
void EngineWorld::queueMessage(ObjectMessage message, double delaySeconds) {
  impl_->frame.queueMessage(std::move(message), delaySeconds);
}

PhysicsWorld& EngineWorld::physics() { return impl_->physics; }
RecordingJavaBridge& EngineWorld::recordingBridge() { return impl_->recordingBridge; }
void EngineWorld::setJavaBridge(std::unique_ptr<JavaBridge> bridge) {
  impl_->customBridge = std::move(bridge);
}
void EngineWorld::setWebClient(std::unique_ptr<WebClient> client) {
  impl_->polledWeb = dynamic_cast<PolledWebClient*>(client.get());
  impl_->web = std::move(client);
}
void EngineWorld::wrapWebClient(
    const std::function<std::unique_ptr<WebClient>(std::unique_ptr<WebClient>)>& wrap) {
  setWebClient(wrap(std::move(impl_->web)));
}
Settings& EngineWorld::mutableSettings() { return impl_->settings; }
SceneObject EngineWorld::findByPath(std::string_view path) const {
  ObjectRecord* r = impl_->findByPath(path);
  return r ? SceneObject(r->ref()) : SceneObject();
}
void EngineWorld::runQueuedDestructions() { impl_->runQueuedDestructions(); }
const StoredObjects& EngineWorld::storedObjects() const { return *impl_; }

std::vector<SceneObject> EngineWorld::allObjects() const {
  std::vector<SceneObject> out;
  for (ObjectRecord* r : impl_->liveRecordsInOrder()) out.emplace_back(r->ref());
  return out;
}
int EngineWorld::runningRoutineCount() const { return impl_->routines.activeCount(); }
int EngineWorld::pendingCallCount() const { return impl_->calls.pendingCount(); }

SceneObject EngineWorld::find(std::string_view name) const {
  return SceneObject(impl_->names.firstRef(name));
}
SceneObject EngineWorld::findWithTag(std::string_view tag) const {
  return SceneObject(impl_->tags.firstRef(tag));
}
std::vector<SceneObject> EngineWorld::findAll(std::string_view name) const {
  std::vector<SceneObject> out;
  // The matches are copied out as references, so a caller can create or destroy objects while
  // walking the result without disturbing the index.
  impl_->names.forEach(name, [&](ObjectRecord* r) { out.emplace_back(r->ref()); });
  return out;
}
std::vector<SceneObject> EngineWorld::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject> out;
  impl_->tags.forEach(tag, [&](ObjectRecord* r) { out.emplace_back(r->ref()); });
  return out;
}
SceneObject EngineWorld::createObject(std::string_view name) {
  // allocate gives a record that is alive but outside the world; commit indexes it, here as a
  // batch of one.
  ObjectRecord& r = impl_->allocate(name);
  impl_->commit({&r});
  return SceneObject(r.ref());
}
ObjectTemplate EngineWorld::findTemplate(std::string_view name) const {
  std::string problem;
  const TemplateRecord* t = impl_->templates->find(name, &problem);
  // A missing template is a warning, not an exception. The caller gets a template around a null
  // record.
  if (!t) impl_->log.warning(problem);
  return ObjectTemplate(t);
}
SceneObject EngineWorld::instantiate(const ObjectTemplate& source) {
  if (!source) return {};
  // Null pointers tell the Impl that the caller gave no pose; the overload below passes both.
  return impl_->instantiate(*source.record(), nullptr, nullptr);
}
SceneObject EngineWorld::instantiate(const ObjectTemplate& source, Vec3 position, Quat rotation) {
  if (!source) return {};
  return impl_->instantiate(*source.record(), &position, &rotation);
}
int EngineWorld::layerFromName(std::string_view name) const {
  return impl_->physics.layerFromName(name);
}
const std::string& EngineWorld::layerName(int layer) const {
  return impl_->physics.layerName(layer);
}
bool EngineWorld::raycast(const RayQuery& query, RayHit& hit) const {
  return impl_->physics.raycast(query, hit);
}
bool EngineWorld::deliver(const ObjectMessage& message) { return impl_->deliver(message); }

Input& EngineWorld::input() { return impl_->input; }
InputAxisRegistry& EngineWorld::virtualInput() { return impl_->virtualInput; }
ConsoleLog& EngineWorld::log() { return impl_->log; }
Preferences& EngineWorld::preferences() { return *impl_->preferences; }
SceneLoader& EngineWorld::scenes() { return *impl_->scenes; }
WebClient& EngineWorld::web() { return *impl_->web; }
JavaBridge& EngineWorld::javaBridge() { return impl_->bridge(); }
ImmediateGui& EngineWorld::gui() { return impl_->gui; }
Application& EngineWorld::app() { return impl_->app; }
Screen& EngineWorld::screen() { return impl_->screen; }
Random& EngineWorld::random() { return impl_->random; }
const Settings& EngineWorld::settings() const { return impl_->settings; }

}  // namespace jr
