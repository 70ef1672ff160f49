#include "Controls.h"
#include "Errors.h"
#include "WebDom.h"
#include "WebNative.h"

// A <select>: the browser's own drop-down list, which keyboards and screen
// readers know. Its change event comes from the user only; the page queues it
// and the loop raises OnChange (EventLoop.cpp).
TComboBox::TComboBox(TWinControl* parent)
    : TWinControl(
        parent, std::make_unique<TNativeControl>(dom::Create("select", "tw-ctl tw-list", ContainerOf(parent))))
{
    Native().Focus = Native().Element;
    // The list is drawn by the browser; its colour stays the system window colour.
    SetColor(clWindow);
    SetTabStop(true);
    FontChanged();
}

std::int32_t TComboBox::ItemIndex() const { return dom::SelectedIndex(Native().Element); }

// Setting the index from code fires no change event in the page.
void TComboBox::SetItemIndex(std::int32_t index) { dom::SetSelectedIndex(Native().Element, index); }

void TComboBox::ItemsClear() { dom::ClearOptions(Native().Element); }

void TComboBox::ItemsAdd(const AnsiString& item) { dom::AddOption(Native().Element, item); }

std::int32_t TComboBox::ItemsCount() const { return dom::OptionCount(Native().Element); }

AnsiString TComboBox::Item(std::int32_t index) const
{
    if (index < 0 || index >= ItemsCount()) {
        throw ERangeError();
    }
    return dom::OptionText(Native().Element, index);
}

void TComboBox::FontChanged() { TWinControl::FontChanged(); }
