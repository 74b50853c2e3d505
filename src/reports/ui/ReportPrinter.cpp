/*
 * Builds a report and sends it to the default printer, the system print dialog or a preview
 * window, and shows each failure as a message box. run() builds the document under a BusyReading,
 * which gives a busy cursor and, if reading lasts, a box whose cancel button stops the template's
 * statements. print() sets the paper from the document's size, asks the dialog when routed there
 * and paints every page. Two function-local statics, set by setTestPrinter and setDialogAnswer,
 * replace the default printer and the dialog's answer for all later calls while they are
 * non-empty.
 */
#include "reports/ui/ReportPrinter.h"

#include "common/UserError.h"
#include "reports/ReportError.h"
#include "reports/ReportPainter.h"
#include "reports/ui/ReportPreview.h"
#include "kit/Messages.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

#include <memory>

namespace ReportPrinter {
namespace {

QString& testPrinter()
{
    static QString path;
    return path;
}

std::function<bool(QPrinter&)>& dialogAnswer()
{
    static std::function<bool(QPrinter&)> answer;
    return answer;
}

// The default printer, or the test printer standing in for it.
bool chooseDefaultPrinter(QPrinter& printer)
{
    if (!testPrinter().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(testPrinter());
        return true;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    printer.setPrinterName(info.printerName());
    return true;
}

bool askDialog(QPrinter& printer, QWidget* parent, const QString& title)
{
    if (dialogAnswer())
        return dialogAnswer()(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

QString printerName(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}

bool paintAll(QPrinter& printer, const ReportDocument& document)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Pages are laid out in millimetres; at 1200 dots per inch this gives about 47.2 dots per mm.
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int i = 0; i < document.pages.size(); ++i) {
        // A new sheet starts before every page except the first. A refused page, or an error state
        // after end(), fails the whole job.
        if (i > 0 && !printer.newPage())
            return false;
        ReportPainter::paintPage(document.pages[i], painter, dotsPerMm);
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}

// While a template's statements run: the busy cursor, and once reading
// takes a moment a box whose button stops it (a template's statement may
// run long, or not end at all).
class BusyReading {
public:
    BusyReading(QWidget* parent, const QString& templateName) : parent_(parent), templateName_(templateName)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // The cursor is restored in the destructor, so every exit from run()'s try block, thrown or
    // not, puts it back before a message is shown.
    ~BusyReading() { QApplication::restoreOverrideCursor(); }
    BusyReading(const BusyReading&) = delete;
    BusyReading& operator=(const BusyReading&) = delete;

    // Asked now and then while a statement runs.
    bool cancelled()
    {
        // The box is made on the first ask, not at construction. The 300 ms minimum duration hides
        // it for short reads, and the 0-to-0 range shows a busy bar instead of a percentage.
        if (!box_) {
            box_ = std::make_unique<QProgressDialog>(
                QStringLiteral("보고서 양식 %1 의 자료를 읽고 있습니다.").arg(templateName_), QStringLiteral("취  소"), 0, 0, parent_);
            box_->setWindowTitle(QStringLiteral("인쇄 준비"));
            box_->setWindowModality(Qt::WindowModal);
            box_->setMinimumDuration(300);
            box_->setValue(0);
        }
        // Processing events here lets the box appear and its cancel click register while build()
        // is busy.
        QCoreApplication::processEvents();
        return box_->wasCanceled();
    }

private:
    QWidget* parent_;
    QString templateName_;
    std::unique_ptr<QProgressDialog> box_;
};

}

Started run(QWidget* parent, Session& session, const ReportRequest& request)
{
    ReportDocument document;
    try {
        BusyReading busy(parent, request.reportFileName);
        ReportRequest watched = request;
        // A cancel check set by the caller is kept; otherwise the busy box answers. The lambda
        // holds busy by reference, and it lives only in watched, inside this block.
        if (!watched.limit.cancelled)
            watched.limit.cancelled = [&busy] { return busy.cancelled(); };
        document = ReportJob::build(session, watched);
    } catch (const ReportCancelled&) {
        return {Outcome::Cancelled, nullptr};
    } catch (const ReportError& error) {
        if (error.detail().isEmpty())
            Messages::error(parent, error.message());
        else
            Messages::failure(parent, error.message(), error.detail());
        // {} is the Failed outcome with no window.
        return {};
    } catch (const UserError& error) {
        Messages::error(parent, error.message());
        return {};
    }
    if (request.destination == ReportRequest::Printer)
        return {print(parent, document, Route::DefaultPrinter), nullptr};
    auto* preview = new ReportPreview(std::move(document), parent);
    preview->show();
    return {Outcome::Previewed, preview};
}

Outcome print(QWidget* parent, const ReportDocument& document, Route route)
{
    QPrinter printer(QPrinter::HighResolution);
    // A test printer takes over even on the Dialog route, so the dialog answer then applies to the
    // PDF output.
    if ((route == Route::DefaultPrinter || !testPrinter().isEmpty()) && !chooseDefaultPrinter(printer)) {
        Messages::error(parent, QStringLiteral("기본 프린터가 없습니다. 프린터를 설치하고 기본 프린터로 정하십시오."));
        return Outcome::Failed;
    }
    printer.setDocName(document.title);
    // A size wider than tall is given in portrait order with Landscape orientation: 297 × 210 mm
    // becomes a 210 × 297 page turned sideways.
    const bool landscape = document.pageSize.width() > document.pageSize.height();
    printer.setPageSize(QPageSize(landscape ? document.pageSize.transposed() : document.pageSize, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Full-page mode puts the painter's origin at the paper's corner rather than inside the
    // printer margins, so millimetre positions count from the paper edge.
    printer.setFullPage(true);
    if (route == Route::Dialog && !askDialog(printer, parent, document.title))
        return Outcome::Cancelled;
    if (!paintAll(printer, document)) {
        Messages::error(parent, QStringLiteral("프린터 %1 (으)로 인쇄하지 못했습니다. 프린터가 켜져 있는지, 용지가 있는지 확인하십시오.")
                                    .arg(printerName(printer)));
        return Outcome::Failed;
    }
    return Outcome::Printed;
}

void setTestPrinter(const QString& pdfPath)
{
    testPrinter() = pdfPath;
}

void setDialogAnswer(std::function<bool(QPrinter&)> answer)
{
    dialogAnswer() = std::move(answer);
}

}

namespace ReportPrinter {

Started preview(QWidget* parent, Session& session, const QString& reportFileName, const QString& windowTitle)
{
    ReportRequest request;
    request.reportFileName = reportFileName;
    request.windowTitle = windowTitle;
    // The connection comes from ReportJob rather than from the caller.
    request.connect = ReportJob::connectionString();
    request.destination = ReportRequest::Preview;
    return run(parent, session, request);
}

}
