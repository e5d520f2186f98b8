// Scene files: what a load reads, and how a bad file is refused with an error naming the file,
// the object path and the field, changing nothing in the world.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Loads scenes from JSON text or from files on disk and compares the resulting objects, or the
// text of the refusal, with what is expected. Each test builds its own world; the script registry
// and the journal are reached through free functions, so SetUp prepares both first. Good scenes
// are read back through object handles. Bad ones go through a parameterised suite that looks for a
// fragment of the error and checks that the old scene is untouched, or through loadErrorOf, which
// returns the whole error for exact comparison. The disk tests put a build list in a scratch
// folder and construct the world over it.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scene text names script classes by string, and an unregistered name makes the load fail, so
    // this has to come before any world is built with a scene that has scripts.
    registerTestScripts();
    // The journal is not part of a world, so entries left by an earlier test would otherwise still
    // be there.
    journal().clear();
  }
};

TEST_F(SceneFileTest, ReadsPlacementComponentsScriptsAndReferences) {
  // The references cover the forms a path can take: "Wheel" is looked up from the car itself, "."
  // is the object that holds the script, and "/Car/Wheel" starts at the top of the scene. The
  // label field also needs a component on its target, which the car's "text" key supplies.
  auto world = worldWithScene(R"({"objects": [
      {"name": "Car", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": [2, 2, 2],
       "sound": {"clip": "engine", "volume": 0.5, "loop": true},
       "text": {"text": "hello", "fontSize": 20},
       "slider": {"minValue": 0, "maxValue": 10, "value": 20},
       "camera": {"depth": -10, "clear": "solidColor", "cullingMask": [0, 3]},
       "scripts": [{"class": "FieldHolder", "fields": {"count": 4, "speed": 1.5, "flag": true,
           "word": "go", "offset": [1, 0, 0], "other": "Wheel", "place": "Wheel", "label": ".",
           "list": ["/Car", "/Car/Wheel"]}}],
       "children": [{"name": "Wheel", "position": [0, 0, 1]}]}]})");
  SceneObject car = world->find("Car");
  // Stops the test here when the car is missing, since the lines below dereference its components.
  ASSERT_TRUE(car);
  EXPECT_EQ(car.tag(), "Player");
  EXPECT_EQ(car.layer(), 3);
  EXPECT_EQ(car.pose().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(car.sound()->clip.name, "engine");
  EXPECT_FLOAT_EQ(car.sound()->volume(), 0.5f);
  EXPECT_EQ(car.text()->fontSize, 20);
  // An excessive slider value is not a load error: 20 with a range of 0 to 10 is read as 10.
  EXPECT_FLOAT_EQ(car.slider()->value(), 10) << "kept within the slider's range";
  EXPECT_EQ(car.camera()->clear, CameraClear::SolidColor);
  // The file lists layer numbers, and the mask gets one bit for each: layers 0 and 3 here.
  EXPECT_EQ(car.camera()->cullingMask, layerBit(0) | layerBit(3));
  SceneObject wheel = car.findChild("Wheel");
  // The wheel sits 1 m ahead, turned with the car and scaled by it.
  Vec3 p = wheel.pose().position();
  // Local (0, 0, 1) scaled by 2 is (0, 0, 2); the 90 degree yaw turns that to (2, 0, 0); adding
  // the car's (1, 2, 3) gives (3, 2, 3). The tolerance absorbs rounding in the rotation.
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  auto* f = car.script<FieldHolder>();
  EXPECT_EQ(f->count, 4);
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->word, "go");
  // From here on, three kinds of field are checked: a plain object handle, references to a
  // component whose owner is read with object(), and a list that has to keep the order of the
  // file.
  EXPECT_EQ(f->other, wheel);
  EXPECT_EQ(f->place.object(), wheel);
  EXPECT_EQ(f->label.object(), car);
  EXPECT_EQ(f->list, (std::vector<SceneObject>{car, wheel}));
}

// A stands before B in the file, so the path "/B" can only be resolved once all objects have been
// made. Resolving references while reading each object would fail here.
TEST_F(SceneFileTest, ReferenceMayPointForwardToALaterObject) {
  auto world = worldWithScene(R"({"objects": [
      {"name": "A", "scripts": [{"class": "Recorder", "fields": {"target": "/B"}}]},
      {"name": "B"}]})");
  EXPECT_EQ(world->find("A").script<Recorder>()->target, world->find("B"));
}

