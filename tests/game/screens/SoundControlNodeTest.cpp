// The sound node driven by scripted keys and frame times, with a keeper that
// records every change it is handed; the mixer's levels are read back.
#include "game/screens/SoundControlNode_internal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "audio/MixLevels.h"
#include "core/FileLayer.h"
#include "core/KeyCode.h"
#include "game/screens/GameScreens.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/TempDir.h"

namespace {

// A sixty-fourth of a second is exact in binary, so frames add up without rounding.
constexpr float Frame = 1.0f / 64.0f;

// Stands in for the settings store. A change replaces what settings() returns, so the node's next
// read sees it, and a copy goes on the list. Each entry is therefore the whole settings after one
// change, and the length of the list counts how often the node handed one over.
class RecordingKeeper : public SettingsKeeper {
public:
    const Settings& settings() override { return kept; }
    int change(const Settings& changed) override {
        kept = changed;
        changes.push_back(changed);
        // The answer is 1 for every change, so with this keeper the node never meets another one.
        return 1;
    }

    // Tests write here directly to choose the settings a node starts from; that adds nothing to
    // the list of changes.
    Settings kept;
    std::vector<Settings> changes;
};

class SoundControlNodeTest : public ::testing::Test {
protected:
    // The mixer's levels are reached through free functions and outlive a test, so full level is
    // put back for whichever test runs next.
    void TearDown() override {
        setMusicLevel(1.0f);
        setEffectsLevel(1.0f);
    }

    // Enters the node and runs the first frame, with nothing held.
    void start(SoundControlNode& node) {
        // The owner goes in before enter(), since the held keys and the full screen state come
        // from it.
        node.owner = &owner;
        ASSERT_EQ(node.enter(), 1);
        ASSERT_EQ(node.update(Frame), 1);
    }
    // One frame with code held, then one with it let go.
    void tap(SoundControlNode& node, int code) {
        // The second frame, with the key up, is what makes the next tap of the same key a new
        // press. ASSERT macros return from the function they stand in, which is why these helpers
        // return void.
        owner.press(code);
        ASSERT_EQ(node.update(Frame), 1);
        owner.releaseKey(code);
        ASSERT_EQ(node.update(Frame), 1);
    }

    ScriptedKeys owner;
    RecordingKeeper keeper;
};

}  // namespace

