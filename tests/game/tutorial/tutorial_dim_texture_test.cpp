// The dim layer's pixels: holes, their rounded corners and the bounds of both.

#include <gtest/gtest.h>

#include "game/tutorial/tutorial_dim_texture.h"

namespace {

constexpr std::uint8_t kDim = TutorialDimTexture::DimAlpha;

int CountAlpha(const platform::PixelPicture& p, std::uint8_t a) {
  int n = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) n += p.At(x, y) == a;
  }
  return n;
}

TEST(TutorialDimTexture, AHoleIsClearInsideWithDimRoundedCornersAndDimAround) {
  TutorialDimTexture dim(200, 200);
  dim.SetHighlight({50, 60, 80, 40}, *TutorialDimTexture::DefaultCorner());
  const auto& p = *dim.Picture();
  EXPECT_EQ(p.At(90, 80), 0);                          // the middle
  EXPECT_EQ(p.At(50, 60), kDim);                       // each corner pixel stays dim
  EXPECT_EQ(p.At(50, 99), kDim);
  EXPECT_EQ(p.At(129, 99), kDim);
  EXPECT_EQ(p.At(129, 60), kDim);
  EXPECT_EQ(p.At(62, 80), 0);                          // the edge away from the corners is clear
  EXPECT_EQ(p.At(49, 80), kDim);                       // outside
  EXPECT_EQ(p.At(131, 80), kDim);
}

TEST(TutorialDimTexture, TheHoleIsSymmetricAboutItsCentre) {
  // The hole covers columns and rows 40 to 139: column 40 + k mirrors column 139 - k (the far
  // corners start one pixel outside the hole, so they reach one pixel less far in).
  TutorialDimTexture dim(200, 200);
  dim.SetHighlight({40, 40, 100, 100}, *TutorialDimTexture::DefaultCorner());
  const auto& p = *dim.Picture();
  for (int k = 0; k < TutorialDimTexture::CornerSize - 1; ++k) {
    for (int m = 0; m < TutorialDimTexture::CornerSize - 1; ++m) {
      EXPECT_EQ(p.At(40 + k, 40 + m), p.At(139 - k, 139 - m)) << k << "," << m;
      EXPECT_EQ(p.At(40 + k, 139 - m), p.At(139 - k, 40 + m)) << k << "," << m;
    }
  }
}

// Rectangles partly or wholly off the texture, and odd sizes: only the part on the texture is cut,
// nothing is written or read outside (the sanitizers watch), the rest stays dim.
struct BoundsCase {
  const char* name;
  DataRect rect;
  int clearPixels;  // fully clear pixels expected, before corner rounding is taken into account (-1: at least one)
};

class TutorialDimTextureBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(TutorialDimTextureBounds, CutsOnlyWhatLiesOnTheTexture) {
  const BoundsCase& c = GetParam();
  TutorialDimTexture dim(100, 80);
  dim.SetHighlight(c.rect, *TutorialDimTexture::DefaultCorner());
  const int clear = CountAlpha(*dim.Picture(), 0);
  if (c.clearPixels < 0) {
    EXPECT_GT(clear, 0);
  } else {
    EXPECT_EQ(clear, c.clearPixels);
  }
  dim.ClearHighlights();
  EXPECT_EQ(CountAlpha(*dim.Picture(), kDim), 100 * 80) << "clearing restores every pixel";
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, TutorialDimTextureBounds,
    ::testing::Values(BoundsCase{"PartlyLeftAndBelow", {-30, -20, 60, 50}, -1},
                      BoundsCase{"PartlyRightAndAbove", {70, 60, 60, 50}, -1},
                      BoundsCase{"LargerThanTheTexture", {-10, -10, 500, 500}, -1},
                      BoundsCase{"WhollyOff", {300, 300, 40, 40}, 0},
                      BoundsCase{"NegativeSize", {50, 40, -30, -20}, 0},
                      BoundsCase{"Empty", {10, 10, 0, 0}, 0},
                      BoundsCase{"NotANumber", {std::numeric_limits<float>::quiet_NaN(), 10, 20, 20}, 0},
                      BoundsCase{"Huge", {-1e30f, -1e30f, 3e30f, 3e30f}, -1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TutorialDimTexture, AHolePartlyOffTheTextureStillRoundsTheCornersOnIt) {
  TutorialDimTexture dim(100, 100);
  dim.SetHighlight({-40, 30, 90, 40}, *TutorialDimTexture::DefaultCorner());
  const auto& p = *dim.Picture();
  EXPECT_EQ(p.At(0, 50), 0);
  EXPECT_EQ(p.At(49, 30), kDim);  // the lower-right corner, on the texture
  EXPECT_EQ(p.At(49, 69), kDim);  // the upper-right corner
}

TEST(TutorialDimTexture, ACornerPictureSmallerThanTheRoundingIsReadWithinItself) {
  platform::PixelPicture tiny(3, 2, kDim);
  tiny.Set(2, 1, 0);
  TutorialDimTexture dim(60, 60);
  dim.SetHighlight({10, 10, 30, 30}, tiny);
  const auto& p = *dim.Picture();
  EXPECT_EQ(p.At(10, 10), kDim);
  EXPECT_EQ(p.At(20, 20), 0);
  platform::PixelPicture none;
  dim.SetHighlight({10, 10, 30, 30}, none);  // no corner picture at all: square holes
  EXPECT_EQ(p.At(10, 10), 0);
}

TEST(TutorialDimTexture, AnInRangeHoleIsTheBlockWithTheCornerPictureOnEachCorner) {
  // Read straight from the corner picture's quarters, as a full-size picture gives them.
  TutorialDimTexture dim(100, 100);
  const auto corner = TutorialDimTexture::DefaultCorner();
  dim.SetHighlight({20, 20, 50, 50}, *corner);
  const auto& p = *dim.Picture();
  const int rw = corner->width, rh = corner->height;
  for (int i = 1; i < TutorialDimTexture::CornerSize; ++i) {
    for (int j = 1; j < TutorialDimTexture::CornerSize; ++j) {
      EXPECT_EQ(p.At(20 + i, 20 + j), corner->At(i, j));
      EXPECT_EQ(p.At(20 + i, 70 - j), corner->At(i, rh - j));
      EXPECT_EQ(p.At(70 - i, 70 - j), corner->At(rw - i, rh - j));
      EXPECT_EQ(p.At(70 - i, 20 + j), corner->At(rw - i, j));
    }
  }
}

TEST(TutorialDimTexture, EveryChangeRaisesThePictureVersion) {
  TutorialDimTexture dim(50, 50);
  const auto before = dim.Picture()->version;
  dim.SetHighlight({5, 5, 10, 10}, *TutorialDimTexture::DefaultCorner());
  const auto cut = dim.Picture()->version;
  EXPECT_GT(cut, before);
  dim.ClearHighlights();
  EXPECT_GT(dim.Picture()->version, cut);
}

}  // namespace
