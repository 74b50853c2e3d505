/*
 * Stores a trimmed member number and emits changed only when it differs.
 */
#include "kit/CurrentMember.h"

void CurrentMember::set(const QString& memberNumber)
{
    const QString number = memberNumber.trimmed();
    if (number == number_)
        return;
    number_ = number;
    emit changed(number_);
}
