// The moments at which the engine calls scripts, in one table: each row names the moment, the
// member a script declares for it (with its arguments), and whether the engine walks it every
// frame from a dense list. Adding a moment is an enumerator and its row, here and nowhere else.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/Collider.h"
#include "core/UiElements.h"

namespace jr {

class SceneScript;

enum class Moment {
  Create,
  BeforeFirstFrame,
  Frame,
  PhysicsStep,
  AfterFrame,
  Gui,
  Enabled,
  Disabled,
  Destroy,
  BeforeDraw,
  Contact,
  TriggerEnter,
  PointerDown,
  PointerUp,
  PointerDrag,
  PointerReleased,
  Count
};

inline constexpr size_t kMomentCount = static_cast<size_t>(Moment::Count);

/// Whether the engine calls a moment from a per-frame list of the scripts that have it, or
/// only when the moment happens to one script (its object is created, touched, hit, ...).
enum class MomentCall { Listed, OnEvent };

/// One row of the table: `Call{}(script, args...)` calls the member and is well-formed only for
/// a class that declares it.
template <Moment M, MomentCall How, class Call, class... Args>
struct MomentRow {
  static constexpr Moment moment = M;
  static constexpr bool listed = How == MomentCall::Listed;
  static constexpr bool takesNothing = sizeof...(Args) == 0;
  /// How the registry stores the call: a plain function taking the script and the arguments.
  using Handler = void (*)(SceneScript&, Args...);
  template <class T>
  static constexpr bool declaredBy = std::is_invocable_v<Call, T&, Args...>;
  std::string_view name;
};

template <Moment M, MomentCall How, class... Args, class Call>
constexpr MomentRow<M, How, Call, Args...> momentRow(std::string_view name, Call) {
  return {name};
}

// clang-format off
inline constexpr auto kMoments = std::tuple{
  momentRow<Moment::Create, MomentCall::OnEvent>("onCreate", [](auto& s) -> decltype(s.onCreate()) { s.onCreate(); }),
  momentRow<Moment::BeforeFirstFrame, MomentCall::OnEvent>("beforeFirstFrame", [](auto& s) -> decltype(s.beforeFirstFrame()) { s.beforeFirstFrame(); }),
  momentRow<Moment::Frame, MomentCall::Listed>("onFrame", [](auto& s) -> decltype(s.onFrame()) { s.onFrame(); }),
  momentRow<Moment::PhysicsStep, MomentCall::Listed>("onPhysicsStep", [](auto& s) -> decltype(s.onPhysicsStep()) { s.onPhysicsStep(); }),
  momentRow<Moment::AfterFrame, MomentCall::Listed>("afterFrame", [](auto& s) -> decltype(s.afterFrame()) { s.afterFrame(); }),
  momentRow<Moment::Gui, MomentCall::Listed>("onGuiPass", [](auto& s) -> decltype(s.onGuiPass()) { s.onGuiPass(); }),
  momentRow<Moment::Enabled, MomentCall::OnEvent>("onEnabled", [](auto& s) -> decltype(s.onEnabled()) { s.onEnabled(); }),
  momentRow<Moment::Disabled, MomentCall::OnEvent>("onDisabled", [](auto& s) -> decltype(s.onDisabled()) { s.onDisabled(); }),
  momentRow<Moment::Destroy, MomentCall::OnEvent>("onDestroy", [](auto& s) -> decltype(s.onDestroy()) { s.onDestroy(); }),
  momentRow<Moment::BeforeDraw, MomentCall::Listed>("beforeDraw", [](auto& s) -> decltype(s.beforeDraw()) { s.beforeDraw(); }),
  momentRow<Moment::Contact, MomentCall::OnEvent, const ContactReport&>("onContact", [](auto& s, const ContactReport& c) -> decltype(s.onContact(c)) { s.onContact(c); }),
  momentRow<Moment::TriggerEnter, MomentCall::OnEvent, Collider>("onTriggerEnter", [](auto& s, Collider c) -> decltype(s.onTriggerEnter(c)) { s.onTriggerEnter(c); }),
  momentRow<Moment::PointerDown, MomentCall::OnEvent, const PointerEvent&>("onPointerDown", [](auto& s, const PointerEvent& e) -> decltype(s.onPointerDown(e)) { s.onPointerDown(e); }),
  momentRow<Moment::PointerUp, MomentCall::OnEvent, const PointerEvent&>("onPointerUp", [](auto& s, const PointerEvent& e) -> decltype(s.onPointerUp(e)) { s.onPointerUp(e); }),
  momentRow<Moment::PointerDrag, MomentCall::OnEvent, const PointerEvent&>("onPointerDrag", [](auto& s, const PointerEvent& e) -> decltype(s.onPointerDrag(e)) { s.onPointerDrag(e); }),
  momentRow<Moment::PointerReleased, MomentCall::OnEvent, const PointerEvent&>("onPointerReleased", [](auto& s, const PointerEvent& e) -> decltype(s.onPointerReleased(e)) { s.onPointerReleased(e); }),
};
// clang-format on

static_assert(std::tuple_size_v<decltype(kMoments)> == kMomentCount, "every moment has its row");

/// The row of a moment.
template <Moment M>
using MomentRowOf =
    std::remove_cvref_t<std::tuple_element_t<static_cast<size_t>(M), decltype(kMoments)>>;
/// What a class's call at moment M looks like once registered.
template <Moment M>
using MomentHandler = typename MomentRowOf<M>::Handler;

namespace detail {

template <size_t... I>
constexpr bool rowsInEnumOrder(std::index_sequence<I...>) {
  return ((std::remove_cvref_t<std::tuple_element_t<I, decltype(kMoments)>>::moment ==
           static_cast<Moment>(I)) &&
          ...);
}
static_assert(rowsInEnumOrder(std::make_index_sequence<kMomentCount>{}),
              "the rows stand in the order of Moment");

template <size_t... I>
constexpr std::array<std::string_view, kMomentCount> momentNames(std::index_sequence<I...>) {
  return {std::get<I>(kMoments).name...};
}
template <size_t... I>
constexpr std::array<bool, kMomentCount> listedMoments(std::index_sequence<I...>) {
  return {std::remove_cvref_t<std::tuple_element_t<I, decltype(kMoments)>>::listed...};
}
template <size_t... I>
constexpr std::array<bool, kMomentCount> plainMoments(std::index_sequence<I...>) {
  return {std::remove_cvref_t<std::tuple_element_t<I, decltype(kMoments)>>::takesNothing...};
}

}  // namespace detail

/// Each moment's name: the member a script declares for it, and the name error lines give it.
inline constexpr std::array<std::string_view, kMomentCount> kMomentNames =
    detail::momentNames(std::make_index_sequence<kMomentCount>{});
constexpr std::string_view momentName(Moment moment) {
  return kMomentNames[static_cast<size_t>(moment)];
}

inline constexpr std::array<bool, kMomentCount> kMomentListed =
    detail::listedMoments(std::make_index_sequence<kMomentCount>{});

/// The moments whose member takes no arguments.
inline constexpr std::array<bool, kMomentCount> kMomentTakesNothing =
    detail::plainMoments(std::make_index_sequence<kMomentCount>{});

/// How many moments the engine walks from per-frame lists.
inline constexpr int kListedMomentCount = [] {
  int n = 0;
  for (bool listed : kMomentListed) n += listed ? 1 : 0;
  return n;
}();

/// The list a listed moment is walked from, -1 for a moment that is not listed.
inline constexpr std::array<int, kMomentCount> kMomentList = [] {
  std::array<int, kMomentCount> lists{};
  int next = 0;
  for (size_t m = 0; m < kMomentCount; ++m) lists[m] = kMomentListed[m] ? next++ : -1;
  return lists;
}();
constexpr int momentList(Moment moment) { return kMomentList[static_cast<size_t>(moment)]; }

/// The listed moments, in the order of their lists.
inline constexpr std::array<Moment, kListedMomentCount> kListedMoments = [] {
  std::array<Moment, kListedMomentCount> moments{};
  for (size_t m = 0; m < kMomentCount; ++m)
    if (kMomentList[m] >= 0) moments[static_cast<size_t>(kMomentList[m])] = static_cast<Moment>(m);
  return moments;
}();

}  // namespace jr
