#include "StartupLayout.h"

#include "CheckedMath.h"

namespace {

// Margin inside the dark panel around the picture box and the memo, and inside
// the disclaimer panel around its memo.
constexpr std::int32_t kMargin = 3;
// The tip labels keep this much space on each side of the facts panel.
constexpr std::int32_t kTipLabelInset = 8;
constexpr std::int32_t kDisclaimerExtra = 6;

} // namespace

TStartupLayout ComputeStartupLayout(const TLayoutInput& in)
{
    TStartupLayout out;
    out.Image = { kMargin, kMargin, in.ImageWidth, in.ImageHeight };

    const std::int32_t memoTop = CheckedAdd(CheckedAdd(out.Image.Top, in.ImageHeight), kMargin);
    out.DescMemo = { kMargin, memoTop, in.ImageWidth, in.MemoHeight };

    const std::int32_t panelHeight = CheckedAdd(CheckedAdd(memoTop, in.MemoHeight), kMargin);
    const std::int32_t panelWidth = CheckedAdd(in.ImageWidth, 2 * kMargin);
    out.Panel = { in.PanelLeft, in.PanelTop, panelWidth, panelHeight };
    out.DYKPanel = out.DescMemo;

    out.TipLabelLeft = kTipLabelInset;
    out.TipLabelWidth = CheckedSub(out.DYKPanel.Width, 2 * kTipLabelInset);

    out.DisclaimerHeight = CheckedAdd(Div(in.MemoHeight, 2), kDisclaimerExtra);
    out.DisclaimerTop = CheckedSub(CheckedAdd(in.PanelTop, panelHeight), out.DisclaimerHeight);
    out.DisclaimerWidth = in.DisclaimerWidth;
    out.DisclaimerMemo = { kMargin, kMargin, CheckedSub(in.DisclaimerWidth, 2 * kMargin),
        CheckedSub(out.DisclaimerHeight, 2 * kMargin) };

    // The gap between the link group and the disclaimer equals the panel's top margin.
    out.GroupTop = CheckedSub(CheckedSub(out.DisclaimerTop, in.GroupHeight), in.PanelTop);

    out.ClientWidth = CheckedAdd(CheckedAdd(in.PanelLeft, panelWidth), in.PanelTop);
    out.ClientHeight = CheckedAdd(CheckedAdd(in.PanelTop, panelHeight), in.PanelTop);
    return out;
}
