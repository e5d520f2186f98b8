// The road car's GUI pass read from the GUI command list: the mode switch, the font, the
// debug panel's labels and bars, and the two steering-mode buttons.
#include <algorithm>

#include "tests/vehicles/car/CarFixture.h"

namespace jr::test {
namespace {

// Checks what the car draws by reading the recorded GUI commands instead of pixels. A typical test
// loads the panel, sets values on the script, wheels or input, runs one GUI pass and then looks
// commands up by text or kind, comparing their rects with positions worked out from the screen
// width and panel height. Because guiPass runs no physics step, the values set beforehand are the
// ones shown. Clicks have to be queued before the pass that is to receive them.
class CarGuiTest : public CarFixture {
 protected:
  // The expected rects are worked out from this width, while loadPanel keeps the default screen,
  // so the two must agree.
  static constexpr float kScreenWidth = 1280;
  static constexpr float kGuiWidth = 440;  // 1280 / 2 - 200
  static constexpr float kGuiHeight = 15;

  // The three panel keys are written last and win over the same keys in the caller's fields.
  void loadPanel(Json fields = Json::object()) {
    fields["demoGUI"] = true;
    fields["guiHeight"] = kGuiHeight;
    fields["dashBoardFont"] = "dash";
    load({.fields = fields});
  }
  /// The label whose text starts with `prefix`, or null.
  static const GuiCommand* label(const std::vector<GuiCommand>& commands, std::string_view prefix) {
    // Returns the first match in drawing order, as a pointer into the given list.
    for (const GuiCommand& c : commands) {
      if (c.kind == GuiCommandKind::Label && c.text.starts_with(prefix)) return &c;
    }
    return nullptr;
  }
  // The result keeps drawing order and points into the given list, so it must not outlive it.
  static std::vector<const GuiCommand*> ofKind(const std::vector<GuiCommand>& commands,
                                               GuiCommandKind kind) {
    std::vector<const GuiCommand*> out;
    for (const GuiCommand& c : commands) {
      if (c.kind == kind) out.push_back(&c);
    }
    return out;
  }
  // The label rects share x, width and height, and only dy moves them: row(10) is x 440, y 25, 400
  // by 150.
  static ScreenRect row(float dy) {
    return {kScreenWidth - 400 - kGuiWidth, kGuiHeight + dy, 400, 150};
  }
};

// The panel is switched on throughout, so an empty pass can only come from the height of "GUIS".
// The value -0.001 shows that there is no tolerance around zero, and the last load proves that the
// same scene does draw at zero.
TEST_F(CarGuiTest, NothingIsDrawnUnlessTheModeSwitchStandsAtZero) {
  for (float height : {1.0f, 0.5f, -0.001f}) {
    SCOPED_TRACE(height);
    load({.fields = {{"demoGUI", true}}, .guisHeight = height});
    world().runFrame();
    EXPECT_TRUE(world().gui().lastPass().empty());
  }
  load({.fields = {{"demoGUI", true}}, .guisHeight = 0});
  world().runFrame();
  EXPECT_FALSE(world().gui().lastPass().empty());
}

TEST_F(CarGuiTest, PassSetsTheDashboardFontAtSizeTwelve) {
  loadPanel();
  const auto& commands = guiPass();
  // A pass issues more than one font command, so the last one is checked, when the name and both
  // sizes are in place.
  auto fonts = ofKind(commands, GuiCommandKind::SetFont);
  ASSERT_FALSE(fonts.empty());
  EXPECT_EQ(fonts.back()->font.name, "dash");
  EXPECT_EQ(fonts.back()->labelFontSize, 12);
  EXPECT_EQ(fonts.back()->boxFontSize, 12);
  // An unmatched push would leave a changed matrix behind for whatever is drawn next.
  EXPECT_EQ(ofKind(commands, GuiCommandKind::PushMatrix).size(),
            ofKind(commands, GuiCommandKind::PopMatrix).size());
}

// Engine speed and car speed are rounded up: 2999.2 shows as 3000 and 45.1 as 46, where rounding
// to nearest would give 2999 and 45. Tilt x feeds the horizontal row and tilt y the vertical one.
TEST_F(CarGuiTest, PanelShowsEngineSpeedAndTiltInItsRows) {
  loadPanel();
  car().EngineRPM = 2999.2f;
  car().Speed = 45.1f;
  world().input().setTilt({0.3f, -0.25f, 0});
  const auto& commands = guiPass();
  struct Row {
    const char* text;
    float dy;
  };
  for (Row r : {Row{"Engine RPM : 3000", 10}, Row{"Speed : 46", 30},
                Row{"Horizontal Tilt : 0.3", 190}, Row{"Vertical Tilt : -0.25", 210}}) {
    SCOPED_TRACE(r.text);
    const GuiCommand* c = label(commands, r.text);
    ASSERT_NE(c, nullptr);
    // The lookup matches prefixes, so "Speed : 46" would also find "Speed : 460"; this comparison
    // rules that out.
    EXPECT_EQ(c->text, r.text);
    EXPECT_EQ(c->rect, row(r.dy));
  }
  auto boxes = ofKind(commands, GuiCommandKind::Box);
  ASSERT_EQ(boxes.size(), 1u);
  // The box starts at x 430, ten pixels left of the labels at 440.
  EXPECT_EQ(boxes[0]->rect,
            (ScreenRect{kScreenWidth - 410 - kGuiWidth, kGuiHeight + 10, 400, 220}));
}

TEST_F(CarGuiTest, TiltIsShownAsAPlainDecimalUnrounded) {
  struct Case {
    float tilt;
    const char* shown;
  };
  // The smallest value would come out as 1e-05 in a general float format, and 0.3f is not exactly
  // 0.3 in binary, so these cases pin both plain notation and the shortest digits. Zero has no
  // decimal point.
  for (Case c : {Case{0.00001f, "0.00001"}, Case{-0.25f, "-0.25"}, Case{1.5f, "1.5"},
                 Case{0.3f, "0.3"}, Case{0, "0"}}) {
    SCOPED_TRACE(c.shown);
    loadPanel();
    world().input().setTilt({c.tilt, c.tilt, 0});
    const auto& commands = guiPass();
    const GuiCommand* horizontal = label(commands, "Horizontal Tilt : ");
    const GuiCommand* vertical = label(commands, "Vertical Tilt : ");
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(horizontal->text, std::string("Horizontal Tilt : ") + c.shown);
    EXPECT_EQ(vertical->text, std::string("Vertical Tilt : ") + c.shown);
  }
}

// Compares the whole sequence, so an extra, missing or swapped command anywhere fails. Buttons
// without text are the two input bars; each follows its own background colour, and the mode
// buttons come between them.
TEST_F(CarGuiTest, PassDrawsItsCommandsInOrder) {
  loadPanel({{"mobileController", true}});
  car().EngineRPM = 1500.5f;
  car().Speed = 61.2f;
  car().motorInput = -0.5f;
  world().input().setTilt({0.5f, -1, 0});
  const auto& commands = guiPass();
  auto describe = [](const GuiCommand& c) -> std::string {
    switch (c.kind) {
      case GuiCommandKind::Label:
        return "label " + c.text;
      case GuiCommandKind::Box:
        return "box " + c.text;
      case GuiCommandKind::Button:
        return "button " + c.text;
      case GuiCommandKind::Texture:
        return "texture";
      case GuiCommandKind::PushMatrix:
        return "push";
      case GuiCommandKind::PopMatrix:
        return "pop";
      case GuiCommandKind::Rotate:
        return "rotate";
      case GuiCommandKind::SetFont:
        return "font";
      case GuiCommandKind::SetBackground:
        return c.color == Rgba::black()  ? "background black"
               : c.color == Rgba::blue() ? "background blue"
               : c.color == Rgba::red()  ? "background red"
                                         : "background other";
    }
    // Reached only by a kind the switch does not list, which then shows up as a mismatch in the
    // sequence.
    return "?";
  };
  std::vector<std::string> seen;
  for (const GuiCommand& c : commands) seen.push_back(describe(c));
  // Tilt mode on a touch car: the control images change state but draw nothing.
  const std::vector<std::string> expected = {"font",
                                             "font",
                                             "push",
                                             "background black",
                                             "box ",
                                             "label Engine RPM : 1501",
                                             "label Speed : 62",
                                             "label Horizontal Tilt : 0.5",
                                             "label Vertical Tilt : -1",
                                             "label Left Wheel RPM : 0",
                                             "label Right Wheel RPM : 0",
                                             "label Left Wheel Torque : 0",
                                             "label Right Wheel Torque : 0",
                                             "label Left Wheel Brake : 0",
                                             "label Right Wheel Brake : 0",
                                             "label Steer Angle : 0",
                                             "background blue",
                                             "button ",
                                             "button Use Accelerometer \n For Steer",
                                             "button Use Steering Wheel",
                                             "background red",
                                             "button ",
                                             "pop"};
  EXPECT_EQ(seen, expected);
}

// Type 0 reads the front wheels and type 1 the rear ones. Every number is rounded up, so negatives
// move towards zero: 120.2 gives 121, -3.7 gives -3, -12.5 gives -12, and -0.4 gives a plain 0
// without a sign.
TEST_F(CarGuiTest, WheelRowsListTheDrivenAxleAndTheFrontLeftSteering) {
  struct Case {
    int wheelType;
    const char* left;
    const char* right;
  };
  for (Case c : {Case{0, "FL", "FR"}, Case{1, "RL", "RR"}}) {
    SCOPED_TRACE(c.left);
    loadPanel({{"_wheelTypeChoise", c.wheelType}});
    setRpm(c.left, 120.2f);
    setRpm(c.right, -3.7f);
    wheel(c.left).setMotorTorque(333.1f);
    wheel(c.right).setMotorTorque(-0.4f);
    wheel(c.left).setBrakeTorque(20);
    wheel(c.right).setBrakeTorque(99.5f);
    // Steering comes from the front left wheel in both cases, even when the other rows describe
    // the rear axle.
    wheel("FL").setSteerAngle(-12.5f);
    wheel("RL").setSteerAngle(40);  // never shown
    const auto& commands = guiPass();
    struct Row {
      const char* text;
      float dy;
    };
    for (Row r : {Row{"Left Wheel RPM : 121", 50}, Row{"Right Wheel RPM : -3", 70},
                  Row{"Left Wheel Torque : 334", 90}, Row{"Right Wheel Torque : 0", 110},
                  Row{"Left Wheel Brake : 20", 130}, Row{"Right Wheel Brake : 100", 150},
                  Row{"Steer Angle : -12", 170}}) {
      SCOPED_TRACE(r.text);
      const GuiCommand* found = label(commands, r.text);
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->text, r.text);
      EXPECT_EQ(found->rect, row(r.dy));
    }
  }
}

TEST_F(CarGuiTest, ThrottleRisesInBlueAndBrakingInRed) {
  struct Case {
    float input;
    float blue, red;  // bar heights; negative draws upwards
  };
  // A bar is 100 pixels at full input and is clamped there: 0.5 gives -50 and 1.5 still gives
  // -100. The bar for the other direction stays at height 0.
  for (Case c : {Case{0.5f, -50, 0}, Case{-1, 0, -100}, Case{1.5f, -100, 0}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.input);
    loadPanel();
    car().motorInput = c.input;
    const auto& commands = guiPass();
    std::vector<std::pair<Rgba, ScreenRect>> bars;
    Rgba background;
    for (const GuiCommand& command : commands) {
      // The colour is a separate command that holds for what follows, so the latest one is
      // remembered and paired with each bar.
      if (command.kind == GuiCommandKind::SetBackground) background = command.color;
      if (command.kind == GuiCommandKind::Button && command.text.empty()) {
        bars.push_back({background, command.rect});
      }
    }
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].first, Rgba::blue());
    // The blue bar's base is at x 810, y 180, so a height of -50 reaches up to y 130. The red bar
    // stands 15 pixels further left.
    EXPECT_EQ(bars[0].second,
              (ScreenRect{kScreenWidth - 30 - kGuiWidth, kGuiHeight + 165, 10, c.blue}));
    EXPECT_EQ(bars[1].first, Rgba::red());
    EXPECT_EQ(bars[1].second,
              (ScreenRect{kScreenWidth - 45 - kGuiWidth, kGuiHeight + 165, 10, c.red}));
    EXPECT_EQ(world().gui().backgroundColor(), Rgba::red());  // stays red after the pass
  }
}

