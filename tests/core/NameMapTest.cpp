#include <gtest/gtest.h>

#include "core/NameMap.h"

namespace {
int p = 1, q = 2, r = 3;
}

TEST(NameMapTest, TreeShapeFollowsInsertionAndEraseOfTheRoot) {
    NameMap map;
    map.insert("m", &p);
    map.insert("f", &q);
    map.insert("t", &r);
    EXPECT_STREQ(map.rootKey(), "m");
    EXPECT_STREQ(map.lowerKey("m"), "f");
    EXPECT_STREQ(map.higherKey("m"), "t");

    EXPECT_EQ(map.erase("m"), &p);
    EXPECT_STREQ(map.rootKey(), "f");
    EXPECT_STREQ(map.higherKey("f"), "t");
    EXPECT_EQ(map.lowerKey("f"), nullptr);
    EXPECT_EQ(map.find("m"), nullptr);
    EXPECT_EQ(map.find("t"), &r);
}

TEST(NameMapTest, EraseMovesTheHigherSubtreeBelowTheHighestLowerKey) {
    NameMap map;
    for (const char* key : {"m", "f", "c", "h", "t", "p", "w"}) {
        map.insert(key, &p);
    }
    map.erase("m");
    EXPECT_STREQ(map.rootKey(), "f");
    EXPECT_STREQ(map.higherKey("h"), "t");
    for (const char* key : {"f", "c", "h", "t", "p", "w"}) {
        EXPECT_EQ(map.find(key), &p) << key;
    }
    map.erase("h");  // a leaf with a higher subtree: t takes its place
    EXPECT_STREQ(map.higherKey("f"), "t");
    EXPECT_EQ(map.find("p"), &p);
}

TEST(NameMapTest, ErasingTheOnlyNodeEmptiesTheMap) {
    NameMap map;
    map.insert("Title", &p);
    EXPECT_EQ(map.erase("Title"), &p);
    EXPECT_EQ(map.rootKey(), nullptr);
    EXPECT_EQ(map.find("Title"), nullptr);
    EXPECT_EQ(map.erase("Title"), nullptr);
}

TEST(NameMapTest, DuplicateKeysAreFoundInInsertionOrder) {
    NameMap map;
    map.insert("x", &p);
    map.insert("x", &q);
    EXPECT_EQ(map.find("x"), &p);
    EXPECT_EQ(map.erase("x"), &p);
    EXPECT_EQ(map.find("x"), &q);
    EXPECT_EQ(map.erase("x"), &q);
    EXPECT_EQ(map.find("x"), nullptr);
}

TEST(NameMapTest, KeysAreCaseSensitiveCopies) {
    NameMap map;
    char key[] = "Game";
    map.insert(key, &p);
    map.insert("game", &q);
    key[0] = 'X';
    EXPECT_EQ(map.find("Game"), &p);
    EXPECT_EQ(map.find("game"), &q);
    EXPECT_EQ(map.find("GAME"), nullptr);
}

TEST(NameMapTest, NullKeysDoNothing) {
    NameMap map;
    map.insert(nullptr, &p);
    EXPECT_EQ(map.rootKey(), nullptr);
    map.insert("a", &p);
    EXPECT_EQ(map.find(nullptr), nullptr);
    EXPECT_EQ(map.erase(nullptr), nullptr);
    EXPECT_EQ(map.find("a"), &p);
}

TEST(NameMapTest, ManyKeysAreAllFoundAndErased) {
    NameMap map;
    char keys[200][8];
    for (int i = 0; i < 200; ++i) {
        snprintf(keys[i], sizeof keys[i], "k%03d", (i * 37) % 200);
        map.insert(keys[i], keys[i]);
    }
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(map.find(keys[i]), keys[i]);
    }
    for (int i = 0; i < 200; i += 2) {
        ASSERT_EQ(map.erase(keys[i]), keys[i]);
    }
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(map.find(keys[i]), i % 2 ? keys[i] : nullptr) << keys[i];
    }
}
