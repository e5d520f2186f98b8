// Text field editing by character as the keyboard and an input method drive it, and the
// keyboard focus among fields.
#include "engine/ui/TextFieldEditing.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr {
namespace {

// Drives text field editing at two levels. The first tests build a bare field state and pass it to
// the free functions that insert text, apply keys and set a composition, then read the text and
// caret back. The later ones load a form into a world and go through a focus object, which picks
// the field that typed text reaches. Carets and limits count characters, while byte offsets appear
// only where text is cut. A negative caret given to this helper means the end of the text.
UiTextFieldState field(std::string text = "", int caret = -1,
                       TextFieldCharacters accepts = TextFieldCharacters::Printable,
                       int maxCharacters = 0) {
  UiTextFieldState f;
  f.text = std::move(text);
  f.caret = caret < 0 ? utf8Length(f.text) : caret;
  f.accepts = accepts;
  f.maxCharacters = maxCharacters;
  return f;
}

TEST(TextFieldEditingTest, CountsAndFindsCharactersNotBytes) {
  EXPECT_EQ(utf8Length("张小明"), 3);
  EXPECT_EQ(utf8Length("a·b"), 3);
  // Neither x nor z is a hex digit, so the escape before it ends there and the letter stays a
  // character of its own.
  EXPECT_EQ(utf8Length("\xF0\x9F\x98\x80x"), 2);  // a four-byte character and x
  // Each of these characters takes three bytes in UTF-8, so character 1 starts at byte 3.
  EXPECT_EQ(utf8Offset("张小明", 1), 3u);
  // The index 9 counts characters and the result 9 counts bytes: three characters of three bytes
  // each.
  EXPECT_EQ(utf8Offset("张小明", 9), 9u) << "clamped to the end";
}

TEST(TextFieldEditingTest, TypedChineseGoesInAtTheCaretAndKeysWorkByCharacter) {
  UiTextFieldState f = field();
  EXPECT_EQ(insertText(f, "张明"), 2);
  EXPECT_TRUE(editKey(f, TextFieldKey::Left));
  // Left took the caret from 2 to 1, so the character lands between the two and the caret moves
  // past it to 2.
  EXPECT_EQ(insertText(f, "小"), 1);
  EXPECT_EQ(f.text, "张小明");
  EXPECT_EQ(f.caret, 2);
  EXPECT_TRUE(editKey(f, TextFieldKey::Backspace));
  EXPECT_EQ(f.text, "张明") << "one whole character, not one byte of it";
  EXPECT_TRUE(editKey(f, TextFieldKey::Home));
  EXPECT_FALSE(editKey(f, TextFieldKey::Backspace)) << "nothing before the caret";
  EXPECT_FALSE(editKey(f, TextFieldKey::Left));
  // Delete takes the character after the caret and leaves the caret at 0, which is why End still
  // has a step to make.
  EXPECT_TRUE(editKey(f, TextFieldKey::Delete));
  EXPECT_EQ(f.text, "明");
  EXPECT_TRUE(editKey(f, TextFieldKey::End));
  EXPECT_EQ(f.caret, 1);
  EXPECT_FALSE(editKey(f, TextFieldKey::Delete)) << "nothing after the caret";
  EXPECT_FALSE(editKey(f, TextFieldKey::Right));
}

TEST(TextFieldEditingTest, WhatAFieldTakesFollowsItsRuleAndItsLimitInCharacters) {
  struct Case {
    const char* what;
    TextFieldCharacters accepts;
    // Zero sets no limit: the paste case has 0 and still keeps three characters.
    int limit;
    const char* before;
    const char* typed;
    const char* after;
  };
  const Case cases[] = {
      {"digits and X into a number", TextFieldCharacters::IdentityNumber, 18, "",
       "11010519900307101X", "11010519900307101X"},
      {"lower-case x too", TextFieldCharacters::IdentityNumber, 18, "1", "x", "1x"},
      {"letters other than X left out", TextFieldCharacters::IdentityNumber, 18, "", "1a2B-3 Y4x",
       "1234x"},
      {"Chinese left out of a number", TextFieldCharacters::IdentityNumber, 18, "", "一1", "1"},
      {"a number stops at 18", TextFieldCharacters::IdentityNumber, 18, "11010519900307123", "99",
       "110105199003071239"},
      {"the limit counts characters", TextFieldCharacters::Printable, 4, "张小", "明明明",
       "张小明明"},
      {"a full field takes nothing", TextFieldCharacters::Printable, 2, "张小", "明", "张小"},
      {"line breaks and tabs of a paste left out", TextFieldCharacters::Printable, 0, "",
       "张\r\n小\t明\n", "张小明"},
      {"malformed UTF-8 left out", TextFieldCharacters::Printable, 0, "", "a\xE5\xBCz\xFF", "az"},
      {"the middle dot of a name kept", TextFieldCharacters::Printable, 20, "", "阿依·买买提",
       "阿依·买买提"},
  };
  for (const Case& c : cases) {
    // The caret starts at the end of the old text, so what is typed is appended. With 17
    // characters and a limit of 18, typing "99" adds a single 9.
    UiTextFieldState f = field(c.before, -1, c.accepts, c.limit);
    insertText(f, c.typed);
    EXPECT_EQ(f.text, c.after) << c.what;
    // The caret must advance by the characters kept, not by those typed, or it would end up past
    // the text when some are left out.
    EXPECT_EQ(f.caret, utf8Length(f.text)) << c.what;
  }
}

TEST(TextFieldEditingTest, ACaretOutsideTheTextIsBroughtBackBeforeAnEdit) {
  UiTextFieldState f = field("张小", 7);  // a script set the text shorter under the caret
  // Caret 7 is first pulled back to 2, the length of the text, so Backspace removes the second
  // character.
  EXPECT_TRUE(editKey(f, TextFieldKey::Backspace));
  EXPECT_EQ(f.text, "张");
  // Set directly, because the helper would turn a negative caret into the end. The edit takes it
  // as 0 and inserts in front.
  f.caret = -3;
  insertText(f, "李");
  EXPECT_EQ(f.text, "李张");
}

TEST(TextFieldEditingTest, CompositionKeepsItsCursorWithinItsText) {
  UiTextFieldState f = field();
  // The cursor 9 lies past the five letters and is held at 5.
  setComposition(f, "zhang", 9);
  EXPECT_EQ(f.composition, "zhang");
  EXPECT_EQ(f.compositionCaret, 5);
  EXPECT_TRUE(f.text.empty()) << "not committed yet";
  setComposition(f, "", 0);
  EXPECT_TRUE(f.composition.empty());
}

// Loads a form with two fields that can take the keyboard, a plain label and a field that is not
// interactable. The focus object is declared after the world and so is destroyed before it.
class TextFieldFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<EngineWorld>(test::quietOptions());
    world->addSceneSource("form", R"({"objects": [{"name": "Form", "children": [
        {"name": "Name", "textField": {"text": "张"}, "rect": {}},
        {"name": "Label", "text": {"text": "号"}, "rect": {}},
        {"name": "Number", "textField": {"accepts": "identityNumber"}, "rect": {}},
        {"name": "Locked", "textField": {"interactable": false}, "rect": {}}]}]})");
    ASSERT_TRUE(world->startScene("form")) << world->lastLoadError();
    name = world->findByPath("/Form/Name");
    number = world->findByPath("/Form/Number");
    locked = world->findByPath("/Form/Locked");
  }
  std::unique_ptr<EngineWorld> world;
  SceneObject name, number, locked;
  TextFieldFocus focus;
};

