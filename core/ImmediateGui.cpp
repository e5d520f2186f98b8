// The GUI command recorder: one command list per pass, clicks matched against its buttons.
#include "core/ImmediateGui.h"

#include <algorithm>

namespace jr {

void ImmediateGui::beginPass() {
  commands_.clear();
  // Swapping keeps the capacity of both lists; the clicks of the last pass are gone by now.
  passClicks_.clear();
  passClicks_.swap(clicks_);
}

void ImmediateGui::endPass() {
  lastPass_.assign(commands_.begin(), commands_.end());
  passClicks_.clear();
}

void ImmediateGui::label(ScreenRect rect, std::string_view text) {
  GuiCommand& c = commands_.emplace_back();
  c.kind = GuiCommandKind::Label;
  c.rect = rect;
  c.text = text;
}

void ImmediateGui::box(ScreenRect rect, std::string_view text) {
  GuiCommand& c = commands_.emplace_back();
  c.kind = GuiCommandKind::Box;
  c.rect = rect;
  c.text = text;
}

bool ImmediateGui::button(ScreenRect rect, std::string_view text) {
  GuiCommand& c = commands_.emplace_back();
  c.kind = GuiCommandKind::Button;
  c.rect = rect;
  c.text = text;
  auto hit = std::find_if(passClicks_.begin(), passClicks_.end(),
                          [&](Vec2 p) { return rect.contains(p); });
  if (hit == passClicks_.end()) return false;
  passClicks_.erase(hit);  // one click presses one button
  c.pressed = true;
  return true;
}

void ImmediateGui::texture(ScreenRect rect, const Texture& texture) {
  GuiCommand& c = commands_.emplace_back();
  c.kind = GuiCommandKind::Texture;
  c.rect = rect;
  c.texture = texture;
}

void ImmediateGui::pushMatrix() { commands_.emplace_back().kind = GuiCommandKind::PushMatrix; }
void ImmediateGui::popMatrix() { commands_.emplace_back().kind = GuiCommandKind::PopMatrix; }

void ImmediateGui::rotateAround(float degrees, Vec2 pivot) {
  GuiCommand& c = commands_.emplace_back();
  c.kind = GuiCommandKind::Rotate;
  c.angle = degrees;
  c.pivot = pivot;
}

void ImmediateGui::setFont(const Font& font) {
  font_ = font;
  GuiCommand& c = commands_.emplace_back();
  c.kind = GuiCommandKind::SetFont;
  c.font = font_;
  c.labelFontSize = labelFontSize_;
  c.boxFontSize = boxFontSize_;
}

void ImmediateGui::setFontSizes(int labelSize, int boxSize) {
  labelFontSize_ = labelSize;
  boxFontSize_ = boxSize;
  GuiCommand& c = commands_.emplace_back();
  c.kind = GuiCommandKind::SetFont;
  c.font = font_;
  c.labelFontSize = labelFontSize_;
  c.boxFontSize = boxFontSize_;
}

void ImmediateGui::setBackgroundColor(Rgba color) {
  background_ = color;
  GuiCommand& c = commands_.emplace_back();
  c.kind = GuiCommandKind::SetBackground;
  c.color = color;
}

void ImmediateGui::queueClick(Vec2 guiPoint) { clicks_.push_back(guiPoint); }

}  // namespace jr
