#pragma once
#include <QList>
#include <QMap>
#include <QMarginsF>
#include <QPair>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// A banded page layout, read from a template file (see report/README.md).
// All positions and sizes are millimetres; a band's elements are placed
// relative to the band's top-left corner.
// A chart's data: one value per category and series. Categories are either
// the texts of `labels` with the values of each series' `values` from the
// band's row, or one per row of the band's scope, named by `labelField`,
// with each series' `value` evaluated on that row.
struct ReportChart {
    enum class Style { Bar, Line };
    struct Series {
        QString name;
        QStringList values;       // expressions, one per label
        QString value;            // an expression per row
        unsigned color = 0;       // QRgb; 0: the next colour of the palette
    };
    Style style = Style::Bar;
    QStringList labels;
    QString labelField;
    QList<Series> series;
    QString mask;                 // how axis values and value labels read
    double minimum = 0;
    double maximum = 0;           // 0: from the largest value
    bool legend = true;
    bool valueLabels = false;
};

struct ReportElement {
    enum class Kind { Text, Field, Expression, Line, Box, Image, Chart };
    // How a text meets its box: run over it, cut at a character with "…",
    // shrink the font, or grow the box (and its band) downwards.
    enum class Fit { Overflow, Cut, Shrink, Grow };
    enum class ImageScale { Fit, Stretch };
    Kind kind = Kind::Text;
    QRectF rect;                  // a line runs from rect.topLeft() to rect.bottomRight()
    QString source;               // the text, field name, expression or image path
    QString mask;                 // ",##0", "##0.0", "yyyy-mm-dd" …
    QString prefix;
    QString suffix;
    QString fontFamily;           // empty: the template's font
    double fontSize = 0;          // points; 0: the template's size
    bool bold = false;
    int align = 0;                // Qt::Alignment flags
    bool wrap = false;
    bool suppressIfEmpty = false;
    double lineWidth = 0.2;
    QString visible;              // an expression; empty: always shown
    Fit fit = Fit::Overflow;
    ImageScale scale = ImageScale::Fit;
    std::shared_ptr<const ReportChart> chart;
};

struct ReportBand {
    double height = 0;
    QList<ReportElement> elements;
    bool isEmpty() const { return height <= 0 && elements.isEmpty(); }
};

struct ReportGroup {
    QString field;
    bool newPage = false;
    ReportBand header;
    ReportBand footer;
};

struct ReportTemplate;

// One part of a document made of several layouts: a template by name, or
// one written inline, shown when its condition on the parameters holds.
struct ReportSection {
    QString name;
    std::shared_ptr<const ReportTemplate> layout;
    QString visible;
};

struct ReportTemplate {
    QString title;
    QSizeF pageSize{210, 297};
    QMarginsF margins{10, 10, 10, 10};   // left, top, right, bottom
    QString fontFamily = QStringLiteral("NanumGothic");
    double fontSize = 10;

    QString fileName;                     // names the template in messages
    QString sql;                          // empty: the Print rows by the rules below
    QStringList order{QStringLiteral("seqno")};   // Print columns; then the order written
    QList<QPair<QString, QVariant>> endRow{{QStringLiteral("seqno"), 100000}};   // all equal: an end row
    bool includeEndRows = false;          // end rows read as data, after the others
    QMap<QString, QString> lookups;       // name -> a statement giving one value
    QSet<QString> mentionedWords;         // lower-case words of the bands: the columns worth reading

    int columns = 1;                      // detail columns (labels, cards)
    double columnGap = 0;

    ReportBand titleBand;                 // once, at the top of the first page
    ReportBand pageHeader;
    ReportBand columnHeader;
    QList<ReportGroup> groups;            // outermost first
    ReportBand detail;
    ReportBand summary;
    ReportBand pageFooter;

    QList<ReportSection> sections;        // a document of sections has no bands of its own

    QRectF contentRect() const;
    // Parses the template text; `fileName` only names the file in messages.
    static ReportTemplate parse(const QByteArray& text, const QString& fileName);
    static ReportTemplate load(const QString& path);
};
