// The inspector's panel with Dear ImGui and its SDL2 and OpenGL 2 backends.
//   takeEvent — F1 and who gets the input
//   draw — the panel: frame graph, object tree, the chosen object
//   editField — a script field from text, checked by its codec
#include "app/window/Inspector.h"

#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "core/Core.h"
#include "engine/loop/FrameSteps.h"
#include "engine/world/EngineWorld.h"

namespace jr {

namespace {

// Runs a Dear ImGui panel over the game: it decides which SDL events the game may see and draws
// and edits the live world. Events come first through takeEvent, which judges the mouse against
// the rectangle that the last draw stored in panel_. draw then opens an ImGui frame, lays out the
// graph, the tree and the chosen object, and renders them. A click in the tree sets selected_,
// which the object part shows from that same frame on. Typed edits and editField both end in
// noteEdit, whose message drawScripts shows under the field it belongs to.
constexpr float kGraphHeight = 90;          // pixels
// About 16.7 ms. It is also the smallest full scale of the graph, so short frames do not get
// stretched to its full height.
constexpr float kBudgetSeconds = 1 / 60.f;  // the line drawn across the graph

ImU32 stepColour(FrameStep step) {
  switch (step) {
    case FrameStep::Scripts:
      return IM_COL32(240, 200, 60, 255);
    case FrameStep::Physics:
      return IM_COL32(70, 140, 240, 255);
    case FrameStep::Routines:
      return IM_COL32(190, 110, 230, 255);
    case FrameStep::Gui:
      return IM_COL32(90, 200, 120, 255);
    case FrameStep::EndOfFrame:
      return IM_COL32(150, 150, 150, 255);
    case FrameStep::Draw:
      return IM_COL32(240, 120, 60, 255);
    // Count is no step of its own; it leaves the switch for the white below.
    case FrameStep::Count:
      break;
  }
  return IM_COL32_WHITE;
}

bool isMouseEvent(Uint32 type) {
  return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
         type == SDL_MOUSEWHEEL;
}

bool isKeyboardEvent(Uint32 type) {
  return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT ||
         type == SDL_TEXTEDITING;
}

}  // namespace

// The ImGui context has to exist before the backends attach to it. The OpenGL backend starts only
// if the SDL one did, and started_ stays false when either fails, which keeps setVisible from
// opening the panel.
Inspector::Inspector(SDL_Window* window, void* glContext, EngineWorld& world)
    : world_(world), inspection_(world) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the panel's layout is not saved between runs
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  started_ = ImGui_ImplSDL2_InitForOpenGL(window, glContext) && ImGui_ImplOpenGL2_Init();
  // The graph needs the frames' steps timed.
  world_.frameSteps().setEnabled(true);
}

// Goes in the reverse order of the constructor: renderer, platform, then the context both hang on.
// The context is destroyed even when the backends did not start, since it was created regardless.
Inspector::~Inspector() {
  if (started_) {
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext();
}

// Hiding forgets a press in progress. While hidden, takeEvent returns before it sees the release,
// so a kept pressed_ would still steer mouse events after reopening.
void Inspector::setVisible(bool visible) {
  visible_ = visible && started_;
  if (!visible_) {
    panel_ = {0, 0, 0, 0};
    pressed_ = pressTaken_ = false;
  }
}

bool Inspector::takeEvent(const SDL_Event& event) {
  if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
      event.key.keysym.sym == kToggleKey) {
    // Holding the key down sends repeats, which would flicker the panel; they are swallowed
    // without toggling, as is the release.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) setVisible(!visible_);
    return true;
  }
  if (!visible_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  // A key let go reaches the game even so, so that none stays held there.
  if (event.type == SDL_KEYUP) return false;
  if (isMouseEvent(event.type)) {
    // A press over the panel as last drawn is the inspector's, and so is everything until its
    // release (a drag may leave the panel); a press elsewhere is the game's until then.
    int x = 0, y = 0;
    // A wheel event is not read for a position here, so the current mouse position stands in for
    // it.
    if (event.type == SDL_MOUSEMOTION)
      x = event.motion.x, y = event.motion.y;
    else if (event.type != SDL_MOUSEWHEEL)
      x = event.button.x, y = event.button.y;
    else
      SDL_GetMouseState(&x, &y);
    const bool over = x >= panel_.x && x < panel_.x + panel_.width && y >= panel_.y &&
                      y < panel_.y + panel_.height;
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
        // Only the first button down picks the owner. A second button pressed during a drag goes
        // wherever the first went, even if the pointer has since crossed the panel's edge.
        if (!pressed_) pressTaken_ = over;
        pressed_ = true;
        return pressTaken_;
      case SDL_MOUSEBUTTONUP: {
        // A release without a known press, such as one begun before the panel opened, is judged by
        // where it happens.
        const bool taken = pressed_ ? pressTaken_ : over;
        pressed_ = pressTaken_ = false;
        return taken;
      }
      case SDL_MOUSEMOTION:
        return pressed_ ? pressTaken_ : over;
      default:
        return over;
    }
  }
  if (isKeyboardEvent(event.type)) return io.WantCaptureKeyboard;
  return false;
}

