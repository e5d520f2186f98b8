// Where the retained user interface sits on the screen: every active element with a UiRect
// placed in its parent's rectangle (the screen for the outermost), in drawing order, scaled
// by the canvas it belongs to, moved by the scroll areas it lies in and cut to them; and the
// hit test that finds which element a pointer press belongs to.
#pragma once

#include <string_view>
#include <vector>

#include "core/SceneObject.h"
#include "core/UiElements.h"
#include "engine/draw/DrawList.h"

namespace jr {

class EngineWorld;

/// How tall a text's lines are at a size and a wrap width: what a scroll area needs of a
/// font (TextMetrics measures it; the layout itself draws nothing and opens no font).
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  /// Pixels from the first line's top to the last one's foot.
  virtual int linesHeight(std::string_view text, int pixelSize, int wrapWidth) = 0;
};

/// The element's rectangle on screen (pixels, origin bottom-left) inside `parent`, its
/// offsets and sizes in canvas pixels `scale` screen pixels each.
ScreenRect placeInParent(const UiRectState& rect, ScreenRect parent, float scale = 1);

/// The overlap of two rectangles (zero-sized when they do not meet).
ScreenRect intersection(ScreenRect a, ScreenRect b);

struct UiNode {
  SceneObject object;
  ScreenRect rect;         // on screen, pixels, origin bottom-left
  int parent = -1;         // index of the nearest element above it, -1 for none
  bool graphic = false;    // shows an enabled image or text, so it catches the pointer
  bool clickable = false;  // has a UiButton or a script that takes pointer releases
  float scale = 1;         // screen pixels per canvas pixel: font sizes and offsets grow by it
  bool clipped = false;    // lies in a scroll area: only `clip` of it shows
  ScreenRect clip;         // screen pixels
  // A scroll area's content: how far it has moved up and how far it can (screen pixels).
  int scrollArea = -1;  // this element's own index when it is a scroll area, else -1
  float scrolled = 0, scrollRange = 0;
  float contentHeight = 0;  // its text's lines or its children, whichever reaches further
};

class UiLayout {
 public:
  /// Texts' line breaks come from `metrics` (for scroll areas' content heights); without it
  /// a scroll area scrolls its children only.
  void setTextMetrics(TextMeasure* metrics) { metrics_ = metrics; }
  TextMeasure* textMetrics() const { return metrics_; }

  /// Lays out the listed elements for a screen of `screenSize` pixels.
  void build(const DrawList& list, Vec2 screenSize);
  /// The same for the world's active elements, or for these objects'.
  void build(const EngineWorld& world, Vec2 screenSize);
  void build(const std::vector<SceneObject>& objects, Vec2 screenSize);
  const std::vector<UiNode>& nodes() const { return nodes_; }

  /// The clickable element that a press at `point` reaches, or -1: the topmost graphic under
  /// the point (and inside its scroll areas) catches it, and it goes to that element or the
  /// nearest clickable one above it.
  static int hitTest(const std::vector<UiNode>& nodes, Vec2 point);
  SceneObject hitTest(Vec2 point) const;
  /// The innermost scroll area that shows the point, or -1.
  int scrollAreaAt(Vec2 point) const;
  /// The node of `object`, or -1 when it is not laid out.
  int find(const SceneObject& object) const;

  /// Where a text's lines go: the font size in screen pixels and the width they wrap at.
  static int fontPixels(const UiTextState& text, float scale);
  static int wrapWidth(const UiNode& node);
  /// Screen pixels of a scroll area's bar, kept free of its text.
  static float scrollBarWidth(float scale) { return 10 * scale; }

 private:
  void scrollContent(const DrawList& list, int area);

  std::vector<UiNode> nodes_;
  std::vector<int> ends_;  // one past each node's last descendant
  TextMeasure* metrics_ = nullptr;
  DrawList scratch_;  // for the world's or the objects' own list
};

}  // namespace jr
