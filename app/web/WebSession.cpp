// The page's game session: events to input, frames, drawing, and sound, as the desktop
// window's session does it, with the page's events in place of SDL's.
#include "app/web/WebSession.h"

#include <GL/gl.h>
#include <SDL_keycode.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <string_view>

#include "app/GameScripts.h"
#include "app/cli/HeadlessPointer.h"
#include "app/cli/HeadlessRun.h"
#include "app/cli/InputTimeline.h"
#include "app/cli/MissionProgress.h"
#include "app/web/BrowserAudio.h"
#include "app/web/PageBridge.h"
#include "app/window/GamepadInput.h"
#include "app/window/GuiRenderer.h"
#include "app/window/KeyboardInput.h"
#include "app/window/MeshCache.h"
#include "app/window/ParticleField.h"
#include "app/window/PointerRouter.h"
#include "app/window/SceneRenderer.h"
#include "app/window/SkidMarks.h"
#include "app/window/SoundMixer.h"
#include "app/window/TextCache.h"
#include "app/window/TextureCache.h"
#include "app/window/UiLayout.h"
#include "app/window/UiRenderer.h"
#include "app/window/UiScrolling.h"
#include "core/Core.h"
#include "engine/bridge/DesktopJavaBridge.h"
#include "engine/loop/FrameSteps.h"
#include "engine/net/PublisherSimulator.h"
#include "engine/ui/TextFieldEditing.h"
#include "engine/world/EngineWorld.h"

namespace jr {

namespace {

// Runs one game on the page's canvas. start builds the world, then the renderers and sound around
// it, and registers the page's event callbacks; after that the owner calls frame until finished
// returns true. The callbacks feed the pointer routers, keyboard, scrolling and text focus held in
// Parts, and frame passes the pending input to the world before stepping it. draw fills one draw
// list from the world, which the sound, particles, scene and interface layout are then made from.
// Presses are tested against the layout of the last drawn frame, so they act on what the player
// saw.
constexpr float kMaxFrameTime = 0.1f;  // seconds: a stall never becomes one huge step
constexpr double kCaretBlink = 0.5;    // seconds lit, then as long dark
constexpr const char* kCanvas = "#canvas";

// The canvas's WebGL 2 context, made the way emscripten's fixed-function layer (which the
// window's GL 2.1 renderers run on) sets itself up with it. Screenshots of the canvas read
// the frame after it was shown, so the drawing buffer is kept.
// clang-format off
EM_JS(int, openCanvasGl, (), {
  const gl = Module.createContext(Module.canvas, true, true, {
    majorVersion: 2, alpha: false, depth: true, stencil: false, antialias: true,
    preserveDrawingBuffer: true,
  });
  return gl ? 1 : 0;
});
// clang-format on

/// The SDL key code of a page key event's `code` (the key's place, whatever the layout), for
/// the keys the game binds or a text field uses; 0 for the rest.
SDL_Keycode keyOf(std::string_view code) {
  // SDL's letter codes are the lower-case ASCII letters: "KeyW" gives 'W' - 'A' + 'a', which is
  // 'w'.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return code[3] - 'A' + 'a';
  // SDL's digit codes are the ASCII digits, so the last character of "Digit7" is the code itself.
  // The number pad's keys have other names and give 0.
  if (code.size() == 6 && code.substr(0, 5) == "Digit") return code[5];
  static const std::map<std::string_view, SDL_Keycode> kNamed = {
      {"ArrowLeft", SDLK_LEFT},     {"ArrowRight", SDLK_RIGHT},
      {"ArrowUp", SDLK_UP},         {"ArrowDown", SDLK_DOWN},
      {"Space", SDLK_SPACE},        {"ControlLeft", SDLK_LCTRL},
      {"ControlRight", SDLK_RCTRL}, {"ShiftLeft", SDLK_LSHIFT},
      {"ShiftRight", SDLK_RSHIFT},  {"Enter", SDLK_RETURN},
      {"Escape", SDLK_ESCAPE},      {"Backspace", SDLK_BACKSPACE},
      {"Delete", SDLK_DELETE},      {"Tab", SDLK_TAB},
      {"Home", SDLK_HOME},          {"End", SDLK_END},
      {"PageUp", SDLK_PAGEUP},      {"PageDown", SDLK_PAGEDOWN},
  };
  auto it = kNamed.find(code);
  // 0 is SDL's unknown key, and callers test it as false.
  return it == kNamed.end() ? 0 : it->second;
}

// An empty result means that the key never scrolls, and Parts::key then leaves it to the game.
std::optional<ScrollKey> scrollKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return ScrollKey::LineUp;
    case SDLK_DOWN:
      return ScrollKey::LineDown;
    case SDLK_PAGEUP:
      return ScrollKey::PageUp;
    case SDLK_PAGEDOWN:
      return ScrollKey::PageDown;
    case SDLK_HOME:
      return ScrollKey::Home;
    case SDLK_END:
      return ScrollKey::End;
    default:
      return std::nullopt;
  }
}

