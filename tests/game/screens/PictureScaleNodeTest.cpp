#include <gtest/gtest.h>

#include "core/RefCounted.h"
#include "game/screens/PictureScaleNode_internal.h"
#include "graphics/PictureScale.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/GLTestContext.h"

// The node hands the owner's picture scale to the graphics before its scene
// draws anything, and leaves the scale alone without an owner.
TEST(PictureScaleNode, AppliesTheOwnersScaleOnEnteringAndBeforeEachDraw) {
    GLTestContext gl;
    REQUIRE_GL(gl);
    ScriptedKeys owner;
    Ref<PictureScaleNode> node(new PictureScaleNode());
    setPictureScale(1);

    owner.scale = 3;
    node->owner = &owner;
    ASSERT_EQ(node->enter(), 1);
    EXPECT_EQ(currentPictureScale(), 3);

    owner.scale = 2;
    ASSERT_EQ(node->update(0.0f), 1);
    ASSERT_EQ(node->draw(0.0f), 1);
    EXPECT_EQ(currentPictureScale(), 2);

    node->owner = nullptr;
    ASSERT_EQ(node->draw(0.0f), 1);
    EXPECT_EQ(currentPictureScale(), 2) << "no owner, no change";
    setPictureScale(1);
}
