// Text field editing by UTF-8 character, and the keyboard focus.
#include "engine/ui/TextFieldEditing.h"

#include <algorithm>

namespace jr {
namespace {

/// One decoded character: its code point and byte length; a malformed byte decodes as
/// U+FFFD of length 1 so that scanning always moves on.
struct Decoded {
  char32_t c;
  size_t length;
  // Tells a malformed byte from a properly encoded U+FFFD, which has the same code point but
  // length 3.
  bool valid;
};

// Needs `at` below the size. The lead byte gives the length and top bits, and each later byte adds
// six: E2 82 AC goes 0x2, 0x82, 0x20AC.
Decoded decodeAt(std::string_view s, size_t at) {
  const auto b0 = static_cast<unsigned char>(s[at]);
  if (b0 < 0x80) return {b0, 1, true};
  size_t length = 0;
  char32_t c = 0;
  char32_t lowest = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, c = b0 & 0x1F, lowest = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, c = b0 & 0x0F, lowest = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, c = b0 & 0x07, lowest = 0x10000;
  } else {
    return {0xFFFD, 1, false};
  }
  if (at + length > s.size()) return {0xFFFD, 1, false};
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[at + k]);
    if ((b & 0xC0) != 0x80) return {0xFFFD, 1, false};
    c = (c << 6) | (b & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past the Unicode range. C0 80 would decode to 0,
  // below its lowest 0x80, so each of its bytes counts as one malformed character.
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0xFFFD, 1, false};
  return {c, length, true};
}

// The caret counts characters, not bytes, and may lie past the end once the text has become
// shorter.
void clampCaret(UiTextFieldState& field) {
  field.caret = std::clamp(field.caret, 0, utf8Length(field.text));
}

}  // namespace

int utf8Length(std::string_view text) {
  int count = 0;
  for (size_t at = 0; at < text.size(); at += decodeAt(text, at).length) ++count;
  return count;
}

// Scans from the start, so the cost grows with the index; a negative index gives 0.
size_t utf8Offset(std::string_view text, int index) {
  size_t at = 0;
  for (int k = 0; k < index && at < text.size(); ++k) at += decodeAt(text, at).length;
  return at;
}

bool acceptsCharacter(TextFieldCharacters accepts, char32_t c) {
  switch (accepts) {
    case TextFieldCharacters::IdentityNumber:
      return (c >= '0' && c <= '9') || c == 'X' || c == 'x';
    case TextFieldCharacters::Printable:
      // C0 and C1 controls, DEL and the Unicode line and paragraph separators are not text
      // of a one-line field.
      return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F) && c != 0x2028 && c != 0x2029 &&
             c != 0xFFFD;
  }
  return false;
}

int insertText(UiTextFieldState& field, std::string_view typed) {
  clampCaret(field);
  // Without a positive limit the room is practically endless. Text already over its limit makes
  // the room negative, and the loop then takes nothing.
  int room = field.maxCharacters > 0 ? field.maxCharacters - utf8Length(field.text) : 1 << 30;
  std::string kept;
  int count = 0;
  for (size_t at = 0; at < typed.size() && count < room;) {
    const Decoded d = decodeAt(typed, at);
    // Refused characters use up no room: "1a2" typed into an identity number field with room for
    // two inserts "12".
    if (d.valid && acceptsCharacter(field.accepts, d.c)) {
      kept.append(typed.substr(at, d.length));
      ++count;
    }
    at += d.length;
  }
  if (count == 0) return 0;
  field.text.insert(utf8Offset(field.text, field.caret), kept);
  field.caret += count;
  return count;
}