/// A key for the field that has the keyboard. Text itself arrives from the page's text box
/// (typed, composed or pasted), so keys only move the caret and delete.
void editFocusedField(TextFieldFocus& focus, SDL_Keycode key,
                      const std::vector<SceneObject>& fieldsInOrder) {
  switch (key) {
    case SDLK_BACKSPACE:
      focus.key(TextFieldKey::Backspace);
      break;
    case SDLK_DELETE:
      focus.key(TextFieldKey::Delete);
      break;
    case SDLK_LEFT:
      focus.key(TextFieldKey::Left);
      break;
    case SDLK_RIGHT:
      focus.key(TextFieldKey::Right);
      break;
    case SDLK_HOME:
      focus.key(TextFieldKey::Home);
      break;
    case SDLK_END:
      focus.key(TextFieldKey::End);
      break;
    case SDLK_TAB:
      // Tab moves on in the order of the list, which Parts::key collects from the layout.
      focus.next(fieldsInOrder);
      break;
    case SDLK_ESCAPE:
      focus.drop();
      break;
    default:
      break;
  }
}

}  // namespace

// Everything the session owns. The world comes first so that it is destroyed last: the caches'
// warning callbacks and the sound bank's write to its log. The renderers refer to the text and
// texture caches, and the mixer to the sound bank, so those are declared before their users.
struct WebSession::Parts {
  std::unique_ptr<EngineWorld> world;
  std::unique_ptr<TextCache> text;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<ParticleField> particles;
  std::unique_ptr<MeshCache> meshes;
  std::unique_ptr<SkidMarks> skidMarks;
  std::unique_ptr<UiRenderer> ui;
  std::unique_ptr<GuiRenderer> gui;
  std::unique_ptr<SoundBank> sounds;
  std::unique_ptr<SoundMixer> mixer;
  BrowserAudio audio;
  DrawList drawList;
  UiLayout layout;
  KeyboardInput keyboard;
  GamepadInput gamepad;
  PointerRouter mouse{0};
  std::map<int, PointerRouter> fingers;  // by the page's touch identifier
  std::map<int, int> fingerIds;          // page identifier to the game's finger number
  std::vector<int> fingersLifted;        // routers to drop once their Ended touch is shown
  TextFieldFocus fields;
  bool textInput = false;
  // The value of fields.changes() that draw last saw; a different one restarts the caret's blink.
  unsigned caretChanges = 0;
  // In seconds of runTime: when the current blink began.
  double caretSince = 0;
  UiScrolling scrolling;
  // How many of the app's opened URLs have gone to the page, so that each is passed on once.
  size_t urlsReported = 0;
  InputTimeline timeline;
  HeadlessPointer playedPointer;  // a played timeline's presses, routed as `jetroad run` does
  std::optional<MissionProgress> progress;
  std::string sceneName;
  // The number of the frame in which the mission was won, counted from 0; -1 until then.
  long progressWonAt = -1;
  long framesRun = 0;
  // The sum of the clamped frame times, used to time the caret.
  double runTime = 0;

