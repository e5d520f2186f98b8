// The developer log: kept lines, capacity, lookups and the sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ConsoleLog.h"

namespace jr {
namespace {

class ConsoleLogTest : public ::testing::Test {
 protected:
  ConsoleLogTest() {
    log.setSink([this](const LogLine& line) { forwarded.push_back(line); });
  }
  ConsoleLog log;
  std::vector<LogLine> forwarded;
};

TEST_F(ConsoleLogTest, KeepsLinesWithTheirLevelAndForwardsThem) {
  log.info("one");
  log.warning("<color=red>two</color>");
  log.error("three");
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(log.lines()[1].text, "<color=red>two</color>");
  ASSERT_EQ(forwarded.size(), 3u);
  EXPECT_EQ(forwarded[2].level, LogLevel::Error);
  EXPECT_EQ(forwarded[2].text, "three");
}

TEST_F(ConsoleLogTest, CountMatchesWholeLinesAndContainsMatchesFragments) {
  log.info("saved");
  log.info("saved");
  log.info("saved again");
  EXPECT_EQ(log.count("saved"), 2);
  EXPECT_EQ(log.count("save"), 0);
  EXPECT_TRUE(log.contains("again"));
  EXPECT_FALSE(log.contains("lost"));
  log.clear();
  EXPECT_EQ(log.count("saved"), 0);
}

TEST_F(ConsoleLogTest, CapacityDropsTheOldestLinesButForwardsEveryOne) {
  log.setCapacity(3);
  for (int i = 0; i < 5; ++i) log.info(std::to_string(i));
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines().front().text, "2");
  EXPECT_EQ(log.lines().back().text, "4");
  EXPECT_EQ(forwarded.size(), 5u);
}

TEST_F(ConsoleLogTest, ALargeFullLogNeverExceedsItsCapacityAndKeepsTheNewest) {
  log.setCapacity(1000);
  for (int i = 0; i < 5000; ++i) {
    log.info(std::to_string(i));
    ASSERT_LE(log.lines().size(), 1000u);
  }
  EXPECT_EQ(log.lines().back().text, "4999");
  EXPECT_GE(log.lines().size(), 900u);
}

TEST_F(ConsoleLogTest, ZeroCapacityKeepsNothingAndAnEmptySinkStillKeeps) {
  log.setCapacity(0);
  log.info("gone");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(forwarded.size(), 1u);
  ConsoleLog quiet;
  quiet.setSink({});
  quiet.warning("kept");
  EXPECT_EQ(quiet.count("kept"), 1);
}

TEST(ConsoleLogSinkTest, StandardErrorSinkPrefixesTheLevel) {
  ConsoleLog::Sink sink = ConsoleLog::standardErrorSink();
  ::testing::internal::CaptureStderr();
  sink({LogLevel::Info, "a"});
  sink({LogLevel::Warning, "b"});
  sink({LogLevel::Error, "c"});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] a\n[warning] b\n[error] c\n");
}

TEST_F(ConsoleLogTest, UserPartsOfUrlsNeverReachTheLogOrTheSink) {
  const struct {
    const char* written;
    const char* kept;
  } cases[] = {
      {"endpoint \"https://ann:s3cret@collect.test/collect\" is unreachable",
       "endpoint \"https://***@collect.test/collect\" is unreachable"},
      {"http://token@a.test and ftp://u:p@b.test:21", "http://***@a.test and ftp://***@b.test:21"},
      {"http://a.test/path?mail=x@y.test", "http://a.test/path?mail=x@y.test"},
      {"mail me at x@y.test", "mail me at x@y.test"},
      {"http://user:p@ss@host.test/", "http://***@host.test/"},
      {"http://@host.test", "http://***@host.test"},
  };
  for (const auto& c : cases) {
    log.warning(c.written);
    EXPECT_EQ(log.lines().back().text, c.kept);
    EXPECT_EQ(forwarded.back().text, c.kept);
  }
}

}  // namespace
}  // namespace jr
