#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "app/Scene.h"
#include "core/KeyCode.h"
#include "platform/MessageBox.h"
#include "platform/ViewFit.h"
#include "platform/Window.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/XInputDriver.h"

namespace {

using Log = std::vector<std::string>;

// Logs its calls as "name:call" and runs an optional action on update.
class ProbeNode : public Node {
public:
    ProbeNode(const char* name, Log* log) : Node(name), log(log) {}

    int enter() override {
        ownerAtEnter = owner;
        keyAtEnter = isKeyDown(1);
        switchAtEnter = switchScene("Other");
        return record("enter", 1);
    }
    int leave() override { return record("leave", 1); }
    int update(float dt) override {
        ++updates;
        lastDt = dt;
        int answer = onUpdate ? onUpdate(*this) : 1;
        return record("update", answer);
    }
    int draw(float) override {
        ++draws;
        return record("draw", drawAnswer);
    }

    std::function<int(ProbeNode&)> onUpdate;
    int drawAnswer = 1;
    int updates = 0;
    int draws = 0;
    float lastDt = -1.0f;
    NodeOwner* ownerAtEnter = reinterpret_cast<NodeOwner*>(1);
    int keyAtEnter = -1;
    int switchAtEnter = -1;

private:
    int record(const char* call, int answer) {
        log->push_back(std::string(getName()) + ":" + call);
        return answer;
    }
    Log* log;
};

// An application without a window: scenes, frames and overlaps only.
class Headless : public ApplicationBase {};

std::vector<Event> drain(Node& node) {
    std::vector<Event> events;
    Event e;
    while (node.events->pop(&e)) {
        events.push_back(e);
    }
    return events;
}

}  // namespace

// --- scenes ---

TEST(ApplicationSceneTest, AddingTheSameSceneTwiceEntersAndRetainsItOnce) {
    Log log;
    ProbeNode node("n", &log);
    Scene* scene = new Scene("Title");
    scene->addNode(&node, 0);
    {
        Headless app;
        EXPECT_EQ(app.addScene(scene), 1);
        EXPECT_EQ(app.addScene(scene), 0);
        EXPECT_EQ(app.addScene(nullptr), 0);
        EXPECT_EQ(log, (Log{"n:enter"}));
        EXPECT_EQ(scene->referenceCount(), 2);
        EXPECT_EQ(app.getCurrentScene(), scene);
        EXPECT_EQ(scene->owner, &app);
    }
    // The application gave its reference back.
    EXPECT_EQ(scene->referenceCount(), 1);
    scene->release();
}

TEST(ApplicationSceneTest, TwoScenesWithOneNameAreBothKeptAndTheFirstIsFound) {
    Scene* first = new Scene("Game");
    Scene* second = new Scene("Game");
    {
        Headless app;
        EXPECT_EQ(app.addScene(first), 1);
        EXPECT_EQ(app.addScene(second), 1);
        EXPECT_EQ(app.findScene("Game"), first);
        EXPECT_EQ(first->referenceCount(), 2);
        EXPECT_EQ(second->referenceCount(), 2);
        EXPECT_EQ(second->owner, &app);
        EXPECT_EQ(app.getCurrentScene(), first);
    }
    EXPECT_EQ(first->referenceCount(), 1);
    EXPECT_EQ(second->referenceCount(), 1);
    first->release();
    second->release();
}

TEST(ApplicationSceneTest, TheFirstSceneIsEnteredBeforeItsNodesHaveAnOwner) {
    Log log;
    ProbeNode node("n", &log);
    Scene* title = new Scene("Title");
    Scene* other = new Scene("Other");
    title->addNode(&node, 0);
    Headless fresh;
    fresh.addScene(title);
    fresh.addScene(other);
    EXPECT_EQ(node.ownerAtEnter, nullptr);
    EXPECT_EQ(node.keyAtEnter, 0);
    EXPECT_EQ(node.switchAtEnter, 0);
    EXPECT_EQ(fresh.getCurrentScene(), title);
    // From the first frame on the walks hand the node its owner.
    fresh.updateFrame(0.01f);
    EXPECT_EQ(node.owner, &fresh);
    title->release();
    other->release();
}

