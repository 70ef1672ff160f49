// What each property of the definition means, for which kinds, and how its
// value is read.
#include "FormDefinition.h"

#include "FormDefinitionText.h"
#include "Resources.h"

#include <functional>
#include <limits>
#include <map>
#include <set>

namespace {

// The one section name that never makes a control. ParseFormDefinition compares it before a Kind
// is looked for, so neither the window nor a control can be called Application.
constexpr char kApplicationSection[] = "Application";

struct TKindName {
    TControlKind Kind;
    const char* Name;
};

// Read in both directions: ReadKind turns a name into a kind, KindName a kind into a name. A kind
// left out here could not be written in a definition, and KindName would answer with an empty text
// for it.
constexpr TKindName kKinds[] = {
    { TControlKind::Form, "TForm" },
    { TControlKind::Label, "TLabel" },
    { TControlKind::ComboBox, "TComboBox" },
    { TControlKind::Button, "TButton" },
    { TControlKind::CheckBox, "TCheckBox" },
    { TControlKind::Panel, "TPanel" },
    { TControlKind::Image, "TImage" },
    { TControlKind::Memo, "TMemo" },
    { TControlKind::GroupBox, "TGroupBox" },
    { TControlKind::Timer, "TTimer" },
};

std::string KindList()
{
    std::string list;
    for (const TKindName& kind : kKinds) {
        list += (list.empty() ? "" : ", ") + std::string(kind.Name);
    }
    return list;
}

// Sets of kinds, one bit each.
using TKinds = unsigned;
// A kind's bit follows its place in TControlKind: Form is 1, Label 2, ComboBox 4, up to Timer with
// 0x200. Reordering the enumeration is harmless as long as the sets are built through this
// function.
constexpr TKinds Bit(TControlKind kind) { return 1u << static_cast<unsigned>(kind); }
// Bits 0 to 9 for the ten kinds. An eleventh kind needs a wider mask, or the sets cut out of this
// one would leave it out.
constexpr TKinds kAll = 0x3FF;
constexpr TKinds kVisual = kAll & ~Bit(TControlKind::Form) & ~Bit(TControlKind::Timer);
// Used for the TabOrder property and by IsWindowed, so a change here alters what a definition may
// say and what callers are told together.
constexpr TKinds kWindowed = Bit(TControlKind::ComboBox) | Bit(TControlKind::Button) | Bit(TControlKind::CheckBox)
    | Bit(TControlKind::Panel) | Bit(TControlKind::Memo) | Bit(TControlKind::GroupBox);
constexpr TKinds kCaptioned = Bit(TControlKind::Form) | Bit(TControlKind::Label) | Bit(TControlKind::Button)
    | Bit(TControlKind::CheckBox) | Bit(TControlKind::Panel) | Bit(TControlKind::GroupBox);
constexpr TKinds kFonted = kAll & ~Bit(TControlKind::Image) & ~Bit(TControlKind::Timer);
constexpr TKinds kColoured = Bit(TControlKind::Form) | Bit(TControlKind::Panel) | Bit(TControlKind::Memo);

// One property's value as read, for the property's reader.
class TValue {
public:
    // Holds a reference, so the raw property must outlive this object. Its users make one while
    // the section is still at hand and drop it once the value is read.
    TValue(const TRawProperty& raw)
        : FRaw(raw)
    {
    }

    int Line() const { return FRaw.Line; }

    // Always throws. The property's name is put in front, so callers pass only what is wrong with
    // the value, without a full stop.
    void Fail(const std::string& problem) const { throw EFormDefinition(FRaw.Line, FRaw.Name + ": " + problem); }

    // Checks the number of items before a reader indexes them: after Items(4, 4, ...) the places 0
    // to 3 exist. The shape completes the message "write ...", so it is worded as what to write.
    const std::vector<TValueItem>& Items(std::size_t least, std::size_t most, const char* shape) const
    {
        if (FRaw.Items.size() < least || FRaw.Items.size() > most) {
            Fail(std::string("write ") + shape);
        }
        return FRaw.Items;
    }

