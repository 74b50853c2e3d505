#pragma once
#include "datastore/DbError.h"

class QSqlError;

// What the engine refused, told to the user: a Korean sentence chosen by the
// engine's error code (disk full, read-only, locked, damaged, ...), the data
// file's path, and the engine's own English text as the detail an
// administrator needs.
namespace EngineError {
DbError of(const QSqlError& error, const QString& filePath);
DbError of(int engineCode, const QString& engineText, const QString& filePath);
QString sentence(int engineCode);
}
