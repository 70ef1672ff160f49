// The window as its definition makes it: built from another definition whose
// every text differs, it shows and speaks none of the shipped words, so none
// of them sits in the code; a definition the window cannot take stops the
// window before any control is made.
#include "GuiTestSupport.h"
#include "StorageForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string ShippedDefinition() { return std::string(*BuiltInResources().FindData(kFormDefinitionResource)); }

// Letters shifted by 13 places and digits by 5; the placeholders of a pattern stay.
std::string Rot13(const std::string& text)
{
    std::string result;
    bool inPlaceholder = false;
    for (char ch : text) {
        inPlaceholder = ch == '{' ? true : ch == '}' ? false : inPlaceholder;
        if (!inPlaceholder && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) {
            const char base = ch >= 'a' ? 'a' : 'A';
            ch = static_cast<char>(base + (ch - base + 13) % 26);
        } else if (!inPlaceholder && ch >= '0' && ch <= '9') {
            ch = static_cast<char>('0' + (ch - '0' + 5) % 10);
        }
        result += ch;
    }
    return result;
}

// Every quoted text but the font names, from each line of the definition.
std::vector<std::string> QuotedTexts(const std::string& line)
{
    std::vector<std::string> texts;
    if (line.rfind("Font", 0) == 0) {
        return texts;
    }
    for (std::size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open)) {
        const std::size_t close = line.find('"', open + 1);
        texts.push_back(line.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return texts;
}

struct TTexts {
    std::string Definition;
    std::vector<std::string> Shipped;
};

// The shipped definition with every text it holds made another.
TTexts OtherWords()
{
    TTexts result;
    std::string line;
    for (const char ch : ShippedDefinition() + "\n") {
        if (ch != '\n') {
            line += ch;
            continue;
        }
        for (const std::string& text : QuotedTexts(line)) {
            result.Shipped.push_back(text);
            line.replace(line.find('"' + text + '"'), text.size() + 2, '"' + Rot13(text) + '"');
        }
        result.Definition += line + "\n";
        line.clear();
    }
    return result;
}

// What the window shows and speaks: its title, and every control's text,
// spoken name and list entries.
std::vector<AnsiString> WhatTheWindowSays(TStorageForm& form)
{
    std::vector<AnsiString> said = { NativeTitle(form) };
    std::vector<TControl*> controls = { form.Label1, form.Label2, form.Label3, form.UsageComboBox, form.RoomsComboBox,
        form.CalcButton, form.ScaleCheckBox, form.Panel, form.Image, form.DescMemo, form.DYKPanel, form.DYKTitleLabel,
        form.DYKLabel1, form.DYKLabel2, form.DisclaimerPanel, form.DisclaimerMemo, form.StartAgainButton,
        form.OnlineGroupBox, form.FindStorageButton, form.FAQButton };
    for (TControl* control : controls) {
        said.push_back(NativeText(*control));
        said.push_back(NativeAccessibleName(*control));
    }
    for (TComboBox* combo : { form.UsageComboBox, form.RoomsComboBox }) {
        for (std::int32_t i = 0; i < combo->ItemsCount(); ++i) {
            said.push_back(combo->Item(i));
        }
    }
    return said;
}

TEST(StorageFormDefinition, EveryWordOfTheWindowComesFromItsDefinition)
{
    const TTexts texts = OtherWords();
    ASSERT_GE(texts.Shipped.size(), 15u);
    const TFormDefinition definition = ParseFormDefinition(texts.Definition);
    TStorageForm form(definition);
    form.Show();
    ActivateForm(form);
    const AnsiString welcomeName = NativeAccessibleName(*form.Image);
    std::vector<AnsiString> said = WhatTheWindowSays(form);
    ClickOn(*form.CalcButton);
    const std::vector<AnsiString> result = WhatTheWindowSays(form);
    said.insert(said.end(), result.begin(), result.end());

    for (const std::string& shipped : texts.Shipped) {
        for (const AnsiString& part : WelcomeQuestionLines(shipped)) {
            // The placeholder captions of the panels and tip lines are the
            // controls' own names, which screen readers may be given.
            if (part.size() < 4 || part.find('{') != std::string::npos || definition.Find(part)) {
                continue;
            }
            for (const AnsiString& text : said) {
                EXPECT_EQ(text.find(part), AnsiString::npos) << "\"" << part << "\" in \"" << text << "\"";
            }
        }
    }
    EXPECT_EQ(NativeTitle(form), Rot13("Storage Unit Size Wizard"));
    EXPECT_EQ(NativeText(*form.StartAgainButton), Rot13("Start Again"));
    EXPECT_EQ(NativeAccessibleName(*form.DescMemo), Rot13("Description"));
    EXPECT_EQ(welcomeName, Rot13("How much space do you need?"));
}

TEST(StorageFormDefinition, AWindowItCannotTakeStopsBeforeAnyControlIsMade)
{
    std::string definition = ShippedDefinition();
    const std::string from = "[ScaleCheckBox]\nKind = TCheckBox";
    definition.replace(definition.find(from), from.size(), "[ScaleCheckBox]\nKind = TButton");
    try {
        TStorageForm form(ParseFormDefinition(definition));
        FAIL() << "the window was built";
    } catch (const EFormDefinition& error) {
        EXPECT_GT(error.Line(), 0);
        EXPECT_NE(error.Message().find("ScaleCheckBox is a TButton, but the window takes it as a TCheckBox"),
            std::string::npos)
            << error.Message();
    }
    EXPECT_TRUE(ShownMessages().empty());
}

TEST(StorageFormDefinition, ADamagedResourceRaisesOneErrorNamingItsLine)
{
    TMemoryResourceSet resources = ProgramResourcesWithout({ "TSTORAGEFORM" });
    resources.Add(
        kFormDefinitionResource, "[Application]\nTitle = \"T\"\n[StorageForm]\nKind = TForm\nBounds = 1, 2\n");
    TScopedProgramResources scope(resources);
    try {
        TStorageForm form;
        FAIL() << "the window was built";
    } catch (const EFormDefinition& error) {
        EXPECT_EQ(error.Message(),
            "The window definition TSTORAGEFORM cannot be read at line 5: Bounds: write left, top, width, height.");
    }
    EXPECT_TRUE(ShownMessages().empty());
}

} // namespace