// ImGui works this flag out when it begins a frame, so it would keep its last value while the
// panel is hidden; hence the test of visible_ first.
bool Inspector::wantsKeyboard() const {
  return visible_ && started_ && ImGui::GetIO().WantCaptureKeyboard;
}

bool Inspector::wantsText() const { return visible_ && started_ && ImGui::GetIO().WantTextInput; }

bool Inspector::editField(SceneObject object, std::string_view className, std::string_view field,
                          std::string_view text) {
  std::string error;
  const bool done = inspection_.setField(object, className, field, text, error);
  noteEdit(done, error, className, field);
  return done;
}

// Holds one message at a time: a failure replaces the previous one, and a success on whichever
// field clears it.
void Inspector::noteEdit(bool done, const std::string& error, std::string_view className,
                         std::string_view field) {
  error_ = done ? std::string() : error;
  errorAt_ = done ? std::string() : std::string(className) + "." + std::string(field);
}

void Inspector::draw() {
  if (!visible_) return;
  // Both backends must prepare their input before ImGui::NewFrame, and Render must close the frame
  // before its draw data is read.
  ImGui_ImplOpenGL2_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(380, 560), ImGuiCond_FirstUseEver);
  const bool open = ImGui::Begin("Inspector (F1)");
  const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  // Stored even when the window is collapsed, so that clicks on what remains of it still go to the
  // inspector.
  panel_ = {at.x, at.y, size.x, size.y};
  if (open) {
    drawFrameGraph();
    if (ImGui::CollapsingHeader("Objects", ImGuiTreeNodeFlags_DefaultOpen)) {
      inspection_.roots(roots_);
      ImGui::BeginChild("tree", ImVec2(0, 180), true);
      for (SceneObject root : roots_) drawTree(root);
      ImGui::EndChild();
    }
    if (selected_) drawObject(selected_);
  }
  // ImGui wants End after each Begin, including one that returned false for a collapsed window.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
}

void Inspector::drawFrameGraph() {
  const FrameStepClock& steps = world_.frameSteps();
  const int n = steps.count();
  float total[kFrameStepCount] = {};
  // Starting at the budget rather than zero keeps the scale below free of a division by zero and
  // the budget line inside the graph.
  float frames = 0, longest = kBudgetSeconds;
  for (int k = 0; k < n; ++k) {
    const FrameStepTimes& t = steps.ago(k);
    for (int s = 0; s < kFrameStepCount; ++s) total[s] += t.seconds[s];
    frames += t.frame;
    longest = std::max(longest, t.frame);
  }
  // With no frames recorded yet the averages divide by 1 and read 0.00.
  const float count = n > 0 ? static_cast<float>(n) : 1;
  ImGui::Text("frame %.2f ms on average over %d frames", frames / count * 1000, n);
  if (ImGui::BeginTable("steps", 3)) {
    for (int s = 0; s < kFrameStepCount; ++s) {
      const FrameStep step = static_cast<FrameStep>(s);
      ImGui::TableNextColumn();
      ImGui::ColorButton(frameStepName(step), ImGui::ColorConvertU32ToFloat4(stepColour(step)),
                         ImGuiColorEditFlags_NoTooltip, ImVec2(10, 10));
      ImGui::SameLine();
      ImGui::Text("%s %.2f ms", frameStepName(step), total[s] / count * 1000);
    }
    ImGui::EndTable();
  }
  // Newest on the right; each column stacks the frame's steps from the bottom.
  ImDrawList* canvas = ImGui::GetWindowDrawList();
  // Taken before the invisible button, which reserves the space in the layout; shapes added to the
  // draw list do not move the cursor themselves.
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float width = std::max(ImGui::GetContentRegionAvail().x, 60.0f);
  ImGui::InvisibleButton("frame graph", ImVec2(width, kGraphHeight));
  canvas->AddRectFilled(origin, ImVec2(origin.x + width, origin.y + kGraphHeight),
                        IM_COL32(20, 20, 24, 255));
  const float column = width / FrameStepClock::kFrames;
  // Pixels per second. With a longest frame of 1/30 s it is 90 × 30 = 2700, so a 10 ms step stands
  // 27 pixels high and the budget line lies 45 pixels up, at half height.
  const float perSecond = kGraphHeight / longest;
  for (int k = 0; k < n; ++k) {
    const FrameStepTimes& t = steps.ago(k);
    // Frame k ends k columns from the right edge, so until the clock has filled up the left part
    // stays empty.
    const float right = origin.x + width - k * column;
    float bottom = origin.y + kGraphHeight;
    for (int s = 0; s < kFrameStepCount; ++s) {
      const float h = t.seconds[s] * perSecond;
      if (h <= 0) continue;
      canvas->AddRectFilled(ImVec2(right - column, bottom - h), ImVec2(right, bottom),
                            stepColour(static_cast<FrameStep>(s)));
      bottom -= h;
    }
  }
  const float budgetY = origin.y + kGraphHeight - kBudgetSeconds * perSecond;
  canvas->AddLine(ImVec2(origin.x, budgetY), ImVec2(origin.x + width, budgetY),
                  IM_COL32(255, 255, 255, 120));
}

