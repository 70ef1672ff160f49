/*
 * Forwards to the window's private fields and methods, so that a test can read its state or run
 * one step without going through the controls. It keeps no state of its own: each read gives the
 * window's value at that moment.
 */
#pragma once

#include "StorageForm.h"

#include <memory>

// Reads and drives the window's private state where a test needs to.
struct TStorageFormProbe {
    // Keeps only a reference, so the window must outlive the probe; a test that builds a new
    // window needs a new probe.
    explicit TStorageFormProbe(TStorageForm& form)
        : Form(form)
    {
    }

    std::int32_t TipIndex() const { return Form.FTipIndex; }
    bool TipMode() const { return Form.FTipMode; }
    TColor CaptionColor() const { return Form.FCaptionColor; }
    bool Stretch() const { return Form.FStretch; }
    std::int32_t ImageWidth() const { return Form.FImageWidth; }
    std::int32_t ImageHeight() const { return Form.FImageHeight; }
    std::int32_t DefaultWidth() const { return Form.FDefaultWidth; }
    std::int32_t DefaultHeight() const { return Form.FDefaultHeight; }
    std::int32_t TitleFontSize() const { return Form.FTitleFontSize; }

    // Runs the selection directly, as code does and not as a user does: the list's change handler
    // stays out and the tip does not move on.
    void SetUsage(std::uint8_t usage) { Form.SetUsage(usage); }
    void SetRoomIndex(std::int32_t index) { Form.SetRoomIndex(index); }
    void NextTip() { Form.NextTip(); }
    std::unique_ptr<TBitmap> MakeWelcomePicture() { return Form.MakeWelcomePicture(); }
    std::unique_ptr<TBitmap> MakeResultPicture(const AnsiString& name) { return Form.MakeResultPicture(name); }
    void DrawResultCaptions(TBitmap& bitmap, const AnsiString& size, const AnsiString& contents)
    {
        Form.DrawResultCaptions(bitmap, size, contents);
    }
    std::int32_t FitTitleFontSize(TBitmap& bitmap, const AnsiString& text)
    {
        return Form.FitTitleFontSize(bitmap, text);
    }
    std::unique_ptr<TBitmap> LoadJPEGResource(const AnsiString& name) { return Form.LoadJPEGResource(name); }
    std::unique_ptr<TBitmap> LoadBitmapResource(const AnsiString& name) { return Form.LoadBitmapResource(name); }
    std::unique_ptr<TBitmap> FitToImage(const TBitmap& source) { return Form.FitToImage(source); }

    TStorageForm& Form;
};