TEST_F(CarGuiTest, ModeButtonsAppearOnlyWithTouchControls) {
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch);
    loadPanel({{"mobileController", touch}});
    const auto& commands = guiPass();
    bool tiltButton = false, wheelButton = false;
    for (const GuiCommand& c : commands) {
      if (c.kind != GuiCommandKind::Button) continue;
      if (c.text == "Use Accelerometer \n For Steer") {
        tiltButton = true;
        // These rects hang on the screen edge alone and ignore the panel's width and height: x is
        // 1280 - 275 = 1005.
        EXPECT_EQ(c.rect, (ScreenRect{kScreenWidth - 275, 200, 250, 50}));
      }
      if (c.text == "Use Steering Wheel") {
        wheelButton = true;
        EXPECT_EQ(c.rect, (ScreenRect{kScreenWidth - 275, 275, 250, 50}));
      }
    }
    // The rects above are checked only when a button is found, so these two lines are what prove
    // presence with touch controls and absence without.
    EXPECT_EQ(tiltButton, touch);
    EXPECT_EQ(wheelButton, touch);
  }
}

// Tilt steering has priority: a click turns the steering wheel on, but the next pass clears it
// while tilt is active. Only after the tilt button has switched tilt off does the choice last.
TEST_F(CarGuiTest, SteeringWheelButtonWorksOnlyOnceTiltIsSwitchedOff) {
  loadPanel({{"mobileController", true}});
  // Both points are the centres of their buttons, which cover x 1005 to 1255 and y 200 to 250 or
  // 275 to 325.
  const Vec2 tiltButton{kScreenWidth - 150, 225};
  const Vec2 wheelButton{kScreenWidth - 150, 300};
  world().gui().queueClick(wheelButton);
  guiPass();
  EXPECT_TRUE(car().steeringWheelControl);
  guiPass();  // tilt steering switches it off again
  EXPECT_FALSE(car().steeringWheelControl);

  world().gui().queueClick(tiltButton);
  guiPass();
  EXPECT_FALSE(car().useAccelerometerForSteer);
  world().gui().queueClick(wheelButton);
  guiPass();
  // This second pass shows that the mode now survives, and it begins with the wheel already on, so
  // its texture must be among the commands.
  guiPass();
  EXPECT_TRUE(car().steeringWheelControl);
  EXPECT_FALSE(ofKind(world().gui().lastPass(), GuiCommandKind::Texture).empty());
}

// "GUIS" stands at zero here, so the missing labels, buttons and boxes are due to demoGUI alone.
// Other command kinds are left unchecked.
TEST_F(CarGuiTest, WithoutThePanelOnlyTheControlsAreDrawn) {
  load({.fields = {{"demoGUI", false}}});
  const auto& commands = guiPass();
  EXPECT_TRUE(ofKind(commands, GuiCommandKind::Label).empty());
  EXPECT_TRUE(ofKind(commands, GuiCommandKind::Button).empty());
  EXPECT_TRUE(ofKind(commands, GuiCommandKind::Box).empty());
}

}  // namespace
}  // namespace jr::test
