#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "QtNative.h"
#include "StorageFormProbe.h"

// A user's choice in a drop-down list: the arrow keys move the selection as a
// person would with the list closed.
inline void ChooseWithKeys(TComboBox& combo, std::int32_t index)
{
    auto* widget = static_cast<QComboBox*>(NativeWidget(combo));
    while (widget->currentIndex() < index) {
        QTest::keyClick(widget, Qt::Key_Down);
    }
    while (widget->currentIndex() > index) {
        QTest::keyClick(widget, Qt::Key_Up);
    }
}

inline void ClickButton(TButton& button) { QTest::mouseClick(NativeWidget(button), Qt::LeftButton); }
