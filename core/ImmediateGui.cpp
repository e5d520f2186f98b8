// The GUI command recorder: one command list per pass, clicks matched against its buttons.
#include "core/ImmediateGui.h"

#include <algorithm>

namespace jr {

void ImmediateGui::beginPass() {
  // Texts longer than the small-string buffer keep their heap buffers for the next pass,
  // stacked last command first so that a pass like the last one gets its own buffers back.
  for (auto c = commands_.rbegin(); c != commands_.rend(); ++c)
    if (c->text.capacity() > std::string().capacity()) spareTexts_.push_back(std::move(c->text));
  commands_.clear();
  // Swapping keeps the capacity of both lists; the clicks of the last pass are gone by now.
  passClicks_.clear();
  passClicks_.swap(clicks_);
}

void ImmediateGui::endPass() {
  lastPass_.assign(commands_.begin(), commands_.end());
  passClicks_.clear();
}

GuiCommand& ImmediateGui::record(GuiCommandKind kind) {
  GuiCommand& c = commands_.emplace_back();
  c.kind = kind;
  return c;
}

void ImmediateGui::setText(GuiCommand& command, std::string_view text) {
  if (text.size() > command.text.capacity() && !spareTexts_.empty()) {
    command.text = std::move(spareTexts_.back());
    spareTexts_.pop_back();
  }
  command.text.assign(text);
}

void ImmediateGui::label(ScreenRect rect, std::string_view text) {
  GuiCommand& c = record(GuiCommandKind::Label);
  c.rect = rect;
  setText(c, text);
}

void ImmediateGui::box(ScreenRect rect, std::string_view text) {
  GuiCommand& c = record(GuiCommandKind::Box);
  c.rect = rect;
  setText(c, text);
}

bool ImmediateGui::button(ScreenRect rect, std::string_view text) {
  GuiCommand& c = record(GuiCommandKind::Button);
  c.rect = rect;
  setText(c, text);
  auto hit = std::find_if(passClicks_.begin(), passClicks_.end(),
                          [&](Vec2 p) { return rect.contains(p); });
  if (hit == passClicks_.end()) return false;
  passClicks_.erase(hit);  // one click presses one button
  c.pressed = true;
  return true;
}

void ImmediateGui::texture(ScreenRect rect, const Texture& texture) {
  GuiCommand& c = record(GuiCommandKind::Texture);
  c.rect = rect;
  c.texture = texture;
}

void ImmediateGui::pushMatrix() { record(GuiCommandKind::PushMatrix); }
void ImmediateGui::popMatrix() { record(GuiCommandKind::PopMatrix); }

void ImmediateGui::rotateAround(float degrees, Vec2 pivot) {
  GuiCommand& c = record(GuiCommandKind::Rotate);
  c.angle = degrees;
  c.pivot = pivot;
}

void ImmediateGui::setFont(const Font& font) {
  font_ = font;
  GuiCommand& c = record(GuiCommandKind::SetFont);
  c.font = font_;
  c.labelFontSize = labelFontSize_;
  c.boxFontSize = boxFontSize_;
}

void ImmediateGui::setFontSizes(int labelSize, int boxSize) {
  labelFontSize_ = labelSize;
  boxFontSize_ = boxSize;
  GuiCommand& c = record(GuiCommandKind::SetFont);
  c.font = font_;
  c.labelFontSize = labelFontSize_;
  c.boxFontSize = boxFontSize_;
}

void ImmediateGui::setBackgroundColor(Rgba color) {
  background_ = color;
  GuiCommand& c = record(GuiCommandKind::SetBackground);
  c.color = color;
}

void ImmediateGui::queueClick(Vec2 guiPoint) { clicks_.push_back(guiPoint); }

}  // namespace jr
