#pragma once
#include <QString>

// Names on certificates are spread out: one blank after every two bytes of
// the CP949 text, so a Hangul syllable stands alone and Latin letters go in
// pairs. A character is never split: one that does not fit the open pair
// starts the next group. Blanks typed in the name are dropped first.
namespace SpacedName {
QString spaced(const QString& name);
}
