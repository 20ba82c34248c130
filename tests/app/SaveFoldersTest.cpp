/*
 * Checks where the scores and settings files go, following the XDG base folders with HOME as the
 * fallback. The forms with arguments are pure path rules and are tested by table. The forms
 * without arguments read the environment, so their test sets the variables first.
 */
#include "app/SaveFolders.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveFoldersTest, FollowsTheXdgRulesWithHomeAsTheFallback) {
    // An XDG value counts only if it is an absolute path; empty or relative ones are treated as
    // unset. A slash at the end is not doubled, so "/xdg/" and "/xdg" give the same file. With
    // neither folder usable the path is empty.
    struct Case {
        const char* xdg;  // XDG_DATA_HOME or XDG_CONFIG_HOME; null when unset
        const char* home;
        const char* scores;
        const char* settings;
    } const cases[] = {
        {"/xdg", "/home/ann", "/xdg/trimarble/scores", "/xdg/trimarble/settings"},
        {"/xdg/", "/home/ann", "/xdg/trimarble/scores", "/xdg/trimarble/settings"},
        {nullptr, "/home/ann", "/home/ann/.local/share/trimarble/scores",
         "/home/ann/.config/trimarble/settings"},
        {"", "/home/ann", "/home/ann/.local/share/trimarble/scores",
         "/home/ann/.config/trimarble/settings"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/trimarble/scores",
         "/home/ann/.config/trimarble/settings"},
        {"./xdg", "/home/ann/", "/home/ann/.local/share/trimarble/scores",
         "/home/ann/.config/trimarble/settings"},
        {"/xdg", nullptr, "/xdg/trimarble/scores", "/xdg/trimarble/settings"},
        {"/", "/home/ann", "/trimarble/scores", "/trimarble/settings"},
        {nullptr, nullptr, "", ""},
        {"", "", "", ""},
        {"xdg", "home", "", ""},
    };
    for (const Case& c : cases) {
        std::string what = std::string("XDG ") + (c.xdg ? c.xdg : "(unset)") + ", HOME " +
                           (c.home ? c.home : "(unset)");
        // The same xdg value goes to both functions, once as the data folder and once as the
        // settings folder.
        EXPECT_EQ(c.scores, scoresFilePath(c.xdg, c.home)) << what;
        EXPECT_EQ(c.settings, settingsFilePath(c.xdg, c.home)) << what;
    }
}

TEST(SaveFoldersTest, ReadsEachFileItsOwnVariable) {
    // The two folders differ, so a function that read the other's variable would give the wrong
    // path.
    setenv("XDG_DATA_HOME", "/data-home", 1);
    setenv("XDG_CONFIG_HOME", "/config-home", 1);
    setenv("HOME", "/home/ann", 1);
    EXPECT_EQ("/data-home/trimarble/scores", scoresFilePath());
    EXPECT_EQ("/config-home/trimarble/settings", settingsFilePath());
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ("/home/ann/.config/trimarble/settings", settingsFilePath());
}

}  // namespace
