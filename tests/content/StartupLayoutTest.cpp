/*
 * Checks the start-up window's geometry as plain arithmetic: ComputeStartupLayout takes seven
 * integers and returns rectangles, edges and a client size, with no window involved. One test
 * compares full results at two scales, one checks how edges relate over a range of sizes, and one
 * drives the sums past 32 bits.
 */
#include "StartupLayout.h"

#include "Errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ExpectedLayout {
    const char* name;
    TLayoutInput input;
    TLayoutRect image, memo, panel;
    std::int32_t tipLabelWidth;
    TLayoutRect disclaimer; // left is not computed: compared from top on
    TLayoutRect disclaimerMemo;
    std::int32_t groupTop, clientWidth, clientHeight;
};

TEST(StartupLayout, ReproducesTheDesignedWindowAtBothScales)
{
    // In the 100 % case the disclaimer is 124 / 2 + 6 = 68 high. At 125 % the memo height is odd,
    // and 155 / 2 drops its half: 77 + 6 = 83.
    const ExpectedLayout cases[] = {
        { "100 %", { 228, 255, 124, 240, 16, 201, 108 }, { 3, 3, 228, 255 }, { 3, 261, 228, 124 },
            { 240, 16, 234, 388 }, 212, { 16, 336, 201, 68 }, { 3, 3, 195, 62 }, 212, 490, 420 },
        { "125 %", { 285, 319, 155, 240, 16, 201, 108 }, { 3, 3, 285, 319 }, { 3, 325, 285, 155 },
            { 240, 16, 291, 483 }, 269, { 16, 416, 201, 83 }, { 3, 3, 195, 77 }, 292, 547, 515 },
    };
    for (const auto& c : cases) {
        const TStartupLayout layout = ComputeStartupLayout(c.input);
        EXPECT_EQ(layout.Image, c.image) << c.name;
        EXPECT_EQ(layout.DescMemo, c.memo) << c.name;
        EXPECT_EQ(layout.Panel, c.panel) << c.name;
        // DYKPanel has to cover exactly the rectangle of DescMemo, hence the same expected value.
        EXPECT_EQ(layout.DYKPanel, c.memo) << c.name;
        EXPECT_EQ(layout.TipLabelLeft, 8) << c.name;
        EXPECT_EQ(layout.TipLabelWidth, c.tipLabelWidth) << c.name;
        EXPECT_EQ(layout.DisclaimerTop, c.disclaimer.Top) << c.name;
        EXPECT_EQ(layout.DisclaimerWidth, c.disclaimer.Width) << c.name;
        EXPECT_EQ(layout.DisclaimerHeight, c.disclaimer.Height) << c.name;
        EXPECT_EQ(layout.DisclaimerMemo, c.disclaimerMemo) << c.name;
        EXPECT_EQ(layout.GroupTop, c.groupTop) << c.name;
        EXPECT_EQ(layout.ClientWidth, c.clientWidth) << c.name;
        EXPECT_EQ(layout.ClientHeight, c.clientHeight) << c.name;
    }
}

TEST(StartupLayout, EdgesStayAlignedForOtherSizes)
{
    for (std::int32_t memoHeight : { 124, 125, 1, 0, 301 }) {
        for (std::int32_t panelTop : { 0, 16, 40 }) {
            const TStartupLayout layout = ComputeStartupLayout({ 200, 180, memoHeight, 230, panelTop, 190, 100 });
            const std::int32_t panelBottom = layout.Panel.Top + layout.Panel.Height;
            // With the 100 % figures above: the panel ends at 16 + 388 = 404, as does the
            // disclaimer at 336 + 68. The other three gaps all equal panelTop: 336 - (212 + 108),
            // 490 - (240 + 234) and 420 - 404 are each 16.
            EXPECT_EQ(layout.DisclaimerTop + layout.DisclaimerHeight, panelBottom);
            EXPECT_EQ(layout.DisclaimerTop - (layout.GroupTop + 100), panelTop);
            EXPECT_EQ(layout.ClientWidth - (layout.Panel.Left + layout.Panel.Width), panelTop);
            EXPECT_EQ(layout.ClientHeight - panelBottom, panelTop);
        }
    }
    // An odd memo height rounds the disclaimer panel down.
    EXPECT_EQ(ComputeStartupLayout({ 228, 255, 125, 240, 16, 201, 108 }).DisclaimerHeight, 68);
}

TEST(StartupLayout, OverflowIsReported)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_THROW(ComputeStartupLayout({ 228, kMax, 124, 240, 16, 201, 108 }), EIntOverflow);
    // kMax - 2 leaves room for 2 more, but the panel is 6 wider than this input at both designed
    // scales.
    EXPECT_THROW(ComputeStartupLayout({ kMax - 2, 255, 124, 240, 16, 201, 108 }), EIntOverflow);
}

} // namespace
