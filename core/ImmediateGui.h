// The immediate-mode GUI: every GUI pass records a command list that tests read and a front
// end draws. GUI coordinates are pixels with the origin top-left and y down.
#pragma once

#include <string>
#include <vector>

#include "core/Assets.h"
#include "core/Vec.h"

namespace jr {

enum class GuiCommandKind {
  Label,
  Box,
  Button,
  Texture,
  PushMatrix,
  PopMatrix,
  Rotate,
  SetFont,
  SetBackground
};

struct GuiCommand {
  GuiCommandKind kind = GuiCommandKind::Label;
  ScreenRect rect;
  std::string text;
  Texture texture;
  Font font;
  int labelFontSize = 0;
  int boxFontSize = 0;
  Rgba color;
  float angle = 0;       // degrees, positive clockwise, for Rotate
  Vec2 pivot;            // for Rotate
  bool pressed = false;  // a Button that reported a click
};

class ImmediateGui {
 public:
  /// Starts a GUI pass; clicks queued since the last pass are matched against its buttons.
  void beginPass();
  void endPass();

  void label(ScreenRect rect, std::string_view text);
  void box(ScreenRect rect, std::string_view text = {});
  /// Draws a button; true when a queued click lands inside it.
  bool button(ScreenRect rect, std::string_view text = {});
  void texture(ScreenRect rect, const Texture& texture);

  void pushMatrix();
  void popMatrix();
  /// Rotates what follows by `degrees` clockwise about `pivot`.
  void rotateAround(float degrees, Vec2 pivot);

  void setFont(const Font& font);
  void setFontSizes(int labelSize, int boxSize);
  void setBackgroundColor(Rgba color);
  Rgba backgroundColor() const { return background_; }

  /// Front ends and tests: a click at a GUI point, seen by the next pass's buttons.
  void queueClick(Vec2 guiPoint);

  const std::vector<GuiCommand>& commands() const { return commands_; }
  /// Commands of the last finished pass.
  const std::vector<GuiCommand>& lastPass() const { return lastPass_; }

 private:
  GuiCommand& record(GuiCommandKind kind);
  void setText(GuiCommand& command, std::string_view text);

  std::vector<GuiCommand> commands_;
  std::vector<GuiCommand> lastPass_;
  std::vector<std::string> spareTexts_;  // buffers of the last pass's texts, for reuse
  std::vector<Vec2> clicks_;
  std::vector<Vec2> passClicks_;
  Rgba background_ = Rgba::white();
  Font font_;
  int labelFontSize_ = 0, boxFontSize_ = 0;
};

}  // namespace jr
