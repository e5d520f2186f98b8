// Draws a text field's line in its rectangle: the text (or its placeholder, dimmed), an input
// method's composition underlined at the caret, and the caret while lit. A line longer than
// the field slides left so that the caret stays in view.
#pragma once

#include "app/window/QuadPainter.h"
#include "core/UiElements.h"

namespace jr {

class TextCache;

class TextFieldPainter {
 public:
  static constexpr float kPadding = 8;     // pixels between the field's edge and its text
  static constexpr float kCaretWidth = 2;  // pixels
  static constexpr float kUnderline = 2;   // pixels, under a composition

  explicit TextFieldPainter(TextCache& text) : text_(text) {}

  /// Lit or not for the next frame (the window blinks it).
  void setCaretLit(bool lit) { caretLit_ = lit; }
  /// Clears what the last frame drew; the renderer calls it before a frame's fields.
  void beginFrame() { caret_ = {0, 0, 0, 0}; }
  /// `rect` in screen pixels with y up.
  void draw(const UiTextFieldState& field, QuadCorners rect);
  /// The caret position (characters of the text) nearest to `x` for the field drawn in
  /// `rect`, as a press there puts it.
  int caretIndexAt(const UiTextFieldState& field, QuadCorners rect, float x);
  /// Where the focused field's caret was drawn this frame (lit or not), screen pixels with
  /// the origin bottom-left; zero width when no field has the keyboard.
  ScreenRect caret() const { return caret_; }

 private:
  float widthOf(const std::string& text, int size);

  TextCache& text_;
  bool caretLit_ = true;
  ScreenRect caret_{0, 0, 0, 0};
};

}  // namespace jr