  Vec2 screen() const {
    return {static_cast<float>(world->screen().width), static_cast<float>(world->screen().height)};
  }
  PointerScene pointerScene() const { return {layout, scene->topView(), screen()}; }

  /// A page position (CSS pixels from the canvas's top left) in screen pixels, origin
  /// bottom-left; a drag that leaves the canvas stays at its edge.
  Vec2 screenPoint(double x, double y) const {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const Vec2 s = screen();
    // The canvas may have more pixels than its CSS size. With 1600x900 pixels shown at 800x450,
    // both factors are 2 and the page point (400, 100) becomes (800, 900 - 200) = (800, 700). A
    // size of 0 falls back to a factor of 1 rather than dividing by zero.
    const float sx = cssWidth > 0 ? static_cast<float>(s.x / cssWidth) : 1;
    const float sy = cssHeight > 0 ? static_cast<float>(s.y / cssHeight) : 1;
    return {std::clamp(static_cast<float>(x) * sx, 0.0f, s.x),
            std::clamp(s.y - static_cast<float>(y) * sy, 0.0f, s.y)};
  }

  // Starts a press for the mouse or one finger. The router must take the press first, because what
  // it hit decides whether a text field gains or loses the keyboard.
  void press(PointerRouter& router, Vec2 point) {
    scrolling.press(layout, point);
    router.press(*world, pointerScene(), point);
    if (SceneObject hit = router.pressed(); hit && hit.textField()) {
      if (fields.focus(hit)) {
        // From here on key() sends keys to the field, so the release of a key still held would
        // never reach the game, and it would stay pressed.
        keyboard.releaseAll(world->input());
        placeCaret(hit, point.x);
      }
    } else if (&router == &mouse || fingers.size() <= 1) {
      // A press off the field ends typing, but only from the mouse or from a finger that is alone.
      // The touch callback adds the finger before it calls press, so a size of 1 means this
      // finger. A second finger elsewhere leaves the field active.
      fields.drop();
    }
    updateTextInput();
  }

  void release(PointerRouter& router, Vec2 point) {
    scrolling.release();
    // The mouse release is heard on the whole window, so it can come without a press on the
    // canvas; there is then nothing to let go of.
    if (!router.held()) return;
    const PointerScene at = pointerScene();
    // The target is looked up again at the release point, since the pointer may have left what it
    // pressed.
    router.releaseOver(*world, at, PointerRouter::targetAt(*world, at, point), point);
  }

  // Puts the caret at the character nearest the press, using the field's place in the last layout.
  // The object must have a text field, as press has checked; one that is not laid out keeps its
  // caret.
  void placeCaret(SceneObject field, float x) {
    for (const UiNode& node : layout.nodes()) {
      if (node.object != field) continue;
      const ScreenRect& r = node.rect;
      // A rectangle may have a negative width or height, so the corners are put in order: x 100
      // with width -40 covers 60 to 100.
      const QuadCorners rect{std::fmin(r.x, r.x + r.width), std::fmin(r.y, r.y + r.height),
                             std::fmax(r.x, r.x + r.width), std::fmax(r.y, r.y + r.height)};
      UiTextFieldState& state = *field.textField().state();
      state.caret = ui->fields().caretIndexAt(state, rect, x);
      return;
    }
  }

  /// The page's text box has the focus while a field takes text, so that a phone shows its
  /// keyboard and an input method composes into it.
  void updateTextInput() {
    const bool wanted = fields.active();
    // The page hears only of changes, so its focus is not moved again on every press, key and
    // frame.
    if (wanted == textInput) return;
    textInput = wanted;
    pageTextInput(wanted);
  }

