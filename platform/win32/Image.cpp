#include "ControlWindows.h"
#include "Controls.h"
#include "Win32Native.h"

#include <algorithm>

// The picture at its own size from the top-left corner, one picture pixel to a
// screen pixel; what it does not cover shows the box's colour, its parent's.
TImage::TImage(TWinControl* parent)
    : TControl(parent, MakeChildWindow(parent, kImageClass, 0))
{
    Native().OnMessage = [this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        const HWND window = NativeHandle(*this);
        if (message == WM_ERASEBKGND) {
            result = 1;
            return true;
        }
        return HandlePaintMessage(window, message, wParam, [this, window](HDC dc) {
            RECT client;
            GetClientRect(window, &client);
            const RECT right { std::min<LONG>(FPicture.Width(), client.right), 0, client.right, client.bottom };
            const RECT below { 0, std::min<LONG>(FPicture.Height(), client.bottom), right.left, client.bottom };
            FillRect(dc, &right, SolidBrushOf(Color()));
            FillRect(dc, &below, SolidBrushOf(Color()));
            PaintBitmap(dc, 0, 0, FPicture);
        });
    };
}

void TImage::SetPicture(const TBitmap& bitmap)
{
    FPicture.Assign(bitmap);
    if (const HWND window = NativeHandle(*this)) {
        InvalidateRect(window, nullptr, FALSE);
    }
}

// Windows scales the windows of a program that does not say it knows the
// screen's density: the program's pixels are always one to one.
double TImage::PixelRatio() const { return 1.0; }
