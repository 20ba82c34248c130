/*
 * Checks a registry that shares counted objects by name and is itself made only when first needed.
 * It keeps a number of uses for a name, apart from the object's own reference count:
 * acquireExisting raises both, while giveBack lowers only the uses. A caller that is done must
 * therefore call giveBack and also release its reference.
 */
#include <gtest/gtest.h>

#include "core/ResourceRegistry.h"

namespace {

class Counted : public RefCounted {
public:
    explicit Counted(int* destroyed) : destroyed(destroyed) {}
    ~Counted() override { ++*destroyed; }

private:
    int* destroyed;
};

}  // namespace

TEST(ResourceRegistryTest, IsMadeOnFirstNeed) {
    ResourceRegistry registry;
    EXPECT_FALSE(registry.exists());
    registry.giveBack("a.png");
    EXPECT_FALSE(registry.exists()) << "a give-back before anything was acquired makes nothing";
    // Even a lookup that finds nothing makes the registry, unlike the give-back above.
    EXPECT_EQ(registry.acquireExisting("a.png"), nullptr);
    EXPECT_TRUE(registry.exists());
}

TEST(ResourceRegistryTest, SharesUntilTheLastGiveBack) {
    ResourceRegistry registry;
    int destroyed = 0;
    Counted* object = new Counted(&destroyed);
    // Registering counts as the first use but takes no reference: the count is 2 only after
    // acquireExisting below.
    registry.registerObject("data/images/bg.png", object);
    EXPECT_EQ(registry.uses("data/images/bg.png"), 1);

    RefCounted* again = registry.acquireExisting("data/images/bg.png");
    EXPECT_EQ(again, object);
    EXPECT_EQ(registry.uses("data/images/bg.png"), 2);
    EXPECT_EQ(object->referenceCount(), 2);

    registry.giveBack("data/images/bg.png");
    object->release();
    EXPECT_EQ(registry.uses("data/images/bg.png"), 1);
    // The last use forgets the name without destroying the object; the release that follows does
    // that.
    registry.giveBack("data/images/bg.png");
    EXPECT_EQ(object->release(), 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(registry.uses("data/images/bg.png"), 0);
    EXPECT_EQ(registry.objectFor("data/images/bg.png"), nullptr);
}

TEST(ResourceRegistryTest, NullKeysAndUnknownNamesDoNothing) {
    ResourceRegistry registry;
    int destroyed = 0;
    Counted object(&destroyed);
    object.retain();  // lives on the stack; keep release from deleting it
    registry.registerObject(nullptr, &object);
    EXPECT_EQ(registry.acquireExisting(nullptr), nullptr);
    registry.registerObject("x", &object);
    registry.giveBack("y");
    registry.giveBack(nullptr);
    EXPECT_EQ(registry.uses("x"), 1);
    // Creation and the retain above make 2. Neither the registration nor the give-back of an
    // unknown name may change it.
    EXPECT_EQ(object.referenceCount(), 2);
    registry.giveBack("x");
    EXPECT_EQ(registry.uses("x"), 0);
}
