/*
 * Checks how the main, drag and interface cameras are sized together and how the main one is moved
 * to frame the displayed world. The first group expects fixed sizes and positions that follow from
 * the experience set, and looks at glides that are interrupted or completed. The second group
 * supplies the open cells' area as the source and projects cell corners to the screen, so it
 * checks the visible result instead of fixed numbers. A refit is either gliding, which needs
 * stepped time to finish, or instant, which can be checked straight away.
 */
#include "game/worlds/camera_size_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "world_fixture.h"

namespace {


using platform::Vector3;
using world_testing::WorldFixture;

class CameraSizeControllerTest : public WorldFixture {
 protected:
  // The three cameras must agree at every moment checked, also in the middle of a zoom, or their
  // pictures would no longer line up.
  void ExpectSize(float size) {
    EXPECT_FLOAT_EQ(mainCamera->orthographicSize, size);
    EXPECT_FLOAT_EQ(dragCamera->orthographicSize, size);
    EXPECT_FLOAT_EQ(uiCamera->orthographicSize, size);
  }
  Vector3 MainPosition() const { return mainCamera->Object().Position(); }
};

TEST_F(CameraSizeControllerTest, CreationFitsAllThreeCamerasToTheDisplayedWorldAtOnce) {
  SetExp(WorldType::First, 250);  // level 2
  CameraSizeController camera(*provider);
  ExpectSize(7.0f);
  EXPECT_EQ(MainPosition(), (Vector3{21, 22, -10}));
  EXPECT_EQ(dragCamera->Object().Position(), (Vector3{0, 0, -9}));  // only the main camera moves
  EXPECT_FLOAT_EQ(camera.currCameraSize, 7.0f);
  EXPECT_FLOAT_EQ(camera.currYPos, 22.0f);
}

TEST_F(CameraSizeControllerTest, ARefitJumpsSidewaysAtOnceAndGlidesInSizeAndHeight) {
  // With no experience set, the framing starts at size 5 and height 2; these are the lower bounds
  // of the glide checks below.
  CameraSizeController camera(*provider);
  SetExp(WorldType::First, 100);
  camera.UpdateSizeAndPosition();
  Step(0.1);
  // Sideways there is no glide: x has its final value after a single step, while height and size
  // are still between their old and new values.
  EXPECT_FLOAT_EQ(MainPosition().x, 11.0f);
  EXPECT_GT(MainPosition().y, 2.0f);
  EXPECT_LT(MainPosition().y, 12.0f);
  EXPECT_GT(mainCamera->orthographicSize, 5.0f);
  EXPECT_LT(mainCamera->orthographicSize, 6.0f);
  EXPECT_FLOAT_EQ(uiCamera->orthographicSize, mainCamera->orthographicSize);
  // Together with the first step this makes 0.8 s, enough for the glide to end exactly on its
  // target.
  StepFor(0.7);
  ExpectSize(6.0f);
  EXPECT_EQ(MainPosition(), (Vector3{11, 12, -10}));
  EXPECT_FLOAT_EQ(camera.currCameraSize, 6.0f);
  EXPECT_FLOAT_EQ(camera.currYPos, 12.0f);
}

TEST_F(CameraSizeControllerTest, ASecondZoomStartsFromTheFirstZoomsTargetNotFromHalfWay) {
  CameraSizeController camera(*provider);
  SetExp(WorldType::First, 100);
  camera.UpdateSizeAndPosition();
  StepFor(0.3);
  // The first zoom must still be running here, otherwise the second refit would have nothing to
  // interrupt.
  ASSERT_LT(mainCamera->orthographicSize, 6.0f);
  SetExp(WorldType::First, 200);
  // Starting a refit first puts the running one at its end, so the new glide leaves from size 6
  // and height 12, not from a value on the way.
  camera.UpdateSizeAndPosition();
  ExpectSize(6.0f);  // the first zoom was completed, not dropped
  EXPECT_FLOAT_EQ(camera.currCameraSize, 6.0f);
  EXPECT_FLOAT_EQ(MainPosition().y, 12.0f);
  Step(0.1);
  EXPECT_GT(mainCamera->orthographicSize, 6.0f);
  StepFor(0.7);
  ExpectSize(7.0f);
}

TEST_F(CameraSizeControllerTest, OtherTweensOnTheMainCameraAreCompletedByARefit) {
  CameraSizeController camera(*provider);
  // After 0.1 s of this one-second move the camera is still short of 9.48, so reading exactly 9.48
  // after the refit shows that the tween was brought to its end.
  engine->tweens.Start(platform::Tween::MoveXTo(mainCamera->Object(), 9.48f, 1.0f));
  Step(0.1);
  camera.UpdateSizeAndPosition();
  EXPECT_FLOAT_EQ(MainPosition().x, 9.48f);
}

TEST_F(CameraSizeControllerTest, AnInstantRefitAfterAWorldSwitchShowsTheNewFramingForGood) {
  CameraSizeController camera(*provider);
  SetExp(WorldType::First, 100);
  camera.UpdateSizeAndPosition();
  // The zoom in the first world is left unfinished on purpose, so that it is still running when
  // the world changes.
  Step(0.1);
  World::SetActiveWorld(WorldType::Second);
  camera.UpdateSizeAndPositionInstant();
  ExpectSize(50.0f);
  EXPECT_EQ(MainPosition(), (Vector3{37, 4, -10}));
  // A leftover tween from the first world would pull the size and position away during this
  // second, so the same values are checked again afterwards.
  StepFor(1.0);
  ExpectSize(50.0f);
  EXPECT_EQ(MainPosition(), (Vector3{37, 4, -10}));
}


// ---- framing the open area ------------------------------------------------------------------

class CameraFramingTest : public CameraSizeControllerTest {
 protected:
  void SetUp() override {
    StartWorlds();
    // The source looks up the active world each time it is asked, so after a switch the same
    // source answers with the other world's cells.
    cameras->SetOpenAreaSource([this]() -> std::optional<FramingArea> { return Grid(World::ActiveWorld()).CameraArea(); });
  }