// One row of the refusal table. The JSON must be wrong in a way that startScene reports, because
// the test expects the load to fail.
struct BadScene {
  // Shown when the error text does not match, to tell which row failed.
  const char* what;
  // A std::string and not a literal pointer, because the deep nesting row joins its text at run
  // time and the row has to own the result.
  std::string json;
  // Some fragments stop early, for example after "expected a field of FieldHolder (", so that
  // adding a field to the class does not break the row.
  const char* error;  // a fragment of the error text
};

// Inherits SetUp from SceneFileTest, so each row also starts with registered scripts and an empty
// journal.
class SceneFileErrorTest : public SceneFileTest, public ::testing::WithParamInterface<BadScene> {};

// Starts a good scene, tries to replace it with the row's bad one, then checks the message, the
// object list, the journal and one further frame. The last part matters because a wrongly accepted
// replacement could show its effect only when a frame ends.
TEST_P(SceneFileErrorTest, BadFileIsRefusedWithFileObjectAndField) {
  auto world = worldWithScene(R"({"objects": [{"name": "Old", "scripts": [{"class": "Recorder",
      "fields": {"label": "old"}}]}]})");
  // Taken before the bad load so that the comparison below finds added, removed and reordered
  // objects alike.
  const auto before = world->allObjects();
  // Starting the old scene may already have written to the journal. Emptied here, it can only hold
  // what the failed load causes.
  journal().clear();
  world->addSceneSource("bad", GetParam().json);
  EXPECT_FALSE(world->startScene("bad"));
  // The fragment may stand anywhere in the error, so this passes even when the load reports
  // further problems.
  EXPECT_NE(world->lastLoadError().find(GetParam().error), std::string::npos)
      << GetParam().what << ": " << world->lastLoadError();
  EXPECT_EQ(world->allObjects(), before) << "a failed load changes nothing";
  EXPECT_TRUE(journal().empty()) << "no script of the bad file ran, none of the old ones died";
  // Without this frame, a removal put off to the end of the frame would go unnoticed by the checks
  // above.
  world->runFrame();
  EXPECT_TRUE(world->find("Old"));
}

