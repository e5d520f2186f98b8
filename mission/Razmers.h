// Scales and places a retained-interface image or text laid out for an 800 × 480 screen to
// the actual screen size, stretching x and y independently.
#pragma once

#include "core/Core.h"

namespace jr {

class Razmers : public SceneScript {
 public:
  float posX = 0, posY = 0;               // anchored position as laid out for 800 × 480, pixels
  float shirina = 0;                      // width as laid out, pixels
  float vysota = 0;                       // height as laid out, pixels (a text's font size)
  float scrinWidth = 0, scrinHeight = 0;  // the screen size, pixels
  float scrinBalansWidth = 0;             // 800 / scrinWidth
  float scrinBalansHeight = 0;            // 480 / scrinHeight
  bool textureMode = true;                // scale the image (true) or the text (false)

  static constexpr float kLayoutWidth = 800, kLayoutHeight = 480;  // pixels

  /// Applies the scaling to the element of the mode.
  void Balans();

  void beforeFirstFrame();

  static void describe(ClassTable<Razmers>& t);

 private:
  UiImage imageComponent;  // the object's own image
  UiText textComponent;    // the object's own text
};

}  // namespace jr
