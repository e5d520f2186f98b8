/*
 * Copies the word into the object's text once, on creation; an object without a text only logs a
 * warning.
 */
#include "flow/ButtonLabel.h"

namespace jr {

void ButtonLabel::onCreate() {
  if (UiText label = object().text()) {
    label->text = text;
  } else {
    world().log().warning("ButtonLabel on " + object().path() + ": no text to write \"" + text +
                          "\" into");
  }
}

void ButtonLabel::describe(ClassTable<ButtonLabel>& t) { t.field(JR_MEMBER(text)); }

}  // namespace jr
