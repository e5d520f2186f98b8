// The game's one registration list holds every script folder of the build's list: each class a
// folder describes is registered once the game's scripts are.
#include "app/GameScripts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ScriptRegistry.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

std::vector<std::string> scriptFolders() {
  std::vector<std::string> folders;
  std::stringstream list(JETROAD_SCRIPT_FOLDERS);
  for (std::string folder; std::getline(list, folder, ',');) folders.push_back(folder);
  return folders;
}

/// The classes whose table a folder's files describe, out of line or in the class.
std::set<std::string> describedClasses(const std::filesystem::path& folder) {
  static const std::regex kDescribe(
      R"((\w+)::describe\(ClassTable<(\w+)>|static void describe\(ClassTable<(\w+)>&\s*\w+\)\s*\{)");
  std::set<std::string> classes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string text = fileText(entry.path());
    for (std::sregex_iterator m(text.begin(), text.end(), kDescribe), end; m != end; ++m)
      classes.insert((*m)[2].matched ? (*m)[2].str() : (*m)[3].str());
  }
  return classes;
}

std::set<std::string> registeredTypes() {
  ScriptRegistry registry;
  registerGameScripts(registry);
  std::set<std::string> types;
  for (const auto& info : registry.classes()) types.insert(info->typeName);
  return types;
}

TEST(GameScriptsTest, EveryClassOfEveryScriptFolderIsRegistered) {
  const std::vector<std::string> folders = scriptFolders();
  ASSERT_FALSE(folders.empty());
  const std::set<std::string> types = registeredTypes();
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    const std::set<std::string> classes =
        describedClasses(std::filesystem::path(JETROAD_SOURCE_DIR) / folder);
    EXPECT_FALSE(classes.empty()) << folder << " describes no script class";
    for (const std::string& name : classes)
      EXPECT_TRUE(types.contains("jr::" + name))
          << folder << " describes " << name
          << ", which the game does not register: is the folder's registration called from "
             "app/GameScripts.cpp, and does it add the class?";
  }
}

TEST(GameScriptsTest, EveryScriptLibraryOfTheSourceTreeIsInTheBuildsList) {
  const std::vector<std::string> folders = scriptFolders();
  const std::set<std::string> listed(folders.begin(), folders.end());
  // A script folder is one whose CMakeLists.txt makes its library a script layer.
  const std::filesystem::path root(JETROAD_SOURCE_DIR);
  std::set<std::string> found;
  for (auto it = std::filesystem::recursive_directory_iterator(root);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    const std::string relative = std::filesystem::relative(it->path(), root).generic_string();
    if (it->is_directory()) {
      // The build trees, the tests and the hidden folders hold no script folder.
      if (it.depth() == 0 &&
          (relative.starts_with("build") || relative == "tests" || relative.starts_with(".")))
        it.disable_recursion_pending();
      continue;
    }
    if (it->path().filename() != "CMakeLists.txt") continue;
    if (fileText(it->path()).find("jetroad_script_layer(") == std::string::npos) continue;
    const std::string folder =
        std::filesystem::relative(it->path().parent_path(), root).generic_string();
    found.insert(folder);
    EXPECT_TRUE(listed.contains(folder))
        << relative << " makes a script library that JETROAD_SCRIPT_FOLDERS leaves out";
  }
  EXPECT_EQ(found, listed) << "every listed folder builds a script library";
}

}  // namespace
}  // namespace jr::test
