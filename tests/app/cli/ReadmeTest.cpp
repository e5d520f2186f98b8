// The README's examples, run as it shows them: each `jetroad run` it shows is run from the
// repository's root and the lines it shows as the output must be what the program prints,
// numbers to the precision shown; every option it names belongs to its command; its scene
// file example loads as a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

namespace fs = std::filesystem;

const fs::path kReadme = fs::path(JETROAD_SOURCE_DIR) / "README.md";
constexpr const char* kShownCommand = "build/release/app/jetroad ";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// A code block of the README: indented by four spaces or fenced.
struct Block {
  int line = 0;  // of its first line in README.md, from 1
  std::vector<std::string> lines;
  bool fenced = false;
  std::string language;  // after the opening fence
  std::string section;   // the "## " heading it stands under
};

std::vector<Block> blocksOf(const std::vector<std::string>& readme) {
  std::vector<Block> blocks;
  std::string section;
  for (size_t i = 0; i < readme.size(); ++i) {
    const std::string& line = readme[i];
    if (line.rfind("## ", 0) == 0) section = line.substr(3);
    if (line.rfind("```", 0) == 0) {
      Block b{static_cast<int>(i + 2), {}, true, line.substr(3), section};
      for (++i; i < readme.size() && readme[i].rfind("```", 0) != 0; ++i)
        b.lines.push_back(readme[i]);
      blocks.push_back(std::move(b));
      continue;
    }
    if (line.rfind("    ", 0) != 0 || (i > 0 && !readme[i - 1].empty())) continue;
    Block b{static_cast<int>(i + 1), {}, false, "", section};
    for (; i < readme.size() && (readme[i].empty() || readme[i].rfind("    ", 0) == 0); ++i)
      b.lines.push_back(readme[i].empty() ? "" : readme[i].substr(4));
    --i;
    while (!b.lines.empty() && b.lines.back().empty()) b.lines.pop_back();
    blocks.push_back(std::move(b));
  }
  return blocks;
}

/// A command the README shows, with the output it shows after it (none when the next block of
/// its section is another command or there is none).
struct Example {
  int line = 0;
  std::string command;  // continuation lines joined, as a shell reads it
  Block output;         // no lines when none is shown
};

std::vector<Example> examplesOf(const std::vector<Block>& blocks) {
  std::vector<Example> examples;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    if (b.fenced || b.lines.empty() || b.lines[0].rfind(kShownCommand, 0) != 0) continue;
    Example e;
    e.line = b.line;
    size_t at = 0;
    for (; at < b.lines.size(); ++at) {
      std::string text = b.lines[at];
      while (!text.empty() && text.front() == ' ') text.erase(text.begin());
      const bool continued = !text.empty() && text.back() == '\\';
      if (continued) text.pop_back();
      e.command += text;
      if (!continued) break;
    }
    // The output follows in the same block after a blank line, or in the next block of the
    // section, after a sentence saying what it is.
    for (++at; at < b.lines.size() && b.lines[at].empty(); ++at) {
    }
    if (at < b.lines.size()) {
      e.output.line = b.line + static_cast<int>(at);
      e.output.lines.assign(b.lines.begin() + static_cast<long>(at), b.lines.end());
    } else if (i + 1 < blocks.size()) {
      const Block& next = blocks[i + 1];
      if (!next.fenced && next.section == b.section && !next.lines.empty() &&
          next.lines[0].rfind(kShownCommand, 0) != 0)
        e.output = next;
    }
    examples.push_back(std::move(e));
  }
  return examples;
}

/// Runs a shell command line from the repository's root, `jetroad` being the one built here.
test::CommandRun runFromRoot(const std::string& jetroadArgs, const fs::path& scratch) {
  return test::runCommand(
      "cd '" + std::string(JETROAD_SOURCE_DIR) + "' && '" + JETROAD_EXECUTABLE + "' " + jetroadArgs,
      scratch);
}

// --- Lines compared to the shown precision --------------------------------------------------

/// A line split into its numbers and the text between them.
struct Tokens {
  std::vector<std::string> text;  // one more than numbers
  std::vector<std::string> numbers;
};

Tokens tokensOf(const std::string& line) {
  static const std::regex number(R"(-?\d+(\.\d+)?([eE][-+]?\d+)?)");
  Tokens t;
  size_t at = 0;
  for (std::sregex_iterator it(line.begin(), line.end(), number), end; it != end; ++it) {
    t.text.push_back(line.substr(at, it->position() - at));
    t.numbers.push_back(it->str());
    at = it->position() + it->length();
  }
  t.text.push_back(line.substr(at));
  return t;
}

/// Half a unit of the last digit shown: "0.0726" stands for 0.07255 to 0.07265.
double toleranceOf(const std::string& shown) {
  const size_t point = shown.find('.');
  const size_t exponent = shown.find_first_of("eE");
  const size_t digitsEnd = exponent == std::string::npos ? shown.size() : exponent;
  int decimals = point == std::string::npos ? 0 : static_cast<int>(digitsEnd - point - 1);
  if (exponent != std::string::npos) decimals -= std::stoi(shown.substr(exponent + 1));
  return 0.5 * std::pow(10.0, -decimals) + 1e-12;
}