    AnsiString Text() const { return QuotedText(Items(1, 1, "one text in double quotes")[0]); }

    // Insists on the quotes, so that a text is never mistaken for a word: Caption = True is
    // refused, Caption = "True" is a text. An empty pair of quotes passes as an empty text. The
    // characters were converted to Windows-1252 when the value was split.
    AnsiString QuotedText(const TValueItem& item) const
    {
        if (!item.Quoted) {
            Fail("put the text \"" + item.Text + "\" in double quotes");
        }
        return item.Text;
    }

    // The opposite of QuotedText: names, numbers, colours and choices stand without quotes, and a
    // quoted one is refused even if its content would fit.
    std::string Word(const TValueItem& item) const
    {
        if (item.Quoted) {
            Fail("write " + item.Text + " without quotes");
        }
        return item.Text;
    }

    std::string Name() const
    {
        const std::string name = Word(Items(1, 1, "one name")[0]);
        if (!IsIdentifier(name)) {
            Fail("\"" + name + "\" is not a name");
        }
        return name;
    }

    // Reads decimal digits with an optional leading minus; a plus sign, a blank or a fraction is
    // refused. The limit of a million either way lets sums such as left plus width stay well
    // inside 32 bits.
    std::int32_t Number(const TValueItem& item) const
    {
        const std::string text = Word(item);
        // The minus is skipped only when something follows it. A lone "-" keeps i at 0 and is then
        // refused in the loop as a character that is no digit.
        std::size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
        std::int64_t value = 0;
        if (i == text.size()) {
            Fail("\"" + text + "\" is not a whole number");
        }
        for (; i < text.size(); ++i) {
            // The size is tested before the next digit is added, so value stays below about 21.5
            // billion and cannot overflow 64 bits however long the text is. "3000000000" gets
            // through the loop and fails the range check below; one more digit fails here.
            if (text[i] < '0' || text[i] > '9' || value > std::numeric_limits<std::int32_t>::max()) {
                Fail("\"" + text + "\" is not a whole number the program can hold");
            }
            value = value * 10 + (text[i] - '0');
        }
        value = text[0] == '-' ? -value : value;
        if (value < -1000000 || value > 1000000) {
            Fail(text + " is out of range: use a number from -1000000 to 1000000");
        }
        return static_cast<std::int32_t>(value);
    }

    std::int32_t Number() const { return Number(Items(1, 1, "one whole number")[0]); }

    // Looks the word up exactly, capitals included. The map is sorted, so the message lists the
    // allowed words in alphabetical order.
    template <typename T> T Choice(const TValueItem& item, const std::map<std::string, T>& choices) const
    {
        const std::string word = Word(item);
        const auto it = choices.find(word);
        if (it == choices.end()) {
            std::string names;
            for (const auto& [name, value] : choices) {
                names += (names.empty() ? "" : ", ") + name;
            }
            Fail("\"" + word + "\" is not one of " + names);
        }
        return it->second;
    }

    template <typename T> T Choice(const std::map<std::string, T>& choices) const
    {
        return Choice(Items(1, 1, "one word")[0], choices);
    }

    // Takes a name from the table or "$" and hexadecimal digits in the order blue, green, red:
    // $000080FF is blue 0, green 0x80, red 0xFF. Small and capital digits both count, and leading
    // zeros may be left out.
    TColor Color(const TValueItem& item) const
    {
        static const std::map<std::string, TColor> kNamed = { { "clBlack", clBlack }, { "clWhite", clWhite },
            { "clBtnFace", clBtnFace }, { "clWindow", clWindow }, { "clWindowText", clWindowText } };
        const std::string word = Word(item);
        if (word.empty() || word[0] != '$') {
            return Choice(item, kNamed);
        }
        TColor value = 0;
        for (std::size_t i = 1; i < word.size(); ++i) {
            const char ch = word[i];
            const int digit = ch >= '0' && ch <= '9' ? ch - '0'
                : ch >= 'A' && ch <= 'F'             ? ch - 'A' + 10
                : ch >= 'a' && ch <= 'f'             ? ch - 'a' + 10
                                                     : -1;
            // Tested before the multiplication, so value is at most 0xFFFFFF there and the result
            // needs no more than 28 bits.
            if (digit < 0 || value > 0x00FFFFFF) {
                Fail("\"" + word + "\" is not a colour: write $00BBGGRR in hexadecimal, or a name such as clWhite");
            }
            value = value * 16 + static_cast<TColor>(digit);
        }
        // Catches what the loop cannot: a "$" with no digits, and a last digit that pushed the
        // value over the limit, as in $1000000.
        if (word.size() == 1 || value > 0x00FFFFFF) {
            Fail("\"" + word + "\" is not a colour: write $00BBGGRR in hexadecimal, or a name such as clWhite");
        }
        return value;
    }

