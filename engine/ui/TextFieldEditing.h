// Editing a text field as the keyboard and an input method do it: text typed or pasted at the
// caret, keys that delete and move by character (not byte), an input method's composition,
// and which field has the keyboard. The window and the headless runner both edit through it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SceneObject.h"
#include "core/UiElements.h"

namespace jr {

/// UTF-8 characters in `text`; a malformed byte counts as one.
int utf8Length(std::string_view text);
/// The byte offset of character `index` of `text`, clamped to its ends.
size_t utf8Offset(std::string_view text, int index);

/// True when the field takes this character (a Unicode code point).
bool acceptsCharacter(TextFieldCharacters accepts, char32_t c);

enum class TextFieldKey { Backspace, Delete, Left, Right, Home, End };

/// Inserts `typed` at the caret: characters the field does not take (control characters,
/// line breaks and, for an identity number, anything but digits and X) and malformed UTF-8
/// are left out, and the text stops at the field's length limit. The caret goes after what
/// was inserted. Returns the characters inserted.
int insertText(UiTextFieldState& field, std::string_view typed);
/// Applies an editing key; false when it changed nothing (Backspace at the start, say).
bool editKey(UiTextFieldState& field, TextFieldKey key);
/// The input method's text not yet committed, with its cursor in characters; empty ends it.
void setComposition(UiTextFieldState& field, std::string_view text, int cursor);

/// Which field has the keyboard, at most one. A field gone, hidden or made not interactable
/// loses it at the next check.
class TextFieldFocus {
 public:
  /// Gives the keyboard to `object`'s field, the caret at the end of its text; false (and
  /// the focus dropped) when it has no interactable field.
  bool focus(SceneObject object);
  void drop();
  /// The focused field, or a false handle when there is none (or it went away, which drops it).
  UiTextField field();
  bool active() { return static_cast<bool>(field()); }
  /// Moves the keyboard to the field after the focused one in `fields` (drawing order),
  /// round to the first; to the first when none has it.
  void next(const std::vector<SceneObject>& fields);

  bool type(std::string_view text);
  bool key(TextFieldKey key);
  bool compose(std::string_view text, int cursor);

  /// Counts focus changes and edits, so that the caret can stay lit while the player types.
  unsigned changes() const { return changes_; }

 private:
  SceneObject object_;
  unsigned changes_ = 0;
};

}  // namespace jr