TEST_F(SoundControlNodeTest, EnteringAppliesTheKeptVolumesToTheLevels) {
    struct Case {
        int musicOn;
        int musicVolume;
        int effectsVolume;
        float musicLevel;
        float effectsLevel;
    };
    // A level is the volume divided by 100, and the music's is 0 whenever the music is off. In {0,
    // 80, 60} the music is silent in spite of its 80, while the effects play at 0.6.
    const Case cases[] = {
        {1, 100, 100, 1.0f, 1.0f}, {1, 50, 30, 0.5f, 0.3f}, {0, 80, 60, 0.0f, 0.6f},
        {1, 0, 100, 0.0f, 1.0f},   {0, 100, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        keeper.kept.musicOn = c.musicOn;
        keeper.kept.musicVolume = c.musicVolume;
        keeper.kept.effectsVolume = c.effectsVolume;
        // No case expects 0.77, so a level that enter() failed to set would show.
        setMusicLevel(0.77f);
        setEffectsLevel(0.77f);
        SoundControlNode node(&keeper);
        node.owner = &owner;
        // No frame is run after this, so the levels checked below come from entering alone.
        ASSERT_EQ(node.enter(), 1);
        EXPECT_FLOAT_EQ(musicLevel(), c.musicLevel) << c.musicVolume << " " << c.musicOn;
        EXPECT_FLOAT_EQ(effectsLevel(), c.effectsLevel) << c.effectsVolume;
    }
    EXPECT_TRUE(keeper.changes.empty()) << "entering changes nothing";
}

TEST_F(SoundControlNodeTest, EachPressChangesTheLevelsAndIsHandedToTheKeeper) {
    SoundControlNode node(&keeper);
    start(node);

    tap(node, KeyM);
    ASSERT_EQ(keeper.changes.size(), 1u);
    EXPECT_EQ(keeper.changes[0].musicOn, 0);
    EXPECT_FLOAT_EQ(musicLevel(), 0.0f);
    EXPECT_FLOAT_EQ(effectsLevel(), 1.0f) << "effects still play with the music off";

    // Held for many frames, a key acts once.
    owner.press(KeyMinus);
    // A hundred frames with the key down make one step, from 100 to 90, and one more change on the
    // list.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(node.update(Frame), 1);
    }
    owner.releaseKey(KeyMinus);
    ASSERT_EQ(node.update(Frame), 1);
    ASSERT_EQ(keeper.changes.size(), 2u);
    EXPECT_EQ(keeper.changes[1].musicVolume, 90);
    EXPECT_EQ(keeper.changes[1].effectsVolume, 90);
    EXPECT_EQ(keeper.changes[1].musicOn, 0) << "the music stays off";
    EXPECT_FLOAT_EQ(musicLevel(), 0.0f);
    EXPECT_FLOAT_EQ(effectsLevel(), 0.9f);

    // The pad's minus takes both volumes from 90 to 80 while the music is off, and M then brings
    // the music back at the lowered 0.8. That is two more changes, four in all.
    tap(node, KeyPadMinus);
    tap(node, KeyM);
    ASSERT_EQ(keeper.changes.size(), 4u);
    EXPECT_EQ(keeper.kept.musicOn, 1);
    EXPECT_FLOAT_EQ(musicLevel(), 0.8f);
    EXPECT_FLOAT_EQ(effectsLevel(), 0.8f);

    // From 80 the first two presses reach 90 and 100. The third alters nothing, so the keeper is
    // not called and the count stops at 4 + 2 = 6.
    tap(node, KeyEquals);
    tap(node, KeyPadPlus);
    tap(node, KeyPadPlus);
    EXPECT_EQ(keeper.changes.size(), 6u) << "the third plus found both at 100";
    EXPECT_EQ(keeper.kept.musicVolume, 100);
    EXPECT_EQ(keeper.kept.effectsVolume, 100);
    EXPECT_FLOAT_EQ(musicLevel(), 1.0f);
    EXPECT_STREQ(node.shownNote(), "VOLUME 100%") << "the note shows even at the limit";
}

TEST_F(SoundControlNodeTest, VolumesStepDownToSilenceAndStop) {
    SoundControlNode node(&keeper);
    start(node);
    // Ten presses take 100 down to 0 in steps of 10. The last two find both volumes at 0 already,
    // so only ten changes are handed over.
    for (int i = 0; i < 12; ++i) {
        tap(node, KeyMinus);
    }
    EXPECT_EQ(keeper.changes.size(), 10u);
    EXPECT_EQ(keeper.kept.musicVolume, 0);
    EXPECT_EQ(keeper.kept.effectsVolume, 0);
    EXPECT_FLOAT_EQ(musicLevel(), 0.0f);
    EXPECT_FLOAT_EQ(effectsLevel(), 0.0f);
    EXPECT_STREQ(node.shownNote(), "VOLUME 0%");
}

TEST_F(SoundControlNodeTest, KeysHeldWhenTheScreenComesUpWaitForTheirRelease) {
    SoundControlNode node(&keeper);
    node.owner = &owner;
    // Both keys are down before enter(), so the node must take them as already held and not as
    // presses made on this screen.
    owner.press(KeyM);
    owner.press(KeyEquals);
    ASSERT_EQ(node.enter(), 1);
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(node.update(Frame), 1);
    }
    EXPECT_TRUE(keeper.changes.empty());
    EXPECT_EQ(node.shownNote(), nullptr);
    owner.releaseAll();
    // One frame with the keys up has to pass before M can count again; the release itself changes
    // nothing.
    ASSERT_EQ(node.update(Frame), 1);
    tap(node, KeyM);
    EXPECT_EQ(keeper.changes.size(), 1u);
}

