// The GUI recorder: commands per pass, clicks matched to buttons, persistent skin state.
#include <gtest/gtest.h>

#include "core/ImmediateGui.h"

namespace jr {
namespace {

// Drives ImmediateGui through whole passes. Clicks are queued first, beginPass() empties the
// command list and makes those clicks available, control calls append commands, and endPass()
// publishes them as lastPass(). A button uses up the click it answers to, so the order of the
// button calls decides which one is pressed. Font sizes and background colour outlive a pass,
// while unused clicks do not.
class ImmediateGuiTest : public ::testing::Test {
 protected:
  ImmediateGui gui;
};

TEST_F(ImmediateGuiTest, RecordsCommandsInOrderAndKeepsTheLastPass) {
  gui.beginPass();
  gui.label({1, 2, 3, 4}, "Speed");
  gui.box({0, 0, 10, 10});
  gui.texture({5, 5, 20, 20}, Texture{"wheel"});
  gui.pushMatrix();
  gui.rotateAround(-30, {15, 15});
  gui.popMatrix();
  ASSERT_EQ(gui.commands().size(), 6u);
  EXPECT_EQ(gui.commands()[0].kind, GuiCommandKind::Label);
  EXPECT_EQ(gui.commands()[0].text, "Speed");
  EXPECT_EQ(gui.commands()[0].rect, (ScreenRect{1, 2, 3, 4}));
  EXPECT_EQ(gui.commands()[1].kind, GuiCommandKind::Box);
  EXPECT_EQ(gui.commands()[2].texture.name, "wheel");
  EXPECT_EQ(gui.commands()[3].kind, GuiCommandKind::PushMatrix);
  EXPECT_EQ(gui.commands()[4].kind, GuiCommandKind::Rotate);
  EXPECT_EQ(gui.commands()[4].angle, -30);
  EXPECT_EQ(gui.commands()[4].pivot, (Vec2{15, 15}));
  EXPECT_EQ(gui.commands()[5].kind, GuiCommandKind::PopMatrix);
  // Commands stay out of lastPass() until endPass(), so a reader of it never sees a half-recorded
  // pass.
  EXPECT_TRUE(gui.lastPass().empty());
  gui.endPass();
  EXPECT_EQ(gui.lastPass().size(), 6u);
  gui.beginPass();
  EXPECT_TRUE(gui.commands().empty());
  // Starting a pass clears only the list being recorded; the six finished commands stay readable
  // meanwhile.
  EXPECT_EQ(gui.lastPass().size(), 6u);
}

TEST_F(ImmediateGuiTest, AClickPressesTheFirstButtonUnderItOnly) {
  gui.queueClick({50, 50});
  EXPECT_FALSE(gui.button({0, 0, 10, 10}, "far"));  // a click before the pass waits for it
  gui.beginPass();
  // A button that misses leaves the click in place for the ones after it.
  EXPECT_FALSE(gui.button({0, 0, 10, 10}, "miss"));
  EXPECT_TRUE(gui.button({40, 40, 20, 20}, "first"));
  // Same rectangle as "first", but the click at (50, 50) is already used up.
  EXPECT_FALSE(gui.button({40, 40, 20, 20}, "second"));
  gui.endPass();
  // Three, not four: the "far" button called before beginPass() leaves no command in the pass.
  ASSERT_EQ(gui.lastPass().size(), 3u);
  EXPECT_FALSE(gui.lastPass()[0].pressed);
  EXPECT_TRUE(gui.lastPass()[1].pressed);
  EXPECT_FALSE(gui.lastPass()[2].pressed);
}

TEST_F(ImmediateGuiTest, TwoClicksPressTwoButtonsAndNegativeSizesCount) {
  gui.queueClick({5, 5});
  gui.queueClick({-5, -5});
  gui.beginPass();
  EXPECT_TRUE(gui.button({0, 0, 10, 10}));
  // A size of -10 from 0 spans -10 to 0, which holds the click at (-5, -5). The other click, at
  // (5, 5), went to the button above.
  EXPECT_TRUE(gui.button({0, 0, -10, -10}));
  gui.endPass();
}

TEST_F(ImmediateGuiTest, UnusedClicksAreDroppedAtTheEndOfThePass) {
  gui.queueClick({5, 5});
  gui.beginPass();
  gui.endPass();
  // A second pass is needed to show the drop: a click that survived endPass() would press this
  // button.
  gui.beginPass();
  EXPECT_FALSE(gui.button({0, 0, 10, 10}));
  gui.endPass();
}

TEST_F(ImmediateGuiTest, ClicksQueuedDuringAPassWaitForTheNext) {
  gui.beginPass();
  gui.queueClick({5, 5});
  // The click lies inside the rectangle, so only its arrival after beginPass() keeps the button
  // from being pressed.
  EXPECT_FALSE(gui.button({0, 0, 10, 10}));
  gui.endPass();
  gui.beginPass();
  EXPECT_TRUE(gui.button({0, 0, 10, 10}));
  gui.endPass();
}

TEST_F(ImmediateGuiTest, FontCommandsCarryTheFontAndBothSizes) {
  gui.beginPass();
  gui.setFont(Font{"dash"});
  gui.setFontSizes(24, 18);
  ASSERT_EQ(gui.commands().size(), 2u);
  EXPECT_EQ(gui.commands()[0].kind, GuiCommandKind::SetFont);
  EXPECT_EQ(gui.commands()[0].font.name, "dash");
  // Changing the sizes is recorded as SetFont too, and repeats the current font so the command is
  // complete by itself.
  EXPECT_EQ(gui.commands()[1].kind, GuiCommandKind::SetFont);
  EXPECT_EQ(gui.commands()[1].font.name, "dash");
  EXPECT_EQ(gui.commands()[1].labelFontSize, 24);
  EXPECT_EQ(gui.commands()[1].boxFontSize, 18);
  gui.endPass();
  gui.beginPass();
  gui.setFont(Font{"menu"});  // the sizes carry over to later passes
  EXPECT_EQ(gui.commands()[0].labelFontSize, 24);
  EXPECT_EQ(gui.commands()[0].boxFontSize, 18);
}

TEST_F(ImmediateGuiTest, BackgroundColourIsRecordedAndPersistsAcrossPasses) {
  EXPECT_EQ(gui.backgroundColor(), Rgba::white());
  gui.beginPass();
  gui.setBackgroundColor(Rgba::green());
  ASSERT_EQ(gui.commands().size(), 1u);
  EXPECT_EQ(gui.commands()[0].kind, GuiCommandKind::SetBackground);
  EXPECT_EQ(gui.commands()[0].color, Rgba::green());
  gui.endPass();
  gui.beginPass();
  // Nothing sets the colour in this pass, so green can only have come from the one before.
  EXPECT_EQ(gui.backgroundColor(), Rgba::green());
}

TEST_F(ImmediateGuiTest, RepeatedPassesReuseTheirStorage) {
  // Warm-up passes let both lists grow to 20 commands before their addresses are taken.
  for (int pass = 0; pass < 3; ++pass) {
    gui.beginPass();
    for (int i = 0; i < 20; ++i) gui.label({0, 0, 1, 1}, "a label longer than the small buffer");
    gui.endPass();
  }
  const GuiCommand* before = gui.commands().data();
  const GuiCommand* lastBefore = gui.lastPass().data();
  gui.beginPass();
  for (int i = 0; i < 20; ++i) gui.label({0, 0, 1, 1}, "a label longer than the small buffer");
  gui.endPass();
  // Both addresses are compared at the same point of the cycle, just after endPass(). A list that
  // had to reallocate for the same 20 labels would normally have moved.
  EXPECT_EQ(gui.commands().data(), before);
  EXPECT_EQ(gui.lastPass().data(), lastBefore);
}

}  // namespace
}  // namespace jr