    bool Boolean() const { return Choice(std::map<std::string, bool> { { "True", true }, { "False", false } }); }

private:
    const TRawProperty& FRaw;
};

// The first three items have fixed places, and up to four style words may follow in any order.
// They are joined by OR, so fsBold, fsItalic sets both, and no style words leave Style at 0.
TFontDefinition ReadFont(const TValue& value)
{
    const auto& items = value.Items(3, 7, "\"font name\", height, colour and any of fsBold, fsItalic, ...");
    TFontDefinition font;
    font.Name = value.QuotedText(items[0]);
    font.Height = value.Number(items[1]);
    font.Color = value.Color(items[2]);
    static const std::map<std::string, TFontStyles> kStyles = { { "fsBold", fsBold }, { "fsItalic", fsItalic },
        { "fsUnderline", fsUnderline }, { "fsStrikeOut", fsStrikeOut } };
    for (std::size_t i = 3; i < items.size(); ++i) {
        font.Style |= value.Choice(items[i], kStyles);
    }
    return font;
}

TBounds ReadBounds(const TValue& value)
{
    const auto& items = value.Items(4, 4, "left, top, width, height");
    // The braces have the four numbers read from left to right, so the first wrong one is the one
    // reported. Left and top may be negative; only the size is checked below.
    TBounds bounds { value.Number(items[0]), value.Number(items[1]), value.Number(items[2]), value.Number(items[3]) };
    if (bounds.Width < 0 || bounds.Height < 0) {
        value.Fail("a width or height below 0: make it 0 or more");
    }
    return bounds;
}

// One row of the property table: the kinds that may have the property, and what stores its value
// in the control. Read does not check the kind itself; ReadControl does so before calling it.
struct TProperty {
    TKinds Kinds;
    std::function<void(const TValue&, TControlDefinition&)> Read;
};

// Records the handler by name only; whether the form has such a method is not checked here. The
// line is kept with it so that a later message can point to the place.
void Bind(const TValue& value, TControlDefinition& control, const char* event)
{
    control.Events.push_back({ event, value.Name(), value.Line() });
}

// Built at the first call and shared from then on. A new property needs a row here and a field to
// store it in; ReadControl and PropertyList then pick it up by themselves. Kind has no row because
// ReadKind deals with it, nor do the window's own texts, which FormText finds.
const std::map<std::string, TProperty>& Properties()
{
    static const std::map<std::string, TProperty> kProperties = {
        { "Parent", { kAll & ~Bit(TControlKind::Form), [](const TValue& v, auto& c) { c.Parent = v.Name(); } } },
        { "Bounds", { kAll & ~Bit(TControlKind::Timer), [](const TValue& v, auto& c) { c.Bounds = ReadBounds(v); } } },
        { "TabOrder", { kWindowed, [](const TValue& v, auto& c) { c.TabOrder = v.Number(); } } },
        { "Caption", { kCaptioned, [](const TValue& v, auto& c) { c.Caption = v.Text(); } } },
        { "Font", { kFonted, [](const TValue& v, auto& c) { c.Font = ReadFont(v); } } },
        { "Color", { kColoured, [](const TValue& v, auto& c) { c.Color = v.Color(v.Items(1, 1, "one colour")[0]); } } },
        { "Alignment",
            { Bit(TControlKind::Label),
                [](const TValue& v, auto& c) {
                    c.Alignment = v.Choice(std::map<std::string, TAlignment> { { "taLeftJustify", taLeftJustify },
                        { "taRightJustify", taRightJustify }, { "taCenter", taCenter } });
                } } },
        { "Visible", { kVisual, [](const TValue& v, auto& c) { c.Visible = v.Boolean(); } } },
        { "Items",
            { Bit(TControlKind::ComboBox),
                [](const TValue& v, auto& c) {
                    // Each entry is added to the list in the order written. As ReadControl refuses
                    // a second Items line, all entries come from this one.
                    for (const TValueItem& item : v.Items(1, 1000, "the entries, each in double quotes")) {
                        c.Items.push_back(v.QuotedText(item));
                    }
                } } },
        { "Hint", { kVisual, [](const TValue& v, auto& c) { c.Hint = v.Text(); } } },
        { "AccessibleName", { kVisual, [](const TValue& v, auto& c) { c.AccessibleName = v.Text(); } } },
        { "AccessibleLabel",
            { kVisual & ~Bit(TControlKind::Label), [](const TValue& v, auto& c) { c.AccessibleLabel = v.Name(); } } },
        { "NextLine", { Bit(TControlKind::Label), [](const TValue& v, auto& c) { c.NextLine = v.Name(); } } },
        { "Interval", { Bit(TControlKind::Timer), [](const TValue& v, auto& c) { c.Interval = v.Number(); } } },
        { "Position",
            { Bit(TControlKind::Form),
                [](const TValue& v, auto& c) {
                    c.Position = v.Choice(std::map<std::string, TPosition> {
                        { "poDesigned", poDesigned }, { "poScreenCenter", poScreenCenter } });
                } } },
        { "ShowHint", { Bit(TControlKind::Form), [](const TValue& v, auto& c) { c.ShowHint = v.Boolean(); } } },
        { "OnCreate", { Bit(TControlKind::Form), [](const TValue& v, auto& c) { Bind(v, c, "OnCreate"); } } },
        { "OnChange", { Bit(TControlKind::ComboBox), [](const TValue& v, auto& c) { Bind(v, c, "OnChange"); } } },
        { "OnClick", { Bit(TControlKind::Button), [](const TValue& v, auto& c) { Bind(v, c, "OnClick"); } } },
        { "OnTimer", { Bit(TControlKind::Timer), [](const TValue& v, auto& c) { Bind(v, c, "OnTimer"); } } },
    };
    return kProperties;
}

// Names what a kind may have, for the message about a property it lacks. It tests the same bits as
// ReadControl, so the advice matches what is accepted.
std::string PropertyList(TControlKind kind)
{
    std::string list;
    for (const auto& [name, property] : Properties()) {
        if (property.Kinds & Bit(kind)) {
            list += (list.empty() ? "" : ", ") + name;
        }
    }
    // These four are not in the table; they must be kept the same as the names FormText knows.
    return list + (kind == TControlKind::Form ? ", WelcomeQuestion, ResultName, PauseTips, ResumeTips" : "");
}

// Searches the whole section, so the Kind line may stand anywhere in it. It runs before the other
// properties are read, because the kind decides which of them are allowed.
TControlKind ReadKind(const TRawSection& section)
{
    const TRawProperty* kind = nullptr;
    for (const TRawProperty& property : section.Properties) {
        if (property.Name == "Kind") {
            if (kind) {
                throw EFormDefinition(property.Line, "[" + section.Name + "] has a second Kind: keep one");
            }
            kind = &property;
        }
    }
    if (!kind) {
        throw EFormDefinition(section.Line, "[" + section.Name + "] has no Kind: add a line such as Kind = TLabel");
    }
    const TValue value(*kind);
    const std::string word = value.Word(value.Items(1, 1, "one kind of control")[0]);
    for (const TKindName& known : kKinds) {
        if (word == known.Name) {
            return known.Kind;
        }
    }
    value.Fail("\"" + word + "\" is not a kind of control: use one of " + KindList());
    // Not reached, since Fail throws; its declaration does not tell the compiler so, and the
    // return gives this path a value.
    return TControlKind::Label;
}

// The window's texts that belong to no control; nullptr for another property.
AnsiString* FormText(const std::string& name, TFormDefinition& definition)
{
    if (name == "WelcomeQuestion") {
        return &definition.WelcomeQuestion;
    }
    if (name == "ResultName") {
        return &definition.ResultName;
    }
    if (name == "PauseTips") {
        return &definition.PauseTips;
    }
    if (name == "ResumeTips") {
        return &definition.ResumeTips;
    }
    return nullptr;
}

// Turns one section into a control, and stops at the first property that is repeated, unknown, not
// for this kind or badly written. The definition is passed only for the window's own texts; the
// finished control is left to the caller to store.
TControlDefinition ReadControl(const TRawSection& section, TFormDefinition& definition)
{
    TControlDefinition control;
    control.Name = section.Name;
    control.Line = section.Line;
    control.Kind = ReadKind(section);
    std::set<std::string> seen;
    for (const TRawProperty& property : section.Properties) {
        // Kind is exempt because ReadKind has already refused a second one, with a message of its
        // own.
        if (!seen.insert(property.Name).second && property.Name != "Kind") {
            throw EFormDefinition(property.Line,
                "[" + section.Name + "] sets " + property.Name + " a second time: keep one of the two lines");
        }
        // Remembered before the value is read, Kind included, so that LineOf can later point the
        // checks of the whole definition to the right line.
        control.Properties.push_back({ property.Name, property.Line });
        if (property.Name == "Kind") {
            continue;
        }
        // Only the window is asked for these texts. WelcomeQuestion under a TLabel gives nullptr
        // here, goes on to the table, and is refused there with the list of a label's properties.
        if (AnsiString* text = control.Kind == TControlKind::Form ? FormText(property.Name, definition) : nullptr) {
            *text = TValue(property).Text();
            continue;
        }
        const auto known = Properties().find(property.Name);
        // An unknown name and a known one of another kind get the same message: TabOrder under a
        // TLabel fails because the label's bit is not in kWindowed.
        if (known == Properties().end() || !(known->second.Kinds & Bit(control.Kind))) {
            throw EFormDefinition(property.Line,
                std::string(KindName(control.Kind)) + " has no property " + property.Name + ": use one of "
                    + PropertyList(control.Kind));
        }
        known->second.Read(TValue(property), control);
    }
    return control;
}

// Only stores the title. That there is one, and that it is not empty, is checked by CheckWhole
// after the last section.
void ReadApplication(const TRawSection& section, TFormDefinition& definition)
{
    for (const TRawProperty& property : section.Properties) {
        if (property.Name != "Title") {
            throw EFormDefinition(property.Line, "[Application] has no property " + property.Name + ": use Title");
        }
        definition.ApplicationTitle = TValue(property).Text();
    }
}

// The message is put together before the call, even when the check passes. An expression in it
// must therefore be valid in both cases, which is why some checks have to come after others.
void Require(bool present, int line, const std::string& problem)
{
    if (!present) {
        throw EFormDefinition(line, problem);
    }
}

// Each control's parent is a container made before it; names are unique.
void CheckTree(const TFormDefinition& definition)
{
    // Starts with the window, so it can be a parent and its name counts as used. The pointers stay
    // valid because the definition does not change during the check.
    std::map<std::string, const TControlDefinition*> made { { definition.Form.Name, &definition.Form } };
    for (const TControlDefinition& control : definition.Controls) {
        Require(!control.Parent.empty(), control.Line,
            "[" + control.Name + "] has no Parent: add Parent = " + definition.Form.Name + " or a panel's name");
        const auto parent = made.find(control.Parent);
        // Has to come before the next check, which reads through parent even to build its message.
        // Only controls already passed are in the map, so a parent further down, or the control
        // itself, is not found, and no circle of parents can arise.
        Require(parent != made.end(), control.LineOf("Parent"),
            "the parent " + control.Parent + " of " + control.Name
                + " is not a control above it: name one of the window, its panels or group boxes defined earlier");
        Require(IsContainer(parent->second->Kind), control.LineOf("Parent"),
            "the parent " + control.Parent + " is a " + KindName(parent->second->Kind)
                + ", which holds no controls: put " + control.Name + " on the window, a panel or a group box");
        // Compares addresses, not names: the map holds the address of definition.Form for the
        // window.
        Require(control.Kind != TControlKind::Timer || parent->second == &definition.Form, control.LineOf("Parent"),
            "a timer belongs to the window: write Parent = " + definition.Form.Name);
        // Timers are let off because the table gives them no Bounds property at all.
        Require(control.Bounds.has_value() || control.Kind == TControlKind::Timer, control.Line,
            "[" + control.Name + "] has no Bounds: add Bounds = left, top, width, height");
        // Added last, after the control's own parent was looked up. The name is refused if an
        // earlier control or the window has it.
        Require(made.emplace(control.Name, &control).second, control.Line,
            "the name " + control.Name + " is used twice: give each control a name of its own");
    }
}

// Accessible labels name a control, next lines a label.
void CheckReferences(const TFormDefinition& definition)
{
    // Unlike a parent, a control named here may stand further down, so this needs the complete
    // list. Names are unique by now, so what Find returns is the one control meant.
    for (const TControlDefinition& control : definition.Controls) {
        if (!control.AccessibleLabel.empty()) {
            const TControlDefinition* label = definition.Find(control.AccessibleLabel);
            // Any kind will do, the window included; only the control itself is refused. NextLine
            // below also demands a TLabel.
            Require(label && label != &control, control.LineOf("AccessibleLabel"),
                "AccessibleLabel names " + control.AccessibleLabel
                    + ", which is no other control: name the label that says what " + control.Name + " is");
        }
        if (!control.NextLine.empty()) {
            const TControlDefinition* next = definition.Find(control.NextLine);
            Require(next && next != &control && next->Kind == TControlKind::Label, control.LineOf("NextLine"),
                "NextLine names " + control.NextLine + ", which is no other TLabel: name the label that goes on with "
                    + control.Name + "'s text");
        }
    }
}

void CheckWhole(const TFormDefinition& definition, bool sawForm, bool sawApplication)
{
    Require(sawApplication, 0, "there is no [Application] section: add one with Title = \"...\"");
    Require(
        !definition.ApplicationTitle.empty(), 0, "the application has no Title: add Title = \"...\" to [Application]");
    Require(sawForm, 0, "there is no window: add a section with Kind = TForm before the controls");
    // Checked here because CheckTree goes through the controls only, not the window.
    Require(definition.Form.Bounds.has_value(), definition.Form.Line,
        "the window has no Bounds: add Bounds = left, top, width, height");
}

} // namespace

