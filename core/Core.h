// Everything a scene script may use. core/ is the interface; engine/ is its one implementation,
// and a script target's include path reaches core/ (and the script folders it links) only.
// Where the engine defines what core/ declares:
//   SceneObject, Pose, ObjectRef, ObjectTemplate   engine/handles/<Kind>Handle.cpp
//   PhysicsBody, Collider, SuspensionWheel         engine/handles/<Kind>Handle.cpp
//   plain-data components (ComponentHandle)        engine/handles/ComponentHandles.cpp
//   SceneScript's enabling, routines and calls     engine/handles/SceneScriptMembers.cpp
//   World and its services                         engine/world/EngineWorld, engine/scene,
//                                                  engine/prefs, engine/net, engine/bridge
//   TimedRoutine, RepeatingCall scheduling         engine/loop
// Value types, Clock arithmetic, Input state, ImmediateGui, the registry and FieldCodec are
// plain code in core/ itself.
#pragma once

#include "core/Application.h"
#include "core/Assets.h"
#include "core/AsyncOperation.h"
#include "core/Clock.h"
#include "core/Collider.h"
#include "core/ConsoleLog.h"
#include "core/Drawable.h"
#include "core/FieldCodec.h"
#include "core/ImmediateGui.h"
#include "core/Input.h"
#include "core/JavaBridge.h"
#include "core/KeyCurve.h"
#include "core/Layers.h"
#include "core/LightSource.h"
#include "core/MathHelpers.h"
#include "core/ObjectTemplate.h"
#include "core/ParticleEmitter.h"
#include "core/PhysicsBody.h"
#include "core/Pose.h"
#include "core/Preferences.h"
#include "core/Quat.h"
#include "core/Random.h"
#include "core/RayQuery.h"
#include "core/SceneLoader.h"
#include "core/SceneObject.h"
#include "core/SceneScript.h"
#include "core/ScriptHandle.h"
#include "core/ScriptRegistry.h"
#include "core/Settings.h"
#include "core/SoundEmitter.h"
#include "core/SuspensionWheel.h"
#include "core/TimedRoutine.h"
#include "core/UiElements.h"
#include "core/Vec.h"
#include "core/ViewCamera.h"
#include "core/WebRequest.h"
#include "core/World.h"
