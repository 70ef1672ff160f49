#pragma once

#include <QColor>

// The house palette. The SVG sources use the same values, so keep them in step.
namespace palette {

inline const QColor Ink(28, 41, 83); // the program's text colour; word mark and dark details
inline const QColor BrandBlue(47, 111, 214);
inline const QColor BrandBlueDark(31, 79, 168);
inline const QColor BrandBlueLight(110, 160, 236);
inline const QColor DoorYellow(247, 197, 49);

inline const QColor Wall(226, 231, 238);
inline const QColor WallRib(212, 218, 228);
inline const QColor Floor(205, 211, 220);
inline const QColor Slab(150, 160, 176);

inline const QColor Kraft(214, 168, 112);
inline const QColor KraftDark(196, 148, 92);
inline const QColor Tape(238, 214, 168);
inline const QColor Wood(181, 122, 72);
inline const QColor WoodLight(204, 150, 98);
inline const QColor Fabric(63, 167, 160); // teal upholstery
inline const QColor FabricNavy(59, 91, 165);
inline const QColor Mustard(232, 176, 62);
inline const QColor Coral(224, 88, 79);
inline const QColor Leaf(93, 170, 104);
inline const QColor Linen(240, 240, 234);
inline const QColor Paper(236, 236, 228);
inline const QColor Steel(154, 165, 180);
inline const QColor Charcoal(58, 64, 78);
inline const QColor Screen(40, 52, 80);

} // namespace palette
