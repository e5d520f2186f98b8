// The play session: events to input, frames, drawing, and the loop around them.
#include "app/window/PlayCommand.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>

#include "app/GameScripts.h"
#include "app/cli/HeadlessRun.h"
#include "app/cli/InputTimeline.h"
#include "app/cli/TimelineRecorder.h"
#include "app/window/AudioOutput.h"
#include "app/window/GamepadInput.h"
#include "app/window/GuiRenderer.h"
#include "app/window/Inspector.h"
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
#include "app/window/Window.h"
#include "core/Core.h"
#include "engine/bridge/DesktopJavaBridge.h"
#include "engine/loop/FrameSteps.h"
#include "engine/net/PublisherSimulator.h"
#include "engine/ui/TextFieldEditing.h"
#include "engine/world/EngineWorld.h"

namespace jr {

namespace {

// Turns SDL events and elapsed time into frames of a game world, and draws each one in a window.
// start() builds the world and then the renderers and sound around it, all held in one Parts.
// pumpEvents() offers each event to the focused text field, then to the inspector, then to the
// game. frame() applies input, steps the world, fills one draw list from it and hands that list to
// sound, scene and layout. Clicks are tested against the layout and camera of the last drawn
// frame, so a frame's drawing also prepares the next frame's input. runPlay() repeats pumpEvents,
// frame and present until the session finishes.
constexpr float kMaxFrameTime = 0.1f;  // seconds: a stall never becomes one huge step
// The caret's full cycle is twice this: frame() lights it during the first half.
constexpr double kCaretBlink = 0.5;    // seconds lit, then as long dark

/// A key or text event for the field that has the keyboard; true when it was the field's,
/// which is every key press and release, so that typing drives nothing in the game.
bool editFocusedField(TextFieldFocus& focus, const SDL_Event& event,
                      const std::vector<SceneObject>& fieldsInOrder) {
  switch (event.type) {
    case SDL_TEXTINPUT:
      focus.type(event.text.text);
      return true;
    case SDL_TEXTEDITING:
      focus.compose(event.edit.text, event.edit.start);
      return true;
    case SDL_KEYUP:
      // A release is swallowed as well, which is why handleEvent lets go of held game keys when a
      // field takes the keyboard.
      return true;
    case SDL_KEYDOWN:
      break;
    default:
      return false;
  }
  const SDL_Keycode key = event.key.keysym.sym;
  const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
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
      // Auto-repeat is ignored, so holding tab moves on by one field only.
      if (!event.key.repeat) focus.next(fieldsInOrder);
      break;
    case SDLK_ESCAPE:
      focus.drop();
      break;
    case SDLK_v:
      // Without ctrl nothing happens here: the letter itself arrives as an SDL_TEXTINPUT event.
      // The clipboard text is SDL's allocation and has to go back through SDL_free.
      if (ctrl && SDL_HasClipboardText()) {
        // A pasted line break or tab is no text of a one-line field: the field leaves it out.
        if (char* pasted = SDL_GetClipboardText()) {
          focus.type(pasted);
          SDL_free(pasted);
        }
      }
      break;
    default:
      break;
  }
  return true;
}

// Maps the keys that can scroll a list; nullopt lets handleEvent pass the key straight on to the
// game.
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

}  // namespace

// Members are destroyed in reverse order of declaration, so the window, declared first, goes last,
// after whatever still needs its GL context. Keep it first. The draw list holds a plain pointer to
// the mesh cache and so is declared after it.
struct PlaySession::Parts {
  Window window;
  std::unique_ptr<EngineWorld> world;
  std::unique_ptr<TextCache> text;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<ParticleField> particles;
  std::unique_ptr<MeshCache> meshes;
  std::unique_ptr<SkidMarks> skidMarks;
  std::unique_ptr<UiRenderer> ui;
  std::unique_ptr<GuiRenderer> gui;
  std::unique_ptr<Inspector> inspector;
  std::unique_ptr<SoundBank> sounds;
  std::unique_ptr<SoundMixer> mixer;
  AudioOutput audio;
  DrawList drawList;  // this frame's, for the renderers, the layout and the mixer
  UiLayout layout;
  KeyboardInput keyboard;
  std::unique_ptr<GamepadInput> gamepad;
  // Remembers whether SDL_InitSubSystem succeeded, so that the destructor quits only a subsystem
  // that was started.
  bool padsStarted = false;
  PointerRouter pointer;
  TextFieldFocus fields;                 // the text field that has the keyboard, if any
  bool textInput = false;                // SDL's text input (and input method) is on
  unsigned caretChanges = 0;             // the focus's count at the last edit
  double caretSince = 0;                 // run time of the last edit: the caret is lit from then
  ScreenRect textInputRect{0, 0, 0, 0};  // last told to SDL, window points
  UiScrolling scrolling;
  bool closed = false;
  // How many of the world's opened URLs are already logged; frame() continues from here, so each
  // is reported once.
  size_t urlsReported = 0;
  InputTimeline timeline;                      // --input; empty otherwise
  std::unique_ptr<TimelineRecorder> recorder;  // --record
  double runTime = 0;                          // seconds of frames run, the timeline's clock

