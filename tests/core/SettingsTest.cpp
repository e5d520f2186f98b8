// Settings: lookups, environment names and overrides, the settings file reader.
#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/Settings.h"

namespace jr {
namespace {

// A key set to an empty string still counts as present, so get() returns "" and not the fallback.
// The fallback is used only for an absent key and is itself "" when left out, so has() is what
// tells absent from empty.
TEST(SettingsTest, GetGivesTheValueOrTheFallback) {
  Settings s;
  s.set("analytics.host", "example.test");
  EXPECT_TRUE(s.has("analytics.host"));
  EXPECT_EQ(s.get("analytics.host"), "example.test");
  EXPECT_FALSE(s.has("analytics.port"));
  EXPECT_EQ(s.get("analytics.port", "80"), "80");
  EXPECT_EQ(s.get("analytics.port"), "");
  s.set("empty", "");
  EXPECT_TRUE(s.has("empty"));
  EXPECT_EQ(s.get("empty", "fallback"), "");
}

// The prefix JETROAD_ is followed by the key in upper case, with dots, dashes, spaces and slashes
// turned into underscores and digits kept. The mapping cannot be reversed: "a.b" and "a-b" would
// both give JETROAD_A_B.
TEST(SettingsTest, EnvironmentNameIsUpperCaseWithUnderscores) {
  const struct {
    const char* key;
    const char* name;
  } cases[] = {{"analytics.host", "JETROAD_ANALYTICS_HOST"},
               {"store-page.url", "JETROAD_STORE_PAGE_URL"},
               {"identity.accessCode2", "JETROAD_IDENTITY_ACCESSCODE2"},
               {"a b/c", "JETROAD_A_B_C"},
               {"", "JETROAD_"}};
  for (const auto& c : cases) EXPECT_EQ(Settings::environmentName(c.key), c.name) << c.key;
}

// A key must already be set for the environment to replace its value; a variable alone creates no
// key.
TEST(SettingsTest, EnvironmentOverridesKnownKeysOnly) {
  Settings s;
  s.set("core.test.host", "default.test");
  s.set("core.test.other", "kept");
  ::setenv("JETROAD_CORE_TEST_HOST", "override.test", 1);
  ::setenv("JETROAD_CORE_TEST_UNKNOWN", "ignored", 1);
  // The values are taken over during this call, so the override is still there after the variables
  // are removed below. Removing them matters because the environment is shared by every test in
  // the process.
  s.applyEnvironment();
  ::unsetenv("JETROAD_CORE_TEST_HOST");
  ::unsetenv("JETROAD_CORE_TEST_UNKNOWN");
  EXPECT_EQ(s.get("core.test.host"), "override.test");
  EXPECT_EQ(s.get("core.test.other"), "kept");
  EXPECT_FALSE(s.has("core.test.unknown"));
}

// Nested names are joined with dots, so "analytics", "path", "collect" becomes
// "analytics.path.collect". A key already written with a dot, such as "store.url", is kept as it
// stands.
TEST(SettingsTest, ReadsStringsAndFlattensNestedObjects) {
  std::string error;
  Settings s = Settings::fromJsonText(
      R"({"analytics": {"host": "a.test", "path": {"collect": "/collect"}}, "store.url": "s.test"})",
      "settings.json", error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(s.get("analytics.host"), "a.test");
  EXPECT_EQ(s.get("analytics.path.collect"), "/collect");
  EXPECT_EQ(s.get("store.url"), "s.test");
  // The enclosing object leaves no entry of its own; only the strings inside it become settings.
  EXPECT_FALSE(s.has("analytics"));
}

// Only strings are accepted as values: numbers, booleans, arrays and null are refused, not
// converted. For nested values the message gives the full dotted key, as in "net.retry".
TEST(SettingsTest, BadTextIsAnErrorNamingTheSourceAndTheProblem) {
  const struct {
    const char* text;
    const char* fragment;
  } cases[] = {
      {R"({"host": )", "not valid JSON"},
      {R"(["a"])", "expected a JSON object of settings, found an array"},
      {R"({"timeout": 5})", "\"timeout\" is a number"},
      {R"({"net": {"retry": true}})", "\"net.retry\" is a boolean"},
      {R"({"net": {"hosts": ["a"]}})", "\"net.hosts\" is an array"},
      {R"({"host": null})", "\"host\" is null"},
  };
  for (const auto& c : cases) {
    std::string error;
    Settings s = Settings::fromJsonText(c.text, "assets/settings.json", error);
    EXPECT_NE(error.find("assets/settings.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest()
      : folder(std::filesystem::temp_directory_path() /
               ("jetroad-settings-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
  }
  ~SettingsFileTest() override { std::filesystem::remove_all(folder); }
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before the path is returned to a reader.
  std::filesystem::path write(const char* name, const char* text) {
    std::filesystem::path file = folder / name;
    std::ofstream(file) << text;
    return file;
  }
  std::filesystem::path folder;
};

// The error string starts non-empty to show that success clears it, so a caller can reuse one
// string and test it for emptiness.
TEST_F(SettingsFileTest, ReadsAFileAndClearsAnEarlierError) {
  std::string error = "left over";
  Settings s = Settings::fromJsonFile(write("settings.json", R"({"a": {"b": "c"}})"), error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(s.get("a.b"), "c");
}

TEST_F(SettingsFileTest, MissingOrBrokenFileNamesTheFile) {
  std::string error;
  std::filesystem::path missing = folder / "none.json";
  Settings s = Settings::fromJsonFile(missing, error);
  EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  // The trailing comma makes the whole text invalid. The complete pair before it must not survive
  // as a setting, which the last check confirms.
  std::filesystem::path broken = write("broken.json", "{\"a\": \"b\",}");
  s = Settings::fromJsonFile(broken, error);
  EXPECT_NE(error.find(broken.string()), std::string::npos) << error;
  EXPECT_FALSE(s.has("a"));
}

TEST(SettingsTest, NamesTheJetroadVariablesThatOverrideNoKey) {
  Settings s;
  s.set("core.test.host", "default.test");
  ::setenv("JETROAD_CORE_TEST_HOST", "override.test", 1);
  ::setenv("JETROAD_CORE_TEST_HOTS", "misspelt", 1);
  ::setenv("NOT_JETROAD_CORE_TEST", "other program", 1);
  // The real environment may hold further JETROAD_ names, so the checks below look for single
  // names and do not compare the whole list.
  const std::vector<std::string> unknown = s.unknownEnvironmentNames();
  ::unsetenv("JETROAD_CORE_TEST_HOST");
  ::unsetenv("JETROAD_CORE_TEST_HOTS");
  ::unsetenv("NOT_JETROAD_CORE_TEST");
  EXPECT_NE(std::find(unknown.begin(), unknown.end(), "JETROAD_CORE_TEST_HOTS"), unknown.end());
  EXPECT_EQ(std::find(unknown.begin(), unknown.end(), "JETROAD_CORE_TEST_HOST"), unknown.end());
  EXPECT_EQ(std::find(unknown.begin(), unknown.end(), "NOT_JETROAD_CORE_TEST"), unknown.end());
}

}  // namespace
}  // namespace jr
