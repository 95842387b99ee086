/*
 * Checks a texture cache by asking it for a small picture at chosen sizes and looking at the
 * texture it hands back. Get is called within a frame and EndFrame closes that frame, so the tests
 * steer the cache by the frames they close between requests. They pin down when a size earns its
 * own texture, how long an undrawn one is kept, and that a failed load is logged once.
 */
#include "platform/sdl/sdl_texture_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// A software renderer drawing into a plain surface: no window, no video driver.
class SdlTextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    renderer.reset(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    cache = std::make_unique<SdlTextureCache>(renderer.get());
    std::ofstream(dir / "tile.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)"
                                    << R"(<rect width="100" height="50" fill="#ff0000"/></svg>)";
  }

  testing_support::TempDir dir;
  SdlSurfacePtr target;
  SdlRendererPtr renderer;
  // Members are destroyed in reverse order: the cache goes first, while the renderer it was given
  // still exists, and the surface drawn into goes after both.
  std::unique_ptr<SdlTextureCache> cache;
};

TEST_F(SdlTextureCacheTest, TheFirstRequestGetsATextureOfExactlyTheAskedSize) {
  auto drawable = cache->Get(dir / "tile.svg", 30, 40, false);
  ASSERT_TRUE(drawable.texture);
  int w = 0, h = 0;
  SDL_QueryTexture(drawable.texture, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 30) << "another shape than the picture's is stretched to fit";
  EXPECT_EQ(h, 40);
}

TEST_F(SdlTextureCacheTest, SizesThatChangeEveryFrameReuseTheNearestTexture) {
  for (int frame = 0; frame < 10; ++frame) {
    auto drawable = cache->Get(dir / "tile.svg", 100 + frame * 7, 50 + frame * 3, false);
    EXPECT_TRUE(drawable.texture);
    cache->EndFrame();
  }
  // Widths run from 100 to 163 in steps of 7, so no size is asked for in two frames running and
  // the first texture serves all ten.
  EXPECT_EQ(cache->TextureCount(), 1u);
}

TEST_F(SdlTextureCacheTest, ASizeAskedForInTwoFramesRunningGetsItsOwnTexture) {
  cache->Get(dir / "tile.svg", 100, 50, false);
  cache->EndFrame();
  EXPECT_EQ(cache->Get(dir / "tile.svg", 40, 20, false).width, 100);
  cache->EndFrame();
  auto settled = cache->Get(dir / "tile.svg", 40, 20, false);
  EXPECT_EQ(settled.width, 40);
  EXPECT_EQ(settled.height, 20);
  EXPECT_EQ(cache->TextureCount(), 2u);
}

TEST_F(SdlTextureCacheTest, TexturesNotDrawnForAWhileAreReleased) {
  cache->Get(dir / "tile.svg", 10, 5, false);
  // The loop closes kIdleFrames + 1 frames, the first being the one that asked for the texture;
  // one more EndFrame releases it.
  for (std::uint64_t i = 0; i <= SdlTextureCache::kIdleFrames; ++i) cache->EndFrame();
  EXPECT_EQ(cache->TextureCount(), 1u);
  cache->EndFrame();
  EXPECT_EQ(cache->TextureCount(), 0u);
}

TEST_F(SdlTextureCacheTest, ABrokenPictureIsReportedOnceAndGivesNothing) {
  std::ofstream(dir / "broken.png") << "not a picture";
  LogCapture log;
  for (int i = 0; i < 300; ++i) {
    EXPECT_FALSE(cache->Get(dir / "broken.png", 10, 10, false).texture);
    cache->EndFrame();
  }
  EXPECT_EQ(log.Count("broken.png"), 1u);
}

}  // namespace
}  // namespace platform
