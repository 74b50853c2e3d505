/*
 * Switches the held conversion only on the matching word from the opposite state, and reports
 * whether it changed.
 */
#include "app/InputMode.h"

bool InputMode::apply(const QString& mode)
{
    if (mode == QLatin1String("KOREA") && conversion_ == Latin) {
        conversion_ = Hangul;
        return true;
    }
    if (mode == QLatin1String("ENGLISH") && conversion_ == Hangul) {
        conversion_ = Latin;
        return true;
    }
    return false;
}
