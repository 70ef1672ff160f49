#pragma once

#include <QImage>

#include "ImageFormats.h"

// Reduces a square RGBA picture to 255 colours plus black for an 8-bit icon.
// Pixels less than half covered become transparent.
IndexedImage QuantizeForIcon(const QImage& picture);
