#pragma once
#include <QList>

class CachedTable;

// The sets of rows the personal card edits besides the member row, in the
// order "확     인" writes them. Each has a change flag: only a flagged set is
// written, and cancelling discards the flagged sets alone. A set takes part
// once its tab plugs in its working copy.
class CardSets {
public:
    enum Set { Family, Suggestions, LifeRecords, Awards, Exams, Absences, Fees, Fitness, Points, Badges, Notices, Count };

    void plug(Set set, CachedTable* table) { tables_[set] = table; }
    CachedTable* table(Set set) const { return tables_[set]; }
    void flag(Set set) { flags_[set] = true; }
    void clearFlag(Set set) { flags_[set] = false; }
    bool isFlagged(Set set) const { return flags_[set]; }
    // The plugged working copies of the flagged sets, in writing order.
    QList<CachedTable*> flaggedTables() const;
    void cancelFlagged();      // back to the rows as read
    void clearFlags();

private:
    CachedTable* tables_[Count] = {};
    bool flags_[Count] = {};
};