TEST_F(SoundControlNodeTest, TheNoteShowsThenFadesWithTheFrames) {
    SoundControlNode node(&keeper);
    start(node);
    EXPECT_EQ(node.shownNote(), nullptr);
    EXPECT_FLOAT_EQ(node.noteOpacity(), 0.0f);
    EXPECT_EQ(node.secondsUntilChange(), Node::Still) << "no note, nothing to draw";

    // Not a tap: its second frame would already run 1/64 s off the note's time.
    owner.press(KeyM);
    ASSERT_EQ(node.update(Frame), 1);
    EXPECT_STREQ(node.shownNote(), "MUSIC OFF");
    EXPECT_FLOAT_EQ(node.noteOpacity(), 1.0f);
    // The frame that brings up the note takes nothing off its time, so a full second is left
    // before the fade.
    EXPECT_FLOAT_EQ(node.secondsUntilChange(), 1.0f) << "still until the fade begins";

    // Frame times are powers of two: the sums are exact. Held or not, the
    // note runs its time; it stands still until its fade, which changes it
    // every frame (0).
    const float still = Node::Still;
    struct Stage {
        float dt;
        bool shown;
        float opacity;
        float untilChange;
    };
    // The note stands at full opacity for 1 s and then fades over 0.5 s, its opacity being the
    // time left divided by 0.5. With 0.25 s left it is 0.5, with 0.125 s left 0.25. Each row's
    // time adds to those before it.
    const Stage stages[] = {
        {0.5f, true, 1.0f, 0.5f},                                   // 0.5 s gone
        {0.5f, true, 1.0f, 0.0f},                                   // 1.0 s: the fade begins
        {0.25f, true, 0.5f, 0.0f},                                  // halfway through the fade
        {0.125f, true, 0.25f, 0.0f}, {0.125f, false, 0.0f, still},  // 1.5 s: gone
        {1.0f, false, 0.0f, still},
    };
    for (const Stage& s : stages) {
        ASSERT_EQ(node.update(s.dt), 1);
        EXPECT_EQ(node.shownNote() != nullptr, s.shown) << node.noteLeft;
        EXPECT_FLOAT_EQ(node.noteOpacity(), s.opacity) << node.noteLeft;
        EXPECT_EQ(node.secondsUntilChange(), s.untilChange) << node.noteLeft;
    }

    // A new press starts the time again, with the new words.
    owner.releaseAll();
    // M is still held from the first press, so it needs a frame up before it can act again.
    ASSERT_EQ(node.update(Frame), 1);
    owner.press(KeyM);
    ASSERT_EQ(node.update(Frame), 1);
    EXPECT_STREQ(node.shownNote(), "MUSIC ON");
    EXPECT_FLOAT_EQ(node.noteOpacity(), 1.0f);
}

TEST_F(SoundControlNodeTest, AFullScreenChangeWhileRunningIsKept) {
    keeper.kept.musicVolume = 40;
    keeper.kept.fullscreen = 0;
    owner.fullscreen = 1;  // as a command line asks for one run
    SoundControlNode node(&keeper);
    // The owner is full screen while the settings say window. The node takes the state it starts
    // with as its base, so the difference alone is not handed over.
    start(node);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(node.update(Frame), 1);
    }
    EXPECT_TRUE(keeper.changes.empty()) << "the state at the start is not a change";

    // Back to the window the settings already name: nothing new to keep.
    owner.fullscreen = 0;
    ASSERT_EQ(node.update(Frame), 1);
    EXPECT_TRUE(keeper.changes.empty());

    owner.fullscreen = 1;
    ASSERT_EQ(node.update(Frame), 1);
    // A second frame in the same state shows that the change is handed over once, not on every
    // frame.
    ASSERT_EQ(node.update(Frame), 1);
    ASSERT_EQ(keeper.changes.size(), 1u);
    EXPECT_EQ(keeper.changes[0].fullscreen, 1);
    EXPECT_EQ(keeper.changes[0].musicVolume, 40) << "the rest as kept";

    owner.fullscreen = 0;
    ASSERT_EQ(node.update(Frame), 1);
    ASSERT_EQ(keeper.changes.size(), 2u);
    EXPECT_EQ(keeper.changes[1].fullscreen, 0);
    EXPECT_EQ(node.shownNote(), nullptr) << "full screen speaks for itself";
}