  // A field that has the keyboard takes every key, including releases and keys it has no use for,
  // so typing never drives the game. Otherwise scrolling is offered the key first, and the game
  // gets what it leaves.
  void key(const EmscriptenKeyboardEvent& event, bool down) {
    const SDL_Keycode key = keyOf(event.code);
    if (fields.active()) {
      if (down && key) {
        std::vector<SceneObject> inOrder;
        for (const UiNode& node : layout.nodes())
          if (node.object.textField()) inOrder.push_back(node.object);
        editFocusedField(fields, key, inOrder);
      }
      // The key may have dropped the focus, as Escape does.
      updateTextInput();
      return;
    }
    if (!key) return;
    // Only a press can scroll. A key that scrolled something is not also passed to the game; one
    // that found nothing to scroll goes on to it.
    if (down && scrollKeyOf(key) && scrolling.key(layout, *scrollKeyOf(key))) return;
    // A held key repeats its down event; the game is told of the first one only.
    if (!event.repeat) keyboard.keyChanged(key, down, world->input());
  }

  /// Every finger's touch for the frame about to run; routers whose finger lifted go once
  /// their Ended touch has been shown.
  void applyTouches() {
    // With no finger on the canvas the mouse applies its own touch, and the list below is not
    // needed.
    if (fingers.empty()) return mouse.applyTouch(*world);
    std::vector<Touch> touches;
    if (std::optional<Touch> t = mouse.nextTouch()) touches.push_back(*t);
    for (auto& [id, router] : fingers)
      if (std::optional<Touch> t = router.nextTouch()) touches.push_back(*t);
    // The list is handed over whole, once per frame, so every pointer has to be collected before
    // this call.
    world->input().setTouches(std::move(touches));
    for (int id : fingersLifted) {
      fingers.erase(id);
      fingerIds.erase(id);
    }
    fingersLifted.clear();
  }
};

// The parts start out empty. world() and the frame methods need the world that start creates, so
// start must succeed first.
WebSession::WebSession(PlayOptions options)
    : options_(std::move(options)), parts_(std::make_unique<Parts>()) {}

// Users go before what they use: both interface renderers and the scene before the texture and
// text caches. The scene also holds a plain pointer to the particles, which are declared after it
// and would otherwise be destroyed first.
WebSession::~WebSession() {
  if (!parts_) return;
  parts_->gui.reset();
  parts_->ui.reset();
  parts_->scene.reset();
  parts_->particles.reset();
  parts_->textures.reset();
  parts_->text.reset();
}