// Faults in well-formed JSON are located by object path and key, with an index where an object has
// no name, as in "/A/children[0]". Faults in the JSON itself have no object yet and are located by
// line and column: the text cut off after 13 characters fails at column 14, and 1e999, beyond the
// range of a double, fails at column 41, the last character of the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrorTest,
    ::testing::Values(
        BadScene{
            "unknown script", R"({"objects": [{"name": "A", "scripts": [{"class": "Nope"}]}]})",
            "scene bad: /A: scripts[0].class: expected a registered script class, found unknown "
            "script class \"Nope\""},
        BadScene{
            "unknown field",
            R"({"objects": [{"name": "A", "scripts": [{"class": "FieldHolder", "fields": {"cuont": 1}}]}]})",
            "scene bad: /A: FieldHolder.cuont: expected a field of FieldHolder ("},
        BadScene{
            "bad type",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "scripts": [{"class": "FieldHolder", "fields": {"count": "many"}}]}]}]})",
            "scene bad: /A/B: FieldHolder.count: expected"},
        BadScene{
            "unknown reference",
            R"({"objects": [{"name": "A", "scripts": [{"class": "FieldHolder", "fields": {"other": "/Nowhere"}}]}]})",
            "scene bad: /A: FieldHolder.other: expected the path of an object of the file, found "
            "\"/Nowhere\", where there is none"},
        BadScene{
            "reference to an object without the component",
            R"({"objects": [{"name": "A", "scripts": [{"class": "FieldHolder", "fields": {"label": "."}}]}]})",
            "scene bad: /A: FieldHolder.label: expected an object with the component this field "
            "needs, found \".\" without it"},
        BadScene{"unknown template object",
                 R"({"objects": [{"name": "A", "children": [{"template": "Ghost"}]}]})",
                 "scene bad: /A/children[0]: template: expected the name of a template that loads, "
                 "found unknown template \"Ghost\""},
        BadScene{
            "unknown template field",
            R"({"objects": [{"name": "A", "scripts": [{"class": "FieldHolder", "fields": {"spawn": "Ghost"}}]}]})",
            "scene bad: /A: FieldHolder.spawn: expected the name of a template that loads, found "
            "unknown template \"Ghost\""},
        BadScene{
            "unknown key", R"({"objects": [{"name": "A", "colour": [1, 0, 0]}]})",
            "scene bad: /A: colour: expected a key of an object (name, tag, layer, active, "
            "position, rotation, scale, keepAcrossSceneLoads, body, colliders, wheel, button, "
            "scripts, children, template, sound, listener, particles, light, camera, drawable, "
            "animation, image, text, slider, textField, rect, scroll or canvas), found \"colour\""},
        BadScene{"unknown component property",
                 R"({"objects": [{"name": "A", "text": {"txt": "x"}}]})",
                 "scene bad: /A: text.txt: expected a key of a text (enabled, text, fontSize, "
                 "font, color, alignX or "
                 "alignY), found \"txt\""},
        BadScene{"text field accepting what there is no rule for",
                 R"({"objects": [{"name": "A", "textField": {"accepts": "letters"}}]})",
                 "scene bad: /A: textField.accepts: expected one of printable, identityNumber"},
        BadScene{"text field limit below zero",
                 R"({"objects": [{"name": "A", "textField": {"maxCharacters": -1}}]})",
                 "scene bad: /A: textField.maxCharacters"},
        BadScene{"scroll area moved above its top",
                 R"({"objects": [{"name": "A", "rect": {}, "scroll": {"offset": -5}}]})",
                 "scene bad: /A: scroll.offset: expected a number of at least 0 (canvas pixels), "
                 "found -5"},
        BadScene{"canvas of no size",
                 R"({"objects": [{"name": "A", "canvas": {"referenceSize": [1280, 0]}}]})",
                 "scene bad: /A: canvas.referenceSize"},
        BadScene{"unknown canvas mode",
                 R"({"objects": [{"name": "A", "canvas": {"mode": "stretch"}}]})",
                 "scene bad: /A: canvas.mode: expected one of"},
        BadScene{
            "unknown layer", R"({"objects": [{"name": "A", "layer": "Nope"}]})",
            "scene bad: /A: layer: expected a layer name of the build list or a number from 0 to "
            "31, found \"Nope\""},
        BadScene{
            "button calls an unknown operation",
            R"({"objects": [{"name": "A", "button": {"onClick": [{"script": "Recorder", "operation": "fly"}]},
                     "scripts": [{"class": "Recorder"}]}]})",
            "scene bad: /A: button.onClick[0].operation: expected an operation of Recorder ("},
        BadScene{"physics data",
                 R"({"objects": [{"name": "A", "colliders": [{"shape": "box", "sise": 1}]}]})",
                 "scene bad: /A: colliders[0].sise"},
        BadScene{"not JSON", R"({"objects": [)",
                 "scene bad: line 1, column 14: not valid JSON: syntax error while parsing value"},
        BadScene{"nested without bound",
                 R"({"objects": [)" +
                     [] {
                       std::string deep;
                       // Each round opens one object and one array and closes neither, giving
                       // 10000 further open brackets. The expected word "levels" shows that the
                       // depth is refused before the reader gets to the end of the text, where the
                       // missing brackets would be a different error. Recursion that deep could
                       // exhaust the stack.
                       for (int i = 0; i < 5000; ++i) deep += R"({"name": "A", "children": [)";
                       return deep;
                     }(),
                 "levels"},
        BadScene{"number too large", R"({"objects": [{"name": "A", "layer": 1e999}]})",
                 "scene bad: line 1, column 41: not valid JSON: number overflow"}));

/// The whole error of loading scene "bad" with one object "A" made of `objectKeys`.
std::string loadErrorOf(const std::string& objectKeys) {
  // A fresh world with an empty scene for each call, so errors of one case cannot show up in the
  // next.
  auto world = worldWithScene(R"({"objects": []})");
  // The keys are pasted in after the name and a comma, so they must be one or more complete pairs
  // without outer braces or a trailing comma. For example, "layer": 40 becomes {"name": "A",
  // "layer": 40}. An empty string would leave a dangling comma and give a syntax error instead.
  world->addSceneSource("bad", R"({"objects": [{"name": "A", )" + objectKeys + "}]}");
  // A file that is wrongly accepted yields a word that equals no expected error, so the caller's
  // comparison fails and shows why.
  if (world->startScene("bad")) return "loaded";
  return world->lastLoadError();
}