/// The shown line stands for the printed one: the same text, every number within the shown
/// precision; the wall time, which no run repeats, is not compared.
bool shownMatches(const std::string& shown, const std::string& printed) {
  const Tokens a = tokensOf(shown), b = tokensOf(printed);
  if (a.text != b.text || a.numbers.size() != b.numbers.size()) return false;
  for (size_t i = 0; i < a.numbers.size(); ++i) {
    if (a.text[i + 1].rfind(" s of wall time", 0) == 0) continue;
    if (std::abs(std::stod(a.numbers[i]) - std::stod(b.numbers[i])) > toleranceOf(a.numbers[i]))
      return false;
  }
  return true;
}

/// The printed line most like `shown`: the same text with the nearest numbers, else the one
/// sharing the longest start.
std::string nearestPrinted(const std::string& shown, const std::vector<std::string>& printed) {
  const Tokens a = tokensOf(shown);
  std::string best;
  double bestDistance = 1e300;
  size_t bestPrefix = 0;
  for (const std::string& line : printed) {
    const Tokens b = tokensOf(line);
    if (a.text == b.text && a.numbers.size() == b.numbers.size()) {
      double distance = 0;
      for (size_t i = 0; i < a.numbers.size(); ++i)
        distance += std::abs(std::stod(a.numbers[i]) - std::stod(b.numbers[i]));
      if (distance < bestDistance) bestDistance = distance, best = line, bestPrefix = line.size();
      continue;
    }
    size_t prefix = 0;
    while (prefix < shown.size() && prefix < line.size() && shown[prefix] == line[prefix]) ++prefix;
    if (bestDistance == 1e300 && prefix > bestPrefix) bestPrefix = prefix, best = line;
  }
  return best;
}

/// Checks that the shown lines are printed in order; "..." stands for any lines, and lines
/// shown together are printed together. Returns "" or what differs, naming the README line.
std::string compareOutput(const Block& shown, const std::vector<std::string>& printed) {
  size_t from = 0;  // the printed line after the last match
  bool adjacent = false;
  for (size_t i = 0; i < shown.lines.size(); ++i) {
    const std::string& line = shown.lines[i];
    if (line == "...") {
      adjacent = false;
      continue;
    }
    size_t at = from;
    if (adjacent) {
      if (at >= printed.size() || !shownMatches(line, printed[at]))
        return "README.md:" + std::to_string(shown.line + i) + " shows\n    " + line +
               "\nbut the line jetroad prints there is\n    " +
               (at < printed.size() ? printed[at] : std::string("(nothing)"));
    } else {
      while (at < printed.size() && !shownMatches(line, printed[at])) ++at;
      if (at == printed.size())
        return "README.md:" + std::to_string(shown.line + i) + " shows\n    " + line +
               "\nbut jetroad prints no such line; the nearest is\n    " +
               nearestPrinted(line, printed);
    }
    from = at + 1;
    adjacent = true;
  }
  return {};
}

class ReadmeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    readme = linesOf(test::fileText(kReadme));
    ASSERT_FALSE(readme.empty()) << kReadme;
    blocks = blocksOf(readme);
    scratch = test::scratchFolder("readme");
  }
  void TearDown() override {
    if (!scratch.empty()) fs::remove_all(scratch);
  }
  std::vector<std::string> readme;
  std::vector<Block> blocks;
  fs::path scratch;
};

TEST_F(ReadmeTest, ItsHeadlessRunsPrintWhatItShows) {
  const std::vector<Example> examples = examplesOf(blocks);
  int runs = 0, outputs = 0;
  for (const Example& e : examples) {
    const std::string args = e.command.substr(std::string(kShownCommand).size());
    if (args.rfind("run ", 0) != 0) continue;
    SCOPED_TRACE("README.md:" + std::to_string(e.line) + ": " + e.command);
    const test::CommandRun ran = runFromRoot(args, scratch);
    ++runs;
    ASSERT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.err.find("warning"), std::string::npos) << ran.err;
    if (e.output.lines.empty()) continue;
    ++outputs;
    const std::string differs = compareOutput(e.output, linesOf(ran.out));
    EXPECT_TRUE(differs.empty()) << differs << "\n(paste what jetroad prints now)";
  }
  EXPECT_GE(runs, 3) << "the drive demo, the helicopter's demo and a mission's progress";
  EXPECT_GE(outputs, 2) << "a trace and a mission's progress are shown with their output";
}