bool editKey(UiTextFieldState& field, TextFieldKey key) {
  clampCaret(field);
  const int length = utf8Length(field.text);
  const int before = field.caret;
  switch (key) {
    case TextFieldKey::Backspace: {
      if (field.caret == 0) return false;
      // Both offsets come from the text before the erase. In "aé" with the caret at 2, the erase
      // starts at byte 1 and removes two bytes.
      const size_t from = utf8Offset(field.text, field.caret - 1);
      field.text.erase(from, utf8Offset(field.text, field.caret) - from);
      --field.caret;
      return true;
    }
    case TextFieldKey::Delete: {
      if (field.caret >= length) return false;
      const size_t from = utf8Offset(field.text, field.caret);
      field.text.erase(from, utf8Offset(field.text, field.caret + 1) - from);
      return true;
    }
    case TextFieldKey::Left:
      field.caret = std::max(0, field.caret - 1);
      break;
    case TextFieldKey::Right:
      field.caret = std::min(length, field.caret + 1);
      break;
    case TextFieldKey::Home:
      field.caret = 0;
      break;
    case TextFieldKey::End:
      field.caret = length;
      break;
  }
  // `before` was read after clamping, so pulling a stray caret back into range does not by itself
  // count as a change.
  return field.caret != before;
}

void setComposition(UiTextFieldState& field, std::string_view text, int cursor) {
  field.composition.assign(text);
  field.compositionCaret = std::clamp(cursor, 0, utf8Length(field.composition));
}

// --- The focus --------------------------------------------------------------------------

bool TextFieldFocus::focus(SceneObject object) {
  UiTextField next = object ? object.textField() : UiTextField();
  // Focusing the field that already has the keyboard keeps its caret and composition. field() also
  // checks that it can still hold the focus.
  if (next && next.object() == object_ && field()) return true;
  // The old field lets go before the new one is checked, so a refused request leaves no field
  // focused.
  drop();
  if (!next || !next->interactable || !object.activeInHierarchy()) return false;
  object_ = object;
  next->focused = true;
  next->caret = utf8Length(next->text);
  next->composition.clear();
  ++changes_;
  return true;
}

void TextFieldFocus::drop() {
  if (!object_) return;
  // The object may have lost its field by now; then there is no state to reset and only the
  // reference is forgotten.
  if (UiTextField f = object_.textField()) {
    f->focused = false;
    f->composition.clear();
    f->compositionCaret = 0;
  }
  object_ = {};
  ++changes_;
}

// Not a plain getter: it drops a focus that is no longer valid. type(), key() and compose() start
// here, so they never edit a hidden or disabled field.
UiTextField TextFieldFocus::field() {
  if (!object_) return {};
  UiTextField f = object_.textField();
  if (!f || !f->interactable || !object_.activeInHierarchy()) {
    drop();
    return {};
  }
  return f;
}

void TextFieldFocus::next(const std::vector<SceneObject>& fields) {
  if (fields.empty()) return;
  const auto at = std::find(fields.begin(), fields.end(), object_);
  // With the last of three fields focused, start is 3 and the tries go 0, 1, 2, so the focused
  // field itself comes last. A refused try has already dropped the focus, so that field is then
  // focused afresh, with its caret at the end.
  const size_t start = at == fields.end() ? 0 : static_cast<size_t>(at - fields.begin()) + 1;
  // The first field after the focused one that can take the keyboard.
  for (size_t k = 0; k < fields.size(); ++k)
    if (focus(fields[(start + k) % fields.size()])) return;
}

bool TextFieldFocus::type(std::string_view text) {
  UiTextField f = field();
  if (!f) return false;
  // Committed text takes the place of the composition, which ends even when no typed character is
  // accepted.
  f->composition.clear();
  if (insertText(*f.state(), text) == 0) return false;
  ++changes_;
  return true;
}

bool TextFieldFocus::key(TextFieldKey key) {
  UiTextField f = field();
  if (!f || !editKey(*f.state(), key)) return false;
  ++changes_;
  return true;
}

bool TextFieldFocus::compose(std::string_view text, int cursor) {
  UiTextField f = field();
  if (!f) return false;
  // The composition stays apart from the field's text, so neither the character filter nor the
  // length limit applies until type() commits it.
  setComposition(*f.state(), text, cursor);
  ++changes_;
  return true;
}

}  // namespace jr
