/*
 * Reads a JSON report template into a ReportTemplate and rejects anything it does not understand
 * with a ReportError that names the file. load opens the file and hands its bytes to parse. parse
 * checks the JSON syntax and passes the top object to fromObject. fromObject either collects
 * sections or reads page, font, data rules, bands and groups through the Parser helpers. Inline
 * sections are parsed with sections forbidden, so nesting stops at one level. The key readers
 * number, flag, text and texts return a fallback when a key is absent and fail when its JSON type
 * is wrong.
 */
#include "reports/ReportTemplate.h"

#include "datastore/PrintTable.h"
#include "reports/ReportError.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QRegularExpression>

namespace {

// Holds only the file name for messages, so one const instance serves the top template and every
// inline section.
class Parser {
public:
    explicit Parser(QString fileName) : fileName_(std::move(fileName)) {}

    const QString& fileName() const { return fileName_; }

    // Never returns, so choice and printColumn may end on a fail without a return value, and no
    // caller continues after it.
    [[noreturn]] void fail(const QString& what, const QString& detail = {}) const
    {
        throw ReportError(QStringLiteral("보고서 양식 %1 을(를) 읽을 수 없습니다: %2").arg(fileName_, what), detail);
    }

    // A misspelt key would silently do nothing; keys starting with "_" are
    // the template writer's notes.
    void checkKeys(const QJsonObject& o, std::initializer_list<const char*> known, const QString& where) const
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            // Keys beginning with "_" are exempt at every level checked, so notes may sit
            // anywhere.
            if (it.key().startsWith(QLatin1Char('_')))
                continue;
            bool found = false;
            for (const char* key : known)
                found = found || it.key() == QLatin1String(key);
            if (!found)
                fail(QStringLiteral("%1 에 알 수 없는 키 '%2' 가 있습니다").arg(where, it.key()));
        }
    }

    // JSON numbers are read as doubles, and a quoted number is not converted. {"size": 12} gives
    // 12.0, but {"size": "12"} fails.
    double number(const QJsonObject& o, const char* key, double fallback, const QString& where) const
    {
        const QJsonValue value = o.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        if (!value.isDouble())
            fail(QStringLiteral("%1 의 %2 는 따옴표 없는 숫자여야 합니다").arg(where, QLatin1String(key)));
        return value.toDouble();
    }

    // An absent flag reads as false, so an option that defaults to true must test for the key
    // first, as legend does.
    bool flag(const QJsonObject& o, const char* key, const QString& where) const
    {
        const QJsonValue value = o.value(QLatin1String(key));
        if (value.isUndefined())
            return false;
        if (!value.isBool())
            fail(QStringLiteral("%1 의 %2 는 따옴표 없는 true 또는 false 여야 합니다").arg(where, QLatin1String(key)));
        return value.toBool();
    }

    QString text(const QJsonObject& o, const char* key, const QString& where, const QString& fallback = {}) const
    {
        const QJsonValue value = o.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        if (!value.isString())
            fail(QStringLiteral("%1 의 %2 는 따옴표로 묶은 글자여야 합니다").arg(where, QLatin1String(key)));
        return value.toString();
    }

    // A non-array value reads as an empty array and fails the count. Items that are not numbers
    // become 0. [10, 5, 40, 6] gives x 10, y 5, width 40, height 6.
    QRectF rect(const QJsonValue& value, const QString& where) const
    {
        const QJsonArray a = value.toArray();
        if (a.size() != 4)
            fail(where + QStringLiteral(" 의 위치는 [x, y, 너비, 높이] 네 수여야 합니다"));
        return {a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()};
    }

    // Sets only horizontal alignment. An empty value and "left" both give Qt::AlignLeft.
    int alignment(const QString& text) const
    {
        int horizontal = Qt::AlignLeft;
        if (text == QLatin1String("center"))
            horizontal = Qt::AlignHCenter;
        else if (text == QLatin1String("right"))
            horizontal = Qt::AlignRight;
        else if (!text.isEmpty() && text != QLatin1String("left"))
            fail(QStringLiteral("정렬 '%1' 은(는) left, center, right 중 하나여야 합니다").arg(text));
        return horizontal;
    }

    // One of `choices`, or the first when the key is absent.
    int choice(const QJsonObject& o, const char* key, std::initializer_list<const char*> choices,
               const QString& where) const
    {
        // The first choice is the fallback, so an absent key returns index 0, and the list must
        // not be empty. The returned index is used as an enum value, so the list order must match
        // the enum. "shrink" in {"overflow", "cut", "shrink", "grow"} gives 2, which is
        // Fit::Shrink.
        const QString value = text(o, key, where, QLatin1String(*choices.begin()));
        int index = 0;
        QStringList names;
        for (const char* c : choices) {
            if (value == QLatin1String(c))
                return index;
            names << QLatin1String(c);
            ++index;
        }
        // Reached only when nothing matched; the message lists every choice.
        fail(QStringLiteral("%1 의 %2 '%3' 은(는) %4 중 하나여야 합니다")
                 .arg(where, QLatin1String(key), value, names.join(QStringLiteral(", "))));
    }

    QStringList texts(const QJsonObject& o, const char* key, const QString& where) const
    {
        const QJsonValue value = o.value(QLatin1String(key));
        if (value.isUndefined())
            return {};
        if (!value.isArray())
            fail(QStringLiteral("%1 의 %2 는 [ ] 로 묶은 목록이어야 합니다").arg(where, QLatin1String(key)));
        QStringList out;
        // Every item must be a string; one number in the list fails the whole key.
        for (const QJsonValue& item : value.toArray()) {
            if (!item.isString())
                fail(QStringLiteral("%1 의 %2 는 따옴표로 묶은 글자들의 목록이어야 합니다").arg(where, QLatin1String(key)));
            out << item.toString();
        }
        return out;
    }

    unsigned color(const QJsonObject& o, const QString& where) const
    {
        const QString name = text(o, "color", where);
        // An absent or empty colour gives 0, which the chart reads as the palette's next colour.
        if (name.isEmpty())
            return 0;
        // Accepts what QColor::fromString accepts, such as "#rrggbb" or named colours.
        const QColor c = QColor::fromString(name);
        if (!c.isValid())
            fail(QStringLiteral("%1 의 색 '%2' 을(를) 알 수 없습니다 (예: \"#1f77b4\", \"red\")").arg(where, name));
        return c.rgba();
    }

    std::shared_ptr<const ReportChart> chart(const QJsonObject& o, const QString& where) const
    {
        auto c = std::make_shared<ReportChart>();
        // Called only when the element has a "chart" key, so that key's value picks the style and
        // must be "bar" or "line".
        c->style = choice(o, "chart", {"bar", "line"}, where) == 0 ? ReportChart::Style::Bar : ReportChart::Style::Line;
        c->labels = texts(o, "labels", where);
        c->labelField = text(o, "labelField", where);
        c->minimum = number(o, "min", 0, where);
        c->maximum = number(o, "max", 0, where);
        // The legend is on unless "legend" is present and false.
        c->legend = !o.contains(QStringLiteral("legend")) || flag(o, "legend", where);
        c->valueLabels = flag(o, "valueLabels", where);
        c->mask = text(o, "mask", where);
        // Exactly one of labels or labelField must be set; both empty and both set fail.
        if (c->labels.isEmpty() == c->labelField.isEmpty())
            fail(where + QStringLiteral(" 의 그래프에는 labels(항목 이름 목록)와 labelField(행마다 한 항목) 중 하나만 있어야 합니다"));
        // A missing or non-array series reads as empty and fails.
        const QJsonArray series = o.value(QStringLiteral("series")).toArray();
        if (series.isEmpty())
            fail(where + QStringLiteral(" 의 그래프에 series 가 없습니다"));
        for (int i = 0; i < series.size(); ++i) {
            const QJsonObject so = series[i].toObject();
            const QString at = QStringLiteral("%1 의 series[%2]").arg(where).arg(i + 1);
            checkKeys(so, {"name", "values", "value", "color"}, at);
            ReportChart::Series s{text(so, "name", at), texts(so, "values", at), text(so, "value", at), color(so, at)};
            // With fixed labels, each series gives one expression per label, so labels
            // ["Q1","Q2","Q3"] need three values.
            if (c->labelField.isEmpty() && s.values.size() != c->labels.size())
                fail(at + QStringLiteral(" 의 values 는 labels 와 같은 수여야 합니다"));
            // With labelField, each series needs the expression evaluated on each row.
            if (!c->labelField.isEmpty() && s.value.isEmpty())
                fail(at + QStringLiteral(" 에 행마다 계산할 value 가 없습니다"));
            c->series << s;
        }
        return c;
    }

    ReportElement element(const QJsonObject& o, const QString& where) const
    {
        ReportElement e;
        struct KindKey {
            const char* key;
            ReportElement::Kind kind;
        };
        // The first key in this list that is present decides the kind, so an object holding both
        // "text" and "field" becomes Text.
        const KindKey kinds[] = {{"text", ReportElement::Kind::Text},       {"field", ReportElement::Kind::Field},
                                 {"expr", ReportElement::Kind::Expression}, {"line", ReportElement::Kind::Line},
                                 {"box", ReportElement::Kind::Box},         {"image", ReportElement::Kind::Image},
                                 {"chart", ReportElement::Kind::Chart}};
        bool found = false;
        for (const KindKey& k : kinds) {
            if (!o.contains(QLatin1String(k.key)))
                continue;
            e.kind = k.kind;
            found = true;
            if (k.kind == ReportElement::Kind::Line) {
                const QRectF r = rect(o.value(QLatin1String(k.key)), where);
                // A line's four numbers are its two end points, not a size. [10, 20, 100, 20] runs
                // from (10,20) to (100,20), stored as the rect's topLeft and bottomRight.
                e.rect = QRectF(QPointF(r.x(), r.y()), QPointF(r.width(), r.height()));
            } else if (k.kind == ReportElement::Kind::Box) {
                e.rect = rect(o.value(QLatin1String(k.key)), where);
            } else if (k.kind == ReportElement::Kind::Chart) {
                e.chart = chart(o, where);
                // Chart options sit on the element object itself, which is why the chart keys
                // appear in the accepted list below.
                e.rect = rect(o.value(QStringLiteral("at")), where);
            } else {
                e.source = o.value(QLatin1String(k.key)).toString();
                e.rect = rect(o.value(QStringLiteral("at")), where);
            }
            break;
        }
        if (!found)
            fail(where + QStringLiteral(" 에 text, field, expr, line, box, image, chart 중 하나가 없습니다"));
        // Checked after the kind is found, so an element with no kind gets the more specific
        // message first.
        checkKeys(o, {"text", "field", "expr", "line", "box", "image", "chart", "at", "mask", "prefix", "suffix", "font",
                      "size", "bold", "align", "wrap", "suppressIfEmpty", "width", "visible", "fit", "scale", "labels",
                      "labelField", "series", "min", "max", "legend", "valueLabels"},
                  where);
        e.mask = text(o, "mask", where);
        e.prefix = text(o, "prefix", where);
        e.suffix = text(o, "suffix", where);
        e.fontFamily = text(o, "font", where);
        e.fontSize = number(o, "size", 0, where);
        e.bold = flag(o, "bold", where);
        e.align = alignment(text(o, "align", where));
        e.wrap = flag(o, "wrap", where);
        e.suppressIfEmpty = flag(o, "suppressIfEmpty", where);
        e.lineWidth = number(o, "width", 0.2, where);
        e.visible = text(o, "visible", where);
        e.fit = ReportElement::Fit(choice(o, "fit", {"overflow", "cut", "shrink", "grow"}, where));
        // Growing only adds height, which helps only wrapped text, so Grow turns wrapping on.
        e.wrap = e.wrap || e.fit == ReportElement::Fit::Grow;
        e.scale = choice(o, "scale", {"fit", "stretch"}, where) == 0 ? ReportElement::ImageScale::Fit
                                                                    : ReportElement::ImageScale::Stretch;
        return e;
    }

    // An absent or null band stays height 0 with no elements, which ReportBand::isEmpty reports as
    // empty.
    ReportBand band(const QJsonValue& value, const QString& where, bool detail = false) const
    {
        ReportBand b;
        if (value.isUndefined() || value.isNull())
            return b;
        const QJsonObject o = value.toObject();
        // Only the detail object may also hold columns and columnGap, which fromObject reads
        // separately.
        if (detail)
            checkKeys(o, {"height", "elements", "columns", "columnGap"}, where);
        else
            checkKeys(o, {"height", "elements"}, where);
        b.height = number(o, "height", 0, where);
        const QJsonArray elements = o.value(QStringLiteral("elements")).toArray();
        for (int i = 0; i < elements.size(); ++i)
            b.elements << element(elements[i].toObject(), QStringLiteral("%1 의 %2번째 요소").arg(where).arg(i + 1));
        return b;
    }

    void page(const QJsonObject& o, ReportTemplate& t) const
    {
        const QString where = QStringLiteral("page");
        // width and height are accepted with any size but read only for custom.
        checkKeys(o, {"size", "orientation", "width", "height", "margins"}, where);
        const QString size = text(o, "size", where, QStringLiteral("A4"));
        // Sizes are in millimetres; A4 gives 210×297.
        if (size == QLatin1String("A4"))
            t.pageSize = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
        else if (size == QLatin1String("B5"))
            t.pageSize = QPageSize(QPageSize::JisB5).size(QPageSize::Millimeter);
        else if (size == QLatin1String("custom"))
            t.pageSize = QSizeF(number(o, "width", 0, where), number(o, "height", 0, where));
        else
            fail(QStringLiteral("용지 '%1' 은(는) A4, B5, custom 중 하나여야 합니다").arg(size));
        const QString orientation = text(o, "orientation", where, QStringLiteral("portrait"));
        if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
            fail(QStringLiteral("방향 '%1' 은(는) portrait, landscape 중 하나여야 합니다").arg(orientation));
        // Landscape swaps the sides, so A4 becomes 297×210.
        if (orientation == QLatin1String("landscape"))
            t.pageSize.transpose();
        // Absent margins read as an empty object, and each side then defaults to 10 mm.
        const QJsonObject m = o.value(QStringLiteral("margins")).toObject();
        const QString margins = QStringLiteral("page.margins");
        checkKeys(m, {"left", "top", "right", "bottom"}, margins);
        t.margins = QMarginsF(number(m, "left", 10, margins), number(m, "top", 10, margins), number(m, "right", 10, margins),
                              number(m, "bottom", 10, margins));
        // Checked last, so a custom size gives this message instead of a layout with no room.
        if (t.pageSize.width() <= 0 || t.pageSize.height() <= 0)
            fail(QStringLiteral("용지 크기가 없습니다"));
    }

    void dataRules(const QJsonObject& data, ReportTemplate& t) const
    {
        const QString where = QStringLiteral("data");
        // order and endRow replace the template defaults only when their keys are present; when
        // absent, the seqno defaults stay.
        checkKeys(data, {"sql", "order", "endRow", "includeEndRows", "lookups"}, where);
        t.sql = text(data, "sql", where);
        t.includeEndRows = flag(data, "includeEndRows", where);
        if (data.contains(QStringLiteral("order"))) {
            // Clears the default seqno entry, so the written list alone decides the order.
            t.order.clear();
            const QJsonValue order = data.value(QStringLiteral("order"));
            if (!order.isArray())
                fail(QStringLiteral("data.order 는 [\"seqno\", \"f01\"] 처럼 Print 칸 이름의 목록이어야 합니다"));
            for (const QJsonValue& name : order.toArray())
                t.order << printColumn(name.toString(), QStringLiteral("data.order"));
        }
        if (data.contains(QStringLiteral("endRow"))) {
            t.endRow.clear();
            const QJsonObject endRow = data.value(QStringLiteral("endRow")).toObject();
            // An empty object is rejected, so {} cannot be used to turn end rows off.
            if (endRow.isEmpty())
                fail(QStringLiteral("data.endRow 는 { \"seqno\": 999 } 처럼 끝줄을 알아볼 칸과 값이어야 합니다"));
            for (auto it = endRow.begin(); it != endRow.end(); ++it) {
                // Only strings or numbers, kept as variants. {"seqno": 999} marks rows whose seqno
                // equals 999.
                if (!it.value().isString() && !it.value().isDouble())
                    fail(QStringLiteral("data.endRow 의 %1 값은 글자나 숫자여야 합니다").arg(it.key()));
                t.endRow << qMakePair(printColumn(it.key(), QStringLiteral("data.endRow")), it.value().toVariant());
            }
        }
        const QJsonObject lookups = data.value(QStringLiteral("lookups")).toObject();
        for (auto it = lookups.begin(); it != lookups.end(); ++it) {
            if (!it.value().isString())
                fail(QStringLiteral("data.lookups 의 %1 은(는) 따옴표로 묶은 문장이어야 합니다").arg(it.key()));
            // Each lookup maps a name to a statement text; the text is not checked here.
            t.lookups.insert(it.key(), it.value().toString());
        }
    }

    // Data rules name Print columns inside statements, so only real ones pass.
    QString printColumn(const QString& name, const QString& where) const
    {
        // Matching ignores case and returns the spelling PrintTable::columnNames gives.
        for (const QString& column : PrintTable::columnNames())
            if (column.compare(name, Qt::CaseInsensitive) == 0)
                return column;
        fail(QStringLiteral("%1 의 '%2' 은(는) Print 표의 칸이 아닙니다").arg(where, name));
    }