TEST(ApplicationSceneTest, SwitchingLeavesTheOldSceneAndEntersTheNewOneEvenWhenTheSame) {
    Log log;
    ProbeNode a("a", &log), b("b", &log);
    Scene* title = new Scene("Title");
    Scene* game = new Scene("Game");
    title->addNode(&a, 0);
    game->addNode(&b, 0);
    Headless app;
    app.addScene(title);
    app.addScene(game);
    log.clear();

    EXPECT_EQ(app.switchScene("Game"), 1);
    EXPECT_EQ(app.switchScene("Game"), 1);
    EXPECT_EQ(app.switchScene("Nowhere"), 0);
    EXPECT_EQ(app.getCurrentScene(), game);
    EXPECT_EQ(log, (Log{"a:leave", "b:enter", "b:leave", "b:enter"}));
    title->release();
    game->release();
}

// A node switching scenes from update: the old walk finishes, and the same
// frame's drawing already shows the new scene.
TEST(ApplicationSceneTest, ASwitchFromUpdateTakesEffectAtOnce) {
    Log log;
    ProbeNode a("a", &log), b("b", &log), c("c", &log);
    Scene* title = new Scene("Title");
    Scene* game = new Scene("Game");
    title->addNode(&a, 0);
    title->addNode(&b, 0);
    game->addNode(&c, 0);
    a.onUpdate = [](ProbeNode& self) {
        self.switchScene("Game");
        return 1;
    };
    Headless app;
    app.addScene(title);
    app.addScene(game);
    log.clear();

    EXPECT_EQ(app.updateFrame(0.02f), 1);
    EXPECT_EQ(app.drawFrame(0.02f), 1);
    EXPECT_EQ(log, (Log{"a:leave", "b:leave", "c:enter", "a:update", "b:update", "c:draw"}));
    title->release();
    game->release();
}

TEST(ApplicationSceneTest, WithoutACurrentSceneFramesEndTheProgram) {
    Headless app;
    EXPECT_EQ(app.updateFrame(0.01f), 0);
    EXPECT_EQ(app.drawFrame(0.01f), 0);
    EXPECT_EQ(app.switchScene("Title"), 0);
}

TEST(ApplicationSceneTest, WithoutAWindowQueriesAnswerZeroAndLeaveOutputs) {
    Headless app;
    float x = 7.0f, y = 8.0f;
    EXPECT_EQ(app.isKeyDown(1), 0);
    EXPECT_EQ(app.getPointerPosition(&x, &y), 0);
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(y, 8.0f);
    EXPECT_EQ(app.isButtonDown(0), 0);
    EXPECT_EQ(app.isFullscreen(), 0);
}

// --- overlaps ---

namespace {

struct Rect {
    int id;
    float minX, minY, maxX, maxY;
};

struct OverlapCase {
    const char* what;
    std::vector<Rect> rects;
    std::vector<std::pair<int, int>> events;  // (idA, idB) in order
};

}  // namespace