// G in play goes through the real settings file: each press is written at
// once, the player's other lines stay, and the next run starts as left.
TEST_F(SoundControlNodeTest, GTurnsTheGuideOffAndOnAndTheFileKeepsIt) {
    TempDir dir;
    // The file has a comment line and a volume but no line for the guide, so the guide starts from
    // its default.
    const std::string path = dir.write("settings", "# mine\nmusic-volume = 40\n");
    SettingsStore store(path, FileLayer::system());
    ASSERT_EQ(store.load(), 1);
    ASSERT_EQ(store.settings().landingGuide, 1) << "on when the file does not say";
    SoundControlNode node(&store);
    start(node);

    tap(node, KeyG);
    EXPECT_EQ(store.settings().landingGuide, 0);
    EXPECT_STREQ(node.shownNote(), "GUIDE OFF");
    // The file is read right after the tap, with no call to save in between, so the write must
    // have happened during the tap.
    const std::string written = contents(path);
    EXPECT_NE(written.find("landing-guide = off\n"), std::string::npos) << written;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the file still begins with the player's own lines.
    EXPECT_EQ(written.rfind("# mine\nmusic-volume = 40\n", 0), 0u) << written;
    {
        // A second store on the same path knows only what is on disk, as a new run of the program
        // would.
        SettingsStore nextRun(path, FileLayer::system());
        ASSERT_EQ(nextRun.load(), 1);
        EXPECT_EQ(nextRun.settings().landingGuide, 0);
        EXPECT_EQ(nextRun.settings().musicVolume, 40);
    }

    tap(node, KeyG);
    EXPECT_EQ(store.settings().landingGuide, 1);
    EXPECT_STREQ(node.shownNote(), "GUIDE ON");
    EXPECT_NE(contents(path).find("landing-guide = on\n"), std::string::npos);
    EXPECT_FLOAT_EQ(musicLevel(), 0.4f) << "the sound is left as it was";
}

TEST_F(SoundControlNodeTest, WithoutAKeeperTheNodeKeepsItsOwnSettings) {
    // With a null keeper the node starts from default settings, music on and volumes at 100, and
    // its own copy takes the changes.
    SoundControlNode node(nullptr);
    start(node);
    EXPECT_EQ(node.settings().musicOn, 1);
    tap(node, KeyM);
    tap(node, KeyMinus);
    EXPECT_EQ(node.settings().musicOn, 0);
    EXPECT_EQ(node.settings().musicVolume, 90);
    EXPECT_FLOAT_EQ(musicLevel(), 0.0f);
    EXPECT_FLOAT_EQ(effectsLevel(), 0.9f);

    // Entering again applies what it kept.
    setEffectsLevel(1.0f);
    ASSERT_EQ(node.enter(), 1);
    EXPECT_FLOAT_EQ(effectsLevel(), 0.9f);
}

// The program hands the settings over before it builds the screens; the
// levels are set then, before any screen starts its music.
TEST_F(SoundControlNodeTest, HandingTheSettingsToTheScreensSetsTheLevelsAtOnce) {
    keeper.kept.musicOn = 0;
    keeper.kept.effectsVolume = 70;
    ScreenProfile profile;
    profile.settings = &keeper;
    // Building the screens is enough to set the levels; no screen is entered here.
    GameScreens screens(profile);
    EXPECT_FLOAT_EQ(musicLevel(), 0.0f);
    EXPECT_FLOAT_EQ(effectsLevel(), 0.7f);
    // The braces matter: with round brackets this line would declare a function instead of
    // building an object.
    GameScreens unsetScreens{ScreenProfile()};
    EXPECT_FLOAT_EQ(effectsLevel(), 0.7f) << "no settings: the levels are left as they are";
    EXPECT_TRUE(keeper.changes.empty());
}
