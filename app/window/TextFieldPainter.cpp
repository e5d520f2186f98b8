// Text field drawing in screen pixels, y up.
#include "app/window/TextFieldPainter.h"

#include <algorithm>
#include <cmath>

#include "app/window/TextCache.h"
#include "engine/ui/TextFieldEditing.h"

namespace jr {

// Draws a one-line text field and maps a click back to a caret index, both measuring text by the
// width of its rendered texture. Each prefix measured thus becomes an entry in the text cache.
// Drawing and hit testing work out the same sideways shift from the caret, so a change to padding,
// default size or shift in one must be made in the other.
float TextFieldPainter::widthOf(const std::string& text, int size) {
  if (text.empty()) return 0;
  const TextImage* drawn = text_.get(text, size);
  return drawn ? static_cast<float>(drawn->width) : 0;
}

// Returns the gap nearest to x, from 0 to the text's length, by comparing with the middle of each
// character. With prefix widths 10, 20 and 30, a target of 14 passes the first middle at 5, stops
// before the second at 15 and gives 1. A composition in progress is not counted.
int TextFieldPainter::caretIndexAt(const UiTextFieldState& field, QuadCorners rect, float x) {
  const int size = field.fontSize > 0 ? field.fontSize : 14;
  const float room = std::max(0.0f, rect.x1 - rect.x0 - 2 * kPadding);
  // The line slides as draw() slides it, for the caret where it is now.
  const float caretAt = widthOf(field.text.substr(0, utf8Offset(field.text, field.caret)), size);
  const float shift = std::max(0.0f, caretAt + kCaretWidth - room);
  const float target = x - (rect.x0 + kPadding) + shift;
  const int length = utf8Length(field.text);
  float before = 0;
  for (int k = 1; k <= length; ++k) {
    const float after = widthOf(field.text.substr(0, utf8Offset(field.text, k)), size);
    if (target < (before + after) / 2) return k - 1;
    before = after;
  }
  return length;
}

void TextFieldPainter::draw(const UiTextFieldState& field, QuadCorners rect) {
  const int size = field.fontSize > 0 ? field.fontSize : 14;
  const float left = rect.x0 + kPadding;
  const float room = std::max(0.0f, rect.x1 - rect.x0 - 2 * kPadding);
  const float middle = (rect.y0 + rect.y1) / 2;

  // The caret counts characters while substr counts bytes, hence the conversion.
  const size_t split = utf8Offset(field.text, field.caret);
  const std::string before = field.text.substr(0, split);
  const std::string composing = field.focused ? field.composition : std::string();
  const std::string line = before + composing + field.text.substr(split);
  const bool placeholder = line.empty();

  // The caret sits after the input method's cursor inside its composition.
  const float compositionStart = widthOf(before, size);
  const float compositionEnd = widthOf(before + composing, size);
  const float caretAt =
      composing.empty()
          ? compositionStart
          : widthOf(before + composing.substr(0, utf8Offset(composing, field.compositionCaret)),
                    size);
  // Zero while the caret fits; beyond that, just enough to put its right edge at the end of the
  // room.
  const float shift = std::max(0.0f, caretAt + kCaretWidth - room);

  const TextImage* drawn = text_.get(placeholder ? field.placeholder : line, size);
  // Stands in for the texture's height when nothing is drawn, so an empty field still gets a
  // caret: 16.8 at size 14.
  float lineHeight = static_cast<float>(size) * 1.2f;
  if (drawn && drawn->width > 0) {
    lineHeight = static_cast<float>(drawn->height);
    const float width = static_cast<float>(drawn->width);
    // Cuts by texture coordinates instead of a scissor: a width of 200, shift 50 and room 100 show
    // 100 pixels, from 0.25 to 0.75 of the texture.
    const float shown = std::min(width - shift, room);
    if (shown > 0) {
      const float top = std::round(middle + lineHeight / 2);
      Rgba color = field.color;
      if (placeholder) color.a *= 0.45f;
      const QuadCorners at{left, top, left + shown, top - lineHeight};
      QuadPainter::textured(drawn->texture, at, color,
                            {shift / width, 0, (shift + shown) / width, 1});
      text_.drew(placeholder ? field.placeholder : line, at, color);
    }
  }
  const float bottom = std::round(middle - lineHeight / 2);
  if (!composing.empty()) {
    // Clamped to the room, since a long composition may begin left of the visible part.
    const float x0 = std::clamp(left + compositionStart - shift, left, left + room);
    const float x1 = std::clamp(left + compositionEnd - shift, left, left + room);
    QuadPainter::fill({x0, bottom + 1, x1, bottom + 1 + kUnderline}, field.color);
  }
  if (field.focused) {
    const float x = std::round(left + caretAt - shift);
    // Recorded even in the unlit half of the blink, so the stored place stays current.
    caret_ = {x, bottom, kCaretWidth, lineHeight};
    if (caretLit_)
      QuadPainter::fill({x, bottom, x + kCaretWidth, bottom + lineHeight}, field.color);
  }
}

}  // namespace jr