const char* KindName(TControlKind kind)
{
    for (const TKindName& known : kKinds) {
        if (known.Kind == kind) {
            return known.Name;
        }
    }
    return "";
}

bool IsContainer(TControlKind kind)
{
    return kind == TControlKind::Form || kind == TControlKind::Panel || kind == TControlKind::GroupBox;
}

bool IsWindowed(TControlKind kind) { return (kWindowed & Bit(kind)) != 0; }

// Stops at the first match, which is the only one, as ReadControl refuses repeated properties.
int TControlDefinition::LineOf(std::string_view property) const
{
    for (const TPropertyLine& line : Properties) {
        if (line.Name == property) {
            return line.Line;
        }
    }
    return Line;
}

// The pointer leads into this definition: it is no longer valid once Controls grows or the
// definition is gone.
const TControlDefinition* TFormDefinition::Find(std::string_view name) const
{
    if (Form.Name == name) {
        return &Form;
    }
    for (const TControlDefinition& control : Controls) {
        if (control.Name == name) {
            return &control;
        }
    }
    return nullptr;
}

EFormDefinition::EFormDefinition(int line, const std::string& problem)
    : Exception("The window definition " + std::string(kFormDefinitionResource) + " cannot be read"
        + (line > 0 ? " at line " + std::to_string(line) : std::string()) + ": " + problem + ".")
    , FLine(line)
    , FProblem(problem)
{
}

