#pragma once
#include <QStringList>

// A list of keys bound as one value: statements read it back with
// "IN (SELECT value FROM json_each(:keys))", so one statement serves a list
// of any length and every key stays a bound value.
namespace JsonList {
QString of(const QStringList& keys);
}
