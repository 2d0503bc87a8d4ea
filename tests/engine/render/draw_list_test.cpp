/*
 * Builds small scenes and checks the vertices and batches they produce, along with canvas
 * placement and point queries on colliders. Make and Show set up the objects; DrawWorld fills the
 * list, and Drawn and DrawnArea measure what is visible. One world unit is 100 pixels in most
 * expectations here, and y points up in the world but down in the list.
 */
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/image.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "support/render_test.h"

namespace mirvo {
namespace {

TEST_F(RenderTest, DrawsByOrderThenTreeAndBreaksBatchesOnlyForTextureOrBlend) {
  const Ref<Canvas> canvas = Make<Canvas>();
  canvas->order = 5;
  const Ref<Canvas> raised = Make<Canvas>(canvas->object);
  raised->order = 9;
  Show<Image>(raised->object, {40, 0});
  Show<Image>(canvas->object, {20, 0});
  const Ref<Image> third = Show<Image>(Make<Canvas>(canvas->object)->object, {30, 0});
  Show<SpriteRenderer>({}, {0.1f, 0});
  Show<SpriteRenderer>({}, {0.5f, 0})->order = 10;
  // Far off screen. Like the transparent and the disabled sprite after it, it must add no
  // vertices.
  Show<SpriteRenderer>({}, {20, 0});
  Show<SpriteRenderer>()->object->opacity = 0;
  Show<SpriteRenderer>()->SetEnabled(false);

  DrawWorld(list);
  ASSERT_EQ(list.vertices.size(), 5u * 4);
  for (int quad = 0; quad < 5; ++quad) {
    // A quad is 100 pixels wide, so its first corner lies 50 left of its centre. Quad 0 is centred
    // at 10 and starts at -40; the centres 10, 20, 30, 40, 50 spell out the expected order.
    EXPECT_THAT(list.vertices[static_cast<std::size_t>(quad) * 4].position, IsAt(kMiddle + Vec2{10 * quad - 40, -50}));
  }
  EXPECT_EQ(list.batches.size(), 1u);
  // The third of five quads now differs from its neighbours, which gives three batches: two quads,
  // this one, two quads.
  third->blend = Blend::Additive;
  DrawWorld(list);
  EXPECT_EQ(list.batches.size(), 3u);
}

TEST_F(RenderTest, CanvasFillsEveryScreenAndStandsInTheView) {
  const Ref<Object> canvas = Make<Canvas>()->object;
  const Ref<Object> corner = Object::Create("Corner", canvas);
  corner->anchorMin = corner->anchorMax = {1, 1};
  // The scale is the smaller of width / 720 and height / 1280: 1080 / 720 = 1.5 for the first
  // screen, 2048 / 1280 = 1.6 for the second.
  const std::pair<Vec2, Vec2> screens[] = {{{1080, 2340}, {720, 1560}}, {{1536, 2048}, {960, 1280}}};
  for (const auto& [screen, size] : screens) {
    engine->Resize(screen);
    EXPECT_THAT(canvas->Size(), IsAt(size));
    EXPECT_THAT(corner->Position(), IsAt(size / 200.0f));
  }

  const Ref<Camera> camera = Make<Camera>();
  camera->SetSize(8);
  // The camera's size is half the height of its view. The screen is still 1536 by 2048, so half
  // the width is 8 * 0.75 = 6.
  EXPECT_THAT(corner->Position(), IsAt(Vec2(6, 8)));
  camera->object->anchoredPosition = {1, 2};
  camera->object->rotation = 90;
  RunFrames(1);
  // A quarter turn takes (6, 8) to (-8, 6), and the camera's position (1, 2) is added to that.
  EXPECT_THAT(corner->Position(), IsAt(Vec2(-7, 8)));
  EXPECT_THAT(Camera::ScreenToWorld({1536, 0}), IsAt(corner->Position()));
  camera->object->SetActive(false);
  EXPECT_THAT(corner->Position(), IsAt(Vec2(4.8f, 6.4f)));
}

TEST_F(RenderTest, CanvasIsInPlaceBeforeAnythingWakes) {
  struct Early : Component {
    void Awake() override { seen = object->Child("Thing")->WorldBounds().max; }
    Vec2 seen;
  };
  // Dormant, so that Awake waits until SetParent below, when canvas and camera are both there.
  const Ref<Early> early = Object::CreateDormant("Scene")->Add<Early>();
  Make<Canvas>(early->object);
  Make<Camera>(early->object, {1, 0});
  early->object->SetParent({});
  // Half of a 720 by 1280 canvas is 3.6 by 6.4 units, and the camera shifts it by 1 in x.
  EXPECT_THAT(early->seen, IsAt(Vec2(4.6f, 6.4f)));
}

TEST_F(RenderTest, RootCanvasPutUnderAnotherGetsItsOwnPlacementBack) {
  const Ref<Object> window = Make<Canvas>({}, {0, 0}, {200, 100})->object;
  window->SetParent(Make<Canvas>()->object);
  window->anchoredPosition = {10, 0};
  RunFrames(1);
  // The right edge is at 10 + 200 / 2 = 110 pixels and the top at 100 / 2 = 50.
  EXPECT_THAT(window->WorldBounds().max, IsAt(Vec2(1.1f, 0.5f)));
}

TEST_F(RenderTest, NestedClipsCutPositionsAndTextureAlike) {
  const Ref<Clip> outer = Make<Clip>(Make<Canvas>()->object, {50, 0}, {100, 400});
  const Ref<Clip> inner = Make<Clip>(outer->object, {-50, 50}, {400, 100});
  Show<Image>(inner->object, {0, -50});
  // The clips share x 0 to 100 and y 0 to 100 around the middle. The image spans -50 to 50 both
  // ways, so its upper right quarter remains, and the texture must be cut to the same quarter.
  EXPECT_NEAR(DrawnArea(), 50 * 50, 1);
  EXPECT_THAT(Drawn(&Vertex::uv).min, IsAt(Vec2(0.5f, 0)));
  EXPECT_THAT(Drawn(&Vertex::uv).max, IsAt(Vec2(1, 0.5f)));
}

TEST_F(RenderTest, MasksShowTheInsideOrOutsideOfTheirUnion) {
  std::vector<Ref<SpriteMask>> cells;
  cells.reserve(9);
  for (int cell = 0; cell < 9; ++cell)
    cells.push_back(Make<SpriteMask>({}, Vec2(cell % 3 - 1, cell / 3 - 1) * 0.76f, Vec2(0.76f)));
  // Straddles two cells of one row, so the area it shares with them must not be counted twice.
  Make<SpriteMask>({}, {0.38f, 0.76f}, Vec2(0.76f));
  // Covers everything, but belongs to another group and so must not affect the layer.
  Make<SpriteMask>({}, {0, 0}, {9, 9})->group = 1;
  const Ref<Masked> layer = Make<Masked>();
  const Ref<Object> piece = Show<SpriteRenderer>(layer->object)->object;
  DrawWorld(list);
  EXPECT_EQ(list.vertices.size(), 4u) << "What lies wholly inside is not cut at the cells' edges";

  piece->sizeDelta = {4, 4};
  // Slanted mask edges must leave the same area as upright ones.
  Make<Camera>()->object->rotation = 10;
  EXPECT_NEAR(DrawnArea(), 9 * 76 * 76, 5);
  // Cell 4 is the middle one, which the extra mask does not reach, so a whole cell is lost.
  cells[4]->object->SetActive(false);
  EXPECT_NEAR(DrawnArea(), 8 * 76 * 76, 5);
  layer->side = MaskSide::Outside;
  EXPECT_NEAR(DrawnArea(), 400 * 400 - 8 * 76 * 76, 5);
}

TEST_F(RenderTest, FilledImageCoversItsShareFromItsSide) {
  const Ref<Image> image = Show<Image>(Make<Canvas>()->object);
  image->mode = ImageMode::Filled;
  image->fillAmount = 0.25f;
  const std::pair<FillFrom, Vec2> centers[] = {
      {FillFrom::Left, {-37.5f, 0}}, {FillFrom::Right, {37.5f, 0}},    {FillFrom::Bottom, {0, 37.5f}},
      {FillFrom::Top, {0, -37.5f}},  {FillFrom::Clockwise, {25, -25}}, {FillFrom::CounterClockwise, {-25, -25}}};
  for (const auto& [from, center] : centers) {
    SCOPED_TRACE(EnumName(from));
    image->fillFrom = from;
    EXPECT_NEAR(DrawnArea(), 2500, 1);
    // A quarter from the left is a strip 25 wide, centred at -50 + 12.5 = -37.5. The clockwise
    // fill starts at the top and takes the upper right quarter.
    EXPECT_THAT(Drawn().Center(), IsAt(kMiddle + center));
    EXPECT_THAT(Drawn(&Vertex::uv).Center(), IsAt(0.5f + center / 100.0f));
  }
}

TEST_F(RenderTest, ImageKeepsItsShapeOrItsBorders) {
  const Ref<Image> image = Show<Image>(Make<Canvas>()->object, {0, 0}, {200, 40});
  image->fit = ImageFit::Contain;
  EXPECT_THAT(Drawn().Size(), IsAt(Vec2(40, 40)));
  image->fit = ImageFit::Cover;
  // Covering a width of 200 makes the square picture 200 high, of which 40 / 200 = 0.2 shows.
  EXPECT_THAT(Drawn(&Vertex::uv).Size(), IsAt(Vec2(1, 0.2f)));

  // Two borders of 40 do not fit a height of 40, so they shrink to 20 each, in both directions.
  picture.borderMin = picture.borderMax = {40, 40};
  EXPECT_NEAR(DrawnArea(), 200 * 40, 1);
  EXPECT_THAT(list.vertices[1].position - list.vertices[3].position, IsAt(Vec2(20, -20))) << "A corner stays square";
  image->mode = ImageMode::Filled;
  image->fillAmount = 0.1f;
  EXPECT_NEAR(DrawnArea(), 20 * 40, 1);
  EXPECT_THAT(Drawn(&Vertex::uv).Size(), IsAt(Vec2(1, 1))) << "A short bar has both its ends";
}

TEST_F(RenderTest, LineJoinsWorldPointsWhereverItsObjectIs) {
  const Ref<LineRenderer> line = Show<LineRenderer>({}, {3, 3});
  // The repeated point makes a segment without length or direction, which must not disturb the
  // rest.
  line->points = {{0, 0}, {0, 0}, {0, 2}};
  line->startWidth = 0.4f;
  line->endWidth = 0.2f;
  line->scroll = 1;
  RunSeconds(0.3);
  for (const float tileLength : {0.0f, 0.3f}) {
    line->tileLength = tileLength;
    // The length is 200 pixels and the mean width (40 + 20) / 2 = 30. Neither tiling nor scrolling
    // may change the area.
    EXPECT_NEAR(DrawnArea(), 200 * 30, 1);
    EXPECT_THAT(Drawn().Center(), IsAt(kMiddle - Vec2{0, 100}));
  }
}

TEST_F(RenderTest, PointQueryFindsTheNearestLiveCollider) {
  const Ref<Collider> left = Make<Collider>({}, {0, 0}, {1, 1});
  const Ref<Collider> right = Make<Collider>({}, {0.7f, 0}, {1, 1});
  EXPECT_EQ(Collider::At({0.3f, 0}), left);
  // Both colliders hold this point; it is 0.4 from the left centre and 0.3 from the right one.
  EXPECT_EQ(Collider::At({0.4f, 0}), right);
  right->SetEnabled(false);
  EXPECT_EQ(Collider::At({0.4f, 0}), left);
  left->object->SetScale(0);
  EXPECT_FALSE(Collider::At({0.4f, 0}));
}

}  // namespace
}  // namespace mirvo
