// assets/FORMAT.md against the tables that read scene data: the object's keys, every built-in
// and physics component's keys, and the keys it gives for a script class, so the page a level
// author reads cannot drift from what the reader accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScripts.h"
#include "core/ScriptRegistry.h"
#include "engine/physics/ComponentReader.h"
#include "engine/scene/BuiltInComponents.h"
#include "engine/scene/SceneReader.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

using Keys = std::set<std::string>;

/// A piece of the page: its text and the line it starts on, for messages.
struct Passage {
  std::string text;
  int line = 0;
};

std::vector<std::string> formatLines() {
  std::stringstream in(fileText(std::filesystem::path(JETROAD_ASSETS_DIR) / "FORMAT.md"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The names in backquotes: `mass`, not `[x, y, z]` or `"box"`.
Keys namesIn(const std::string& text) {
  static const std::regex kQuoted("`([^`]*)`");
  static const std::regex kName("[A-Za-z_][A-Za-z0-9_]*");
  Keys names;
  for (std::sregex_iterator m(text.begin(), text.end(), kQuoted), end; m != end; ++m)
    if (std::regex_match((*m)[1].str(), kName)) names.insert((*m)[1].str());
  return names;
}

template <class Range>
Keys keysOf(const Range& range) {
  Keys keys;
  for (const auto& k : range) keys.insert(std::string(k));
  return keys;
}
template <class Owner>
Keys keysOf(const FieldTable<Owner>& table) {
  Keys keys;
  for (const auto& f : table) keys.insert(f.name);
  return keys;
}

std::string listed(const Keys& keys) {
  std::string out;
  for (const std::string& k : keys) out += (out.empty() ? "" : ", ") + k;
  return out.empty() ? "none" : out;
}

/// Keys the page gives that the table lacks, and keys of the table the page leaves out.
void expectSameKeys(const Keys& documented, const Keys& table, const Passage& where,
                    const std::string& what) {
  Keys extra, missing;
  std::set_difference(documented.begin(), documented.end(), table.begin(), table.end(),
                      std::inserter(extra, extra.end()));
  std::set_difference(table.begin(), table.end(), documented.begin(), documented.end(),
                      std::inserter(missing, missing.end()));
  EXPECT_TRUE(extra.empty()) << "FORMAT.md:" << where.line << ": " << what << " has no key "
                             << listed(extra);
  EXPECT_TRUE(missing.empty()) << "FORMAT.md:" << where.line << ": " << what
                               << " leaves out its key " << listed(missing);
}

/// The table rows of the section that starts at `heading`: first cell and the rest.
std::vector<std::pair<Passage, Passage>> tableRows(const std::vector<std::string>& lines,
                                                   const std::string& heading) {
  std::vector<std::pair<Passage, Passage>> rows;
  auto at = std::find(lines.begin(), lines.end(), heading);
  if (at == lines.end()) return rows;
  for (auto it = at + 1; it != lines.end() && !it->starts_with("## "); ++it) {
    if (!it->starts_with("| `")) continue;
    const size_t split = it->find(" | ");
    const int line = static_cast<int>(it - lines.begin()) + 1;
    rows.push_back({{it->substr(0, split), line}, {it->substr(split), line}});
  }
  return rows;
}

/// The bullets of a list that start with a name in backquotes ("- `body`: ..."), each with its
/// lines that follow indented; a bullet within one ("  - `"box"`: ...") is one of its own.
struct Bullet {
  std::string name;  // without its quotes
  int depth = 0;     // 0 at the margin, 1 within a bullet
  Passage text;
};
std::vector<Bullet> bullets(const std::vector<std::string>& lines) {
  static const std::regex kStart(R"re(^( *)- `"?([A-Za-z_][A-Za-z0-9_]*)"?`)re");
  std::vector<Bullet> out;
  Bullet* open = nullptr;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::smatch m;
    if (std::regex_search(line, m, kStart)) {
      out.push_back({m[2].str(), m[1].length() > 0 ? 1 : 0, {line, static_cast<int>(i) + 1}});
      open = &out.back();
    } else if (open && line.starts_with("  ")) {
      open->text.text += "\n" + line;
    } else if (open && line.empty() && i + 1 < lines.size() && lines[i + 1].starts_with("  ") &&
               !lines[i + 1].starts_with("  - ")) {
      continue;  // a paragraph of the same bullet follows
    } else {
      open = nullptr;
    }
  }
  return out;
}

/// The names a bullet gives, its own name left out.
Keys keysIn(const Bullet& b) {
  Keys names = namesIn(b.text.text);
  names.erase(b.name);
  return names;
}

TEST(FormatDocTest, TheObjectTableGivesEveryKeyAnObjectMayHold) {
  const std::vector<std::string> lines = formatLines();
  const auto rows = tableRows(lines, "## Scene files");
  ASSERT_FALSE(rows.empty()) << "the table of an object's keys";
  Keys documented;
  for (const auto& [keys, value] : rows) {
    const Keys named = namesIn(keys.text);
    documented.insert(named.begin(), named.end());
  }
  // A copy's `template` is told of with the copies.
  documented.insert("template");
  Keys table;
  for (const ObjectKey& k : sceneObjectKeys(false)) table.insert(std::string(k.key));
  expectSameKeys(documented, table, rows.front().first, "an object");
}

TEST(FormatDocTest, TheCopiesParagraphGivesEveryKeyACopyMayHold) {
  const std::vector<std::string> lines = formatLines();
  auto at = std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.starts_with("An object with `"); });
  ASSERT_NE(at, lines.end()) << "the paragraph on copies of templates";
  Passage paragraph{"", static_cast<int>(at - lines.begin()) + 1};
  for (auto it = at; it != lines.end() && !it->empty(); ++it) paragraph.text += *it + "\n";
  Keys table;
  for (const ObjectKey& k : sceneObjectKeys(true)) table.insert(std::string(k.key));
  expectSameKeys(namesIn(paragraph.text), table, paragraph, "a template copy");
}