// Builds the session in order of dependence and returns false with `error` set when it cannot run.
// A missing font or sound only logs a message, and the game goes on without it. The scene starts
// last, when the services its scripts may call are in place.
bool WebSession::start(std::string& error) {
  Parts& p = *parts_;
  if (!options_.inputFile.empty()) {
    if (!p.timeline.readFile(options_.inputFile.string(), error)) return false;
    for (const std::string& w : p.timeline.warnings()) std::cerr << "web: warning: " << w << "\n";
  }
  // The context has to exist before the objects below that make textures and draw with it.
  if (!openCanvasGl()) {
    error = "this browser gives the page no WebGL 2 context";
    return false;
  }

  registerGameScripts(ScriptRegistry::global());
  WorldOptions worldOptions;
  worldOptions.assetsDir = options_.assetsDir;
  worldOptions.preferencesFile = options_.preferencesFile;
  worldOptions.frameTime = options_.fixedFrameTime;
  p.world = std::make_unique<EngineWorld>(worldOptions);
  // Sets the real screen size before the scene starts, so that its first layout does not use a
  // default one.
  resizeToCanvas();
  const ConsoleLog::Sink sink = [](const LogLine& line) {
    std::cout << "[" << logLevelName(line.level) << "] " << line.text << std::endl;
  };
  // Set before the bridge and the scene, so that what they log while starting reaches the console.
  p.world->log().setSink(sink);
  // No Android activity in a page either: the bridge logs each call and answers as the
  // publisher would where the settings ask for it, and the identity and play-time services
  // are simulated at the web layer.
  EngineWorld* world = p.world.get();
  auto bridge = std::make_unique<DesktopJavaBridge>(
      p.world->log(), DesktopJavaBridge::DelayedPost([world](ObjectMessage m, double delay) {
        world->queueMessage(std::move(m), delay);
      }));
  bridge->simulatePublisher(p.world->settings());
  p.world->setJavaBridge(std::move(bridge));
  p.world->wrapWebClient([&](std::unique_ptr<WebClient> web) {
    return PublisherSimulator::around(std::move(web), world->settings());
  });

  ConsoleLog& log = p.world->log();
  // Several of the objects below keep this callback. It refers to the log inside the world, so the
  // world must outlive them.
  auto warn = [&log](const std::string& message) { log.warning("web: " + message); };
  p.text = std::make_unique<TextCache>();
  if (!p.text->ready()) log.warning("web: no text is drawn: " + p.text->error());
  // The layout measures with the same metrics that the text is drawn with, so boxes and glyphs
  // agree. It only borrows them from the text cache.
  p.layout.setTextMetrics(&p.text->metrics());
  p.textures = std::make_unique<TextureCache>(options_.assetsDir, warn);
  p.scene = std::make_unique<SceneRenderer>(*p.text, *p.textures);
  p.particles = std::make_unique<ParticleField>();
  p.scene->setParticles(p.particles.get());
  p.meshes = std::make_unique<MeshCache>(options_.assetsDir, warn);
  p.scene->setMeshes(p.meshes.get());
  // Gives the draw list a mesh's bounds from the mesh cache. An unknown mesh returns false and
  // leaves low and high as they were.
  p.drawList.meshBounds = [meshes = p.meshes.get()](const std::string& name, Vec3& low,
                                                    Vec3& high) {
    const MeshFile* file = meshes->find(name);
    if (!file) return false;
    low = file->low;
    high = file->high;
    return true;
  };
  p.skidMarks = std::make_unique<SkidMarks>();
  p.scene->setSkidMarks(p.skidMarks.get());
  p.ui = std::make_unique<UiRenderer>(*p.text, *p.textures);
  p.gui = std::make_unique<GuiRenderer>(*p.text, *p.textures);
  p.sounds = std::make_unique<SoundBank>(options_.assetsDir, warn);
  p.mixer = std::make_unique<SoundMixer>(*p.sounds);
  if (std::string audioError; !p.audio.open(audioError))
    log.info("web: the game is silent: " + audioError);
  listen();

  const std::string scene = sceneToStart(*p.world, options_.scene, error);
  // An empty name means that no scene could be chosen. Either failure ends the start.
  if (scene.empty() || !startSceneReporting(*p.world, scene, sink, error)) return false;
  p.sceneName = scene;
  // Progress is followed only for a played timeline in a scene named by the options.
  if (!options_.inputFile.empty() && !options_.scene.empty()) {
    p.progress.emplace(*p.world);
    if (!p.progress->isMission()) {
      // Whether the scene is a mission can be asked only of a built tracker, so it is made first
      // and dropped again here. frame, finished and progressSummary then all see that there is
      // none.
      p.progress.reset();
    } else {
      std::cout << scene << ": " << p.progress->read().total
                << " checkpoints to pass, then the finish" << std::endl;
    }
  }
  return true;
}

// Called at the start and before every frame, so a resized canvas takes effect at once. The size
// is at least 1 because elementOnPage divides by it.
void WebSession::resizeToCanvas() {
  Parts& p = *parts_;
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  p.world->screen().width = std::max(width, 1);
  p.world->screen().height = std::max(height, 1);
}

