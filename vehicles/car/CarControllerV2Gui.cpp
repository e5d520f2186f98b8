// The road car's GUI pass: the touch controls and, with demoGUI, a debug read-out panel with
// two steering-mode buttons. It draws only while "GUIS" stands at height 0.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "vehicles/car/CarControllerV2.h"

namespace jr {

namespace {

// The debug panel is laid out in GUI pixels from the top-left: a 400-pixel-wide box of rows 20
// pixels apart, and two bars 10 pixels wide whose height is the input's share of this.
constexpr float kBarPixelsAtFullInput = 100;

/// "prefix" + the value rounded up, into `out`; no heap allocation.
std::string_view roundedUpText(char (&out)[96], const char* prefix, float value) {
  float up = std::ceil(value);
  if (up == 0) up = 0;  // no "-0"
  int n = std::snprintf(out, sizeof out, "%s%.0f", prefix, up);
  return {out, static_cast<size_t>(n < 0 ? 0 : std::min<int>(n, sizeof out - 1))};
}

/// "prefix" + the value as its shortest plain decimal, never in exponent form.
std::string_view plainText(char (&out)[96], const char* prefix, float value) {
  size_t length = std::strlen(prefix);
  std::memcpy(out, prefix, length);
  auto result = std::to_chars(out + length, out + sizeof out, value, std::chars_format::fixed);
  if (result.ec != std::errc{}) return {out, length};
  return {out, static_cast<size_t>(result.ptr - out)};
}

}  // namespace

void CarControllerV2::onGuiPass() {
  if (switchMode() != SwitchMode::DrawGui) return;
  ImmediateGui& gui = world().gui();
  gui.setFont(dashBoardFont);
  gui.setFontSizes(12, 12);
  gui.pushMatrix();  // the matrix each rotated drawing goes back to
  controlImages();
  if (demoGUI) debugPanel(static_cast<float>(world().screen().width));
  gui.popMatrix();
}

void CarControllerV2::debugPanel(float screenWidth) {
  ImmediateGui& gui = world().gui();
  const float x = screenWidth - 400 - guiWidth;
  const float y = guiHeight;
  char text[96];
  auto line = [&](float dy, std::string_view content) {
    gui.label({x, y + dy, 400, 150}, content);
  };

  gui.setBackgroundColor(Rgba::black());
  gui.box({screenWidth - 410 - guiWidth, guiHeight + 10, 400, 220});
  const Vec3 tilt = world().input().tilt();
  line(10, roundedUpText(text, "Engine RPM : ", EngineRPM));
  line(30, roundedUpText(text, "Speed : ", Speed));
  line(190, plainText(text, "Horizontal Tilt : ", tilt.x));
  line(210, plainText(text, "Vertical Tilt : ", tilt.y));
  if (fwd) wheelRows(Wheel_FL, Wheel_FR, x, y);
  if (rwd) wheelRows(Wheel_RL, Wheel_RR, x, y);

  // A negative height draws upwards: throttle rises in blue, braking in red.
  gui.setBackgroundColor(Rgba::blue());
  gui.button({screenWidth - 30 - guiWidth, guiHeight + 165, 10,
              Clamp(-motorInput * kBarPixelsAtFullInput, -kBarPixelsAtFullInput, 0.0f)});
  if (mobileController) {
    if (gui.button({screenWidth - 275, 200, 250, 50}, "Use Accelerometer \n For Steer")) {
      useAccelerometerForSteer = !useAccelerometerForSteer;
    }
    if (gui.button({screenWidth - 275, 275, 250, 50}, "Use Steering Wheel")) {
      steeringWheelControl = !steeringWheelControl;
    }
  }
  gui.setBackgroundColor(Rgba::red());
  gui.button({screenWidth - 45 - guiWidth, guiHeight + 165, 10,
              Clamp(motorInput * kBarPixelsAtFullInput, -kBarPixelsAtFullInput, 0.0f)});
}

void CarControllerV2::wheelRows(const SuspensionWheel& left, const SuspensionWheel& right, float x,
                                float y) {
  if (!wheelsReady_) return;
  ImmediateGui& gui = world().gui();
  char text[96];
  auto line = [&](float dy, const char* prefix, float value) {
    gui.label({x, y + dy, 400, 150}, roundedUpText(text, prefix, value));
  };
  line(50, "Left Wheel RPM : ", left.rpm());
  line(70, "Right Wheel RPM : ", right.rpm());
  line(90, "Left Wheel Torque : ", left.motorTorque());
  line(110, "Right Wheel Torque : ", right.motorTorque());
  line(130, "Left Wheel Brake : ", left.brakeTorque());
  line(150, "Right Wheel Brake : ", right.brakeTorque());
  line(170, "Steer Angle : ", Wheel_FL.steerAngle());  // the front-left wheel in both cases
}

}  // namespace jr
