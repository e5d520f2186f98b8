// The one way scene data is read: a table per component (a script class, a built-in component,
// a physics component, a value kind such as a friction curve) with its keys, what each value
// may be and its unit, and one reader for any table. Every error reads
// "<component>.<key>: expected <what is allowed>, found <what was there>", behind the file and
// object path that the FieldReader puts in front.
#pragma once

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/FieldCodec.h"

namespace jr {

using RefMap = std::function<ObjectRef(ObjectRef)>;

/// Which field types hold references, and how a copy re-points them.
template <class F>
struct RefRemapper {
  static constexpr bool holdsReferences = false;
  static void apply(F&, const RefMap&) {}
};
template <ObjectHandle H>
struct RefRemapper<H> {
  static constexpr bool holdsReferences = true;
  static void apply(H& h, const RefMap& map) {
    if (h.ref().head()) h = H{map(h.ref())};
  }
};
template <class T>
struct RefRemapper<std::vector<T>> {
  static constexpr bool holdsReferences = RefRemapper<T>::holdsReferences;
  static void apply(std::vector<T>& v, const RefMap& map) {
    for (auto& item : v) RefRemapper<T>::apply(item, map);
  }
};

/// What a number may be: an interval (either end closed or open) and its unit, for errors.
struct FieldLimits {
  float low = -std::numeric_limits<float>::infinity();
  float high = std::numeric_limits<float>::infinity();
  bool lowOpen = false;  // true: the low end itself is not allowed
  std::string_view unit;

  static constexpr FieldLimits any(std::string_view unit = {}) { return {.unit = unit}; }
  static constexpr FieldLimits above(float low, std::string_view unit = {}) {
    return {.low = low, .lowOpen = true, .unit = unit};
  }
  static constexpr FieldLimits atLeast(float low, std::string_view unit = {}) {
    return {.low = low, .unit = unit};
  }
  static constexpr FieldLimits between(float low, float high, std::string_view unit = {}) {
    return {.low = low, .high = high, .unit = unit};
  }