  // Every corner of every unlocked cell of the displayed world lies in the band between the
  // interface's bars, inside the side margins and outside the HUD's edge columns; answers how far
  // the open area's centre is from the band's centre (x, y) and from the centre of the band's part
  // below the edge columns (z), in pixels.
  Vector3 ExpectOpenCellsWholeInBand(platform::Vector2 screen) {
    const WGridController& grid = Grid(World::ActiveWorld());
    // Cells are one spacing wide, so their corners lie half a spacing from the centre in each
    // direction.
    const float half = grid.WorldConfig().cellSpacingFactor * 0.5f;
    const float top = CameraFraming::BandTop(screen.y), bottom = CameraFraming::BandBottom(screen.y);
    // The side margin is given for the reference height and scales with the window's height, not
    // its width.
    const float margin = screen.y * CameraFraming::SideMargin / CameraFraming::ReferenceHeight;
    const float edge = CameraFraming::EdgeWidth(screen.y);
    const float leftBottom = CameraFraming::LeftBottom(screen.y), rightBottom = CameraFraming::RightBottom(screen.y);
    // Screen y grows downwards, so the larger value is the lower end of the longer edge column.
    const float edgeBottom = std::max(leftBottom, rightBottom);
    // The extremes start beyond any real pixel so that the first corner replaces them; at least
    // one cell must be unlocked for the returned offsets to mean anything.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Cell& cell : grid.Cells) {
      if (!cell.isUnlocked) continue;
      const Vector3 centre = grid.GetCellPosition(cell.coordinate.x, cell.coordinate.y);
      for (float dx : {-half, half}) {
        for (float dy : {-half, half}) {
          const platform::Vector2 p = mainCamera->WorldToScreenPoint({centre.x + dx, centre.y + dy, 0}, screen);
          // Half a pixel of slack absorbs rounding in the projection.
          EXPECT_GE(p.x, margin - 0.5f) << cell.coordinate.x << "," << cell.coordinate.y;
          EXPECT_LE(p.x, screen.x - margin + 0.5f) << cell.coordinate.x << "," << cell.coordinate.y;
          EXPECT_GE(p.y, top - 0.5f) << cell.coordinate.x << "," << cell.coordinate.y;
          EXPECT_LE(p.y, bottom + 0.5f) << cell.coordinate.x << "," << cell.coordinate.y;
          // A column only blocks the heights it covers, so corners below its end may use the full
          // width up to the margin. Left and right are tested apart because the columns may end at
          // different heights.
          if (p.y < leftBottom - 1.0f) {
            EXPECT_GE(p.x, edge - 1.0f) << "under the left edge column: " << cell.coordinate.x << "," << cell.coordinate.y;
          }
          if (p.y < rightBottom - 1.0f) {
            EXPECT_LE(p.x, screen.x - edge + 1.0f) << "under the right edge column: " << cell.coordinate.x << ","
                                                   << cell.coordinate.y;
          }
          minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
      }
    }
    // Each offset is the middle of the extremes minus the middle of the space; a positive y or z
    // means the cells sit below that centre.
    return {(minX + maxX) * 0.5f - screen.x * 0.5f, (minY + maxY) * 0.5f - (top + bottom) * 0.5f,
            (minY + maxY) * 0.5f - (edgeBottom + bottom) * 0.5f};
  }