private:
    QString fileName_;
};

// Every word in the bands' strings (fields, expressions, {…} texts, and any
// element option that names a field): the columns the template may show.
void collectWords(const QJsonValue& value, QSet<QString>& words)
{
    // A word is a run of letters, digits or underscores, stored lower-case. "{page} of {pages}"
    // adds page, of and pages.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}_]+"));
    if (value.isString()) {
        for (auto it = word.globalMatch(value.toString()); it.hasNext();)
            words.insert(it.next().captured().toLower());
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collectWords(item, words);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // Only values are searched; object keys, numbers and booleans add nothing.
        for (auto it = object.begin(); it != object.end(); ++it)
            collectWords(it.value(), words);
    }
}

}

QRectF ReportTemplate::contentRect() const
{
    // The page minus its margins, with the page's top-left at (0,0). A4 with 10 mm margins gives
    // (10,10), 190×277.
    return QRectF(QPointF(0, 0), pageSize).marginsRemoved(margins);
}

namespace {

// Declared ahead because section parses inline templates and fromObject parses sections.
ReportTemplate fromObject(const Parser& parser, const QJsonObject& o, bool sectionsAllowed);

ReportSection section(const Parser& parser, const QJsonValue& value, int index)
{
    const QString where = QStringLiteral("sections[%1]").arg(index + 1);
    ReportSection s;
    // A plain string is a template name, with no visibility condition.
    if (value.isString()) {
        s.name = value.toString();
        return s;
    }
    if (!value.isObject())
        parser.fail(where + QStringLiteral(" 은(는) 양식 이름이나 { } 로 묶은 양식이어야 합니다"));
    QJsonObject o = value.toObject();
    s.visible = parser.text(o, "visible", where);
    // visible is removed after it is read, so the rest can be checked as a template reference or
    // as a template without that key.
    o.remove(QStringLiteral("visible"));
    if (o.contains(QStringLiteral("template"))) {
        // A reference may hold only "template" once visible is gone.
        parser.checkKeys(o, {"template"}, where);
        s.name = parser.text(o, "template", where);
    } else {
        // Inline templates share the parser, so messages name the same file, and sections inside
        // them are refused.
        s.layout = std::make_shared<const ReportTemplate>(fromObject(parser, o, false));
    }
    return s;
}

ReportTemplate fromObject(const Parser& parser, const QJsonObject& o, bool sectionsAllowed)
{
    parser.checkKeys(o, {"title", "page", "font", "data", "titleBand", "pageHeader", "columnHeader", "groups", "detail",
                         "summary", "pageFooter", "sections"},
                     QStringLiteral("양식"));

    ReportTemplate t;
    t.fileName = parser.fileName();
    t.title = parser.text(o, "title", QStringLiteral("양식"));
    // A template with sections holds only title and sections. It returns before page, font or
    // bands are read, so those keep the struct defaults.
    if (o.contains(QStringLiteral("sections"))) {
        if (!sectionsAllowed)
            parser.fail(QStringLiteral("sections 안의 양식에는 다시 sections 를 둘 수 없습니다"));
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!it.key().startsWith(QLatin1Char('_')) && it.key() != QLatin1String("title") &&
                it.key() != QLatin1String("sections"))
                parser.fail(QStringLiteral("sections 가 있는 양식에는 title 밖의 키 '%1' 을(를) 둘 수 없습니다. 각 부분의 양식에 쓰십시오")
                                .arg(it.key()));
        const QJsonArray sections = o.value(QStringLiteral("sections")).toArray();
        for (int i = 0; i < sections.size(); ++i)
            t.sections << section(parser, sections[i], i);
        if (t.sections.isEmpty())
            parser.fail(QStringLiteral("sections 가 비어 있습니다"));
        return t;
    }
    // An absent page reads as an empty object, which gives A4 portrait with 10 mm margins.
    parser.page(o.value(QStringLiteral("page")).toObject(), t);
    const QJsonObject font = o.value(QStringLiteral("font")).toObject();
    parser.checkKeys(font, {"family", "size"}, QStringLiteral("font"));
    // Absent font keys keep the struct defaults as fallbacks.
    t.fontFamily = parser.text(font, "family", QStringLiteral("font"), t.fontFamily);
    t.fontSize = parser.number(font, "size", t.fontSize, QStringLiteral("font"));