TEST(FormatDocTest, EachBuiltInComponentsRowGivesItsTablesKeys) {
  const std::vector<std::string> lines = formatLines();
  Keys rowsSeen;
  for (const auto& [keys, value] : tableRows(lines, "## Scene files")) {
    const Keys named = namesIn(keys.text);
    if (named.size() != 1) continue;
    const std::string component = *named.begin();
    if (component == "button") {
      // The calls of onClick are a table of their own; the row may name their keys too.
      Keys allowed = keysOf(buttonKeys());
      const Keys calls = keysOf(buttonCallKeys());
      allowed.insert(calls.begin(), calls.end());
      Keys documented = namesIn(value.text);
      for (const std::string& k : keysOf(buttonKeys()))
        EXPECT_TRUE(documented.contains(k)) << "FORMAT.md:" << value.line << ": button: " << k;
      for (const std::string& k : documented)
        EXPECT_TRUE(allowed.contains(k))
            << "FORMAT.md:" << value.line << ": a button has no key " << k;
      continue;
    }
    if (!isBuiltInComponentKey(component)) continue;
    rowsSeen.insert(component);
    expectSameKeys(namesIn(value.text), keysOf(builtInComponentFields(component)), value,
                   component);
  }
  EXPECT_EQ(rowsSeen, keysOf(builtInComponentKeys())) << "a row for every built-in component";
}

TEST(FormatDocTest, EachPhysicsComponentAndColliderShapeGivesItsTablesKeys) {
  const std::vector<Bullet> list = bullets(formatLines());
  const Bullet* colliders = nullptr;
  Keys seen;
  for (const Bullet& b : list) {
    if (b.depth != 0) continue;
    if (b.name == "body") expectSameKeys(keysIn(b), keysOf(bodyTable()), b.text, "body");
    if (b.name == "wheel") expectSameKeys(keysIn(b), keysOf(wheelTable()), b.text, "wheel");
    if (b.name == "colliders") colliders = &b;
    seen.insert(b.name);
  }
  EXPECT_TRUE(seen.contains("body") && seen.contains("wheel"));
  ASSERT_NE(colliders, nullptr) << "the bullet of colliders";

  // The keys every collider has are on the colliders' own line; each shape adds its own.
  Bullet own = *colliders;
  own.text.text = own.text.text.substr(0, own.text.text.find("\n  - "));
  const Keys common = keysIn(own);
  Keys shapesSeen;
  for (const Bullet& b : list) {
    if (b.depth != 1 || b.text.line < colliders->text.line) continue;
    for (int s = 0; s <= static_cast<int>(ColliderComponent::Shape::HeightField); ++s) {
      const auto& table = colliderTable(static_cast<ColliderComponent::Shape>(s));
      if (table.what() != "a " + b.name + " collider") continue;
      Keys documented = namesIn(b.text.text);
      documented.insert(common.begin(), common.end());
      expectSameKeys(documented, keysOf(table), b.text, table.what());
      shapesSeen.insert(b.name);
    }
  }
  EXPECT_EQ(shapesSeen.size(), static_cast<size_t>(ColliderComponent::Shape::HeightField) + 1)
      << "a bullet for every collider shape";
}

TEST(FormatDocTest, KeysTheDocumentGivesForAScriptClassAreItsFields) {
  ScriptRegistry registry;
  registerGameScripts(registry);
  // The page need not describe every class; what it gives for one is held to the class.
  for (const Bullet& b : bullets(formatLines())) {
    const ScriptClassInfo* info = registry.find(b.name);
    if (!info) continue;
    // A bullet may name other classes it works with; every other name is a key of the class.
    for (const std::string& name : keysIn(b)) {
      if (registry.find(name)) continue;
      EXPECT_NE(info->field(name), nullptr)
          << "FORMAT.md:" << b.text.line << ": " << b.name << " has no field " << name << " ("
          << info->fields.allowedKeys() << ")";
    }
  }
}

}  // namespace
}  // namespace jr::test