// Reads section by section, then checks the whole. [Application] may stand anywhere, but the
// window has to come before the first control. The first error ends the reading, so a caller gets
// a complete definition or an exception.
TFormDefinition ParseFormDefinition(std::string_view text)
{
    TFormDefinition definition;
    bool sawForm = false;
    bool sawApplication = false;
    for (const TRawSection& section : SplitDefinition(text)) {
        if (section.Name == kApplicationSection) {
            Require(!sawApplication, section.Line, "a second [Application] section: keep one");
            sawApplication = true;
            ReadApplication(section, definition);
            continue;
        }
        TControlDefinition control = ReadControl(section, definition);
        if (control.Kind == TControlKind::Form) {
            Require(!sawForm, section.Line, "a second window (Kind = TForm): the program has one window");
            Require(definition.Controls.empty(), section.Line, "the window must come before its controls: move it up");
            sawForm = true;
            definition.Form = std::move(control);
        } else {
            // With the window first, the order of the sections is an order in which the controls
            // can be made, which CheckTree then confirms for each parent.
            Require(sawForm, section.Line, "a control before the window: put the section with Kind = TForm first");
            definition.Controls.push_back(std::move(control));
        }
    }
    // Comes first because the two checks after it take the window for granted: CheckTree starts
    // from it and names it in its messages.
    CheckWhole(definition, sawForm, sawApplication);
    CheckTree(definition);
    CheckReferences(definition);
    return definition;
}

