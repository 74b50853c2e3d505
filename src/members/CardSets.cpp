/*
 * Walks the fixed set slots to collect, cancel or reset only the flagged working copies, keeping
 * the enum's writing order.
 */
#include "members/CardSets.h"

#include "datastore/CachedTable.h"

QList<CachedTable*> CardSets::flaggedTables() const
{
    QList<CachedTable*> tables;
    for (int set = 0; set < Count; ++set)
        if (flags_[set] && tables_[set])
            tables << tables_[set];
    return tables;
}

void CardSets::cancelFlagged()
{
    for (CachedTable* table : flaggedTables())
        table->cancel();
    clearFlags();
}

void CardSets::clearFlags()
{
    for (bool& flag : flags_)
        flag = false;
}
