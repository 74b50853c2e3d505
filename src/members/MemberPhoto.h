#pragma once
#include <QString>

// A member's photograph: images/<member number>.bmp under the program folder.
namespace MemberPhoto {
QString file(const QString& memberNumber);
// Removes the member's photograph; true when none is left (also when there was none).
bool remove(const QString& memberNumber);
}