  bool bounded() const { return std::isfinite(low) || std::isfinite(high); }
  bool allows(double v) const {
    return std::isfinite(v) && (lowOpen ? v > low : v >= low) && v <= high;
  }
  /// "a number above 0 (kg)", "a number from 0 to 1", "a number (m)".
  std::string text() const;
};

/// Field types whose numbers a FieldLimits can bound: numbers, and vectors component by component.
template <class F>
struct LimitCheck {
  static constexpr bool applies = false;
};
/// A number a limit can bound (a bool is no number).
template <class F>
concept PlainNumber = std::is_arithmetic_v<F> && !std::is_same_v<F, bool>;
template <PlainNumber F>
struct LimitCheck<F> {
  static constexpr bool applies = true;
  static bool within(F v, const FieldLimits& l) { return l.allows(static_cast<double>(v)); }
};
template <>
struct LimitCheck<Vec2> {
  static constexpr bool applies = true;
  static bool within(Vec2 v, const FieldLimits& l) { return l.allows(v.x) && l.allows(v.y); }
};
template <>
struct LimitCheck<Vec3> {
  static constexpr bool applies = true;
  static bool within(Vec3 v, const FieldLimits& l) {
    return l.allows(v.x) && l.allows(v.y) && l.allows(v.z);
  }
};
template <class T>
struct LimitCheck<std::vector<T>> {
  static constexpr bool applies = LimitCheck<T>::applies;
  static bool within(const std::vector<T>& v, const FieldLimits& l) {
    for (const T& item : v)
      if (!LimitCheck<T>::within(item, l)) return false;
    return true;
  }
};

/// Codecs that can read onto a value already there (keeping what the data leaves out) have a
/// `readInto(const Json&, FieldReader&, T&)`; others read a whole new value.
template <class F>
concept ReadsInto = requires(const Json& j, FieldReader& r, F& out) {
  FieldCodec<F>::readInto(j, r, out);
};

/// Reads one value of a field: its codec's checks, then the limits. On an error `out` keeps
/// what it held.
template <class F>
void readValue(const Json& j, FieldReader& r, F& out, const FieldLimits& limits = {}) {
  const int before = r.failureCount();
  F value = out;
  if constexpr (ReadsInto<F>)
    FieldCodec<F>::readInto(j, r, value);
  else
    value = FieldCodec<F>::read(j, r);
  if (r.failureCount() != before) return;
  if constexpr (LimitCheck<F>::applies) {
    if (limits.bounded() && !LimitCheck<F>::within(value, limits)) {
      r.expected(limits.text(), j.dump());
      return;
    }
  }
  out = std::move(value);
}

/// A name from a fixed list (or, where `numbers` allows it, the enumerator's number).
template <class E>
struct NamedValue {
  const char* name;
  E value;
};
template <class E>
void readNamed(const Json& j, FieldReader& r, E& out, std::span<const NamedValue<E>> names,
               bool numbers = true) {
  if (numbers && j.is_number_integer()) {
    const long long n = j.get<long long>();
    for (const auto& named : names)
      if (static_cast<long long>(named.value) == n) {
        out = named.value;
        return;
      }
  } else if (j.is_string()) {
    for (const auto& named : names)
      if (j.get_ref<const std::string&>() == named.name) {
        out = named.value;
        return;
      }
  }
  std::vector<std::string_view> list;
  for (const auto& named : names) list.push_back(named.name);
  if (numbers) list.push_back("its number");
  r.expected("one of " + joinNames(list), j.dump());
}

/// A member named once: `JR_MEMBER(speed)` is the member `speed` of the class a table describes,
/// under its own name as the scene key. `pick` turns the class into the member's pointer, so the
/// compiler still checks the member and deduces its type. A key that differs from the member's
/// name keeps the two-part form, `field("active", &ObjectRecord::activeSelf)`.
template <class Pick>
struct NamedMember {
  const char* name;
  Pick pick;
};
// Spelt out for compilers that do not deduce an aggregate's arguments by themselves (clang 14).
template <class Pick>
NamedMember(const char*, Pick) -> NamedMember<Pick>;
#define JR_MEMBER(member)                             \
  ::jr::NamedMember {                                 \
#member, [] < class C>(C*) { return &C::member; } \
  }

/// The member a pick gives, as a member of `Owner` (it may be declared in a base).
template <class Owner, class F, class Declaring>
F Owner::*memberOf(F Declaring::*member) {
  return member;
}

template <class Owner>
struct TableField {
  std::string name;
  std::function<void(Owner&, const Json&, FieldReader&)> read;
  /// Null for keys that only read (a value that sets something else, such as a volume).
  std::function<Json(const Owner&, FieldReader*)> write;
  /// Reference fields only: points the field's references at other objects (a template copy
  /// points references inside the template at the copy's own objects).
  std::function<void(Owner&, const RefMap&)> remap;
};

/// Builds the entry of a member field. `Owner` is the type the table reads into; `T` the class
/// that declares the member (a script class below SceneScript).
template <class Owner, class T, class F>
TableField<Owner> memberField(std::string name, F T::*member, FieldLimits limits) {
  TableField<Owner> f{std::move(name),
                      [member, limits](Owner& o, const Json& j, FieldReader& r) {
                        readValue(j, r, static_cast<T&>(o).*member, limits);
                      },
                      [member](const Owner& o, FieldReader* r) {
                        return FieldCodec<F>::write(static_cast<const T&>(o).*member, r);
                      },
                      nullptr};
  if constexpr (RefRemapper<F>::holdsReferences) {
    f.remap = [member](Owner& o, const RefMap& map) {
      RefRemapper<F>::apply(static_cast<T&>(o).*member, map);
    };
  }
  return f;
}

template <class Owner>
class FieldTable {
 public:
  using Read = std::function<void(Owner&, const Json&, FieldReader&)>;
  using Check = std::function<void(Owner&, const Json&, FieldReader&)>;

  /// `what` names the component in errors ("a box collider", "a sound", "FieldHolder"),
  /// `keyWord` what its keys are called.
  explicit FieldTable(std::string what = {}, std::string keyWord = "key")
      : what_(std::move(what)), keyWord_(std::move(keyWord)) {}

  /// The table that `describe` fills, built on first use and kept for the program's life: one
  /// per call site, since every lambda is a type of its own.
  template <class Describe>
  static const FieldTable& once(std::string what, Describe describe) {
    static const FieldTable table = [&] {
      FieldTable t(std::move(what));
      describe(t);
      return t;
    }();
    return table;
  }

