#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The key colour the program treats as transparent when it draws the logo.
inline const QColor kLogoKey(246, 9, 255);

QImage RenderDoor(const QString& doorSvg);
// The emblem above the word mark, on the key colour, with no blended fringe.
QImage RenderLogo(const QString& boxSvg, const QString& wordMarkFont);
// The emblem alone on a transparent square.
QImage RenderIcon(const QString& boxSvg, int size);