TEST(ApplicationOverlapTest, OverlapPassPostsOneEventPerOverlappingPair) {
    const OverlapCase cases[] = {
        {"none entered", {}, {}},
        {"one entry", {{1, 0, 0, 10, 10}}, {}},
        {"overlap", {{1, 0, 0, 10, 10}, {2, 5, 5, 15, 15}}, {{1, 2}}},
        {"touching right edge", {{1, 0, 0, 10, 10}, {2, 10, 0, 20, 10}}, {}},
        {"touching top edge", {{1, 0, 0, 10, 10}, {2, 0, 10, 10, 20}}, {}},
        {"touching corner", {{1, 0, 0, 10, 10}, {2, 10, 10, 20, 20}}, {}},
        {"equal ids", {{4, 0, 0, 10, 10}, {4, 1, 1, 9, 9}}, {}},
        {"inside", {{3, 0, 0, 10, 10}, {1, 2, 2, 3, 3}}, {{3, 1}}},
        {"apart", {{1, 0, 0, 1, 1}, {2, 5, 5, 6, 6}}, {}},
        {"three in table order",
         {{1, 0, 0, 10, 10}, {2, 5, 0, 15, 10}, {3, 8, 0, 20, 10}},
         {{1, 2}, {1, 3}, {2, 3}}},
        {"equal ids skipped, others kept",
         {{1, 0, 0, 10, 10}, {1, 5, 0, 15, 10}, {2, 8, 0, 20, 10}},
         {{1, 2}, {1, 2}}},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        ProbeNode enterer("enterer", &log);
        ProbeNode listener("listener", &log);
        ProbeNode deaf("deaf", &log);
        Scene* scene = new Scene("Game");
        scene->addNode(&enterer, 0);
        scene->addNode(&listener, 1);
        scene->addNode(&deaf, 0);
        Headless app;
        app.addScene(scene);
        // Entered during the update walk, as a node would.
        enterer.onUpdate = [&app, &c](ProbeNode&) {
            for (const Rect& r : c.rects) {
                app.addCollider(r.id, Vec2(r.minX, r.minY), Vec2(r.maxX, r.maxY));
            }
            return 1;
        };
        EXPECT_EQ(app.updateFrame(0.01f), 1);
        std::vector<std::pair<int, int>> seen;
        for (const Event& e : drain(listener)) {
            EXPECT_EQ(e.type, 1);
            seen.emplace_back(e.idA, e.idB);
        }
        EXPECT_EQ(seen, c.events);
        EXPECT_TRUE(drain(deaf).empty());
        scene->release();
    }
}

TEST(ApplicationOverlapTest, TheTableHolds1024EntriesAndEmptiesEveryFrame) {
    Headless app;
    Scene* scene = new Scene("Game");
    app.addScene(scene);
    for (int i = 0; i < 1024; ++i) {
        ASSERT_EQ(app.addCollider(i, Vec2(0, 0), Vec2(1, 1)), 1) << i;
    }
    EXPECT_EQ(app.addCollider(2000, Vec2(0, 0), Vec2(1, 1)), 0);
    EXPECT_EQ(app.getColliderCount(), 1024);
    app.updateFrame(0.01f);
    EXPECT_EQ(app.getColliderCount(), 0);
    EXPECT_EQ(app.addCollider(1, Vec2(0, 0), Vec2(1, 1)), 1);
    scene->release();
}

// A node ending the program from update stops the walk, yet the overlap pass
// of that frame still runs.
TEST(ApplicationOverlapTest, TheOverlapPassRunsAfterANodeEndsTheProgram) {
    Log log;
    ProbeNode stopper("stopper", &log), listener("listener", &log);
    Scene* scene = new Scene("Game");
    scene->addNode(&stopper, 0);
    scene->addNode(&listener, 1);
    Headless app;
    app.addScene(scene);
    stopper.onUpdate = [&app](ProbeNode&) {
        app.addCollider(1, Vec2(0, 0), Vec2(2, 2));
        app.addCollider(2, Vec2(1, 1), Vec2(3, 3));
        return 0;
    };
    EXPECT_EQ(app.updateFrame(0.01f), 0);
    EXPECT_EQ(listener.updates, 0);
    EXPECT_EQ(drain(listener).size(), 1u);
    scene->release();
}

// --- fixed OpenGL state ---

