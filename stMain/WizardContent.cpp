/*
 * Parses one text resource from front to back: twelve answers, the tips, the disclaimer and two
 * addresses. Nothing in the text names its field, so the order of the reads is the format, and the
 * separator reads keep the following fields aligned.
 */
#include "WizardContent.h"

#include "CheckedMath.h"
#include "TextResourceStream.h"

namespace {

constexpr char kOptionsResource[] = "Options";

void ReadAnswer(TTextResourceStream& stream, TOption& option)
{
    option.PictureName = stream.ReadLine();
    option.RoomsCaption = stream.ReadLine();
    option.SizeCaption = stream.ReadLine();
    option.ContentsCaption = stream.ReadLine();
    option.Description = stream.ReadParagraph();
    stream.ReadLine(); // separator
}

} // namespace

void TWizardContent::LoadOptions()
{
    TTextResourceStream stream(1, kOptionsResource);
    for (std::int32_t usage = kPersonalUse; usage <= kBusinessUse; ++usage) {
        for (std::int32_t room = 0; room < kRoomChoices; ++room) {
            ReadAnswer(stream, FOptions[usage][room]);
        }
    }

    // The tips end at a line that is exactly "#" as read, untrimmed.
    FTipCount = 0;
    AnsiString line = stream.ReadLine();
    // ReadLine returns empty lines once the data has ended, so a missing "#" fills the list with
    // empty tips until the limit below throws.
    while (line != "#") {
        // Checked before storing: an eleventh tip throws while the count is still 10.
        if (FTipCount == kMaxTips) {
            throw ERangeError();
        }
        FTipCount = CheckedAdd(FTipCount, 1);
        FTips[FTipCount] = line;
        line = stream.ReadLine();
    }
    stream.ReadLine(); // separator

    FDisclaimer = stream.ReadParagraph();
    stream.ReadLine(); // separator
    FFacilityURL = stream.ReadLine();
    FFAQURL = stream.ReadLine();
}
