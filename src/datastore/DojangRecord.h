#pragma once
#include <QString>

class Session;

// The one-row dojang record: what the screens' headers and footers show.
namespace DojangRecord {
QString name(Session& session);   // empty when the record is missing
}