// The stream stays open until the parsing is done. The result holds strings of its own, not views,
// so it can outlive the stream.
TFormDefinition ReadFormDefinition()
{
    TResourceStream stream(kFormDefinitionResource, TResourceKind::RcData);
    return ParseFormDefinition(stream.Memory());
}

// "How much/is it?" gives "How much" and "is it?". There is always at least one line: a question
// without "/" comes back whole, an empty one as one empty line, and a "/" at the end adds an empty
// last line.
std::vector<AnsiString> WelcomeQuestionLines(const AnsiString& question)
{
    std::vector<AnsiString> lines;
    std::size_t start = 0;
    for (std::size_t slash = question.find('/'); slash != AnsiString::npos; slash = question.find('/', start)) {
        lines.push_back(question.substr(start, slash - start));
        start = slash + 1;
    }
    lines.push_back(question.substr(start));
    return lines;
}

// Puts a blank where each "/" was, so that the words on either side are not run together: "How
// much/is it?" becomes "How much is it?".
AnsiString SpokenWelcomeQuestion(const AnsiString& question)
{
    AnsiString spoken;
    for (const AnsiString& line : WelcomeQuestionLines(question)) {
        spoken += (spoken.empty() ? "" : " ") + line;
    }
    return spoken;
}

// Goes through the pattern once, so "{size} with {contents}" with "Large" and "books" gives "Large
// with books". What is put in is not searched again: a caption that itself holds "{size}" stays as
// it is. Other text in braces is copied unchanged.
AnsiString ResultPictureName(const AnsiString& pattern, const AnsiString& size, const AnsiString& contents)
{
    AnsiString name;
    for (std::size_t i = 0; i < pattern.size();) {
        // The 6, and the 10 below, are the lengths of the placeholders and must change with them.
        // Near the end compare takes only the characters left, so a cut-off placeholder does not
        // match and is copied.
        if (pattern.compare(i, 6, "{size}") == 0) {
            name += size;
            i += 6;
        } else if (pattern.compare(i, 10, "{contents}") == 0) {
            name += contents;
            i += 10;
        } else {
            name += pattern[i++];
        }
    }
    return name;
}
