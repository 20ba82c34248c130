/*
 * Drives a frame timer with a clock that moves only when a test says so, and checks the frame
 * lengths and frame rates it works out. The timer prefers a high-resolution counter and falls back
 * to milliseconds, and it keeps that choice in static state shared by later timers. The fixture
 * therefore forgets the choice before each test. Message boxes end up in a recorder, so a test can
 * count them and read their text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameTimer_internal.h"
#include "platform/SystemClock.h"
#include "tests/support/BoxRecorder.h"

namespace {

// A clock the test moves by hand.
class ScriptedClock : public SystemClock {
public:
    // When it answers 0 it leaves *out untouched, so a caller must not use the frequency after a
    // failed query.
    int counterFrequency(int64_t* out) override {
        if (!hasCounter) {
            return 0;
        }
        *out = frequency;
        return 1;
    }
    int64_t counter() override { return count; }
    uint32_t milliseconds() override { return ms; }

    bool hasCounter = true;
    // A million counts make one second, so 16667 counts are 0.016667 s.
    int64_t frequency = 1000000;
    int64_t count = 0;
    uint32_t ms = 0;
};

class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override { FrameTimer::forgetClockChoice(); }

    ScriptedClock clock;
    BoxRecorder recorder;
    // Bound to the recorder's own list, so it has to be declared after recorder: members are
    // initialised in order of declaration.
    std::vector<BoxRecorder::Box>& boxes = recorder.boxes;
};

}  // namespace

TEST_F(FrameTimerTest, CounterGivesSecondsBetweenTicks) {
    clock.count = 5000000;
    FrameTimer* timer = new FrameTimer(clock);
    EXPECT_TRUE(FrameTimer::usesCounter());
    EXPECT_TRUE(boxes.empty());
    // The clock stood at 5000000 when the timer was made, and that start value must not show up as
    // a first frame of 5 s.
    EXPECT_EQ(timer->delta(), 0.0f);

    clock.count += 16667;
    timer->tick();
    EXPECT_FLOAT_EQ(timer->delta(), 0.016667f);
    timer->tick();
    EXPECT_EQ(timer->delta(), 0.0f) << "the same reading twice";
    clock.count += 2000000;
    timer->tick();
    EXPECT_FLOAT_EQ(timer->delta(), 2.0f) << "long frames are not clamped";
    timer->release();
}

TEST_F(FrameTimerTest, StartTakesANewReading) {
    FrameTimer timer(clock);
    clock.count += 500000;
    timer.start();
    // The reading taken by start() is 500000 and tick() sees 750000, which gives 0.25 s. Measured
    // from the constructor it would be 0.75 s.
    clock.count += 250000;
    timer.tick();
    EXPECT_FLOAT_EQ(timer.delta(), 0.25f);
}

TEST_F(FrameTimerTest, WithoutCounterTheBoxIsShownOnceAndMillisecondsAreUsed) {
    clock.hasCounter = false;
    clock.ms = 1000;
    FrameTimer timer(clock);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "GETimer");
    EXPECT_EQ(boxes[0].text,
              "I Can't Get QueryPerformanceCounter.\nNow MultiMediaTimer is Selected.");
    EXPECT_FALSE(FrameTimer::usesCounter());

    clock.ms += 17;
    clock.count += 999999;  // must not be read
    timer.tick();
    EXPECT_FLOAT_EQ(timer.delta(), 0.017f);
    for (int i = 0; i < 10; ++i) {
        timer.tick();
    }
    EXPECT_EQ(boxes.size(), 1u) << "one box per timer";
}

TEST_F(FrameTimerTest, MillisecondsStayCorrectAcrossTheWrap) {
    clock.hasCounter = false;
    // From 0xFFFFFFF0 it is 16 steps to zero and 5 more to the new reading, so unsigned 32-bit
    // subtraction gives 21 ms.
    clock.ms = 0xFFFFFFF0u;
    FrameTimer timer(clock);
    clock.ms = 0x00000005u;
    timer.tick();
    EXPECT_FLOAT_EQ(timer.delta(), 0.021f);
}

TEST_F(FrameTimerTest, FramesPerSecondCountsWholeWindows) {
    struct Case {
        bool counter;
    };
    for (Case c : {Case{true}, Case{false}}) {
        // Without this the second pass would go on using the counter found in the first.
        FrameTimer::forgetClockChoice();
        clock.hasCounter = c.counter;
        clock.count = 0;
        clock.ms = 0;
        FrameTimer timer(clock);
        // 60 frames within the first second: no window completed yet.
        for (int i = 0; i < 60; ++i) {
            clock.count += 15000;
            clock.ms += 15;
            EXPECT_EQ(timer.framesPerSecond(), 0.0f) << "frame " << i;
        }
        // 14 more still inside the second, then the 75th closes it at 1.25 s.
        for (int i = 0; i < 14; ++i) {
            clock.count += 7000;
            clock.ms += 7;
            EXPECT_EQ(timer.framesPerSecond(), 0.0f);
        }
        clock.count += 252000;
        clock.ms += 252;
        ASSERT_EQ(clock.ms, 1250u);
        // The time is 60 x 15 + 14 x 7 + 252 = 1250 ms, and 75 frames in 1.25 s make 60 per
        // second. The rate divides by the real length of the window, not by one second.
        EXPECT_FLOAT_EQ(timer.framesPerSecond(), 60.0f) << (c.counter ? "counter" : "milliseconds");
    }
}

TEST_F(FrameTimerTest, OnceTheCounterIsFoundLaterTimersKeepIt) {
    FrameTimer first(clock);
    clock.hasCounter = false;
    FrameTimer second(clock);
    EXPECT_EQ(boxes.size(), 1u) << "the box still tells about the failed query";
    EXPECT_TRUE(FrameTimer::usesCounter());
    clock.count += 100000;
    second.tick();
    EXPECT_FLOAT_EQ(second.delta(), 0.1f) << "the counter's frequency is kept";
}
