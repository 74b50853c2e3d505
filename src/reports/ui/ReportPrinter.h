#pragma once
#include "reports/ReportJob.h"

#include <functional>

class QPrinter;
class QWidget;
class ReportPreview;
class Session;

// The printing rule for screens: after filling Print, a screen calls run()
// with the template's file name, the window title, the connection and the
// destination. Destination "printer" prints straight to the default printer;
// "preview" opens the preview window, whose print command emits printed().
// A missing or broken template, a data error or a printer error is shown as
// a message; the outcome tells the screen whether paper came out (awards
// are recorded only then).
namespace ReportPrinter {
enum class Outcome { Printed, Cancelled, Failed, Previewed };

struct Started {
    Outcome outcome = Outcome::Failed;
    ReportPreview* preview = nullptr;   // for Previewed
};

enum class Route { DefaultPrinter, Dialog };

Started run(QWidget* parent, Session& session, const ReportRequest& request);
// The usual request: a template over the program's data, in the preview window.
Started preview(QWidget* parent, Session& session, const QString& reportFileName, const QString& windowTitle);
// DefaultPrinter: no questions; Dialog: the system print dialog first.
Outcome print(QWidget* parent, const ReportDocument& document, Route route);

// Stand-ins for tests: a PDF file that plays the default printer, and the
// answer the print dialog gives (true: print). Empty: the real ones.
void setTestPrinter(const QString& pdfPath);
void setDialogAnswer(std::function<bool(QPrinter&)> answer);
}