// Puts the same three mistakes, a value out of range, a value of the wrong type and a misspelled
// key, to a script field, a built-in component and a physics component. The texts are compared
// whole, so the wording, the unit and the list of allowed keys must match exactly; adding a key to
// one of these types means updating its row.
TEST_F(SceneFileTest, ScriptFieldsBuiltInComponentsAndPhysicsReportInOneForm) {
  const struct {
    const char* what;
    const char* keys;
    const char* error;
  } cases[] = {
      {"script field out of range",
       R"("scripts": [{"class": "FieldHolder", "fields": {"speed": -1}}])",
       "scene bad: /A: FieldHolder.speed: expected a number of at least 0 (m/s), found -1"},
      {"built-in key out of range", R"("light": {"range": -1})",
       "scene bad: /A: light.range: expected a number of at least 0 (m), found -1"},
      {"physics key out of range", R"("body": {"mass": -1})",
       "scene bad: /A: body.mass: expected a number above 0 (kg), found -1"},
      {"script field of the wrong type",
       R"("scripts": [{"class": "FieldHolder", "fields": {"speed": "fast"}}])",
       "scene bad: /A: FieldHolder.speed: expected a number, found string"},
      {"built-in key of the wrong type", R"("light": {"range": "far"})",
       "scene bad: /A: light.range: expected a number, found string"},
      {"physics key of the wrong type", R"("body": {"mass": "heavy"})",
       "scene bad: /A: body.mass: expected a number, found string"},
      {"unknown script field", R"("scripts": [{"class": "Recorder", "fields": {"lable": "x"}}])",
       "scene bad: /A: Recorder.lable: expected a field of Recorder (label, target or frames), "
       "found \"lable\""},
      {"unknown built-in key", R"("light": {"rnage": 1})",
       "scene bad: /A: light.rnage: expected a key of a light (enabled, intensity, range or "
       "color), found \"rnage\""},
      {"unknown physics key", R"("wheel": {"radious": 1})",
       "scene bad: /A: wheel.radious: expected a key of a wheel (radius, mass, suspensionDistance, "
       "spring, damper, targetPosition, center, forwardFriction, sidewaysFriction or "
       "tyreForceHeight), found \"radious\""},
  };
  // EXPECT and not ASSERT, so one mismatch does not hide the remaining rows.
  for (const auto& c : cases) EXPECT_EQ(loadErrorOf(c.keys), c.error) << c.what;
}

