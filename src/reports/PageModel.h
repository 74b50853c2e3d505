#pragma once
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A laid-out report: pages of positioned items in millimetres, ready to be
// painted on any device. Tests read the texts and positions from here.
struct PageItem {
    enum class Kind { Text, Line, Box, Image };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;             // the text, or the image file
    QString fontFamily;
    double fontSize = 10;
    bool bold = false;
    int align = 0;            // Qt::Alignment
    bool wrap = false;
    double lineWidth = 0.2;
    unsigned color = 0xff000000;   // QRgb of the text or the line
    unsigned fill = 0;             // QRgb of a box's inside; 0: empty
};

// Page numbers are written as these marks while pages are laid out and
// replaced once the whole document, with all its sections, is known.
namespace PageMarks {
inline constexpr char16_t kPage = 0xE000;
inline constexpr char16_t kPages = 0xE001;
inline constexpr char16_t kSectionPage = 0xE002;
inline constexpr char16_t kSectionPages = 0xE003;
}

struct ReportPage {
    QList<PageItem> items;
    int section = 0;          // which section of the document it belongs to
    QStringList texts() const;
    // The texts in reading order: by line (top), then from the left.
    QStringList textsInReadingOrder() const;
};

struct ReportDocument {
    QString title;
    QSizeF pageSize;          // millimetres
    QList<ReportPage> pages;
    // Replaces the page-number marks: the page in the document and their
    // count, the page in its section and the section's page count.
    void numberPages();
};
