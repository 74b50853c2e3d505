// The layers point down only: every #include of every source file is checked
// against the layer the file belongs to, so a screen that reaches into the
// main window, or a rule that includes a screen, fails here and not in review.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Only these folders count as areas: the kit may include none of them, and a screen may include
// only its own area's screens. Folders outside the list, such as kit, app, common and datastore,
// are not areas.
const QStringList kAreas{QStringLiteral("members"),    QStringLiteral("fees"),    QStringLiteral("attendance"),
                         QStringLiteral("exams"),      QStringLiteral("statistics"), QStringLiteral("fitness"),
                         QStringLiteral("cashbook"),   QStringLiteral("documents"), QStringLiteral("exchange"),
                         QStringLiteral("settings"),   QStringLiteral("plans")};

struct Place {
    QString folder;   // first folder under src/: "kit", "fees", "app" …
    bool screen;      // in a ui/ folder
};

// Takes a path relative to src/: the first segment is the folder, and the file is a screen only if
// the second segment is "ui" and a third follows. So "fees/ui/FeeScreen.h" gives {fees, true} and
// "fees/FeeRegister.h" gives {fees, false}.
Place placeOf(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    return {parts.value(0), parts.size() > 2 && parts.value(1) == QStringLiteral("ui")};
}

// Why `from` may not include `to`, or an empty text when it may.
QString refusal(const QString& from, const QString& to)
{
    // The checks run in order and the first match decides, so each message names the earliest rule
    // that the include breaks.
    const Place source = placeOf(from);
    const Place target = placeOf(to);
    // app/ sits on top and may include anything, so it is settled before any other rule can refuse
    // it.
    if (source.folder == QStringLiteral("app"))
        return {};
    if (target.folder == QStringLiteral("app"))
        return QStringLiteral("only app/ includes app/");
    // common/ and datastore/ form the bottom layer, and the check stops them from reaching upward.
    const bool bottom = source.folder == QStringLiteral("common") || source.folder == QStringLiteral("datastore");
    if (bottom && target.folder != QStringLiteral("common") && target.folder != QStringLiteral("datastore"))
        return QStringLiteral("common/ and datastore/ include only each other");
    // The kit may still include bottom folders and other non-area folders, for example
    // "kit/Grid.cpp" including "datastore/CachedTable.h".
    if (source.folder == QStringLiteral("kit") && kAreas.contains(target.folder))
        return QStringLiteral("the kit includes no area");
    // A rule is any non-screen file outside the kit. "fees/FeeRegister.cpp" is refused
    // "kit/Messages.h" because of this check.
    const bool rule = !source.screen && source.folder != QStringLiteral("kit");
    if (rule && (target.screen || target.folder == QStringLiteral("kit")))
        return QStringLiteral("a rule includes no screen and no kit");
    // Screens in folders outside kAreas are not covered here. A screen may still include another
    // area's non-screen file, such as "members/MemberCard.h".
    if (source.screen && target.screen && kAreas.contains(target.folder) && target.folder != source.folder)
        return QStringLiteral("a screen reaches another area's screens through the opener");
    return {};
}

// Pins refusal() against known cases before the source walk relies on it, so a broken rule cannot
// make the walk pass by allowing everything.
TEST(Layering, TheRuleItselfRefusesWhatPointsUpOrSideways)
{
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"fees/ui/FeeScreen.cpp", "kit/Grid.h", true},
        {"fees/ui/FeeScreen.cpp", "fees/FeeRegister.h", true},
        {"fees/ui/FeeScreen.cpp", "members/MemberCard.h", true},
        {"fees/ui/FeeScreen.cpp", "members/ui/PersonalCard.h", false},
        {"fees/ui/FeeScreen.cpp", "app/MainWindow.h", false},
        {"fees/FeeRegister.cpp", "fees/ui/FeeScreen.h", false},
        {"fees/FeeRegister.cpp", "kit/Messages.h", false},
        {"kit/Grid.cpp", "members/MemberCard.h", false},
        {"kit/Grid.cpp", "datastore/CachedTable.h", true},
        {"datastore/Query.cpp", "fees/ClosedMonth.h", false},
        {"app/ScreenCatalogue.cpp", "fees/ui/FeeScreen.h", true},
    };
    // An empty refusal text means the include is allowed.
    for (const Case& c : cases)
        EXPECT_EQ(refusal(QString::fromLatin1(c.from), QString::fromLatin1(c.to)).isEmpty(), c.allowed)
            << c.from << " -> " << c.to;
}

TEST(Layering, NoSourceFileIncludesAboveItsLayerOrBesideItsScreens)
{
    // The root ends in a slash, so cutting it off leaves paths shaped like
    // "fees/ui/FeeScreen.cpp", the form placeOf() expects.
    const QString root = QStringLiteral(QUENMAR_SOURCE_DIR "/src/");
    // Only quoted includes at the start of a line with a single space are matched, so
    // angle-bracket library includes are never checked. The expression is static and is built
    // once.
    static const QRegularExpression include(QStringLiteral("^#include \"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    int files = 0;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // ASSERT ends the whole test at the first file that cannot be read.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        const QString from = path.mid(root.size());
        ++files;
        // Each include target is checked as written, so it must be spelled relative to src/ for
        // its folder to be recognised.
        for (const QRegularExpressionMatch& match : include.globalMatch(text)) {
            const QString why = refusal(from, match.captured(1));
            EXPECT_TRUE(why.isEmpty()) << from.toStdString() << " includes " << match.captured(1).toStdString() << ": "
                                       << why.toStdString();
        }
    }
    // A wrong root would find no files and pass with nothing checked, so the test requires a real
    // number of files.
    EXPECT_GT(files, 100);   // the walk found the sources
}

}