TEST(GLStateTest, SetsExactlyTheProgramsFixedState) {
    GLTestContext ctx;
    REQUIRE_GL(ctx);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);
    setupGLState();

    GLint src = 0, dst = 0, alphaFunc = 0, envMode = 0;
    GLfloat alphaRef = -1.0f, clear[4] = {};
    GLboolean depthMask = GL_TRUE;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunc);
    glGetFloatv(GL_ALPHA_TEST_REF, &alphaRef);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(alphaFunc, GL_GREATER);
    EXPECT_EQ(alphaRef, 0.0f);
    EXPECT_EQ(depthMask, GL_FALSE);
    EXPECT_EQ(envMode, GL_MODULATE);
    EXPECT_FLOAT_EQ(clear[0], 0.5f);
    EXPECT_FLOAT_EQ(clear[1], 0.9f);
    EXPECT_FLOAT_EQ(clear[2], 1.0f);
    EXPECT_FLOAT_EQ(clear[3], 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_TRUE(glIsEnabled(GL_DITHER));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
    // Blending and the alpha test stay off until a drawing asks for them.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// --- with a real window ---

namespace {

constexpr const char* Caption = "Trimarble test";

// A scene of one probe node, added to the application.
struct OneNodeScene {
    OneNodeScene(ApplicationBase& app, Log* log) : node("probe", log), scene(new Scene("Title")) {
        scene->addNode(&node, 0);
        app.addScene(scene);
    }
    ~OneNodeScene() { scene->release(); }
    ProbeNode node;
    Scene* scene;
};

bool near(long colour, int r, int g, int b) {
    auto close = [](long channel, int wanted) { return std::abs(int(channel) - wanted) <= 8; };
    return colour >= 0 && close((colour >> 16) & 0xFF, r) && close((colour >> 8) & 0xFF, g) &&
           close(colour & 0xFF, b);
}

}  // namespace

TEST(ApplicationWindowOnScreenTest, WindowedKindOpensAtTheAskedClientSize) {
    BoxRecorder recorder;
    Application app(Application::Windowed, Caption, 288, 416);
    if (!app.hasOpenWindow()) {
        GTEST_SKIP() << "no window: " << app.windowError();
    }
    EXPECT_STREQ(app.windowError(), "");
    int w = 0, h = 0;
    ASSERT_TRUE(XInputDriver::windowSize(app.getWindow()->nativeWindow(), &w, &h));
    EXPECT_EQ(w, 288);
    EXPECT_EQ(h, 416);
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(app.createWindow(Application::Windowed, Caption, 100, 100), 0);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST(ApplicationWindowOnScreenTest, DesktopKindsUseTheDesktopsSizeAndFullScreenKindsAskForAMode) {
    struct Case {
        int kind;
        bool desktopSized;
        bool fullscreen;
    };
    const Case cases[] = {
        {Application::Windowed, false, false},
        {Application::FullscreenMode, false, true},
        {Application::DesktopWindowed, true, false},
        {Application::DesktopFullscreen, true, true},
        {7, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BoxRecorder recorder;
        Application app(c.kind, Caption, 200, 150);
        if (!app.hasOpenWindow()) {
            GTEST_SKIP() << "no window: " << app.windowError();
        }
        Window* window = app.getWindow();
        int desktopW = 0, desktopH = 0;
        ASSERT_EQ(window->getDesktopSize(&desktopW, &desktopH), 1);
        int w = 0, h = 0;
        SDL_GetWindowSize(window->nativeWindow(), &w, &h);
        EXPECT_EQ(w, c.desktopSized ? desktopW : 200);
        EXPECT_EQ(h, c.desktopSized ? desktopH : 150);
        EXPECT_EQ(window->isFullscreen(), c.fullscreen);
        // The test server offers no 16-bit mode.
        if (c.fullscreen) {
            ASSERT_EQ(recorder.boxes.size(), 1u);
            EXPECT_EQ(recorder.boxes[0].caption, "Error");
            EXPECT_EQ(recorder.boxes[0].text, "Didn't find good fullscreen mode");
        } else {
            EXPECT_TRUE(recorder.boxes.empty());
        }
    }
}

// The close box ends the loop; the frames drawn before it were presented in
// the fixed clear colour.
TEST(ApplicationRunOnScreenTest, ClosingTheWindowEndsRun) {
    BoxRecorder recorder;
    Application app(Application::Windowed, Caption, 288, 416);
    if (!app.hasOpenWindow()) {
        GTEST_SKIP() << "no window: " << app.windowError();
    }
    setupGLState();
    Log log;
    OneNodeScene title(app, &log);
    SDL_Window* native = app.getWindow()->nativeWindow();
    title.node.onUpdate = [native](ProbeNode& self) {
        if (self.updates == 3) {
            XInputDriver::requestClose(native);
        }
        return self.updates < 600 ? 1 : 0;  // a safety net, never the way out
    };
    EXPECT_EQ(app.run(), 1);
    EXPECT_GE(title.node.updates, 3);
    EXPECT_LT(title.node.updates, 600);
    EXPECT_GE(title.node.lastDt, 0.0f);
    EXPECT_TRUE(near(XInputDriver::windowPixel(native, 10, 10), 128, 230, 255))
        << std::hex << XInputDriver::windowPixel(native, 10, 10);
}

TEST(ApplicationRunOnScreenTest, ANodeEndingTheProgramFromUpdateEndsTheLoopBeforeDrawing) {
    BoxRecorder recorder;
    Application app(Application::Windowed, Caption, 288, 416);
    if (!app.hasOpenWindow()) {
        GTEST_SKIP() << "no window: " << app.windowError();
    }
    Log log;
    OneNodeScene title(app, &log);
    title.node.onUpdate = [](ProbeNode& self) { return self.updates < 2 ? 1 : 0; };
    EXPECT_EQ(app.run(), 1);
    EXPECT_EQ(title.node.updates, 2);
    EXPECT_EQ(title.node.draws, 1);
}

TEST(ApplicationRunOnScreenTest, ANodeEndingTheProgramFromDrawEndsTheLoop) {
    BoxRecorder recorder;
    Application app(Application::Windowed, Caption, 288, 416);
    if (!app.hasOpenWindow()) {
        GTEST_SKIP() << "no window: " << app.windowError();
    }
    Log log;
    OneNodeScene title(app, &log);
    title.node.drawAnswer = 0;
    EXPECT_EQ(app.run(), 1);
    EXPECT_EQ(title.node.updates, 1);
    EXPECT_EQ(title.node.draws, 1);
}

TEST(ApplicationRunOnScreenTest, QueriesReachTheWindow) {
    BoxRecorder recorder;
    Application app(Application::Windowed, Caption, 288, 416);
    if (!app.hasOpenWindow()) {
        GTEST_SKIP() << "no window: " << app.windowError();
    }
    float x = -1.0f, y = -1.0f;
    EXPECT_EQ(app.getPointerPosition(&x, &y), 1);
    EXPECT_GE(x, 0.0f);
    EXPECT_EQ(app.isButtonDown(4), 0);
    EXPECT_EQ(app.isKeyDown(300), 0);
}

// The screens keep the player's full screen: they ask the application, which
// asks the window, whichever way it went full screen.
TEST(ApplicationRunOnScreenTest, FullScreenIsTheWindowsWhetherAskedForOrToggledWithF11) {
    BoxRecorder recorder;
    Application app(Application::Windowed, Caption, 288, 416);
    if (!app.hasOpenWindow()) {
        GTEST_SKIP() << "no window: " << app.windowError();
    }
    Window* window = app.getWindow();
    XInputDriver::Pump pump = [window] { window->pumpMessage(); };
    EXPECT_EQ(app.isFullscreen(), 0);
    ASSERT_EQ(window->setDesktopFullscreen(true), 1);
    EXPECT_EQ(app.isFullscreen(), 1);
    ASSERT_EQ(window->setDesktopFullscreen(false), 1);
    EXPECT_EQ(app.isFullscreen(), 0);

    ASSERT_TRUE(XInputDriver::focus(window->nativeWindow(), pump));
    for (int wanted : {1, 0}) {
        ASSERT_TRUE(XInputDriver::xdotool("keydown F11"));
        EXPECT_TRUE(pumpUntil([&] { return app.isFullscreen() == wanted; }, pump)) << wanted;
        ASSERT_TRUE(XInputDriver::xdotool("keyup F11"));
        EXPECT_TRUE(pumpUntil([&] { return window->isKeyDown(KeyF11) == 0; }, pump));
    }
}

namespace {

// Marks the view's top-left corner red and its bottom-right corner green, ten
// units square each, so a screenshot shows where the view went and how big.
class CornerMarks : public Node {
public:
    int draw(float) override {
        square(-144.0f, 198.0f, 1.0f, 0.0f);
        square(134.0f, -208.0f, 0.0f, 1.0f);
        return 1;
    }

private:
    static void square(float x, float y, float red, float green) {
        glColor3f(red, green, 0.0f);
        glBegin(GL_QUADS);
        glVertex3f(x, y, 0.0f);
        glVertex3f(x + 10.0f, y, 0.0f);
        glVertex3f(x + 10.0f, y + 10.0f, 0.0f);
        glVertex3f(x, y + 10.0f, 0.0f);
        glEnd();
    }
};

// Ends the frame loop once the window's drawable has had the wanted size for
// three frames.
struct SizeWatch : public Node {
    int update(float) override {
        int w = 0, h = 0;
        if (window->getDrawableSize(&w, &h) && w == width && h == height) {
            ++framesAtSize;
        }
        ++updates;
        return framesAtSize < 3 && updates < 3000 ? 1 : 0;  // a safety net, never the way out
    }
    Window* window = nullptr;
    int width = 0;
    int height = 0;
    int framesAtSize = 0;
    int updates = 0;
};

}  // namespace

// A window made any size shows the whole view, as large as fits, centred,
// with black bars beside it; the view is cleared in the clear colour and the
// projection still spans 288 x 416 units. What the X server shows is judged.
TEST(ApplicationViewOnScreenTest, AResizedWindowShowsTheViewLetterboxedBetweenBlackBars) {
    BoxRecorder recorder;
    Application app;
    ASSERT_EQ(app.openView(Caption, 288, 416, 1, false), 1);
    if (!app.hasOpenWindow()) {
        GTEST_SKIP() << "no window: " << app.windowError();
    }
    setupGLState();
    Window* window = app.getWindow();
    SDL_Window* native = window->nativeWindow();
    int w = 0, h = 0;
    ASSERT_TRUE(XInputDriver::windowSize(native, &w, &h));
    ASSERT_EQ(w, 288) << "--scale 1 opens today's window";
    ASSERT_EQ(h, 416);

    OrthoCamera camera;
    camera.viewportSize.set(288.0f, 416.0f);
    CornerMarks marks;
    SizeWatch ender;
    ender.window = window;
    Scene* scene = new Scene("Title");
    scene->addNode(&ender, 0);
    scene->addNode(&camera, 0);
    scene->addNode(&marks, 0);
    app.addScene(scene);

    // The view in window pixels from the top-left corner, and the picture set.
    struct Case {
        int width, height;
        int viewLeft, viewTop, viewWidth, viewHeight;
        int pictureScale;
    };
    // X reads back no pixel off the screen, so a window may be no larger
    // than the screen's usable area: these are tried where the screen holds
    // them (a 1024 x 768 screen holds the first five).
    const Case written[] = {
        {700, 600, 142, 0, 415, 600, 2},    // wide: bars left and right
        {288, 700, 0, 142, 288, 416, 1},    // tall: bars above and below
        {432, 624, 0, 0, 432, 624, 2},      // one and a half times the view: no bars
        {1000, 416, 356, 0, 288, 416, 1},   // the view's height, far wider
        {640, 480, 154, 0, 332, 480, 2},    // an old screen's size
        {288, 832, 0, 208, 288, 416, 1},    // tall, twice the view's height
        {576, 832, 0, 0, 576, 832, 2},      // twice the view: no bars
        {900, 1000, 104, 0, 692, 1000, 3},  // 2.4 times: the 3x pictures
    };
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(native), &usable), 0)
        << SDL_GetError();
    std::vector<Case> cases;
    for (const Case& c : written) {
        if (c.width <= usable.w && c.height <= usable.h) {
            cases.push_back(c);
        }
    }
    // Whatever the screen, two sizes made from it: most of its usable area,
    // and a strip of its height narrower than the view. Their views are
    // worked out by the rules ViewFitTest checks.
    for (int width : {usable.w * 9 / 10, usable.h * 9 / 10 * 288 / 416 * 3 / 4}) {
        int height = usable.h * 9 / 10;
        ViewRect view = letterbox(width, height, 288, 416);
        cases.push_back(Case{width, height, view.x, height - view.y - view.height, view.width,
                             view.height, pictureScaleFor(view, 288, 416)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Kept on the screen: X reads back no pixel off it.
        SDL_SetWindowPosition(native, usable.x, usable.y);
        SDL_SetWindowSize(native, c.width, c.height);
        // Runs frames until three have been drawn at the new size: the one
        // presented last is then one of them.
        ender.width = c.width;
        ender.height = c.height;
        ender.framesAtSize = 0;
        ender.updates = 0;
        EXPECT_EQ(app.run(), 1);
        ASSERT_EQ(ender.framesAtSize, 3) << "the window never took its new size";
        EXPECT_EQ(app.pictureScale(), c.pictureScale);

        auto shown = [native](int x, int y) { return XInputDriver::windowPixel(native, x, y); };
        int right = c.viewLeft + c.viewWidth - 1;
        int bottom = c.viewTop + c.viewHeight - 1;
        EXPECT_TRUE(near(shown(c.viewLeft + 2, c.viewTop + 2), 255, 0, 0)) << "top-left mark";
        EXPECT_TRUE(near(shown(right - 2, bottom - 2), 0, 255, 0)) << "bottom-right mark";
        EXPECT_TRUE(
            near(shown(c.viewLeft + c.viewWidth / 2, c.viewTop + c.viewHeight / 2), 128, 230, 255))
            << "the view's middle in the clear colour";
        // The marks are ten units: they end before the view's 15th unit.
        int fifteenUnits = c.viewWidth * 15 / 288;
        EXPECT_TRUE(near(shown(c.viewLeft + fifteenUnits, c.viewTop + 2), 128, 230, 255));
        if (c.viewLeft > 0) {
            EXPECT_TRUE(near(shown(c.viewLeft - 1, c.viewTop + 2), 0, 0, 0)) << "left bar";
            EXPECT_TRUE(near(shown(0, c.height / 2), 0, 0, 0)) << "left bar";
            EXPECT_TRUE(near(shown(right + 1, bottom - 2), 0, 0, 0)) << "right bar";
            EXPECT_TRUE(near(shown(c.width - 1, c.height / 2), 0, 0, 0)) << "right bar";
        }
        if (c.viewTop > 0) {
            EXPECT_TRUE(near(shown(c.viewLeft + 2, c.viewTop - 1), 0, 0, 0)) << "top bar";
            EXPECT_TRUE(near(shown(right - 2, bottom + 1), 0, 0, 0)) << "bottom bar";
        }
        // The pointer answers in view fractions: a point a quarter down the
        // view's middle line.
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(native);
        motion.motion.x = c.viewLeft + c.viewWidth / 2;
        motion.motion.y = c.viewTop + c.viewHeight / 4;
        ASSERT_EQ(SDL_PushEvent(&motion), 1);
        float x = -1.0f, y = -1.0f;
        EXPECT_TRUE(pumpUntil(
            [&] {
                app.getPointerPosition(&x, &y);
                return std::abs(y - 0.25f) < 0.01f;
            },
            [window] { window->pumpMessage(); }));
        EXPECT_NEAR(x, 0.5f, 0.01f);
    }
    EXPECT_TRUE(recorder.boxes.empty());
    scene->release();
}

// Escape held ends the loop within the frame, before any update.
TEST(ApplicationKeysOnScreenTest, HoldingEscapeEndsTheLoopBeforeAnyUpdate) {
    BoxRecorder recorder;
    Application app(Application::Windowed, Caption, 288, 416);
    if (!app.hasOpenWindow()) {
        GTEST_SKIP() << "no window: " << app.windowError();
    }
    Log log;
    OneNodeScene title(app, &log);
    Window* window = app.getWindow();
    XInputDriver::Pump pump = [window] { window->pumpMessage(); };
    ASSERT_TRUE(XInputDriver::focus(window->nativeWindow(), pump));
    ASSERT_TRUE(XInputDriver::xdotool("keydown Escape"));
    EXPECT_TRUE(pumpUntil([window] { return window->isKeyDown(1) == 1; }, pump));
    EXPECT_EQ(app.run(), 1);
    XInputDriver::xdotool("keyup Escape");
    EXPECT_EQ(title.node.updates, 0);
    EXPECT_EQ(title.node.draws, 0);
}

// Without a display the application has no window to show and says why; the
// loop does not run. Needs a process of its own, as CTest gives every test.
TEST(ApplicationNoDisplayTest, WithoutADisplayRunAnswersZeroAndTheReasonIsKept) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        GTEST_SKIP() << "video was started by an earlier test of this process";
    }
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    BoxRecorder recorder;
    Application app(Application::Windowed, Caption, 288, 416);
    EXPECT_FALSE(app.hasOpenWindow());
    EXPECT_STRNE(app.windowError(), "");
    Log log;
    OneNodeScene title(app, &log);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(title.node.updates, 0);
    EXPECT_TRUE(recorder.boxes.empty());
}