void WebSession::listen() {
  void* self = this;
  auto parts = [](void* data) -> Parts& { return *static_cast<WebSession*>(data)->parts_; };
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true,
                                  [](int, const EmscriptenKeyboardEvent* e, void* data) -> EM_BOOL {
                                    Parts& p = static_cast<WebSession*>(data)->parts_.operator*();
                                    // The focus is read after this call, so the Escape that just
                                    // left a field counts as the game's key and is kept from the
                                    // page.
                                    p.key(*e, true);
                                    // Keys that scroll the page or leave it stay with the game;
                                    // typing reaches the box.
                                    return !p.fields.active() && keyOf(e->code) != 0;
                                  });
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true,
                                [](int, const EmscriptenKeyboardEvent* e, void* data) -> EM_BOOL {
                                  static_cast<WebSession*>(data)->parts_->key(*e, false);
                                  return false;
                                });
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true,
                               [](int, const EmscriptenFocusEvent*, void* data) -> EM_BOOL {
                                 Parts& p = *static_cast<WebSession*>(data)->parts_;
                                 // Once the window loses the focus, key releases go elsewhere.
                                 // Without this a held key would stay pressed in the game.
                                 p.keyboard.releaseAll(p.world->input());
                                 return false;
                               });
  emscripten_set_mousedown_callback(kCanvas, self, true,
                                    [](int, const EmscriptenMouseEvent* e, void* data) -> EM_BOOL {
                                      Parts& p = *static_cast<WebSession*>(data)->parts_;
                                      // Only the main button acts as a pointer; the others are
                                      // left to the page.
                                      if (e->button != 0) return false;
                                      p.press(p.mouse, p.screenPoint(e->targetX, e->targetY));
                                      return true;
                                    });
  // Releases and drags are the window's, so that a drag that leaves the canvas still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true,
                                  [](int, const EmscriptenMouseEvent* e, void* data) -> EM_BOOL {
                                    Parts& p = *static_cast<WebSession*>(data)->parts_;
                                    if (e->button != 0) return false;
                                    p.release(p.mouse, p.screenPoint(e->targetX, e->targetY));
                                    return false;
                                  });
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true,
                                    [](int, const EmscriptenMouseEvent* e, void* data) -> EM_BOOL {
                                      Parts& p = *static_cast<WebSession*>(data)->parts_;
                                      const Vec2 point = p.screenPoint(e->targetX, e->targetY);
                                      // Both get every move: scrolling for a dragged list, the
                                      // router for the object that was pressed.
                                      p.scrolling.move(p.layout, point);
                                      p.mouse.move(*p.world, point);
                                      return false;
                                    });
  emscripten_set_wheel_callback(
      kCanvas, self, true, [](int, const EmscriptenWheelEvent* e, void* data) -> EM_BOOL {
        Parts& p = *static_cast<WebSession*>(data)->parts_;
        // A notch of a wheel is about 100 pixels of the page's scrolling, three lines.
        const double lines = e->deltaMode == DOM_DELTA_PIXEL  ? e->deltaY / 100.0
                             : e->deltaMode == DOM_DELTA_LINE ? e->deltaY / 3.0
                                                              : e->deltaY;
        // 200 pixels and 6 lines both come out as 2. The sign is turned round because the page
        // counts scrolling down as positive.
        p.scrolling.wheel(p.layout, p.screenPoint(e->mouse.targetX, e->mouse.targetY),
                          static_cast<float>(-lines));
        return true;
      });
  // Every finger is a pointer of its own: a thumb on the steering and one on the throttle.
  auto touches = [](int type, const EmscriptenTouchEvent* e, void* data) -> EM_BOOL {
    Parts& p = *static_cast<WebSession*>(data)->parts_;
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      // The event also lists fingers that rest unchanged on the screen; acting on those would
      // press or release them again.
      if (!t.isChanged) continue;
      const Vec2 point = p.screenPoint(t.targetX, t.targetY);
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        int number = 0;
        // A new finger gets one more than the highest number in use. With 0 and 1 down and 0 then
        // lifted and dropped, the next is 2, so it cannot clash with the finger still down; with
        // none left, counting starts at 0 again.
        for (const auto& [id, n] : p.fingerIds) number = std::max(number, n + 1);
        p.fingerIds[t.identifier] = number;
        auto [it, added] = p.fingers.try_emplace(t.identifier, number);
        p.press(it->second, point);
      } else if (auto it = p.fingers.find(t.identifier); it != p.fingers.end()) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          p.scrolling.move(p.layout, point);
          it->second.move(*p.world, point);
        } else {
          // A cancelled touch ends here as well, so a finger that the browser takes away does not
          // stay held. The router is only marked, because applyTouches still has to deliver its
          // last touch.
          p.release(it->second, point);
          p.fingersLifted.push_back(t.identifier);
        }
      }
    }
    return true;  // no mouse events made up from the touches, no page scrolling
  };
  emscripten_set_touchstart_callback(kCanvas, self, true, touches);
  emscripten_set_touchmove_callback(kCanvas, self, true, touches);
  emscripten_set_touchend_callback(kCanvas, self, true, touches);
  emscripten_set_touchcancel_callback(kCanvas, self, true, touches);
  (void)parts;
}

