/*
 * Routes every message box through present(), which hands the box to an installed presenter when
 * there is one and otherwise runs a modal QMessageBox. show() and the helpers built on it turn
 * carriage returns in the text into line breaks first. failure() alone passes a detail text.
 * confirmDelete turns the answer into a yes or no.
 */
#include "kit/Messages.h"

namespace Messages {
namespace {
Presenter& presenter()
{
    // A function-local static exists from its first use; it starts empty, which means real boxes
    // are shown.
    static Presenter current;
    return current;
}

QString withLineBreaks(const QString& text)
{
    QString shown = text;
    // "\r\n" is replaced first so it becomes one break and not two: "a\r\nb" gives "a\nb", and a
    // lone "\r" becomes "\n".
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QMessageBox::StandardButton present(QWidget* parent, const Shown& box, QMessageBox::StandardButtons buttons)
{
    // With a presenter installed no box appears; its return value stands for the clicked button.
    if (presenter())
        return presenter()(box, buttons);
    QMessageBox shown(box.icon, box.caption, box.text, buttons, parent);
    shown.setDetailedText(box.detail);
    // exec() returns the clicked button's value.
    return QMessageBox::StandardButton(shown.exec());
}
}

QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                 const QString& text, QMessageBox::StandardButtons buttons)
{
    // Plain boxes carry no detail text.
    return present(parent, {icon, caption, withLineBreaks(text), QString()}, buttons);
}

void information(QWidget* parent, const QString& text, const QString& caption)
{
    show(parent, QMessageBox::Information, caption, text);
}

void error(QWidget* parent, const QString& text, const QString& caption)
{
    show(parent, QMessageBox::Critical, caption, text);
}

void failure(QWidget* parent, const QString& text, const QString& detail, const QString& caption)
{
    // Always has OK only; the detail text is passed on as given, without line-break conversion.
    present(parent, {QMessageBox::Critical, caption, withLineBreaks(text), detail}, QMessageBox::Ok);
}

bool confirmDelete(QWidget* parent, const QString& text)
{
    // Cancel, or closing the box, gives false.
    return show(parent, QMessageBox::Question, QStringLiteral("삭제확인"), text,
                QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void setPresenter(Presenter replacement)
{
    presenter() = std::move(replacement);
}

}
