// Which part of a filled image shows.
#include "app/window/ImageFill.h"

#include <gtest/gtest.h>

namespace jr {
namespace {

// What an origin number means depends on the method: 0 is the left for Horizontal but the bottom
// for Vertical and Radial360.
UiImageState filled(FillMethod method, int origin, float amount) {
  UiImageState image;
  image.filled = true;
  image.fillMethod = method;
  image.fillOrigin = origin;
  image.fillAmount = amount;
  return image;
}

TEST(ImageFillTest, LinearFillsCutFromTheirOrigin) {
  // The corners are x0, y0, x1, y1 with y growing upwards, so this rectangle is 200 wide and 100
  // high.
  const QuadCorners rect{100, 50, 300, 150};
  struct Case {
    const char* what;
    UiImageState image;
    QuadCorners shown, uv;
  };
  // The picture's v runs against y: it is 1 at the bottom and 0 at the top. The shown part and its
  // uv must be cut by the same share, or the picture would be squeezed instead of cut. A quarter
  // from the right starts at 300 - 0.25 * 200 = 250, with u from 0.75. Amounts above 1 count as 1.
  const Case cases[] = {
      {"not filled", UiImageState{}, {100, 50, 300, 150}, {0, 1, 1, 0}},
      {"from the left",
       filled(FillMethod::Horizontal, 0, 0.25f),
       {100, 50, 150, 150},
       {0, 1, 0.25f, 0}},
      {"from the right",
       filled(FillMethod::Horizontal, 1, 0.25f),
       {250, 50, 300, 150},
       {0.75f, 1, 1, 0}},
      {"from the bottom",
       filled(FillMethod::Vertical, 0, 0.5f),
       {100, 50, 300, 100},
       {0, 1, 1, 0.5f}},
      {"from the top",
       filled(FillMethod::Vertical, 1, 0.5f),
       {100, 100, 300, 150},
       {0, 0.5f, 1, 0}},
      {"more than full", filled(FillMethod::Horizontal, 0, 3), {100, 50, 300, 150}, {0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    QuadCorners shown, uv;
    ASSERT_TRUE(ImageFill::linearPart(c.image, rect, shown, uv)) << c.what;
    EXPECT_FLOAT_EQ(shown.x0, c.shown.x0) << c.what;
    EXPECT_FLOAT_EQ(shown.y0, c.shown.y0) << c.what;
    EXPECT_FLOAT_EQ(shown.x1, c.shown.x1) << c.what;
    EXPECT_FLOAT_EQ(shown.y1, c.shown.y1) << c.what;
    EXPECT_FLOAT_EQ(uv.x0, c.uv.x0) << c.what;
    EXPECT_FLOAT_EQ(uv.y0, c.uv.y0) << c.what;
    EXPECT_FLOAT_EQ(uv.x1, c.uv.x1) << c.what;
    EXPECT_FLOAT_EQ(uv.y1, c.uv.y1) << c.what;
  }
}

TEST(ImageFillTest, AnEmptyFillShowsNothing) {
  QuadCorners shown, uv;
  std::vector<Vec2> outline;
  // False tells the caller that there is nothing to draw, and a negative amount is treated like
  // zero. The output values are not checked in this case.
  for (float amount : {0.0f, -1.0f}) {
    EXPECT_FALSE(ImageFill::linearPart(filled(FillMethod::Horizontal, 0, amount), {0, 0, 10, 10},
                                       shown, uv));
    EXPECT_FALSE(ImageFill::radialOutline(filled(FillMethod::Radial360, 0, amount), {0, 0, 10, 10},
                                          outline));
  }
}

TEST(ImageFillTest, ARadialFillTurnsClockwiseFromItsOriginAlongTheEdge) {
  // The rectangle is twice as wide as it is high, so the edge points cannot be mistaken for points
  // on a circle. The outline holds only points on the edge, without the centre that the slice
  // turns about.
  const QuadCorners rect{0, 0, 100, 50};
  std::vector<Vec2> outline;
  ASSERT_TRUE(ImageFill::radialOutline(filled(FillMethod::Radial360, 0, 0.25f), rect, outline));
  EXPECT_NEAR(outline.front().x, 50, 1e-3f);  // the bottom edge's middle
  EXPECT_NEAR(outline.front().y, 0, 1e-3f);
  EXPECT_NEAR(outline.back().x, 0, 1e-3f);  // a quarter turn later: the left edge's middle
  EXPECT_NEAR(outline.back().y, 25, 1e-3f);
  for (Vec2 p : outline) {
    const bool onEdge = std::fabs(p.x) < 1e-3f || std::fabs(p.x - 100) < 1e-3f ||
                        std::fabs(p.y) < 1e-3f || std::fabs(p.y - 50) < 1e-3f;
    EXPECT_TRUE(onEdge) << p.x << "," << p.y;
  }
  // The same vector is passed again on purpose of no special setup: the call has to replace the
  // old points, since the first one would otherwise still be at the bottom with y 0.
  ASSERT_TRUE(ImageFill::radialOutline(filled(FillMethod::Radial360, 2, 0.5f), rect, outline));
  EXPECT_NEAR(outline.front().y, 50, 1e-3f);  // from the top
  EXPECT_NEAR(outline.back().x, 50, 1e-3f);   // half a turn: the bottom
  EXPECT_NEAR(outline.back().y, 0, 1e-3f);
}

}  // namespace
}  // namespace jr
