// Retained user-interface elements: image, text, button, slider, text field and rectangle
// placement.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Assets.h"
#include "core/ComponentHandle.h"
#include "core/MathHelpers.h"
#include "core/Vec.h"

namespace jr {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

struct UiImageState {
  bool enabled = true;
  Texture sprite;
  Rgba color = Rgba::white();
  bool filled = false;  // draws only fillAmount of the picture
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;  // which edge or corner the fill starts from
  float fillAmount = 1;
};

class UiImage : public ComponentHandle<UiImageState> {
  using ComponentHandle::ComponentHandle;
};

/// Where a text's lines sit across its rectangle, and where its block of lines sits from top
/// to bottom.
enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct UiTextState {
  bool enabled = true;
  std::string text;
  int fontSize = 14;
  Font font;
  Rgba color = Rgba::black();
  TextAlignX alignX = TextAlignX::Left;  // each line within the rectangle's width
  TextAlignY alignY = TextAlignY::Top;   // the lines together within its height
};

class UiText : public ComponentHandle<UiTextState> {
  using ComponentHandle::ComponentHandle;
};

struct UiButtonState {
  bool interactable = true;
  /// Called in order on a click; scene bindings resolve to entries here at load time.
  std::vector<std::function<void()>> onClick;

  void replaceListeners(std::function<void()> listener) {
    onClick.clear();
    onClick.push_back(std::move(listener));
  }
  void click() const {
    if (!interactable) return;
    for (const auto& listener : onClick) listener();
  }
};

class UiButton : public ComponentHandle<UiButtonState> {
  using ComponentHandle::ComponentHandle;
};

struct UiSliderState {
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;

  float value() const { return value_; }
  /// The value is kept in [minValue, maxValue] (and whole when wholeNumbers is set).
  void setValue(float v) {
    v = Clamp(v, minValue, maxValue);
    value_ = wholeNumbers ? static_cast<float>(static_cast<int>(v + (v >= 0 ? 0.5f : -0.5f))) : v;
  }

 private:
  float value_ = 0;
};

class UiSlider : public ComponentHandle<UiSliderState> {
  using ComponentHandle::ComponentHandle;
};

/// Which characters a text field takes; anything else typed or pasted is left out.
enum class TextFieldCharacters {
  Printable,       // any text but control characters (line breaks, tabs)
  IdentityNumber,  // digits, and X or x (the check character of an identity number)
};

/// A one-line field the player types into. The window keeps which field has the keyboard
/// and edits through engine/ui/TextFieldEditing; scripts read and set `text`.
struct UiTextFieldState {
  bool interactable = true;
  std::string text;         // UTF-8
  std::string placeholder;  // shown, dimmed, while the text is empty
  int maxCharacters = 0;    // characters (not bytes); 0 for no limit
  TextFieldCharacters accepts = TextFieldCharacters::Printable;
  int fontSize = 14;
  Rgba color = Rgba::black();

  // Editing state, kept by the focus.
  bool focused = false;
  int caret = 0;             // characters of `text` before the caret
  std::string composition;   // an input method's text not yet committed, drawn at the caret
  int compositionCaret = 0;  // characters of `composition` before the input method's cursor
};

class UiTextField : public ComponentHandle<UiTextFieldState> {
  using ComponentHandle::ComponentHandle;
};

/// Placement of an element in its parent rectangle (pixels; y up, as the screen's touches).
struct UiRectState {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  /// The element's rectangle relative to its pivot, for a parent of the given size.
  ScreenRect rect(Vec2 parentSize) const {
    Vec2 size{(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
              (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
};

class UiRect : public ComponentHandle<UiRectState> {
  using ComponentHandle::ComponentHandle;
};

/// An element whose content (its own text and its children) may be taller than its rectangle:
/// the content moves up by `offset` and is cut to the rectangle.
struct UiScrollState {
  bool enabled = true;
  float offset = 0;  // canvas units the content has moved up; 0 shows its top
  float step = 48;   // canvas units one wheel notch or arrow key moves
};

class UiScroll : public ComponentHandle<UiScrollState> {
  using ComponentHandle::ComponentHandle;
};

/// How a canvas's scale follows the screen: a blend of the width's and the height's ratios to
/// the reference size (`match`), the smaller of the two (the whole reference area stays in
/// view) or the larger (the reference area fills the screen).
enum class CanvasScaleMode { MatchWidthOrHeight, Expand, Shrink };

/// The root of a group of elements laid out for a reference screen: their offsets, sizes and
/// font sizes are in reference pixels and scale with the screen.
struct UiCanvasState {
  Vec2 referenceSize{1280, 720};  // pixels the layout was made for
  CanvasScaleMode mode = CanvasScaleMode::MatchWidthOrHeight;
  float match = 0;  // 0 follows the width, 1 the height, between a geometric blend

  /// Screen pixels per reference pixel on a screen of `screen` pixels.
  float scaleFor(Vec2 screen) const {
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float byWidth = screen.x / referenceSize.x, byHeight = screen.y / referenceSize.y;
    if (mode == CanvasScaleMode::Expand) return byWidth < byHeight ? byWidth : byHeight;
    if (mode == CanvasScaleMode::Shrink) return byWidth > byHeight ? byWidth : byHeight;
    const float t = Clamp01(match);
    return std::pow(byWidth, 1 - t) * std::pow(byHeight, t);
  }
};

class UiCanvas : public ComponentHandle<UiCanvasState> {
  using ComponentHandle::ComponentHandle;
};

/// A pointer (mouse or finger) event delivered to an element or a collider's object.
struct PointerEvent {
  int pointerId = 0;
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 delta;          // movement since the last event of this pointer
  Vec2 pressPosition;  // where the press began
};

}  // namespace jr
