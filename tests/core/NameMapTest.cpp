/*
 * Checks a map from names to pointers that is kept as a search tree without rebalancing: the first
 * key inserted is the root, smaller keys go to the lower side and greater ones to the higher side.
 * Erasing a key with two subtrees puts the lower one in its place and hangs the higher one below
 * that subtree's highest key. The tests follow this through rootKey, lowerKey and higherKey, and
 * through find and erase, which answer the stored pointer or null.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/NameMap.h"

namespace {
// Only the addresses are compared, to tell which insert a result came from; the numbers are not
// read.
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

    // m has both subtrees, so f moves up to the root and t, once m's higher child, hangs on f's
    // higher side.
    EXPECT_EQ(map.erase("m"), &p);
    EXPECT_STREQ(map.rootKey(), "f");
    EXPECT_STREQ(map.higherKey("f"), "t");
    EXPECT_EQ(map.lowerKey("f"), nullptr);
    EXPECT_EQ(map.find("m"), nullptr);
    EXPECT_EQ(map.find("t"), &r);
}

TEST(NameMapTest, EraseMovesTheHigherSubtreeBelowTheHighestLowerKey) {
    NameMap map;
    // The order gives the shape: m at the root, f below it with c and h, t below it with p and w.
    for (const char* key : {"m", "f", "c", "h", "t", "p", "w"}) {
        map.insert(key, &p);
    }
    map.erase("m");
    EXPECT_STREQ(map.rootKey(), "f");
    // h is the highest key below f, so the whole subtree of t is hung there and stays above the
    // lower keys.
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
    // erase takes the same entry that find answers, the oldest one, so the second value comes to
    // light only afterwards.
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
    // The caller's buffer now reads "Xame"; finding "Game" below shows that the map does not lean
    // on that memory.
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
        // 37 and 200 share no factor, so the 200 keys are distinct but arrive out of order: i = 1
        // gives k037 and i = 6 gives 222 % 200, k022. Sorted input would make the tree one long
        // chain.
        snprintf(keys[i], sizeof keys[i], "k%03d", (i * 37) % 200);
        map.insert(keys[i], keys[i]);
    }
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(map.find(keys[i]), keys[i]);
    }
    // Erasing by even i removes keys scattered over the tree; those with odd i must survive the
    // relinking.
    for (int i = 0; i < 200; i += 2) {
        ASSERT_EQ(map.erase(keys[i]), keys[i]);
    }
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(map.find(keys[i]), i % 2 ? keys[i] : nullptr) << keys[i];
    }
}

// Erasing below the root relinks the parent's side the erased key hung on,
// and every other link stays.
TEST(NameMapTest, EraseBelowTheRootRelinksTheParentsSide) {
    struct Link {
        const char* key;
        const char* lower;  // null: none
        const char* higher;
    };
    struct Case {
        std::vector<const char*> inserted;  // in order; the first is the root
        const char* erased;
        std::vector<Link> shape;  // every key left, with its links
    };
    // m has f and t below it, f has c and h, and t has p and w, so a case can erase a leaf or a
    // key with two children on either side.
    const std::vector<const char*> full = {"m", "f", "t", "c", "h", "p", "w"};
    const Case cases[] = {
        // Both subtrees: the lower one takes the erased place, the higher one
        // hangs below its highest key.
        {full,
         "f",
         {{"m", "c", "t"}, {"c", nullptr, "h"}, {"h", nullptr, nullptr}, {"t", "p", "w"}}},
        {full,
         "t",
         {{"m", "f", "p"}, {"f", "c", "h"}, {"p", nullptr, "w"}, {"w", nullptr, nullptr}}},
        // Leaves: only the parent's link goes.
        {full, "c", {{"m", "f", "t"}, {"f", nullptr, "h"}, {"t", "p", "w"}}},
        {full, "w", {{"m", "f", "t"}, {"f", "c", "h"}, {"t", "p", nullptr}}},
        // One subtree: it moves up whole, on the side the erased key was.
        {{"m", "f", "c", "a"}, "f", {{"m", "c", nullptr}, {"c", "a", nullptr}}},
        {{"m", "t", "w", "x"}, "t", {{"m", nullptr, "w"}, {"w", nullptr, "x"}}},
    };
    int values[7] = {};
    for (const Case& c : cases) {
        NameMap map;
        // Taken from the insert loop, so that erase is checked against the value stored under that
        // very key and not just any value.
        void* erasedValue = nullptr;
        for (size_t i = 0; i < c.inserted.size(); ++i) {
            map.insert(c.inserted[i], &values[i]);
            if (std::strcmp(c.inserted[i], c.erased) == 0) {
                erasedValue = &values[i];
            }
        }
        EXPECT_EQ(map.erase(c.erased), erasedValue) << c.erased;
        EXPECT_EQ(map.find(c.erased), nullptr) << c.erased;
        EXPECT_STREQ(map.rootKey(), "m") << c.erased;
        for (const Link& link : c.shape) {
            EXPECT_NE(map.find(link.key), nullptr) << c.erased << ": " << link.key;
            // EXPECT_STREQ takes two null pointers as equal, so a null in the table demands that
            // there is no child on that side.
            EXPECT_STREQ(map.lowerKey(link.key), link.lower) << c.erased << ": " << link.key;
            EXPECT_STREQ(map.higherKey(link.key), link.higher) << c.erased << ": " << link.key;
        }
    }
}