    parser.dataRules(o.value(QStringLiteral("data")).toObject(), t);
    // Words are collected from every key except data, including title, page and font.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key() != QLatin1String("data"))
            collectWords(it.value(), t.mentionedWords);

    const QJsonObject detail = o.value(QStringLiteral("detail")).toObject();
    // The value is truncated toward zero and kept at least 1, so 2.7 gives 2, and 0 or negative
    // values give 1.
    t.columns = std::max(1, int(parser.number(detail, "columns", 1, QStringLiteral("detail"))));
    t.columnGap = parser.number(detail, "columnGap", 0, QStringLiteral("detail"));

    t.titleBand = parser.band(o.value(QStringLiteral("titleBand")), QStringLiteral("titleBand"));
    t.pageHeader = parser.band(o.value(QStringLiteral("pageHeader")), QStringLiteral("pageHeader"));
    t.columnHeader = parser.band(o.value(QStringLiteral("columnHeader")), QStringLiteral("columnHeader"));
    t.detail = parser.band(detail, QStringLiteral("detail"), true);
    t.summary = parser.band(o.value(QStringLiteral("summary")), QStringLiteral("summary"));
    t.pageFooter = parser.band(o.value(QStringLiteral("pageFooter")), QStringLiteral("pageFooter"));

    const QJsonArray groups = o.value(QStringLiteral("groups")).toArray();
    for (int i = 0; i < groups.size(); ++i) {
        const QJsonObject g = groups[i].toObject();
        const QString where = QStringLiteral("groups[%1]").arg(i + 1);
        parser.checkKeys(g, {"field", "newPage", "header", "footer"}, where);
        ReportGroup group;
        group.field = parser.text(g, "field", where);
        // A group needs a field to break on.
        if (group.field.isEmpty())
            parser.fail(where + QStringLiteral(" 에 field 가 없습니다"));
        group.newPage = parser.flag(g, "newPage", where);
        group.header = parser.band(g.value(QStringLiteral("header")), where + QStringLiteral(".header"));
        group.footer = parser.band(g.value(QStringLiteral("footer")), where + QStringLiteral(".footer"));
        t.groups << group;
    }
    // A detail band with elements but no height fails; a detail band with neither is allowed.
    if (t.detail.height <= 0 && !t.detail.elements.isEmpty())
        parser.fail(QStringLiteral("detail 의 height 가 없습니다"));
    return t;
}

}

ReportTemplate ReportTemplate::parse(const QByteArray& text, const QString& fileName)
{
    Parser parser(fileName);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // The message gives the byte offset, and Qt's error text goes into the detail.
    if (error.error != QJsonParseError::NoError)
        parser.fail(QStringLiteral("JSON 문법이 틀렸습니다 (위치 %1). 쉼표, 따옴표, 괄호를 확인하십시오").arg(error.offset),
                    error.errorString());
    if (!document.isObject())
        parser.fail(QStringLiteral("양식 전체가 { } 로 묶여 있어야 합니다"));
    // Only the top level may have sections.
    return fromObject(parser, document.object(), true);
}

ReportTemplate ReportTemplate::load(const QString& path)
{
    QFile file(path);
    // Existence is checked before opening, so a missing file gets its own message apart from one
    // that cannot be read.
    if (!file.exists())
        throw ReportError(QStringLiteral("보고서 양식 %1 이(가) 없습니다.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("보고서 양식 %1 을(를) 열 수 없습니다.").arg(path), file.errorString());
    // Messages name only the file's name, not its directory.
    return parse(file.readAll(), QFileInfo(path).fileName());
}
