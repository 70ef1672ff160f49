// The timer's rules, observed through its ticks against the system clock,
// each with room to spare either side, so none depends on how fast the machine is.
#include "Errors.h"
#include "Forms.h"
#include "NativeProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace {

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class TimerFixture : public ::testing::Test {
protected:
    TimerFixture()
    {
        Timer.SetInterval(kPeriod);
        Timer.OnTimer = [this](TObject* sender) {
            EXPECT_EQ(sender, &Timer);
            ++Ticks;
        };
    }

    // At `ms` from now, runs `action` once, while TicksWithin waits. The
    // clock is the system's, not a timer of the kind under test.
    void At(int ms, std::function<void()> action) { Actions.push_back({ NowMs() + ms, std::move(action) }); }

    // Runs the event loop for `ms` from now; the ticks it saw.
    int TicksWithin(int ms)
    {
        const int before = Ticks;
        const std::int64_t end = NowMs() + ms;
        EXPECT_TRUE(WaitFor(
            [&] {
                for (auto& action : Actions) {
                    if (action.second && NowMs() >= action.first) {
                        std::function<void()> run = std::move(action.second);
                        action.second = nullptr;
                        run();
                    }
                }
                return NowMs() >= end;
            },
            ms + 5000));
        return Ticks - before;
    }

    static constexpr int kPeriod = 200;
    TTimer Timer;
    int Ticks = 0;
    std::vector<std::pair<std::int64_t, std::function<void()>>> Actions;
};

} // namespace

TEST_F(TimerFixture, NewTimerRunsOnceTheEventLoopRuns)
{
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_EQ(Timer.Interval(), kPeriod);
    EXPECT_TRUE(WaitFor([this] { return Ticks >= 2; }));
}

TEST_F(TimerFixture, DisablingCancelsThePendingTick)
{
    Timer.SetEnabled(false);
    EXPECT_EQ(TicksWithin(kPeriod * 2), 0);
}

TEST_F(TimerFixture, EnablingStartsAFreshPeriod)
{
    Timer.SetEnabled(false);
    // Enabled at 0.6 periods: the first tick is due at 1.6, after the marker at 1.3.
    At(kPeriod * 6 / 10, [this] { Timer.SetEnabled(true); });
    EXPECT_EQ(TicksWithin(kPeriod * 13 / 10), 0);
    EXPECT_TRUE(WaitFor([this] { return Ticks >= 1; }));
}

TEST_F(TimerFixture, EnablingARunningTimerLeavesItsPeriodAlone)
{
    // A restart at 0.7 periods would put the first tick at 1.7, after the marker at 1.4.
    At(kPeriod * 7 / 10, [this] { Timer.SetEnabled(true); });
    EXPECT_EQ(TicksWithin(kPeriod * 14 / 10), 1);
}

TEST_F(TimerFixture, NewIntervalWhileRunningStartsAFreshPeriod)
{
    At(kPeriod * 7 / 10, [this] { Timer.SetInterval(kPeriod + 1); });
    EXPECT_EQ(TicksWithin(kPeriod * 14 / 10), 0);
    EXPECT_TRUE(WaitFor([this] { return Ticks >= 1; }));
}

// What the window's tests read to tell a running period from a fresh one.
TEST_F(TimerFixture, RemainingTimeIsThatOfTheRunningPeriod)
{
    constexpr int kLong = 10000; // no tick comes while the test runs
    Timer.SetInterval(kLong);
    const std::int64_t start = NowMs();
    const int first = Timer.RemainingTime();
    EXPECT_GT(first, kLong - 100);
    EXPECT_LE(first, kLong);
    ASSERT_TRUE(WaitFor([start] { return NowMs() >= start + 40; }));
    const int later = Timer.RemainingTime();
    EXPECT_LE(later, first - 20) << "the remaining time does not count down";
    EXPECT_GE(later, first - static_cast<int>(NowMs() - start) - 1);

    Timer.SetEnabled(false);
    EXPECT_EQ(Timer.RemainingTime(), -1);
    Timer.SetEnabled(true);
    EXPECT_GT(Timer.RemainingTime(), kLong - 100);
}

TEST_F(TimerFixture, ZeroIntervalStopsIt)
{
    Timer.SetInterval(0);
    EXPECT_EQ(TicksWithin(kPeriod * 2), 0);
    EXPECT_EQ(Timer.RemainingTime(), -1);
    EXPECT_THROW(Timer.SetInterval(-1), ERangeError);
}

TEST_F(TimerFixture, ErrorInOnTimerIsShownAndTheTimerGoesOn)
{
    Timer.OnTimer = [this](TObject*) {
        ++Ticks;
        throw EIntOverflow();
    };
    ASSERT_TRUE(WaitFor([this] { return Ticks >= 2; }));
    Timer.SetEnabled(false);
    ASSERT_GE(ShownMessages().size(), 2u);
    EXPECT_EQ(ShownMessages()[0].Text, "Integer overflow.");
    EXPECT_EQ(ShownMessages()[0].Caption, "Tessaro");
}

TEST_F(TimerFixture, ADestroyedTimerTicksNoMore)
{
    auto timer = std::make_unique<TTimer>();
    int ticks = 0;
    timer->SetInterval(1);
    timer->OnTimer = [&ticks](TObject*) { ++ticks; };
    timer.reset();
    EXPECT_EQ(TicksWithin(kPeriod / 2), 0);
    EXPECT_EQ(ticks, 0);
}

TEST(Timer, AThreadOtherThanTheUserInterfacesGetsNoTimer)
{
    // Ticks arrive through the user-interface thread's events; no other thread could take them.
    std::exception_ptr error;
    std::thread([&error] {
        try {
            TTimer timer;
        } catch (...) {
            error = std::current_exception();
        }
    }).join();
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const EOutOfResources& outOfResources) {
        EXPECT_STREQ(outOfResources.what(), "Not enough timers available");
    } catch (...) {
        ADD_FAILURE() << "another error";
    }
}