TEST_F(ReadmeTest, EveryOptionItNamesBelongsToItsCommand) {
  // In command blocks and in inline code: "jetroad <command> ... --option ...".
  std::vector<std::pair<int, std::string>> mentions;
  for (const Example& e : examplesOf(blocks))
    mentions.emplace_back(e.line, e.command.substr(std::string(kShownCommand).size() - 8));
  static const std::regex inlineCode("`(jetroad [^`]*)`");
  for (size_t i = 0; i < readme.size(); ++i) {
    std::string line = readme[i];
    // An inline span may run on to the next line.
    if (i + 1 < readme.size() && std::count(line.begin(), line.end(), '`') % 2 == 1)
      line += " " + readme[i + 1];
    for (std::sregex_iterator it(line.begin(), line.end(), inlineCode), end; it != end; ++it)
      mentions.emplace_back(static_cast<int>(i + 1), (*it)[1].str());
  }
  std::map<std::string, std::string> helpOf;
  auto help = [&](const std::string& command) -> const std::string& {
    auto found = helpOf.find(command);
    if (found != helpOf.end()) return found->second;
    const test::CommandRun ran =
        runFromRoot(command.empty() ? "--help" : command + " --help", scratch);
    EXPECT_EQ(ran.code, 0) << "jetroad " << command << " --help: " << ran.err;
    return helpOf[command] = ran.out;
  };
  static const std::regex option(R"((^|\s)(--[a-z-]+))");
  int checked = 0;
  for (const auto& [line, mention] : mentions) {
    std::istringstream words(mention);
    std::string jetroad, command;
    words >> jetroad >> command;
    if (command.rfind("--", 0) == 0) command.clear();  // `jetroad --help`
    const std::string& text = help(command);
    if (!command.empty()) {
      EXPECT_NE(help("").find("jetroad " + command + " [options]"), std::string::npos)
          << "README.md:" << line << ": jetroad --help does not list the command " << command;
    }
    for (std::sregex_iterator it(mention.begin(), mention.end(), option), end; it != end; ++it) {
      const std::string flag = (*it)[2].str();
      ++checked;
      EXPECT_NE(text.find(flag), std::string::npos)
          << "README.md:" << line << ": `" << mention << "`: jetroad " << command
          << " --help has no " << flag;
    }
  }
  EXPECT_GE(checked, 10);
}

/// The README's example script, as it shows it, so that its scene file can be loaded.
class blinker : public SceneScript {
 public:
  float period = 0.5f;
  SceneObject lamp;
  void beforeFirstFrame() { startRoutine(blink()); }
  void flip() { lamp.setActive(!lamp.activeSelf()); }
  static void describe(ClassTable<blinker>& t) {
    t.field(JR_MEMBER(period)).field(JR_MEMBER(lamp));
    t.operation("flip", &blinker::flip);
  }

 private:
  TimedRoutine blink() {
    while (true) {
      flip();
      co_await waitSeconds(period);
    }
  }
};

TEST_F(ReadmeTest, ItsSceneFileExampleIsASceneThatRuns) {
  const Block* cpp = nullptr;
  const Block* scene = nullptr;
  for (const Block& b : blocks) {
    if (b.fenced && b.language == "cpp" && !cpp) cpp = &b;
    if (b.fenced && b.language == "json" && cpp && !scene) scene = &b;
  }
  ASSERT_TRUE(cpp && scene) << "a script example and its scene file";
  // The class here is the one the README shows: the same fields and operations.
  std::string code;
  for (const std::string& line : cpp->lines) code += line + "\n";
  for (const char* member :
       {"t.field(JR_MEMBER(period)).field(JR_MEMBER(lamp))",
        "t.operation(\"flip\", &blinker::flip)", "registry.add<blinker>(\"blinker\")"})
    ASSERT_NE(code.find(member), std::string::npos) << "README.md:" << cpp->line << ": " << member;
  if (!ScriptRegistry::global().find("blinker")) ScriptRegistry::global().add<blinker>("blinker");

  std::string json;
  for (const std::string& line : scene->lines) json += line + "\n";
  EngineWorld world(test::quietOptions());
  world.addSceneSource("readme", json);
  ASSERT_TRUE(world.startScene("readme"))
      << "README.md:" << scene->line << ": " << world.lastLoadError();
  // The object the scene puts the blinker on, by its path in the file.
  std::string path;
  std::function<void(const nlohmann::json&, const std::string&)> walk =
      [&](const nlohmann::json& objects, const std::string& parent) {
        for (const nlohmann::json& o : objects) {
          const std::string at = parent + "/" + o.value("name", "");
          for (const nlohmann::json& s : o.value("scripts", nlohmann::json::array()))
            if (s.value("class", "") == "blinker" && path.empty()) path = at;
          walk(o.value("children", nlohmann::json::array()), at);
        }
      };
  walk(nlohmann::json::parse(json)["objects"], "");
  blinker* script = path.empty() ? nullptr : world.findByPath(path).script<blinker>();
  ASSERT_TRUE(script) << "README.md:" << scene->line << ": no object of the scene has a blinker";
  ASSERT_TRUE(script->lamp) << "its lamp is an object of the scene";
  const bool before = script->lamp.activeSelf();
  int flips = 0;
  bool last = before;
  for (int frame = 0; frame < 120; ++frame) {
    world.runFrame();
    if (script->lamp.activeSelf() != last) ++flips, last = !last;
  }
  EXPECT_GE(flips, 2) << "the lamp goes on and off every " << script->period << " s";
}

}  // namespace
}  // namespace jr
