#pragma once

#include <QImage>
#include <QSize>

enum class UnitPicture { ClosetAndSeasonal, Bedroom, LivingRoom, OfficeCloset, Office };

// A cut-away storage unit holding what the answer describes, on white.
QImage RenderUnitPicture(UnitPicture picture, QSize size);
