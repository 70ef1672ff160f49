#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>

#include "ControlWidgets.h"
#include "Controls.h"
#include "Errors.h"
#include "QtNative.h"

namespace {

QComboBox& ComboWidget(const TControl& control) { return *static_cast<QComboBox*>(NativeWidget(control)); }

} // namespace

TComboBox::TComboBox(TWinControl* parent)
    : TWinControl(parent, std::make_unique<TNativeControl>(new QComboBox(ParentWidgetOf(parent))))
{
    QComboBox& combo = ComboWidget(*this);
    combo.setEditable(false);
    // activated() is the user's choice only, and comes after the selection has changed.
    QObject::connect(
        &combo, &QComboBox::activated, &combo, [this](int) { RunGuarded([this] { CallHandler(OnChange, this); }); });
    // The drop-down list is drawn by the style; its colour stays the system window colour.
    SetColor(clWindow);
    SetTabStop(true);
    FontChanged();
}

std::int32_t TComboBox::ItemIndex() const { return ComboWidget(*this).currentIndex(); }

void TComboBox::SetItemIndex(std::int32_t index)
{
    QComboBox& combo = ComboWidget(*this);
    const QSignalBlocker blocker(combo);
    // An index outside the list selects nothing.
    combo.setCurrentIndex(index >= 0 && index < combo.count() ? index : -1);
}

void TComboBox::ItemsClear()
{
    QComboBox& combo = ComboWidget(*this);
    const QSignalBlocker blocker(combo);
    combo.clear();
}

void TComboBox::ItemsAdd(const AnsiString& item)
{
    QComboBox& combo = ComboWidget(*this);
    const QSignalBlocker blocker(combo);
    const int selected = combo.currentIndex();
    combo.addItem(ToQString(item));
    // Qt selects the first item added to an empty list; the selection is the program's to make.
    combo.setCurrentIndex(selected);
}

std::int32_t TComboBox::ItemsCount() const { return ComboWidget(*this).count(); }

AnsiString TComboBox::Item(std::int32_t index) const
{
    const QComboBox& combo = ComboWidget(*this);
    if (index < 0 || index >= combo.count()) {
        throw ERangeError();
    }
    return FromQString(combo.itemText(index));
}

void TComboBox::FontChanged()
{
    TWinControl::FontChanged();
    // The list pops up as a window of its own, which does not inherit the font.
    QComboBox& combo = ComboWidget(*this);
    combo.view()->setFont(combo.font());
}