void Inspector::drawTree(SceneObject object) {
  // Each node carries the same label "node", so the pushed ID is what tells siblings apart and
  // keeps their open state.
  ImGui::PushID(object.ref().head());
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (object == selected_) flags |= ImGuiTreeNodeFlags_Selected;
  const bool dim = !object.activeInHierarchy();
  if (dim) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  const bool open = ImGui::TreeNodeEx("node", flags, "%s", object.name().c_str());
  if (dim) ImGui::PopStyleColor();
  // Has to come before the children are drawn, because it asks about the last item. A click on the
  // arrow opens or closes the node without selecting it.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = object;
  if (open) {
    for (int i = 0; i < object.childCount(); ++i) drawTree(object.child(i));
    ImGui::TreePop();
  }
  ImGui::PopID();
}

// The widgets work on copies, and a setter runs only when its widget reports a change. Changing
// one component writes back all three of that vector.
void Inspector::drawObject(SceneObject object) {
  ImGui::Separator();
  ImGui::TextUnformatted(object.path().c_str());
  bool active = object.activeSelf();
  if (ImGui::Checkbox("active", &active)) object.setActive(active);
  Pose pose = object.pose();
  const Vec3 p = pose.localPosition(), r = pose.localEulerAngles(), s = pose.localScale();
  float position[3] = {p.x, p.y, p.z}, rotation[3] = {r.x, r.y, r.z}, scale[3] = {s.x, s.y, s.z};
  if (ImGui::DragFloat3("position", position, 0.05f))
    pose.setLocalPosition({position[0], position[1], position[2]});
  if (ImGui::DragFloat3("rotation", rotation, 0.5f))
    pose.setLocalEulerAngles({rotation[0], rotation[1], rotation[2]});
  if (ImGui::DragFloat3("scale", scale, 0.01f)) pose.setLocalScale({scale[0], scale[1], scale[2]});
  drawScripts(object);
}

void Inspector::drawScripts(SceneObject object) {
  for (int i = 0; i < object.scriptCount(); ++i) {
    SceneScript* script = object.scriptAt(i);
    if (!script) continue;
    const ScriptClassInfo& info = script->scriptClass();
    // The index keeps two scripts of the same class on one object from sharing widget IDs.
    ImGui::PushID(i);
    if (ImGui::CollapsingHeader(info.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      bool enabled = script->enabled();
      if (ImGui::Checkbox("enabled", &enabled)) script->setEnabled(enabled);
      for (const FieldInfo& field : info.fields) {
        // Refilled from the script each frame, so changes made by the game show up. The input
        // being typed in is not disturbed, as ImGui keeps the active text in its own state until
        // Enter hands it over.
        edit_ = WorldInspection::fieldText(*script, field);
        if (ImGui::InputText(field.name.c_str(), &edit_, ImGuiInputTextFlags_EnterReturnsTrue)) {
          std::string error;
          const bool done = inspection_.setField(*script, field, edit_, error);
          noteEdit(done, error, info.name, field.name);
        }
        // Compares errorAt_ with "class.field" piece by piece, without building the string. For
        // "Car.speed" the size must be 3 + 1 + 5 = 9, with "Car" at 0 and "speed" at 4.
        if (!error_.empty() && errorAt_.size() == info.name.size() + 1 + field.name.size() &&
            errorAt_.compare(0, info.name.size(), info.name) == 0 &&
            errorAt_.compare(info.name.size() + 1, std::string::npos, field.name) == 0)
          ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", error_.c_str());
      }
    }
    ImGui::PopID();
  }
}

}  // namespace jr