// Goes through the component kinds with one or more faults each, then loads a single object with
// three faults and expects three lines, with a newline between them and none after the last.
TEST_F(SceneFileTest, EveryKindOfComponentNamesItsKeyWhatIsAllowedAndWhatWasThere) {
  // Some limits come from other data in the same object. In the ragged height field, row 0 has 2
  // entries, so row 1 with a single entry is refused. The mesh has one vertex, so 0 is the only
  // valid index and the third entry of triangles, 1, is out of range. Nested faults are named down
  // to the innermost key, as in "sound.clip.length".
  const struct {
    const char* keys;
    const char* error;  // after "scene bad: /A: "
  } cases[] = {
      {R"("position": [0, "up", 0])",
       "position: expected a Vec3 [x, y, z] or {\"x\", \"y\", \"z\"}, found string at index 1"},
      {R"("layer": 40)",
       "layer: expected a layer name of the build list or a number from 0 to 31, found 40"},
      {R"("scripts": [{"class": "Recorder", "enabled": "no"}])",
       "Recorder.enabled: expected true or false, found string"},
      {R"("sound": {"minDistance": -1})",
       "sound.minDistance: expected a number of at least 0 (m), found -1"},
      {R"("sound": {"clip": {"name": "horn", "length": "long"}})",
       "sound.clip.length: expected a number, found string"},
      {R"("listener": {"enabled": 1})", "listener.enabled: expected true or false, found number"},
      {R"("particles": {"emissionRate": -5})",
       "particles.emissionRate: expected a number of at least 0 (particles/s), found -5"},
      {R"("light": {"intensity": -0.5})",
       "light.intensity: expected a number of at least 0, found -0.5"},
      {R"("camera": {"fieldOfView": 0})",
       "camera.fieldOfView: expected a number above 0 (degrees, vertical), found 0"},
      {R"("camera": {"clear": "fog"})",
       "camera.clear: expected one of skybox, solidColor, depthOnly, nothing or its number, found "
       "\"fog\""},
      {R"("camera": {"cullingMask": ["Default", "Nope"]})",
       "camera.cullingMask[1]: expected a layer name of the build list or a number from 0 to 31, "
       "found \"Nope\""},
      {R"("drawable": {"shape": "cone"})",
       "drawable.shape: expected one of box, none, sphere, cylinder, capsule, plane, quad, trail, "
       "heightfield or its number, found \"cone\""},
      {R"("drawable": {"shape": "heightfield"})",
       "drawable.heights: expected at least two rows of heights for a heightfield drawable, found "
       "none"},
      {R"("drawable": {"shape": "heightfield", "heights": [[0, 1], [0]]})",
       "drawable.heights[1]: expected 2 heights like row 0, found 1 heights"},
      {R"("drawable": {"shape": "box", "heights": [[0, 1], [0, 1]]})",
       "drawable.heights: expected heights only on a drawable of shape heightfield, found 2 rows"},
      {R"("animation": {"clipLength": -1})",
       "animation.clipLength: expected a number of at least 0 (s), found -1"},
      {R"("image": {"fillAmount": 2})", "image.fillAmount: expected a number from 0 to 1, found 2"},
      {R"("text": {"fontSize": -3})",
       "text.fontSize: expected a number of at least 0 (pixels), found -3"},
      {R"("text": {"alignX": "middle"})",
       "text.alignX: expected one of left, center, right or its number, found \"middle\""},
      {R"("slider": {"wholeNumbers": "yes"})",
       "slider.wholeNumbers: expected true or false, found string"},
      {R"("rect": {"pivot": [0.5]})",
       "rect.pivot: expected a Vec2 [x, y] or {\"x\", \"y\"}, found an array of 1"},
      {R"("button": {"interactible": true})",
       "button.interactible: expected a key of a button (interactable or onClick), found "
       "\"interactible\""},
      {R"("button": {"onClick": [{"script": 3}]})",
       "button.onClick[0].script: expected a string, found number"},
      {R"("button": {"onClick": [{"script": "Recorder", "operation": "poke", "when": 1}]})",
       "button.onClick[0].when: expected a key of a call (target, script, operation or argument), "
       "found \"when\""},
      {R"("body": {"drag": -1})", "body.drag: expected a number of at least 0 (1/s), found -1"},
      {R"("body": {"freezeRotation": [true, false]})",
       "body.freezeRotation: expected an array of 3 entries, found an array of 2"},
      {R"("colliders": [{"shape": "sphere", "radius": 0}])",
       "colliders[0].radius: expected a number above 0 (m), found 0"},
      {R"("colliders": [{"shape": "mesh", "vertices": [[0, 0, 0]], "triangles": [0, 0, 1]}])",
       "colliders[0].triangles[2]: expected a vertex index below 1, found 1"},
      {R"("wheel": {"targetPosition": 1.5})",
       "wheel.targetPosition: expected a number from 0 to 1 (fraction of the travel), found 1.5"},
      {R"("wheel": {"forwardFriction": {"extremumValue": -1}})",
       "wheel.forwardFriction.extremumValue: expected a number of at least 0, found -1"},
  };
  // The keys themselves label a failure here, as these rows carry no separate description.
  for (const auto& c : cases)
    EXPECT_EQ(loadErrorOf(c.keys), std::string("scene bad: /A: ") + c.error) << c.keys;
  // One load names every bad key, each in the same form, not only the first.
  EXPECT_EQ(loadErrorOf(R"("light": {"range": -1}, "body": {"mass": 0},
                     "scripts": [{"class": "FieldHolder", "fields": {"speed": -1}}])"),
            "scene bad: /A: light.range: expected a number of at least 0 (m), found -1\n"
            "scene bad: /A: body.mass: expected a number above 0 (kg), found 0\n"
            "scene bad: /A: FieldHolder.speed: expected a number of at least 0 (m/s), found -1");
}

