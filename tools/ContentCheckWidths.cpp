// Tip lines and captions measured in the font and size the window draws them
// in. One wider than its space is centred all the same and shows cut off at
// both edges; the build goes on with a warning, since a shorter text is a
// matter of wording.
#include "ContentCheckMeasure.h"
#include "ContentCheckParts.h"
#include "WizardContent.h"

namespace {

std::string Pixels(std::int32_t width) { return std::to_string(width) + " pixels"; }

void CheckTips(const TContentLayout& layout, const std::string& file, TFindings& findings)
{
    for (std::size_t i = 0; i < layout.Tips.size(); ++i) {
        const TFieldLine& tip = layout.Tips[i];
        // The window splits a tip at its first "/" into an upper and a lower line.
        const auto slash = tip.Text.find('/');
        const AnsiString lines[]
            = { tip.Text.substr(0, slash), slash == AnsiString::npos ? AnsiString() : tip.Text.substr(slash + 1) };
        for (int part = 0; part < 2; ++part) {
            const std::int32_t width = TipLineWidth(lines[part]);
            if (width > kTipLineWidth) {
                findings.Warning(file, tip.Line,
                    std::string(part == 0 ? "the upper" : "the lower") + " line " + Shown(lines[part]) + " of tip "
                        + std::to_string(i + 1) + " is " + Pixels(width) + " wide, but the window gives it "
                        + Pixels(kTipLineWidth) + ", so it shows cut off at both edges; shorten it, or split the tip "
                        + "elsewhere with \"/\"");
            }
        }
    }
}

void CheckCaptions(const TContentLayout& layout, const std::string& file, TFindings& findings)
{
    // Every size caption is drawn at the one size fitted to this answer's.
    const TAnswerLines* reference = nullptr;
    for (const TAnswerLines& answer : layout.Answers) {
        if (answer.Usage == kPersonalUse && answer.Room == kRoomChoices - 1) {
            reference = &answer;
        }
    }
    if (reference == nullptr) {
        return;
    }
    const std::int32_t titleSize = TitleFontSize(reference->Size.Text);
    for (const TAnswerLines& answer : layout.Answers) {
        const std::int32_t sizeWidth = SizeCaptionWidth(answer.Size.Text, titleSize);
        if (sizeWidth > kPictureWidth) {
            findings.Warning(file, answer.Size.Line,
                "the size caption " + Shown(answer.Size.Text) + " of " + answer.Label + " is " + Pixels(sizeWidth)
                    + " wide at " + std::to_string(titleSize) + " points, the size every size caption is drawn at ("
                    + "fitted to the size caption of " + reference->Label + " at line "
                    + std::to_string(reference->Size.Line) + "), but the picture is " + Pixels(kPictureWidth)
                    + " wide, so it shows cut off at both edges");
        }
        const std::int32_t contentsWidth = ContentsCaptionWidth(answer.Contents.Text);
        if (contentsWidth > kPictureWidth) {
            findings.Warning(file, answer.Contents.Line,
                "the contents caption " + Shown(answer.Contents.Text) + " of " + answer.Label + " is "
                    + Pixels(contentsWidth) + " wide at " + std::to_string(kContentsFontSize)
                    + " points, but the picture is " + Pixels(kPictureWidth)
                    + " wide, so it shows cut off at both edges");
        }
    }
}

} // namespace

void CheckTextWidths(const TContentLayout& layout, const std::string& file, TFindings& findings)
{
    CheckTips(layout, file, findings);
    CheckCaptions(layout, file, findings);
}
