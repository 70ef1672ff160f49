#include "Controls.h"
#include "WebDom.h"
#include "WebGraphics.h"
#include "WebNative.h"

#include <emscripten.h>
#include <string>

namespace {

std::string CanvasId(const TControl& image) { return "tw-canvas-" + std::to_string(image.Native().Shown); }

} // namespace

// A <canvas> of the picture's device pixels, shown at its size in window
// pixels from the box's top-left; what it does not cover shows the parent.
// Screen readers take the box as an image named by its accessible name.
TImage::TImage(TWinControl* parent)
    : TControl(parent, std::make_unique<TNativeControl>(dom::Create("div", "tw-ctl tw-image", ContainerOf(parent))))
{
    TNativeControl& native = Native();
    dom::SetAttribute(native.Element, "role", "img");
    native.Shown = dom::Create("canvas", "", native.Element);
    dom::SetAttribute(native.Shown, "id", CanvasId(*this).c_str());
    dom::SetAttribute(native.Shown, "aria-hidden", "true");
    native.OnPaint = [this] {
        const int canvas = Native().Shown;
        const bool empty = FPicture.Width() <= 0 || FPicture.Height() <= 0;
        dom::SetStyle(canvas, "display", empty ? "none" : "");
        if (empty) {
            return;
        }
        PutBitmapOnCanvas(CanvasId(*this), FPicture);
        dom::SetStylePx(canvas, "width", FPicture.Width());
        dom::SetStylePx(canvas, "height", FPicture.Height());
    };
    RepaintControl(*this);
}

void TImage::SetPicture(const TBitmap& bitmap)
{
    FPicture.Assign(bitmap);
    RepaintControl(*this);
}

double TImage::PixelRatio() const { return emscripten_get_device_pixel_ratio(); }