// Feeds each curve once to a wheel and once to a script field, and expects errors that differ only
// in the part before the curve's own key. A check added to only one of the two readers would fail
// here.
TEST_F(SceneFileTest, AFrictionCurveIsCheckedAlikeAsAScriptFieldAndOnAWheel) {
  // Two rows are about more than a single bad number: 1e300 fits a double but not a float, and an
  // asymptoteSlip of 2 is a fine number by itself but lies below the extremumSlip of 3.
  const struct {
    const char* curve;
    // Begins with "." when a key inside the curve is at fault and with ":" when the curve as a
    // whole is, so it can be joined directly to either prefix.
    const char* error;  // after "<component>.<key>"
  } cases[] = {
      {R"({"stifness": 1})",
       ".stifness: expected a key of a friction curve (extremumSlip, extremumValue, "
       "asymptoteSlip, asymptoteValue or stiffness), found \"stifness\""},
      {R"({"stiffness": "high"})", ".stiffness: expected a number, found string"},
      {R"({"stiffness": -1})", ".stiffness: expected a number of at least 0, found -1"},
      {R"({"extremumSlip": 0})", ".extremumSlip: expected a number above 0 (m/s), found 0"},
      {R"({"asymptoteValue": 1e300})",
       ".asymptoteValue: expected a number in the range of float, found 1e+300"},
      {R"({"extremumSlip": 3, "asymptoteSlip": 2})",
       ".asymptoteSlip: expected an asymptoteSlip of at least extremumSlip (3), found 2"},
      {R"([1, 2])", ": expected an object of the keys of a friction curve, found array"},
  };
  for (const auto& c : cases) {
    // Both checks in the loop can fail for the same curve; the trace adds its text to either
    // message.
    SCOPED_TRACE(c.curve);
    EXPECT_EQ(loadErrorOf(std::string(R"("wheel": {"sidewaysFriction": )") + c.curve + "}"),
              std::string("scene bad: /A: wheel.sidewaysFriction") + c.error);
    EXPECT_EQ(
        loadErrorOf(std::string(R"("scripts": [{"class": "FieldHolder", "fields": {"grip": )") +
                    c.curve + "}}]"),
        std::string("scene bad: /A: FieldHolder.grip") + c.error);
  }
  // A curve that passes every check reads the same both ways.
  const std::string curve = R"({"extremumSlip": 0.5, "extremumValue": 1.2, "asymptoteSlip": 0.5,
                                "asymptoteValue": 0.8, "stiffness": 2})";
  // Both slips are 0.5 in this curve, the lowest asymptoteSlip allowed, so it also shows that
  // equal slips are accepted.
  auto world = worldWithScene(
      R"({"objects": [{"name": "A", "wheel": {"sidewaysFriction": )" + curve +
      R"(}, "scripts": [{"class": "FieldHolder", "fields": {"grip": )" + curve + "}}]}]}");
  // The values are given by position, so their order here has to follow the order in which
  // FrictionCurve declares its fields.
  const FrictionCurve expected{0.5f, 1.2f, 0.5f, 0.8f, 2};
  EXPECT_EQ(world->find("A").wheel().sidewaysFriction(), expected);
  EXPECT_EQ(world->find("A").script<FieldHolder>()->grip, expected);
}

