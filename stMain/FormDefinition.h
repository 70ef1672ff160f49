#pragma once

// The window's definition as read from its text: the program's name, the
// window, and every control with its place, look, words and events. Reading
// needs no toolkit; StorageFormDefinition.cpp turns what is read into controls.

#include "Ansi.h"
#include "Controls.h"
#include "Errors.h"
#include "Forms.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The RCDATA resource that holds the definition.
constexpr char kFormDefinitionResource[] = "TSTORAGEFORM";

enum class TControlKind { Form, Label, ComboBox, Button, CheckBox, Panel, Image, Memo, GroupBox, Timer };

// The kind as the definition writes it, e.g. "TLabel".
const char* KindName(TControlKind kind);
// Kinds that hold other controls.
bool IsContainer(TControlKind kind);
// Kinds with a window of their own, which take part in the tab order.
bool IsWindowed(TControlKind kind);

struct TFontDefinition {
    AnsiString Name;
    std::int32_t Height = 0;
    TColor Color = 0;
    TFontStyles Style = 0;
};

struct TEventBinding {
    std::string Event; // e.g. OnClick
    std::string Handler; // a method of the form, e.g. CalcButtonClick
    int Line = 0;
};

struct TBounds {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// Where each property was written, for messages.
struct TPropertyLine {
    std::string Name;
    int Line = 0;
};

struct TControlDefinition {
    std::string Name;
    TControlKind Kind = TControlKind::Label;
    int Line = 0; // of its [Name] line
    std::string Parent; // empty for the window
    std::vector<TPropertyLine> Properties;

    std::optional<TBounds> Bounds;
    std::optional<std::int32_t> TabOrder;
    std::optional<AnsiString> Caption;
    std::optional<TFontDefinition> Font;
    std::optional<TColor> Color;
    TAlignment Alignment = taLeftJustify;
    bool Visible = true;
    std::vector<AnsiString> Items;
    std::optional<AnsiString> Hint;
    std::optional<AnsiString> AccessibleName;
    std::string AccessibleLabel;
    std::string NextLine;
    std::vector<TEventBinding> Events;
    std::int32_t Interval = 1000;
    TPosition Position = poDesigned;
    bool ShowHint = false;

    // The line a property was written on; the section's line when it was not.
    int LineOf(std::string_view property) const;
};

struct TFormDefinition {
    AnsiString ApplicationTitle;
    // Drawn on the welcome picture, "/" between its lines.
    AnsiString WelcomeQuestion;
    // The result picture's spoken name, with {size} and {contents}.
    AnsiString ResultName;
    // The page's button that stops the tips' rotation, and starts it again.
    AnsiString PauseTips;
    AnsiString ResumeTips;
    TControlDefinition Form;
    // In the order they are made: a parent before its children.
    std::vector<TControlDefinition> Controls;

    // The window or a control by name; nullptr when there is none.
    const TControlDefinition* Find(std::string_view name) const;
};

// A definition that cannot be read: the line (0: the whole text) and what is wrong there.
class EFormDefinition : public Exception {
public:
    EFormDefinition(int line, const std::string& problem);
    int Line() const { return FLine; }
    const std::string& Problem() const { return FProblem; }

private:
    int FLine;
    std::string FProblem;
};

// Reads a definition; raises EFormDefinition at the first line it cannot take.
TFormDefinition ParseFormDefinition(std::string_view text);

// The program's own definition, from its resources.
TFormDefinition ReadFormDefinition();

// The welcome question as one line, for screen readers.
AnsiString SpokenWelcomeQuestion(const AnsiString& question);
// The welcome question's lines as drawn.
std::vector<AnsiString> WelcomeQuestionLines(const AnsiString& question);
// The result picture's spoken name for an answer's captions.
AnsiString ResultPictureName(const AnsiString& pattern, const AnsiString& size, const AnsiString& contents);
