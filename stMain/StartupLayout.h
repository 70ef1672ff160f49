#pragma once

#include <cstdint>

// The seven numbers of the window definition that the start-up layout depends on.
struct TLayoutInput {
    std::int32_t ImageWidth = 0;
    std::int32_t ImageHeight = 0;
    std::int32_t MemoHeight = 0;
    std::int32_t PanelLeft = 0;
    std::int32_t PanelTop = 0;
    std::int32_t DisclaimerWidth = 0;
    std::int32_t GroupHeight = 0;
};

struct TLayoutRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

inline bool operator==(const TLayoutRect& a, const TLayoutRect& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

// Where start-up puts the right-hand panel and the lower part of the left column.
// Values the layout keeps as defined (the disclaimer panel's left, the tip
// labels' tops, the link group's left and width) are not part of it.
struct TStartupLayout {
    TLayoutRect Image; // in Panel
    TLayoutRect DescMemo; // in Panel
    TLayoutRect Panel; // in the window
    TLayoutRect DYKPanel; // in Panel, exactly over DescMemo
    std::int32_t TipLabelLeft = 0; // the title and both tip lines, in DYKPanel
    std::int32_t TipLabelWidth = 0;
    std::int32_t DisclaimerTop = 0; // in the window; bottom level with Panel's
    std::int32_t DisclaimerWidth = 0;
    std::int32_t DisclaimerHeight = 0;
    TLayoutRect DisclaimerMemo; // in DisclaimerPanel
    std::int32_t GroupTop = 0; // in the window
    std::int32_t ClientWidth = 0;
    std::int32_t ClientHeight = 0;
};

// Pure integer work with guarded arithmetic: raises EIntOverflow on overflow.
TStartupLayout ComputeStartupLayout(const TLayoutInput& input);
