/*
 * Checks how store page addresses are made from the settings: a full address is used as it stands,
 * and otherwise one is built from a host and an id, with the id escaped.
 */
#include "flow/StoreLinks.h"

#include <gtest/gtest.h>

namespace jr::test {
namespace {

TEST(StoreLinksTest, PagesAreBuiltFromHostAndIdsWhenNoUrlIsSet) {
  Settings settings;
  EXPECT_EQ(StoreLinks::moreGames(settings),
            "https://store.jetroad.invalid/store/apps/developer?id=Jetroad%20Games");
  EXPECT_EQ(StoreLinks::currentGame(settings),
            "https://store.jetroad.invalid/store/apps/details?id=com.jetroad.game");
  EXPECT_EQ(StoreLinks::otherGame(settings),
            "https://store.jetroad.invalid/store/apps/details?id=com.jetroad.othergame");

  // Overriding the host and one id changes the built address, while the path stays the same.
  settings.set("store.host", "apps.example.invalid");
  settings.set("store.otherGameId", "com.example.racer");
  EXPECT_EQ(StoreLinks::otherGame(settings),
            "https://apps.example.invalid/store/apps/details?id=com.example.racer");
}

TEST(StoreLinksTest, FullUrlSettingWinsAndAnEmptyOneMeansBuildIt) {
  Settings settings;
  settings.set("store.moreGamesUrl", "https://example.invalid/dev");
  // An empty value counts as not set, so a settings file can list the key and still get the built
  // address.
  settings.set("store.currentGameUrl", "");
  EXPECT_EQ(StoreLinks::moreGames(settings), "https://example.invalid/dev");
  EXPECT_EQ(StoreLinks::currentGame(settings),
            "https://store.jetroad.invalid/store/apps/details?id=com.jetroad.game");
}

TEST(StoreLinksTest, IdCannotChangeWhatTheUrlDoes) {
  Settings settings;
  // Every character that could start a new parameter, a fragment or a path step is escaped, so the
  // whole text stays inside id. The dots are unreserved and remain.
  settings.set("store.developerId", "a&id=evil#frag/../x?y");
  EXPECT_EQ(
      StoreLinks::moreGames(settings),
      "https://store.jetroad.invalid/store/apps/developer?id=a%26id%3Devil%23frag%2F..%2Fx%3Fy");
}

TEST(StoreLinksTest, QueryValuesKeepOnlyUnreservedCharactersAsTheyAre) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Escaping works on UTF-8 bytes, so each of the two Chinese characters takes three escapes. A
  // plus sign is escaped too, since it could be read as a space.
  const Case cases[] = {{"", ""},
                        {"AZaz09-._~", "AZaz09-._~"},
                        {"a b", "a%20b"},
                        {"+%", "%2B%25"},
                        {"游戏", "%E6%B8%B8%E6%88%8F"}};
  for (const Case& c : cases) EXPECT_EQ(StoreLinks::escapeQueryValue(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace jr::test
