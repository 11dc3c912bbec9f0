/*
 * These tests check the renderer's draw lists: the order RenderListDrawOrder gives a list under
 * each camera mode, and how Renderer adds to, removes from and clears its numbered lists. The
 * fixture's four models differ only in their scenery flag. In the overhead modes the whole list is
 * drawn reversed; in the other modes only the non-scenery models are kept, in list order.
 */
#include <gtest/gtest.h>

#include <list>
#include <ostream>
#include <vector>

#include "render/MeshTree.h"
#include "render/RenderLists.h"
#include "render/Renderer.h"

namespace {

class RenderListTest : public ::testing::Test {
protected:
    RenderListTest() {
        blast.scenery = false;   // a radial blast
        casterA.scenery = true;  // recorded level objects
        casterB.scenery = true;
        shower.scenery = false;
    }
    MeshTree blast, casterA, casterB, shower;
};

struct OrderCase {
    const char* name;
    CameraMode cameraMode;
    bool overhead;
};
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class RenderListOrderTest : public RenderListTest,
                            public ::testing::WithParamInterface<OrderCase> {};

// From the list A, blast, B, shower: reversing it gives shower, B, blast, A; dropping the scenery
// casters gives blast, shower.
TEST_P(RenderListOrderTest, OverheadViewsDrawAllBackToFrontOthersNonSceneryFrontToBack) {
    const std::list<MeshTree*> list = {&casterA, &blast, &casterB, &shower};
    const std::vector<MeshTree*> order = RenderListDrawOrder(list, GetParam().cameraMode);
    if (GetParam().overhead)
        EXPECT_EQ(order, (std::vector<MeshTree*>{&shower, &casterB, &blast, &casterA}));
    else
        EXPECT_EQ(order, (std::vector<MeshTree*>{&blast, &shower}));
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderListOrderTest,
                         ::testing::Values(OrderCase{"NoView", NoView, false},
                                           OrderCase{"Chase", ChaseCamera, false},
                                           OrderCase{"TopDown", TopDownCamera, true},
                                           OrderCase{"Front", FrontCamera, false},
                                           OrderCase{"Overview", OverviewCamera, true}));

TEST_F(RenderListTest, AddsAtEitherEndAndRemovesOnlyTheFirstOccurrence) {
    Renderer renderer;
    // Passing true appends and false prepends: A, then A blast, then B A blast, then B A blast
    // blast.
    renderer.AddToRenderList(&casterA, 2, true);
    renderer.AddToRenderList(&blast, 2, true);
    renderer.AddToRenderList(&casterB, 2, false);
    renderer.AddToRenderList(&blast, 2, true);
    using List = std::list<MeshTree*>;
    EXPECT_EQ(renderer.renderLists[2], (List{&casterB, &casterA, &blast, &blast}));
    renderer.RemoveFromRenderList(&shower, 2);  // not in it
    EXPECT_EQ(renderer.renderLists[2].size(), 4u);
    // Only one of the two blast entries goes.
    renderer.RemoveFromRenderList(&blast, 2);
    EXPECT_EQ(renderer.renderLists[2], (List{&casterB, &casterA, &blast}));
    // Indices 3, -1 and 7 name no list and change nothing; list 0 stays empty.
    renderer.AddToRenderList(&shower, 3, true);  // no such list
    renderer.AddToRenderList(&shower, -1, true);
    renderer.RemoveFromRenderList(&shower, 7);
    EXPECT_TRUE(renderer.renderLists[0].empty());
    renderer.ClearRenderLists();
    for (const List& list : renderer.renderLists) EXPECT_TRUE(list.empty());
}

}  // namespace
