// The flying car's on-screen thumb stick. Dragging the knob (this object) moves it within a
// circle around a centre marker; the deflection is published as the shared `posit`, which the
// drive controller steers with and the flight controller rolls and pitches with.
//
// Positions are screen pixels with the origin bottom-left, as pointer events give them. An
// object with a UiRect is where its rectangle's pivot is laid out on screen; one without is at
// its world position. A knob with a UiRect moves by its anchored position, so the drawn knob
// follows the finger. In a scene the knob also carries a button, so that presses reach it.
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class Joystick : public SceneScript {
 public:
  enum AxisOption : int { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

  bool isjoy = false;                             // scene value; not read
  static inline Vec2 posit{};                     // stick deflection, at most 1 in length
  float posx = 0;                                 // this stick's copy of posit.x
  float posy = 0;                                 // this stick's copy of posit.y
  float sizex = 0;                                // screen width, pixels, every frame
  float sizey = 0;                                // screen height, pixels, every frame
  float x2 = 0;                                   // scene value; not read
  float MovementRange = 100;                      // knob travel radius, pixels; height / 6.18
  SceneObject Car;                                // scene value; not read
  static inline bool fly = false;                 // the wings are open; not read here
  bool alreadyone = false;                        // scene value; not read
  Pose ipos;                                      // the centre marker
  AxisOption axesToUse = Both;                    // directions the knob may move in
  std::string horizontalAxisName = "Horizontal";  // virtual axis name
  std::string verticalAxisName = "Vertical";      // virtual axis name
  Vec3 startPos;                                  // the centre, pixels, from ipos
  bool useX = false;                              // horizontal movement allowed
  bool useY = false;                              // vertical movement allowed

  /// Puts the knob back on the centre and publishes a zero deflection.
  void center();
  /// Publishes the deflection of a knob at `value` (pixels) from the centre.
  void UpdateVirtualAxes(Vec3 value);

  void onCreate();
  void beforeFirstFrame();
  void onFrame();
  void onDisabled();
  void onPointerDrag(const PointerEvent& event);
  void onPointerUp(const PointerEvent& event);

  static void describe(ClassTable<Joystick>& t);

 private:
  void placeKnob(Vec3 position);

  // The names of the virtual axes this stick created, empty when it has none. They are never
  // registered with the input service nor fed; only posit carries the output.
  std::string horizontalVirtualAxis;
  std::string verticalVirtualAxis;
};

}  // namespace jr
