// What only the Qt backend decides about fonts: which family draws them.
#include <QFontInfo>

#include "Graphics.h"
#include "QtGraphics.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFont, WindowsFontNamesDrawWithLiberationSans)
{
    for (const char* name : { "Arial", "MS Sans Serif" }) {
        TFont font;
        font.SetName(name);
        font.SetStyle(fsBold);
        const QFontInfo info(ToQFont(font));
        EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans")) << name;
        EXPECT_TRUE(info.bold()) << name;
        EXPECT_EQ(info.pixelSize(), 11) << name;
    }
}

} // namespace