// Runs one engine frame: input first, so that scripts see it in this frame, then the step, the
// mission's progress and, if asked, the drawing. Sound, particles and opened links are handled in
// draw, so undrawn frames do not advance them.
void WebSession::frame(float seconds, bool draw) {
  Parts& p = *parts_;
  EngineWorld& world = *p.world;
  // A tab that was hidden for 2.5 seconds comes back with a step of 0.1, and a clock that ran
  // backwards gives 0.
  seconds = std::clamp(seconds, 0.0f, kMaxFrameTime);
  resizeToCanvas();
  // Text goes in before the focus is passed on and before the engine runs, so the field shows it
  // in this frame.
  for (const std::string& typed : takePageText()) p.fields.type(typed);
  p.updateTextInput();
  if (p.timeline.size() > 0) {
    // A played timeline runs frame for frame as `jetroad run` plays it: the same times, the
    // same pointer routing, so the same run.
    const double fps = std::round(1.0 / options_.fixedFrameTime);
    // The time comes from the frame count, not from a running sum, so rounding errors do not pile
    // up. A frame time of 1/60 gives fps 60, and frame 90 falls at exactly 1.5 seconds.
    p.timeline.applyDue(static_cast<double>(p.framesRun) / fps, world, nullptr, &p.playedPointer);
    p.playedPointer.router().applyTouch(world);
  } else {
    // The player's own devices are read only when no timeline is playing, so they cannot disturb a
    // played run.
    p.keyboard.updateAxes(seconds, world.input());
    p.gamepad.apply(world.input());
    p.applyTouches();
  }
  const auto engineStart = std::chrono::steady_clock::now();
  // Fixed runs pass no time, so the page's real pace cannot change their result.
  if (options_.fixedFrames() || p.timeline.size() > 0)
    world.runFrame();
  else
    world.runFrame(seconds);
  // Measures the engine step alone; drawing is timed separately in draw.
  pageEngineFrame(
      std::chrono::duration<double>(std::chrono::steady_clock::now() - engineStart).count());
  p.runTime += seconds;
  if (p.progress) {
    std::vector<std::string> lines;
    // Only the first winning frame is kept, since finished counts on from it.
    if (p.progress->update(world.clock().time(), lines).won && p.progressWonAt < 0)
      p.progressWonAt = p.framesRun;
    for (const std::string& line : lines) std::cout << "  " << line << std::endl;
  }
  // Counted after progressWonAt is set, so that field holds the number of the frame itself;
  // finished subtracts 1 to match.
  ++p.framesRun;
  if (draw) this->draw(seconds);
}

