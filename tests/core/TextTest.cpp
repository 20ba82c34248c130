/*
 * Pins down the string handling the rest of the program leans on: an owning string that can hold
 * null, the folder taken from the program's own path, and the extension check on file names. The
 * Text and extension tests stand alone. The command line tests share one process-wide singleton
 * whose state outlives each test, so those in CommandLineSingletonTest hold only in a process
 * where nothing has touched it yet.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CommandLine.h"
#include "core/FileExtension.h"
#include "core/Text.h"

// Null is a state of its own, distinct from "": reads treat it as empty, yet c_str() still answers
// null, and assign moves the object in and out of that state.
TEST(TextTest, NullIsEmptyForReadsAndNullForStores) {
    Text empty(nullptr);
    EXPECT_EQ(empty.c_str(), nullptr);
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(empty.charAt(0), 0);
    empty.truncate(0);
    EXPECT_EQ(empty.c_str(), nullptr);
    EXPECT_TRUE(empty.assign("abc"));
    EXPECT_STREQ(empty.c_str(), "abc");
    EXPECT_TRUE(empty.assign(nullptr));
    EXPECT_EQ(empty.c_str(), nullptr);
}

TEST(TextTest, CharAtAndTruncateStayInsideTheString) {
    Text text("marble");
    EXPECT_EQ(text.charAt(0), 'm');
    EXPECT_EQ(text.charAt(5), 'e');
    EXPECT_EQ(text.charAt(6), 0);
    // An index far past the end answers 0 just as the terminator's own index 6 does, so callers
    // can scan without checking the length first.
    EXPECT_EQ(text.charAt(600), 0);
    // Truncating to the present length or beyond changes nothing; only a smaller value cuts, so
    // truncate never lengthens the string.
    text.truncate(6);
    text.truncate(100);
    EXPECT_STREQ(text.c_str(), "marble");
    text.truncate(3);
    EXPECT_STREQ(text.c_str(), "mar");
    EXPECT_EQ(text.length(), 3u);
}

TEST(TextTest, CopiesOwnTheirCharacters) {
    Text a("one");
    Text b(a);
    a.assign("two");
    EXPECT_STREQ(b.c_str(), "one");
    // Equal pointers would mean a shared buffer, where changing one string could change or free
    // the other's characters.
    EXPECT_NE(a.c_str(), b.c_str());
}

// Unlike a Text built from null, a joined one has characters even when both operands are null: the
// result is then "".
TEST(TextTest, ConcatTreatsNullAsEmptyAndNeverAnswersNull) {
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    };
    const Case cases[] = {
        {"data/", "images/bg.png", "data/images/bg.png"},
        {nullptr, "x", "x"},
        {"x", nullptr, "x"},
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        Text a(c.a);
        Text b(c.b);
        Text joined = Text::concat(a, b);
        ASSERT_NE(joined.c_str(), nullptr);
        EXPECT_STREQ(joined.c_str(), c.joined);
        // The same row again with a plain C string as the second operand, which must treat null
        // alike.
        EXPECT_STREQ(Text::concat(a, c.b).c_str(), c.joined);
    }
}

class CommandLineTest : public ::testing::Test {
protected:
    // Gives the program path to the singleton and reads back the folder it derived. A missing base
    // comes back as "<null>", since building a std::string from a null pointer is undefined.
    std::string baseFor(int argc, const char* program) {
        char* argv[] = {const_cast<char*>(program), nullptr};
        // The singleton is never released: it lives until the program ends.
        CommandLine::instance()->setBaseDirectory(argc, argv);
        const Text* base = CommandLine::baseDirectory();
        return base && base->c_str() ? base->c_str() : "<null>";
    }
};

TEST_F(CommandLineTest, BaseDirectoryKeepsEverythingUpToTheLastSeparator) {
    struct Case {
        int argc;
        const char* program;
        const char* base;
    };
    // Both slash kinds count as separators and the later one wins, whichever kind it is:
    // "a\\b/game" keeps "a\\b/". Without a separator the base is "./". In the last row argv[0]
    // does hold a path, so the "./" there comes from argc being 0.
    const Case cases[] = {
        {1, "/usr/lib/games/trimarble/trimarble", "/usr/lib/games/trimarble/"},
        {1, "build/trimarble", "build/"},
        {1, "C:\\games\\trimarble.exe", "C:\\games\\"},
        {1, "a/b\\c/d\\game", "a/b\\c/d\\"},
        {1, "a\\b/game", "a\\b/"},
        {1, "trimarble", "./"},
        {1, "/trimarble", "/"},
        {1, "", "./"},
        {0, "ignored/when/no/arguments", "./"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(baseFor(c.argc, c.program), c.base) << c.program;
    }
}

TEST_F(CommandLineTest, AssetPathsAreThePlainConcatenation) {
    baseFor(1, "/opt/trimarble/trimarble");
    Text* path = makeAssetPath("data/images/title.png");
    EXPECT_STREQ(path->c_str(), "/opt/trimarble/data/images/title.png");
    // The caller owns the path it gets: one release brings the count to 0, so no other reference
    // was left behind.
    EXPECT_EQ(path->release(), 0);
}

TEST(CommandLineSingletonTest, AssetPathBeforeTheBaseDirectoryIsTheRelativePath) {
    // An earlier setBaseDirectory in this process would leave a base in place and make the
    // expectations below meaningless, so the test stops here in that case.
    ASSERT_EQ(CommandLine::baseDirectory(), nullptr) << "runs in a fresh process";
    Text* path = makeAssetPath("data/sounds/pin.wav");
    EXPECT_STREQ(path->c_str(), "data/sounds/pin.wav");
    path->release();
    Text* none = makeAssetPath(nullptr);
    EXPECT_EQ(none->c_str(), nullptr);
    none->release();
}

// The first call creates the object with a count of 1 and later calls each add one, so the exact
// numbers need a process in which instance() has not been called before.
TEST(CommandLineSingletonTest, EveryLaterInstanceCallAddsAReference) {
    CommandLine* first = CommandLine::instance();
    EXPECT_EQ(first->referenceCount(), 1);
    CommandLine* second = CommandLine::instance();
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->referenceCount(), 2);
    CommandLine::instance();
    EXPECT_EQ(first->referenceCount(), 3);
}

TEST(FileExtensionTest, OnlyTheFirstOccurrenceCountsAndOnlyAtTheEnd) {
    struct Case {
        const char* path;
        const char* extension;
        int expected;
    };
    // The search ignores case and judges the first match alone. In "a.png.png" that match is at
    // index 1, not at the end, so the answer is 0; in "music.xm/bgm.xm" the folder name supplies
    // the early match.
    const Case cases[] = {
        {"data/images/title.png", ".png", 1},
        {"DATA/IMAGES/TITLE.PNG", ".png", 1},
        {"photo.JPG", ".jpg", 1},
        {"a.png.png", ".png", 0},
        {"a.png.bak", ".png", 0},
        {"a.jpeg", ".jpg", 0},
        {"png", ".png", 0},
        {"music.xm/bgm.xm", ".xm", 0},
        {"", ".png", 0},
        {nullptr, ".png", 0},
        {"a.png", nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasExtension(c.path, c.extension), c.expected)
            << (c.path ? c.path : "(null)") << " " << (c.extension ? c.extension : "(null)");
    }
}