  /// A member of the component, or of a base it shares with others.
  template <class F, class Declaring>
  FieldTable& field(std::string key, F Declaring::*member, FieldLimits limits = {}) {
    static_assert(std::is_base_of_v<Declaring, Owner>, "a member of the component or its base");
    fields_.push_back(memberField<Owner, Declaring>(std::move(key), member, limits));
    return *this;
  }
  /// A member whose key is its own name: `field(JR_MEMBER(clip))`.
  template <class Pick>
  FieldTable& field(NamedMember<Pick> member, FieldLimits limits = {}) {
    return field(member.name, member.pick(static_cast<Owner*>(nullptr)), limits);
  }
  /// A value the component keeps behind a getter and a setter (which may clamp it); data that
  /// leaves it out, or gets it wrong, leaves the value as the getter gives it.
  template <class F, class Declaring>
  FieldTable& viaSetter(std::string key, F (Declaring::*get)() const, void (Declaring::*set)(F),
                        FieldLimits limits = {}) {
    static_assert(std::is_base_of_v<Declaring, Owner>, "members of the component or its base");
    return custom(std::move(key), [get, set, limits](Owner& o, const Json& j, FieldReader& r) {
      Declaring& d = o;
      F value = (d.*get)();
      readValue(j, r, value, limits);
      (d.*set)(value);
    });
  }
  /// A key whose value is a name from a fixed list, or the enumerator's number.
  template <class E, class Declaring, size_t N>
  FieldTable& named(std::string key, E Declaring::*member, const NamedValue<E> (&names)[N]) {
    static_assert(std::is_base_of_v<Declaring, Owner>, "a member of the component or its base");
    return custom(std::move(key), [member, &names](Owner& o, const Json& j, FieldReader& r) {
      readNamed(j, r, static_cast<Declaring&>(o).*member, std::span<const NamedValue<E>>(names));
    });
  }
  /// The same, for a member whose key is its own name: `named(JR_MEMBER(shape), kShapeNames)`.
  template <class Pick, class E, size_t N>
  FieldTable& named(NamedMember<Pick> member, const NamedValue<E> (&names)[N]) {
    return named(member.name, memberOf<Owner>(member.pick(static_cast<Owner*>(nullptr))), names);
  }
  FieldTable& custom(std::string key, Read read) {
    fields_.push_back({std::move(key), std::move(read), nullptr, nullptr});
    return *this;
  }
  FieldTable& add(TableField<Owner> field) {
    fields_.push_back(std::move(field));
    return *this;
  }
  /// A check of the whole component once its keys are read (keys that go together).
  FieldTable& check(Check check) {
    checks_.push_back(std::move(check));
    return *this;
  }
  /// A table of this one's keys named in `keys` (and its checks), for a kind that allows fewer.
  FieldTable only(std::string what, std::initializer_list<std::string_view> keys) const {
    FieldTable out(std::move(what), keyWord_);
    for (std::string_view key : keys)
      if (const TableField<Owner>* f = find(key)) out.fields_.push_back(*f);
    out.checks_ = checks_;
    return out;
  }

  const TableField<Owner>* find(std::string_view key) const {
    for (const auto& f : fields_)
      if (f.name == key) return &f;
    return nullptr;
  }
  /// The field of a key; for a key the table does not know, an error naming the keys it does.
  const TableField<Owner>* fieldFor(std::string_view key, FieldReader& r) const {
    if (const TableField<Owner>* f = find(key)) return f;
    FieldReader::Key at(r, key);
    r.expected(allowedKeys(), "\"" + std::string(key) + "\"");
    return nullptr;
  }
  /// "a key of a sound (clip, pitch or loop)".
  std::string allowedKeys() const {
    std::vector<std::string_view> names;
    for (const auto& f : fields_) names.push_back(f.name);
    if (names.empty()) return "no " + keyWord_ + " (" + what_ + " has none)";
    return "a " + keyWord_ + " of " + what_ + " (" + joinNames(names) + ")";
  }

  /// Reads a value into a field, under the field's key in errors; nothing that the field's
  /// reading throws gets out.
  static void readField(const TableField<Owner>& f, Owner& owner, const Json& value,
                        FieldReader& r) {
    FieldReader::Key at(r, f.name);
    try {
      f.read(owner, value, r);
    } catch (const std::exception& e) {
      r.fail(e.what());
    }
  }
  /// Reads an object of keys onto `owner`: every key it holds, then the checks.
  void read(Owner& owner, const Json& data, FieldReader& r) const {
    if (!data.is_object()) {
      r.expected("an object of the " + keyWord_ + "s of " + what_, detail::jsonTypeName(data));
      return;
    }
    const int before = r.failureCount();
    for (const auto& [key, value] : data.items())
      if (const TableField<Owner>* f = fieldFor(key, r)) readField(*f, owner, value, r);
    if (r.failureCount() != before) return;
    for (const auto& check : checks_) check(owner, data, r);
  }

  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }
  size_t size() const { return fields_.size(); }
  const TableField<Owner>& operator[](size_t i) const { return fields_[i]; }
  bool empty() const { return fields_.empty(); }
  const std::string& what() const { return what_; }

 private:
  std::string what_;
  std::string keyWord_;
  std::vector<TableField<Owner>> fields_;
  std::vector<Check> checks_;
};

/// The table of friction curves: script fields and wheels read them through it.
const FieldTable<FrictionCurve>& frictionCurveTable();

}  // namespace jr