// Shows the world as it stands without stepping it, so it can also be called on its own after an
// undrawn frame. The draw list must be filled first, as the steps after it read from it.
void WebSession::draw(float seconds) {
  Parts& p = *parts_;
  EngineWorld& world = *p.world;
  const auto drawStart = std::chrono::steady_clock::now();

  const std::vector<std::string>& urls = world.app().openedUrls();
  for (; p.urlsReported < urls.size(); ++p.urlsReported) pageOpenUrl(urls[p.urlsReported]);

  const Vec2 screen = p.screen();
  glViewport(0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y));
  p.drawList.fill(world);
  const Vec3 listener = SoundMixer::listenerOf(p.drawList, p.scene->topView().position);
  // The last argument tells the mixer that game time stands still, at a time scale of 0.
  p.mixer->follow(p.drawList, listener, world.clock().timeScale() <= 0);
  // Fed after the mixer has followed this frame's sources, so the new samples already include
  // them.
  p.audio.feed(*p.mixer, seconds);
  p.particles->update(p.drawList, world.clock().frameTime());
  p.skidMarks->update(p.drawList, world.clock().frameTime(), &world);
  p.scene->setWorld(&world);
  p.scene->draw(p.drawList, screen);
  // Must come before the interface is drawn. Pointer and key events use this layout until the next
  // draw.
  p.layout.build(p.drawList, screen);
  // Any change in the field restarts the blink, so the caret stays lit while the player types.
  if (p.fields.changes() != p.caretChanges) {
    p.caretChanges = p.fields.changes();
    p.caretSince = p.runTime;
  }
  // One cycle is 1 second: 1.2 seconds after a change the remainder is 0.2 and the caret is lit,
  // at 0.7 it is dark.
  p.ui->fields().setCaretLit(std::fmod(p.runTime - p.caretSince, 2 * kCaretBlink) < kCaretBlink);
  p.ui->draw(p.layout, screen);
  p.gui->draw(world.gui().lastPass(), screen);
  // Ends the text cache's frame only after the scene and both interface renderers have asked for
  // their text.
  p.text->endFrame();
  world.frameSteps().addToLatest(
      FrameStep::Draw,
      std::chrono::duration<float>(std::chrono::steady_clock::now() - drawStart).count());
}

// True when the game asked to quit, when a won mission has run on for a second, or when the asked
// number of frames is done. At 60 frames a second, a win in frame 300 ends the run after frame
// 360: 361 - 1 - 300 = 60.
bool WebSession::finished() const {
  const Parts& p = *parts_;
  if (p.world && p.world->app().quitRequested()) return true;
  // A played mission ends a second after it is won, as `jetroad run --progress` does.
  if (p.progress && p.progressWonAt >= 0 &&
      p.framesRun - 1 - p.progressWonAt >= std::lround(1 / options_.fixedFrameTime))
    return true;
  return options_.fixedFrames() && p.framesRun >= options_.frameCount();
}

// Empty when no mission is being followed. Otherwise it reads the state afresh, so it describes
// the moment of the call.
std::string WebSession::progressSummary() {
  Parts& p = *parts_;
  if (!p.progress) return {};
  const MissionState end = p.progress->read();
  return p.sceneName + ": " + (end.won ? "won" : "not won") + ", checkpoints " +
         std::to_string(end.reached) + "/" + std::to_string(end.total) + ", " +
         progressSeconds(p.world->clock().time()) + " of game time";
}

EngineWorld& WebSession::world() { return *parts_->world; }

// The reverse of Parts::screenPoint, for the first element of that name in the last drawn layout.
std::optional<std::array<double, 4>> WebSession::elementOnPage(std::string_view name) const {
  const Parts& p = *parts_;
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const Vec2 screen = p.screen();
  for (const UiNode& node : p.layout.nodes()) {
    if (node.object.name() != name) continue;
    const ScreenRect& r = node.rect;
    const double x0 = std::fmin(r.x, r.x + r.width), x1 = std::fmax(r.x, r.x + r.width);
    const double y0 = std::fmin(r.y, r.y + r.height), y1 = std::fmax(r.y, r.y + r.height);
    const double sx = cssWidth / screen.x, sy = cssHeight / screen.y;
    // The page measures from the top, so the upper edge y1 gives the position. On a 1600x900
    // screen shown at 800x450, an element from y 100 to 200 has its top at (900 - 200) * 0.5 = 350
    // and is 50 high.
    return std::array<double, 4>{x0 * sx, (screen.y - y1) * sy, (x1 - x0) * sx, (y1 - y0) * sy};
  }
  return std::nullopt;
}

}  // namespace jr
