#pragma once

#include "Ansi.h"
#include "BoundedArray.h"

#include <cstdint>

// One answer of the wizard: the unit for one usage and one room choice.
struct TOption {
    AnsiString PictureName;
    AnsiString RoomsCaption;
    AnsiString SizeCaption;
    AnsiString ContentsCaption;
    AnsiString Description;
};

constexpr std::int32_t kPersonalUse = 1;
constexpr std::int32_t kBusinessUse = 2;
constexpr std::int32_t kRoomChoices = 6;
constexpr std::int32_t kMaxTips = 10;

// Indexed by usage number (1 personal, 2 business), then room choice 0 to 5.
using TOptionList = TBoundedArray<TBoundedArray<TOption, 0, kRoomChoices - 1>, kPersonalUse, kBusinessUse>;
using TTipList = TBoundedArray<AnsiString, 1, kMaxTips>;

// Everything the wizard shows, read once at start-up from the OPTIONS text.
// The window owns it; it needs no widget, so it is tested on its own.
class TWizardContent {
public:
    // Fills the fields from the OPTIONS resource, top to bottom. An error ends
    // the load where it stands: the fields read before it keep their values.
    void LoadOptions();

    TOptionList FOptions;
    TTipList FTips;
    std::int32_t FTipCount = 0;
    AnsiString FDisclaimer;
    AnsiString FFacilityURL;
    AnsiString FFAQURL;
};
