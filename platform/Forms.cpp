// What every backend's forms share: the rules of the size limits. The backend
// applies them to its window.

#include "Forms.h"

#include "Errors.h"

namespace {

void CheckConstraint(std::int32_t value)
{
    if (value < 0) {
        throw ERangeError();
    }
}

} // namespace

void TForm::SetMaxWidth(std::int32_t value) { SetMaximum(value, FConstraints.MaxWidth, FConstraints.MinWidth); }
void TForm::SetMaxHeight(std::int32_t value) { SetMaximum(value, FConstraints.MaxHeight, FConstraints.MinHeight); }
void TForm::SetMinWidth(std::int32_t value) { SetMinimum(value, FConstraints.MinWidth, FConstraints.MaxWidth); }
void TForm::SetMinHeight(std::int32_t value) { SetMinimum(value, FConstraints.MinHeight, FConstraints.MaxHeight); }

void TForm::SetMaximum(std::int32_t value, std::int32_t& maximum, std::int32_t& minimum)
{
    // Checked before anything is stored, so a throw leaves the limits as they were.
    CheckConstraint(value);
    maximum = value;
    // A maximum of 0 means no limit and leaves the minimum alone; with a minimum of 300, a maximum
    // of 200 lowers it to 200.
    if (value > 0 && value < minimum) {
        minimum = value;
    }
    ApplyConstraints();
}

void TForm::SetMinimum(std::int32_t value, std::int32_t& minimum, std::int32_t& maximum)
{
    CheckConstraint(value);
    minimum = value;
    // Only a maximum that is set gives way: 200 rises to 300 for a minimum of 300, while 0 stays
    // 0.
    if (maximum > 0 && value > maximum) {
        maximum = value;
    }
    ApplyConstraints();
}
