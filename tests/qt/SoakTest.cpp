// Long runs of the wizard on real widgets: thousands of list changes, results
// and restarts, and thousands of timer ticks must show no error and leave the
// process's memory where it stood after a warm-up.
#include <QCoreApplication>

#include "GuiTestSupport.h"
#include "StorageFormTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TESSARO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARO_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// Set by the build: fewer under the sanitizers, which run many times slower.
constexpr int kRounds = TESSARO_SOAK_ROUNDS;
// Enough to fill Qt's font and glyph caches and to visit every answer and tip.
constexpr int kWarmUpRounds = 100;
constexpr std::int64_t kAllowedGrowth = 1024 * 1024;

std::int64_t ResidentBytes()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    long size = 0;
    long resident = 0;
    const bool read = file && std::fscanf(file, "%ld %ld", &size, &resident) == 2;
    if (file) {
        std::fclose(file);
    }
    return read ? static_cast<std::int64_t>(resident) * sysconf(_SC_PAGESIZE) : -1;
}

// What the event loop of the running program would do between user actions:
// paint, and delete what was handed to deleteLater.
void LetTheEventLoopRun()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs step for the warm-up rounds, then for kRounds more, and checks that the
// resident memory after them is within kAllowedGrowth of where it was after the warm-up.
void SoakKeepsMemory(const std::function<void(int)>& step)
{
    for (int round = 0; round < kWarmUpRounds; ++round) {
        step(round);
    }
    LetTheEventLoopRun();
    const std::int64_t before = ResidentBytes();
    ASSERT_GT(before, 0);
    for (int round = 0; round < kRounds; ++round) {
        step(kWarmUpRounds + round);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(ShownMessages().empty()) << "round " << round << ": " << ShownMessages()[0].Text;
    }
    LetTheEventLoopRun();
    const std::int64_t after = ResidentBytes();
    std::printf("%d rounds: resident %lld KB after the warm-up, %lld KB after the rounds\n", kRounds,
        static_cast<long long>(before / 1024), static_cast<long long>(after / 1024));
#ifdef TESSARO_ADDRESS_SANITIZER
    // The sanitizer's quarantine holds freed memory back on purpose; here
    // LeakSanitizer checks at exit instead.
#else
    EXPECT_LE(after - before, kAllowedGrowth);
#endif
}

class Soak : public ::testing::Test {
protected:
    void SetUp() override { form.Show(); }

    TStorageForm form;
    TStorageFormProbe probe { form };
};

TEST_F(Soak, ListChangesResultsAndRestartsShowNoErrorAndKeepMemory)
{
    SoakKeepsMemory([this](int round) {
        // Every twelve rounds visit each usage and room once.
        const int usage = round % 2;
        const int room = (round / 2) % kRoomChoices;
        ChooseWithKeys(*form.UsageComboBox, usage);
        ChooseWithKeys(*form.RoomsComboBox, room);
        ASSERT_EQ(form.RoomsComboBox->ItemIndex(), room);
        ClickButton(*form.CalcButton);
        ASSERT_TRUE(form.StartAgainButton->Visible()) << "round " << round;
        ASSERT_EQ(form.DescMemo->Text(), form.FOptions[usage + 1][room].Description);
        ClickButton(*form.StartAgainButton);
        ASSERT_TRUE(form.CalcButton->Visible()) << "round " << round;
        LetTheEventLoopRun();
    });
}

TEST_F(Soak, TimerTicksShowNoErrorAndKeepMemory)
{
    const std::int32_t first = probe.TipIndex();
    // Counted in the handler, so that a tick of the real timer counts as well.
    int ticks = 0;
    const TNotifyEvent handler = form.Timer->OnTimer;
    form.Timer->OnTimer = [&ticks, handler](TObject* sender) {
        ++ticks;
        handler(sender);
    };
    SoakKeepsMemory([this](int round) {
        form.Timer->OnTimer(form.Timer);
        if (round % 10 == 0) {
            LetTheEventLoopRun();
        }
    });
    // The tips went round in order the whole time.
    EXPECT_EQ(probe.TipIndex(), (first - 1 + ticks) % form.FTipCount + 1);
}

} // namespace