  /// A played timeline's mouse: the player's own router, on the screen as last drawn.
  struct PlayedMouse final : ScreenPointer {
    // Keeps a reference to the Parts it is itself a member of. That holds because PlaySession
    // keeps Parts on the heap behind a unique_ptr and does not move it.
    explicit PlayedMouse(Parts& parts) : p(parts) {}
    PointerRouter& router() override { return p.pointer; }
    PointerScene scene(EngineWorld& world) override {
      const Vec2 screen{static_cast<float>(world.screen().width),
                        static_cast<float>(world.screen().height)};
      return {p.layout, p.scene->topView(), screen};
    }
    Parts& p;
  } playedMouse{*this};
};

PlaySession::PlaySession(PlayOptions options)
    : options_(std::move(options)), parts_(std::make_unique<Parts>()) {}

// Resets the listed parts by hand in a fixed order; the remaining ones, such as the mesh cache and
// the skid marks, go with Parts itself, still before the window.
PlaySession::~PlaySession() {
  // GL objects go before the context that holds them.
  if (parts_) {
    parts_->inspector.reset();
    parts_->gui.reset();
    parts_->ui.reset();
    parts_->scene.reset();
    parts_->particles.reset();
    parts_->textures.reset();
    parts_->text.reset();
    parts_->gamepad.reset();
    if (parts_->padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

// The order matters: the timeline is read before a window opens, so a bad file fails early; the
// world needs the window's drawable size; the text, texture and mesh caches come before the
// renderers that use them. A timeline, window or scene that fails returns false, while missing
// controllers, text or sound only reduce what the session offers.
bool PlaySession::start(std::string& error) {
  Parts& p = *parts_;
  // Kept as the user gave it, because the next line overwrites the option with the folder found,
  // and setupWarnings wants the given one.
  const std::string givenAssets = options_.assetsDir.string();
  options_.assetsDir = findAssets(givenAssets);
  if (!options_.inputFile.empty()) {
    if (!p.timeline.readFile(options_.inputFile.string(), error)) return false;
    for (const std::string& w : p.timeline.warnings())
      std::cerr << "jetroad play: warning: " << w << "\n";
  }
  if (!options_.recordFile.empty()) p.recorder = std::make_unique<TimelineRecorder>();
  WindowConfig config;
  config.width = options_.screenWidth;
  config.height = options_.screenHeight;
  // Fixed-frame runs do not wait for the display: their step is the same however fast frames are
  // drawn.
  config.vsync = !options_.fixedFrames();
  if (!p.window.open(config, error)) return false;
  // Game controllers are optional: without the subsystem the pad is simply never seen.
  p.padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  p.gamepad = std::make_unique<GamepadInput>();

  registerGameScripts(ScriptRegistry::global());
  WorldOptions worldOptions;
  worldOptions.assetsDir = options_.assetsDir;
  worldOptions.preferencesFile = options_.preferencesFile;
  worldOptions.frameTime = options_.fixedFrameTime;
  // The drawable size in pixels, which on a high-density display can be larger than the window
  // size asked for above.
  const Vec2 size = p.window.drawableSize();
  worldOptions.screen.width = static_cast<int>(size.x);
  worldOptions.screen.height = static_cast<int>(size.y);
  p.world = std::make_unique<EngineWorld>(worldOptions);
  for (const std::string& w : setupWarnings(givenAssets, *p.world))
    std::cerr << "jetroad play: warning: " << w << "\n";
  const ConsoleLog::Sink sink = [](const LogLine& line) {
    std::cerr << "[" << logLevelName(line.level) << "] " << line.text << "\n";
  };
  p.world->log().setSink(sink);
  // No Android activity on the desktop: the bridge logs each call and, where the settings ask
  // for it, answers as the publisher would, so the ad loop can be played here.
  EngineWorld* world = p.world.get();
  auto bridge = std::make_unique<DesktopJavaBridge>(
      p.world->log(), DesktopJavaBridge::DelayedPost([world](ObjectMessage m, double delay) {
        world->queueMessage(std::move(m), delay);
      }));
  // Has to come before the bridge is moved into the world, since the local pointer is empty
  // afterwards.
  bridge->simulatePublisher(p.world->settings());
  p.world->setJavaBridge(std::move(bridge));
  // The identity service and the play-time server too, at the web layer: the scripts send
  // their real requests and get the services' answers.
  p.world->wrapWebClient([&](std::unique_ptr<WebClient> web) {
    // Takes over the world's present web client and returns the one that replaces it.
    return PublisherSimulator::around(std::move(web), world->settings());
  });
  if (p.world->settings().get("publisher.simulate") == "true")
    p.world->log().info(
        "window: the identity service and the play-time server are simulated "
        "(publisher.simulate)");

  p.text = std::make_unique<TextCache>();
  if (!p.text->ready()) p.world->log().warning("window: no text is drawn: " + p.text->error());
  p.layout.setTextMetrics(&p.text->metrics());
  ConsoleLog& log = p.world->log();
  p.textures = std::make_unique<TextureCache>(
      options_.assetsDir,
      [&log](const std::string& message) { log.warning("window: " + message); });
  p.scene = std::make_unique<SceneRenderer>(*p.text, *p.textures);
  p.particles = std::make_unique<ParticleField>();
  p.scene->setParticles(p.particles.get());
  p.meshes = std::make_unique<MeshCache>(options_.assetsDir, [&log](const std::string& message) {
    log.warning("window: " + message);
  });
  p.scene->setMeshes(p.meshes.get());
  // Lets the draw list ask for a mesh's bounds by name. For a mesh that is not found it returns
  // false and leaves low and high untouched.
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
  p.sounds = std::make_unique<SoundBank>(options_.assetsDir, [&log](const std::string& message) {
    log.warning("window: " + message);
  });
  p.mixer = std::make_unique<SoundMixer>(*p.sounds);
  p.inspector = std::make_unique<Inspector>(p.window.handle(), p.window.glContext(), *p.world);
  if (std::string audioError; !p.audio.open(audioError))
    log.info("window: the game is silent: " + audioError);
  // SDL starts with text input on; it is on only while a field or the inspector takes text.
  SDL_StopTextInput();

  const std::string scene = sceneToStart(*p.world, options_.scene, error);
  // An empty scene name means none could be chosen; the && then skips starting it, and start()
  // returns false.
  return !scene.empty() && startSceneReporting(*p.world, scene, sink, error);
}

void PlaySession::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

// The first taker wins. A focused field comes first unless the inspector is typing, then the
// inspector, and only what both leave reaches the game and the recorder.
void PlaySession::handleEvent(const SDL_Event& event) {
  Parts& p = *parts_;
  EngineWorld& world = *p.world;
  const Vec2 screen = screenSize();
  // Mouse positions come in window points; the screen counts drawable pixels, origin
  // bottom-left. A drag that leaves the window stays at its edge, as a finger on a screen.
  auto screenPoint = [&](int x, int y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(p.window.handle(), &w, &h);
    // A window reported with no width or height falls back to a scale of 1 rather than dividing by
    // zero.
    const float sx = w > 0 ? screen.x / w : 1, sy = h > 0 ? screen.y / h : 1;
    // For a 1280x720 window with 2560x1440 pixels, both scales are 2: the window point (100, 100)
    // becomes x = 200 and y = 1440 - 200 = 1240.
    return Vec2{std::clamp(x * sx, 0.0f, screen.x), std::clamp(screen.y - y * sy, 0.0f, screen.y)};
  };
  auto record = [&](MousePhase phase, Vec2 point, SceneObject over) {
    if (p.recorder) p.recorder->mouse(p.runTime, phase, point, screen, over ? over.path() : "");
  };
  // Uses the layout and camera of the latest frame, so a press hits what the player saw when
  // pressing.
  const PointerScene scene{p.layout, p.scene->topView(), screen};
  const bool inspectorTyping = p.inspector && p.inspector->wantsKeyboard();
  if (!inspectorTyping && p.fields.active()) {
    // Tab goes through the fields in the order the layout lists its nodes.
    std::vector<SceneObject> fieldsInOrder;
    for (const UiNode& node : p.layout.nodes())
      if (node.object.textField()) fieldsInOrder.push_back(node.object);
    // Escape may just have dropped the focus, so text input is brought into line before returning.
    if (editFocusedField(p.fields, event, fieldsInOrder)) return updateTextInput();
  }
  if (p.inspector && p.inspector->takeEvent(event)) return;
  switch (event.type) {
    case SDL_QUIT:
      p.closed = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A key that scrolled something stops here: neither the game's keyboard nor the recording
      // sees the press.
      if (event.type == SDL_KEYDOWN && scrollKeyOf(event.key.keysym.sym) &&
          p.scrolling.key(p.layout, *scrollKeyOf(event.key.keysym.sym)))
        break;
      // The system's auto-repeat is dropped, so the game gets one press and one release however
      // long a key is held.
      if (!event.key.repeat) {
        const bool down = event.type == SDL_KEYDOWN;
        p.keyboard.keyChanged(event.key.keysym.sym, down, world.input());
        const std::string name = keyNameOf(event.key.keysym.sym);
        if (p.recorder && !name.empty()) p.recorder->key(p.runTime, name, down);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        const Vec2 point = screenPoint(event.button.x, event.button.y);
        p.scrolling.press(p.layout, point);
        p.pointer.press(world, scene, point);
        // Recorded after the pointer has handled the press, because pressed() is only then the
        // object this press hit.
        record(MousePhase::Press, point, p.pointer.pressed());
        // A press on a field gives it the keyboard, the caret where it pressed; a press
        // anywhere else takes the keyboard away.
        if (SceneObject hit = p.pointer.pressed(); hit && hit.textField()) {
          if (p.fields.focus(hit)) {
            // The field will swallow the releases of keys held now, so without this the game would
            // go on seeing them as down.
            p.keyboard.releaseAll(world.input());
            placeCaret(hit, point.x);
          }
        } else {
          p.fields.drop();
        }
        updateTextInput();
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) p.scrolling.release();
      // Only a press that the pointer still holds is released and recorded; other button releases
      // end at the scrolling.
      if (event.button.button == SDL_BUTTON_LEFT && p.pointer.held()) {
        const Vec2 point = screenPoint(event.button.x, event.button.y);
        // The target is looked up once and used for both the recording and the release, so the two
        // agree on the object.
        const SceneObject over = PointerRouter::targetAt(world, scene, point);
        record(MousePhase::Release, point, over);
        p.pointer.releaseOver(world, scene, over, point);
      }
      break;
    case SDL_MOUSEMOTION: {
      const Vec2 point = screenPoint(event.motion.x, event.motion.y);
      // Only drags are recorded. Plain hovering still reaches scrolling and pointer but adds
      // nothing to the timeline.
      if (p.pointer.held()) record(MousePhase::Move, point, {});
      p.scrolling.move(p.layout, point);
      p.pointer.move(world, point);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // Not every source fills in the precise amount; the whole notches always come.
      const float amount =
          event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
      // SDL marks wheels whose direction is reversed by the system; negating brings them back to
      // the usual sign, so a flipped 1 counts as -1.
      const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -amount : amount;
      p.scrolling.wheel(p.layout, screenPoint(event.wheel.mouseX, event.wheel.mouseY), notches);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      p.gamepad->added(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      p.gamepad->removed(event.cdevice.which);
      break;
    case SDL_WINDOWEVENT:
      // Takes the drawable size in pixels rather than the event's own numbers, which are window
      // points. screenSize() reads these fields, so the next layout and mouse positions follow.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        const Vec2 size = p.window.drawableSize();
        world.screen().width = static_cast<int>(size.x);
        world.screen().height = static_cast<int>(size.y);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases that happen while another window has the focus do not arrive here, so held keys
        // are let go at once.
        p.keyboard.releaseAll(world.input());
      }
      break;
    default:
      break;
  }
}

// Calls SDL only when the wish changes. This relies on textInput matching SDL's real state, which
// is why start() turns text input off to agree with its initial false.
void PlaySession::updateTextInput() {
  Parts& p = *parts_;
  const bool wanted = p.fields.active() || (p.inspector && p.inspector->wantsText());
  if (wanted == p.textInput) return;
  p.textInput = wanted;
  if (wanted) {
    SDL_StartTextInput();
    // Forgets the last caret place, so that placeTextInput() tells SDL again even if the caret is
    // where it was before.
    p.textInputRect = {0, 0, 0, 0};
  } else {
    SDL_StopTextInput();
  }
}

// Does nothing when the layout has no node for the field. The object must have a text field with a
// state, which the caller has checked through textField().
void PlaySession::placeCaret(SceneObject field, float x) {
  Parts& p = *parts_;
  for (const UiNode& node : p.layout.nodes()) {
    if (node.object != field) continue;
    const ScreenRect& r = node.rect;
    // Rectangles may have a negative width or height, so the corners are sorted: x = 100 with
    // width -40 gives 60 to 100.
    const QuadCorners rect{std::fmin(r.x, r.x + r.width), std::fmin(r.y, r.y + r.height),
                           std::fmax(r.x, r.x + r.width), std::fmax(r.y, r.y + r.height)};
    UiTextFieldState& state = *field.textField().state();
    state.caret = p.ui->fields().caretIndexAt(state, rect, x);
    return;
  }
}

// Converts the drawn caret from pixels counted upwards to window points counted downwards, the
// reverse of screenPoint in handleEvent. With no text input or no visible caret it leaves SDL
// alone.
void PlaySession::placeTextInput() {
  Parts& p = *parts_;
  const ScreenRect caret = p.ui->fields().caret();
  if (!p.textInput || caret.height <= 0) return;
  // The input method's window opens under the caret; SDL wants window points from the top.
  int w = 0, h = 0;
  SDL_GetWindowSize(p.window.handle(), &w, &h);
  const Vec2 screen = screenSize();
  const float sx = screen.x > 0 ? w / screen.x : 1, sy = screen.y > 0 ? h / screen.y : 1;
  // With 1440 pixels over 720 points, a caret at y = 200 and 40 high has its top at (1440 - 200 -
  // 40) * 0.5 = 600 and is 20 high. The width is kept to at least 1, since a thin caret could
  // round to nothing.
  const ScreenRect at{std::round(caret.x * sx),
                      std::round((screen.y - caret.y - caret.height) * sy),
                      std::max(1.0f, std::round(caret.width * sx)), std::round(caret.height * sy)};
  // A caret that has stayed in place costs no further call to SDL.
  if (at.x == p.textInputRect.x && at.y == p.textInputRect.y && at.height == p.textInputRect.height)
    return;
  p.textInputRect = at;
  SDL_Rect rect{static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.width),
                static_cast<int>(at.height)};
  SDL_SetTextInputRect(&rect);
}

// Input has to be complete before runFrame(), and the draw list must be filled after it, since
// everything drawn or heard comes from that list.
void PlaySession::frame(float seconds) {
  Parts& p = *parts_;
  EngineWorld& world = *p.world;
  // After a stall of 2 seconds the game advances by 0.1 and simply runs late; a negative time
  // counts as 0.
  seconds = std::clamp(seconds, 0.0f, kMaxFrameTime);
  // The inspector may have begun or stopped taking text without an event passing through
  // updateTextInput(), so the state is checked every frame.
  updateTextInput();
  p.timeline.applyDue(p.runTime, world, p.recorder.get(), &p.playedMouse);
  // A played timeline holds the axes unless the player takes the keys.
  if (p.timeline.size() == 0 || p.keyboard.steering()) {
    p.keyboard.updateAxes(seconds, world.input());
    p.gamepad->apply(world.input());
  }
  p.pointer.applyTouch(world);
  // Taken just before the world runs, with the time at which this frame starts, so the recording
  // holds the input this frame is about to use.
  if (p.recorder) p.recorder->frame(p.runTime, world.input());
  world.runFrame(seconds);
  // Advanced only after the world's frame: events handled before the next frame are stamped with
  // the time at which that frame starts.
  p.runTime += seconds;
  const auto drawStart = std::chrono::steady_clock::now();

  const std::vector<std::string>& urls = world.app().openedUrls();
  for (; p.urlsReported < urls.size(); ++p.urlsReported)
    world.log().info("window: the game asks to open " + urls[p.urlsReported]);

  const Vec2 screen = screenSize();
  p.drawList.fill(world);
  // The scene is drawn further down, so the camera position passed here is still the previous
  // frame's.
  const Vec3 listener = SoundMixer::listenerOf(p.drawList, p.scene->topView().position);
  // The last argument is true when game time stands still, that is at a time scale of 0 or below.
  p.mixer->follow(p.drawList, listener, world.clock().timeScale() <= 0);
  p.audio.feed(*p.mixer, seconds);
  // Particles and skid marks advance by the world's own frame time, not by the real seconds passed
  // in.
  p.particles->update(p.drawList, world.clock().frameTime());
  p.skidMarks->update(p.drawList, world.clock().frameTime(), &world);
  p.scene->setWorld(&world);
  p.scene->draw(p.drawList, screen);
  p.layout.build(p.drawList, screen);
  // Each edit restarts the blink, so the caret stays lit while the player types.
  if (p.fields.changes() != p.caretChanges) {
    p.caretChanges = p.fields.changes();
    p.caretSince = p.runTime;
  }
  // With half a second lit and half dark, 0.3 s after an edit is lit, 0.7 s is dark, and 1.2 s
  // wraps to 0.2 and is lit again.
  p.ui->fields().setCaretLit(std::fmod(p.runTime - p.caretSince, 2 * kCaretBlink) < kCaretBlink);
  p.ui->draw(p.layout, screen);
  placeTextInput();
  p.gui->draw(world.gui().lastPass(), screen);
  p.inspector->draw();
  p.text->endFrame();
  // Added to the steps of the frame just run. It covers sound, particles and layout as well as the
  // renderers, but not the buffer swap in present().
  world.frameSteps().addToLatest(
      FrameStep::Draw,
      std::chrono::duration<float>(std::chrono::steady_clock::now() - drawStart).count());
}

void PlaySession::present() { parts_->window.swap(); }

// The world is checked for null because it exists only once start() has got far enough to create
// it.
bool PlaySession::finished() const {
  return parts_->closed || (parts_->world && parts_->world->app().quitRequested());
}

ImageFile PlaySession::readFrame() const { return parts_->window.readFrame(); }

Vec2 PlaySession::screenSize() const {
  const Screen& s = parts_->world->screen();
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

EngineWorld& PlaySession::world() { return *parts_->world; }
const TimelineRecorder* PlaySession::recorder() const { return parts_->recorder.get(); }
Window& PlaySession::window() { return parts_->window; }
Inspector& PlaySession::inspector() { return *parts_->inspector; }
const CameraView& PlaySession::topView() const { return parts_->scene->topView(); }
TextCache& PlaySession::text() { return *parts_->text; }
const UiLayout& PlaySession::layout() const { return parts_->layout; }

// Returns 1 when the start, the screenshot or the recording fails, otherwise 0. Real-time runs
// measure each frame; fixed runs give every frame the same time, so their result does not depend
// on the machine's speed.
int runPlay(const PlayOptions& options) {
  PlaySession session(options);
  std::string error;
  if (!session.start(error)) {
    std::cerr << "jetroad play: " << error << "\n";
    return 1;
  }
  // Both modes end here so that a recording is written however the loop stopped; failing to write
  // it turns even a successful run into exit code 1.
  auto finish = [&](int code) {
    if (session.recorder() && !session.recorder()->write(options.recordFile, error)) {
      std::cerr << "jetroad play: " << error << "\n";
      return 1;
    }
    return code;
  };
  if (!options.fixedFrames()) {
    // Started after start() has returned, so loading time does not count towards the first frame.
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!session.finished()) {
      session.pumpEvents();
      const Uint64 now = SDL_GetPerformanceCounter();
      session.frame(static_cast<float>((now - last) / frequency));
      last = now;
      session.present();
    }
    return finish(0);
  }
  ImageFile last;
  for (long frame = 0; frame < options.frameCount() && !session.finished(); ++frame) {
    session.pumpEvents();
    session.frame(options.fixedFrameTime);
    // Asked after the frame has run, so that a game that quits or a window that closes early still
    // makes this the last frame and gets its screenshot.
    const bool lastFrame = frame + 1 == options.frameCount() || session.finished();
    // The image has to be read before present(), because the back buffer's contents are undefined
    // after a swap.
    if (lastFrame && !options.screenshot.empty()) last = session.readFrame();
    session.present();
  }
  if (!options.screenshot.empty() && !last.writePng(options.screenshot, error)) {
    std::cerr << "jetroad play: " << error << "\n";
    // Goes through finish() so that a failed screenshot does not lose the recording.
    return finish(1);
  }
  return finish(0);
}

}  // namespace jr