TEST_F(SceneFileTest, FilesOnDiskUseTheBuildListAndItsLayers) {
  auto dir = scratchFolder("scene-files");
  // An output stream does not create missing folders; without these the writes below would fail
  // silently.
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "templates");
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before the
  // world reads the file. The scene "second" is given by name alone and is found at
  // scenes/second.json, while "start" states its file.
  std::ofstream(dir / "build.json")
      << R"({"scenes": [{"name": "start", "file": "scenes/start.json"}, "second"],
      "layers": {"8": "CarCollider"}, "layerCollisions": [["CarCollider", "Default", false]],
      "physicsStep": 0.025})";
  std::ofstream(dir / "scenes" / "start.json")
      << R"({"objects": [{"name": "Car", "layer": "CarCollider"}, {"template": "Crate"}]})";
  // The number 1 is not taken as true for a flag, which makes this scene fail while the build list
  // that names it stays valid.
  std::ofstream(dir / "scenes" / "second.json")
      << R"({"objects": [{"name": "Oops", "scripts": [{"class": "FieldHolder", "fields": {"flag": 1}}]}]})";
  std::ofstream(dir / "templates" / "Crate.json") << R"({"name": "Crate", "tag": "box"})";
  WorldOptions options = quietOptions();
  // Has to be set before the world is constructed, because the build list is read during
  // construction.
  options.assetsDir = dir;
  EngineWorld world(options);
  world.log().setSink({});
  // A good build list logs nothing, so any line found here fails the test and is shown with its
  // text.
  for (const auto& line : world.log().lines()) ADD_FAILURE() << line.text;
  EXPECT_FLOAT_EQ(world.clock().physicsStep(), 0.025f);
  EXPECT_EQ(world.layerFromName("CarCollider"), 8);
  ASSERT_TRUE(world.startScene("start")) << world.lastLoadError();
  EXPECT_EQ(world.find("Car").layer(), 8);
  // The object with this tag comes from templates/Crate.json, so finding it proves that the
  // template folder was searched.
  EXPECT_TRUE(world.findWithTag("box"));
  EXPECT_FALSE(world.startScene("second"));
  // For a scene read from disk the error starts with the path of the file, not with "scene" and a
  // name as for a source held in memory.
  EXPECT_NE(world.lastLoadError().find((dir / "scenes" / "second.json").string() +
                                       ": /Oops: FieldHolder.flag: expected"),
            std::string::npos)
      << world.lastLoadError();
  std::filesystem::remove_all(dir);
}

// Mixes good and bad entries in each section of a build list and expects one logged error per bad
// entry, without the good ones being lost.
TEST_F(SceneFileTest, ABuildListLogsEachBadEntryInTheOneFormAndReadsTheRest) {
  auto dir = scratchFolder("build-list");
  std::filesystem::create_directories(dir / "scenes");
  // Good are the scene "start", layer 8 and the first collision pair. Scene entry 2 lacks its name
  // and entry 3 misspells "file"; layer "40" is out of range, "x" is no number and "9" maps to a
  // number where a name is needed; the last pair has no third value.
  std::ofstream(dir / "build.json") << R"({
      "scenes": ["start", 3, {"file": "scenes/x.json"}, {"name": "b", "fil": "b.json"}],
      "layers": {"8": "CarCollider", "40": "Far", "x": "Bad", "9": 9},
      "layerCollisions": [["CarCollider", "Default", false], ["Nope", 0, true], [8, 0]],
      "physicsStep": 0, "gravity": -9.8})";
  std::ofstream(dir / "scenes" / "start.json") << R"({"objects": [{"name": "Car"}]})";
  WorldOptions options = quietOptions();
  options.assetsDir = dir;
  EngineWorld world(options);
  world.log().setSink({});
  std::vector<std::string> errors;
  for (const auto& line : world.log().lines()) errors.push_back(line.text);
  const std::string file = (dir / "build.json").string() + ": ";
  // The matcher wants exactly these ten texts in any order, so a missing, repeated or additional
  // error fails while the order of reading stays free.
  EXPECT_THAT(
      errors,
      ::testing::UnorderedElementsAre(
          file + "gravity: expected a key of a build list (scenes, layers, layerCollisions or "
                 "physicsStep), found \"gravity\"",
          file + "scenes[1]: expected a scene name or {\"name\", \"file\"}, found number",
          file + "scenes[2].name: expected a scene name, found none",
          file + "scenes[3].fil: expected a key of a scene entry (name or file), found \"fil\"",
          file + "layers.40: expected a layer number from 0 to 31, found \"40\"",
          file + "layers.x: expected a layer number from 0 to 31, found \"x\"",
          file + "layers.9: expected a string, found number",
          file + "layerCollisions[1][0]: expected a layer name of the build list or a number "
                 "from 0 to 31, found \"Nope\"",
          file + "layerCollisions[2]: expected [layer, layer, true or false], found an array of 2",
          file + "physicsStep: expected a number above 0 (s), found 0"));
  // What was good still counts.
  EXPECT_EQ(world.layerFromName("CarCollider"), 8);
  EXPECT_TRUE(world.startScene("start")) << world.lastLoadError();
  EXPECT_FLOAT_EQ(world.clock().physicsStep(), 0.02f) << "the step a world starts with stays";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace jr::test
