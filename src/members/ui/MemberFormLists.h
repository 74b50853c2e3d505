#pragma once

class QComboBox;
class QWidget;
class Session;

// The drop-downs the enrolment form and the personal card share, found in
// the form by their object names.
namespace MemberFormLists {

// Division, grade, area, motive, course (its places follow the course) and
// school year.
void fill(QWidget* form, Session& session);

// The postal list can hold tens of thousands of rows: a form reads it the
// first time the field is used, not when it opens. Any part of an entry
// finds it, and the list is as wide as its longest entry, so that entries
// of one neighbourhood can be told apart. What was typed stays.
// The enrolment form writes an entry code + ")  " + 동; the card writes
// it without the blanks, as it shows a loaded member's code.
enum class PostalEntry { Spaced, Tight };
void fillPostal(QComboBox* box, Session& session, PostalEntry form = PostalEntry::Spaced);

}
