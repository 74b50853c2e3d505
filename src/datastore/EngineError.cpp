/*
 * Turns an engine result code into a Korean sentence for the user and wraps it in a DbError
 * together with the data file's path and the engine's own text. The QSqlError overload chooses
 * which of the error's texts to show and reads the code from its native error code, then hands
 * both to the code-based overload.
 */
#include "datastore/EngineError.h"

#include <QSqlError>

namespace EngineError {
namespace {
// SQLite's primary result codes.
enum Code {
    Permission = 3, Busy = 5, Locked = 6, NoMemory = 7, ReadOnly = 8, InputOutput = 10, Corrupt = 11,
    Full = 13, CantOpen = 14, Constraint = 19, NotADatabase = 26
};
}

QString sentence(int engineCode)
{
    // Masking keeps only the primary result code, so extended codes share their primary sentence:
    // 1555 & 0xff = 19, which is Constraint.
    switch (engineCode & 0xff) {
    case Permission:
    case ReadOnly:
        return QStringLiteral("데이터 파일이 읽기 전용이라 저장할 수 없습니다.");
    case Busy:
    case Locked:
        return QStringLiteral("다른 프로그램이 데이터 파일을 사용 중입니다. 잠시 후 다시 하세요.");
    case NoMemory:
        return QStringLiteral("메모리가 부족하여 작업을 마치지 못했습니다.");
    case InputOutput:
        return QStringLiteral("데이터 파일을 읽거나 쓰지 못했습니다.");
    case Corrupt:
    case NotADatabase:
        return QStringLiteral("데이터 파일이 손상되었거나 이 프로그램의 데이터 파일이 아닙니다.");
    case Full:
        return QStringLiteral("디스크에 남은 공간이 없어 저장하지 못했습니다.");
    case CantOpen:
        return QStringLiteral("데이터 파일을 열 수 없습니다.");
    case Constraint:
        return QStringLiteral("같은 자료가 이미 있거나 자료가 규칙에 맞지 않아 저장하지 못했습니다.");
    default:
        return QStringLiteral("데이터 처리 중 오류가 발생했습니다.");
    }
}

DbError of(int engineCode, const QString& engineText, const QString& filePath)
{
    // The sentence, the file line and the detail line are separated by carriage returns.
    return DbError(sentence(engineCode) + QStringLiteral("\r파일: ") + filePath + QStringLiteral("\r자세한 내용: ")
                   + engineText);
}

DbError of(const QSqlError& error, const QString& filePath)
{
    // The engine's text comes first, then the general text, then the driver's if both are blank. A
    // native code that is not a number becomes 0 and so gets the default sentence.
    QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (text.trimmed().isEmpty())
        text = error.driverText();
    return of(error.nativeErrorCode().toInt(), text.trimmed(), filePath);
}
}
