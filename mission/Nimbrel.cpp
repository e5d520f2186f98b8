// Nimbrel: the sky dome: drawn by a camera of its own ("SkyboxCamera") behind the game cameras,
// turned like the active game camera every frame, and slowly rotating about world up.
#include "mission/Nimbrel.h"

#include "mission/cola.h"

namespace jr {

void Nimbrel::onCreate() {
  ConsoleLog& log = world().log();
  if (skySpeed > 0) {
    if (syncSky)
      startRoutine(SkyRotation());
    else
      log.info("The Nimbrel sky rotation has been disabled because you have syncSky disabled!");
  }
  if (cameras.empty()) {
    log.info("No cameras are attached to Nimbrel! Disabling Nimbrel..");
    // Creation does not stop here: the sky camera is still built below.
    setEnabled(false);
  }
  object().setLayer(skyBoxLayer);

  skyCamera = world().createObject("SkyboxCamera");
  ViewCamera camera = skyCamera.addCamera();
  camera->depth = -10;  // drawn before the game cameras
  camera->clear = CameraClear::SolidColor;
  const SceneObject holder = world().find("cola");
  if (const cola* colour = holder ? holder.script<cola>() : nullptr)
    camera->background = colour->coloro;
  else
    log.warning("Nimbrel on " + object().path() +
                ": no active object \"cola\" with a cola script; the sky keeps its default colour");
  // The double remainder brings a negative layer into range: -1 becomes `kLayerCount` - 1.
  camera->cullingMask = layerBit(((skyBoxLayer % kLayerCount) + kLayerCount) % kLayerCount);
  skyCamera.pose().setPosition(pose().position());
  skyCamera.setParent(object(), true);

  // The game cameras draw later, so clearing more than depth would wipe out the sky.
  for (ViewCamera& game : cameras)
    if (game) game->clear = CameraClear::DepthOnly;
  if (!syncSky) setEnabled(false);
}

void Nimbrel::beforeFirstFrame() {
  Drawable sky = object().drawable();
  if (!sky) return;
  std::vector<Texture>& textures = sky->textures;
  // Grows the list only when the slot is missing; textures in other slots stay.
  if (textures.size() <= static_cast<size_t>(kSkyTextureSlot)) textures.resize(kSkyTextureSlot + 1);
  textures[kSkyTextureSlot] = dayTime;
}

void Nimbrel::onFrame() {
  if (!skyCamera) return;
  Pose skyPose = skyCamera.pose();
  for (const ViewCamera& game : cameras) {
    // The last camera in the list that is drawing wins.
    if (!game || !game->enabled) continue;
    const SceneObject owner = game.object();
    if (!owner.activeInHierarchy()) continue;
    skyPose.setRotation(owner.pose().rotation());
  }
}

TimedRoutine Nimbrel::SkyRotation() {
  while (true) {
    co_await nextFrame();
    // Scaled by frame time: at a speed of 2, a frame of 0.02 s turns the sky by 0.04 degrees.
    pose().rotate({0, world().clock().frameTime() * skySpeed, 0}, true);
  }
}

void Nimbrel::describe(ClassTable<Nimbrel>& t) {
  t.field(JR_MEMBER(dayTime));
  t.field(JR_MEMBER(skySpeed));
  t.field(JR_MEMBER(syncSky));
  t.field(JR_MEMBER(cameras));
  t.field(JR_MEMBER(skyBoxLayer));
  t.field(JR_MEMBER(skyCamera));
}

}  // namespace jr