  // No column of cells is cut by the window's left or right edge: each lies wholly on or off it.
  void ExpectNoColumnCutAtTheSides(platform::Vector2 screen) {
    const WGridController& grid = Grid(World::ActiveWorld());
    const float half = grid.WorldConfig().cellSpacingFactor * 0.5f;
    for (int x = 0; x < grid.GridSize.x; ++x) {
      const Vector3 centre = grid.GetCellPosition(x, 0);
      const float left = mainCamera->WorldToScreenPoint({centre.x - half, centre.y, 0}, screen).x;
      const float right = mainCamera->WorldToScreenPoint({centre.x + half, centre.y, 0}, screen).x;
      // On a 1080 wide window a column spanning -0.3..100 counts as inside and one spanning
      // -100..0.4 as outside, while -40..60 is cut and fails.
      const bool inside = left >= -0.5f && right <= screen.x + 0.5f;
      const bool outside = right <= 0.5f || left >= screen.x - 0.5f;
      EXPECT_TRUE(inside || outside) << "column " << x << " spans " << left << ".." << right;
    }
  }
};

TEST_F(CameraFramingTest, TheOpenCellsShowWholeAndCentredBetweenTheBarsAtAnyWindowShape) {
  const struct {
    const char* what;
    platform::Vector2 screen;
  } cases[] = {
      {"reference phone", {1080, 1920}}, {"small phone", {360, 640}},  {"tall phone", {1080, 2400}},
      {"tablet", {1536, 2048}},          {"landscape", {1920, 1080}}, {"very narrow", {300, 1920}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine->screenSize = c.screen;
    cameras->UpdateSizeAndPositionInstant();
    const Vector3 offset = ExpectOpenCellsWholeInBand(c.screen);
    ExpectNoColumnCutAtTheSides(c.screen);
    EXPECT_NEAR(offset.x, 0.0f, 1.0f);
    // The padding for roofs above the back row is larger than the soil edge under the front row,
    // so the cells themselves sit a little below the centre of the band (or of its part below the
    // edge columns, where a narrow window shows the cells larger).
    auto nearCentre = [&](float dy) { return dy >= 0.0f && dy < c.screen.y * 0.05f; };
    // Either centre will do, since the fit may use the whole band or only the part below the edge
    // columns. At a height of 1920 the cells may sit less than 96 pixels below it.
    EXPECT_TRUE(nearCentre(offset.y) || nearCentre(offset.z)) << offset.y << " / " << offset.z;
    ExpectSize(cameras->currCameraSize);
  }
}

TEST_F(CameraFramingTest, AFitUsesTheSpaceTheBandOffersInItsTighterDirection) {
  engine->screenSize = {1080, 1920};
  cameras->UpdateSizeAndPositionInstant();
  const float tall = mainCamera->orthographicSize;
  engine->screenSize = {300, 1920};  // the same height, far narrower: the width now limits the fit
  cameras->UpdateSizeAndPositionInstant();
  // A larger orthographic size shows more of the world, so the cells appear smaller.
  EXPECT_GT(mainCamera->orthographicSize, tall);
}

TEST_F(CameraFramingTest, CellsOpenedByALevelUpAreFramedOnceTheZoomEnds) {
  engine->screenSize = {720, 1280};
  cameras->UpdateSizeAndPositionInstant();
  const float before = cameras->currCameraSize;
  SetExp(WorldType::First, 800);  // level 8 opens (2,1) and (3,1): a wider area
  // The test requests no refit itself: unlocking the cells and letting time pass has to bring it
  // about.
  Grid().TryUnlockCells();
  StepFor(1.0);
  EXPECT_GT(cameras->currCameraSize, before);
  ExpectOpenCellsWholeInBand(engine->screenSize);
  ExpectNoColumnCutAtTheSides(engine->screenSize);
}

TEST_F(CameraFramingTest, AWindowResizeRefitsAtOnce) {
  engine->screenSize = {1080, 1920};
  cameras->UpdateSizeAndPositionInstant();
  engine->screenSize = {1920, 1080};
  // No time is stepped between this call and the checks, so the refit must notice the new window
  // size and apply without a glide.
  cameras->Execute();
  ExpectOpenCellsWholeInBand(engine->screenSize);
  const float size = mainCamera->orthographicSize;
  cameras->Execute();  // nothing changed: nothing moves
  EXPECT_FLOAT_EQ(mainCamera->orthographicSize, size);
}

TEST_F(CameraFramingTest, TheSwitchedToWorldIsFramedByItsOwnCells) {
  engine->screenSize = {720, 1280};
  World::SetActiveWorld(WorldType::Second);
  // The area now comes from the second world's grid, so the helper, which also reads the active
  // world, checks the same cells.
  cameras->UpdateSizeAndPositionInstant();
  ExpectOpenCellsWholeInBand(engine->screenSize);
  EXPECT_GT(MainPosition().x, 30.0f);  // the second world lies far to the right of the first
}

TEST(CameraFraming, NoFrameForAnEmptyAreaOrAWindowWithoutArea) {
  const WorldBox grid{0, 0, 10, 10};
  const struct {
    WorldBox box;
    platform::Vector2 screen;
  } cases[] = {
      {{0, 0, 0, 0}, {1080, 1920}},  // no open cell
      {{0, 0, 0, 5}, {1080, 1920}},  // no width
      {{0, 0, 5, 5}, {0, 1920}},
      {{0, 0, 5, 5}, {1080, 0}},
  };
  // The grid box and the cell size are valid throughout, so each refusal comes from the open box
  // or the window alone.
  for (const auto& c : cases) EXPECT_FALSE(CameraFraming::Fit({c.box, grid, 1.0f}, c.screen).has_value());
}

TEST_F(CameraSizeControllerTest, WithoutAnOpenAreaTheProgressionTableFramesTheWorld) {
  SetExp(WorldType::First, 250);  // level 2
  CameraSizeController camera(*provider);
  // A source that answers with nothing must give the same framing as having no source: size 7 at
  // (21, 22) for level 2, as on creation.
  camera.SetOpenAreaSource([]() -> std::optional<FramingArea> { return std::nullopt; });
  camera.UpdateSizeAndPositionInstant();
  ExpectSize(7.0f);
  EXPECT_EQ(MainPosition(), (Vector3{21, 22, -10}));
}

}  // namespace
