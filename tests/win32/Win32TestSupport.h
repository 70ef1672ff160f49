#pragma once

// What the tests on real Win32 windows share: keys and mouse clicks as the
// system delivers them, and pictures of windows.

#include "Ansi.h"
#include "Graphics.h"
#include "NativeProbe.h"
#include "Win32Native.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>
#include <windows.h>

// Handles every message waiting now.
void Pump();

// The width of a text in a font and the font's line height, as the backend measures them.
inline SIZE TextExtent(const TFont& font, const AnsiString& text)
{
    const TTextMeasure measure = MeasureText(font, WideText(text));
    return SIZE { measure.Width, measure.Ascent + measure.Descent };
}

// Presses and releases the key through the system's input, with the modifier
// keys held around it, and handles what follows. A held key repeats its press.
void PressKey(WORD key, std::initializer_list<WORD> modifiers = {}, bool held = false);
// Clicks the left mouse button at a point of the window's client area.
void ClickAt(HWND window, POINT point);
void Click(HWND window);

// Brings the form to the front as the user would, with the keyboard focus in it.
void Activate(HWND form);

// The window's client area as it paints itself, children included: on the
// screen when it shows, else as it prints itself.
// How a snapshot takes a shown window: painted afresh, or as it is on the screen now.
enum class TGrab { Repainted, AsItIs };

class TSnapshot {
public:
    explicit TSnapshot(HWND window, TGrab grab = TGrab::Repainted);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TColor Pixel(int x, int y) const;
    // How many of its pixels have this colour.
    int Count(TColor color) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint32_t> FPixels;
};

// The leftmost and rightmost columns holding a pixel other than the background.
struct TInk {
    int Left = -1;
    int Right = -1;
};
TInk InkColumns(const TSnapshot& snapshot, TColor background);

// The text of a window, as screen readers read it.
AnsiString WindowText(HWND window);

// One call of ShellExecuteW as the program made it.
struct TShellCall {
    HWND Owner;
    std::wstring Operation;
    std::wstring File;
    bool Parameters;
    bool Directory;
    INT Show;

    bool operator==(const TShellCall& other) const
    {
        return Owner == other.Owner && Operation == other.Operation && File == other.File
            && Parameters == other.Parameters && Directory == other.Directory && Show == other.Show;
    }
};
void PrintTo(const TShellCall& call, std::ostream* out);

// While it lives, the test program's import of ShellExecuteW is pointed at a
// recorder: nothing is opened, and every call is seen, including one that
// should not be. Calls() holds those since it was made.
class TShellRecorded {
public:
    TShellRecorded();
    ~TShellRecorded();
    TShellRecorded(const TShellRecorded&) = delete;
    TShellRecorded& operator=(const TShellRecorded&) = delete;
    // False when the program does not import the function.
    bool Recording() const { return FSlot != nullptr; }
    static const std::vector<TShellCall>& Calls();

private:
    void** FSlot;
    void* FKept;
};
