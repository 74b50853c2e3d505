#pragma once
#include <QString>

// Names on certificates and forms are spread out. Blanks typed in the name
// are dropped first, and a character is never split.
namespace SpacedName {
// One blank after every two bytes of the CP949 text, so a Hangul syllable
// stands alone and Latin letters go in pairs; a character that does not fit
// the open pair starts the next group.
QString spaced(const QString& name);
// Every character followed by `blanks` blanks: a digit or Latin letter
// takes a place of its own, as a syllable does ("청     룡     ").
QString everyCharacter(const QString& name, int blanks);
}
