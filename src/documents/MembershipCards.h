#pragma once
#include "documents/AwardCertificate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

class Session;

// Membership cards: one member's card on the built-in layout "MembershipCardsScreen",
// or every active member of a division on the sheet templates, three cards
// to a sheet.
namespace MembershipCards {
using Style = AwardCertificate::Style;

// Divisions as "code)  name", without the group items.
QStringList divisionItems(Session& session);
// Members neither left nor resting, of the division when one is given, by name.
QList<AwardCertificate::Member> activeMembers(Session& session, const QString& divisionCode);

// The card of exactly this member.
QVariantHash singleCardValues(const QString& memberNumber, Style style);
inline const QString kSingleLayout = QStringLiteral("MembershipCardsScreen");
QString sheetTemplate(Style style);   // "report\관원증1.rpt" / "report\관원증2.rpt"

// "00000001" for the first three members, "00000002" for the next three …
QString sheetNumber(int position);
// Fills Print with every member not left (of the division when one is
// given) by name, and the end row; returns the number of cards.
int fillSheets(Session& session, const QString& divisionCode);
}