TEST_F(TextFieldFocusTest, OneFieldAtATimeHasTheKeyboardWithTheCaretAtItsEnd) {
  ASSERT_TRUE(focus.focus(name));
  EXPECT_TRUE(name.textField()->focused);
  EXPECT_EQ(name.textField()->caret, 1);
  EXPECT_TRUE(focus.type("小明"));
  EXPECT_EQ(name.textField()->text, "张小明");
  ASSERT_TRUE(focus.focus(number));
  EXPECT_FALSE(name.textField()->focused);
  EXPECT_TRUE(number.textField()->focused);
  // Typing reports whether the field took something; letters other than X are dropped here, so the
  // text stays empty.
  EXPECT_FALSE(focus.type("abc")) << "nothing a number holds";
  EXPECT_TRUE(focus.type("1"));
  EXPECT_EQ(number.textField()->text, "1");
  EXPECT_EQ(name.textField()->text, "张小明");
}

TEST_F(TextFieldFocusTest, NoFocusForWhatIsNoInteractableField) {
  EXPECT_FALSE(focus.focus(locked));
  EXPECT_FALSE(focus.focus(world->findByPath("/Form/Label")));
  EXPECT_FALSE(focus.focus({}));
  EXPECT_FALSE(focus.active());
  EXPECT_FALSE(focus.type("x"));
}

TEST_F(TextFieldFocusTest, TabGoesRoundTheFieldsThatTakeTheKeyboard) {
  // The locked field sits between the other two, so stepping on from the first has to skip it.
  const std::vector<SceneObject> order{name, locked, number};
  focus.next(order);
  EXPECT_EQ(focus.field().object(), name) << "the first when none has it";
  focus.next(order);
  EXPECT_EQ(focus.field().object(), number) << "past the one that is not interactable";
  focus.next(order);
  EXPECT_EQ(focus.field().object(), name) << "round to the first";
}

TEST_F(TextFieldFocusTest, AHiddenOrRemovedFieldLosesTheKeyboardAndItsComposition) {
  ASSERT_TRUE(focus.focus(name));
  EXPECT_TRUE(focus.compose("xiao", 4));
  world->findByPath("/Form").setActive(false);
  // No frame runs between hiding the form and these checks, so the keyboard is lost without
  // waiting for one.
  EXPECT_FALSE(focus.active());
  EXPECT_FALSE(name.textField()->focused);
  EXPECT_TRUE(name.textField()->composition.empty());
  EXPECT_FALSE(focus.type("x"));
  world->findByPath("/Form").setActive(true);
  ASSERT_TRUE(focus.focus(number));
  number.destroy();
  // A destroyed object lives on until the end of the frame, so a frame must run before the focus
  // is checked.
  world->runFrame();
  EXPECT_FALSE(focus.active());
}

TEST_F(TextFieldFocusTest, TypingCommitsAComposition) {
  ASSERT_TRUE(focus.focus(name));
  focus.compose("xiao", 4);
  // The pending letters are dropped and not inserted: the text gains only the typed character.
  EXPECT_TRUE(focus.type("小"));
  EXPECT_TRUE(name.textField()->composition.empty());
  EXPECT_EQ(name.textField()->text, "张小");
}

}  // namespace
}  // namespace jr
