#pragma once
// Draws a print template over its rows with QPainter, onto a printer, a PDF
// file, a preview or an image.

#include <QMap>
#include <QString>

#include "platform/Database.h"
#include "platform/report/ReportTemplate.h"

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace torven::report {

// What a template is drawn over: the selected rows (one section each) and
// the named values handed by the caller (plain text, drawn as it stands).
struct ReportData {
    Rows rows;
    QMap<QString, QString> values;
};

// The rows of the template's table whose key column equals `key`, in the
// order they were written.  Throws ReportError when there is none.
Rows selectRows(const ReportTemplate& t, qint64 key);

class ReportRenderer {
public:
    // Checks the data (every bar code must be digits); throws ReportError.
    ReportRenderer(ReportTemplate t, ReportData d);

    int pageCount() const;
    // Sets the device's page layout: the template's page, no margins.
    void applyLayout(QPagedPaintDevice* device) const;
    // Sets the page layout (unless told not to, e.g. for a preview that has
    // it already) and draws every page.  False when the device could not be
    // painted.
    bool print(QPagedPaintDevice* device, bool setLayout = true) const;
    // The text an element shows for a row (for tests).
    QString textOf(const Element& e, const Row& row) const;

    const ReportTemplate& tmpl() const { return t_; }

private:
    ReportTemplate t_;
    ReportData d_;
    int rowsPerPage_ = 1;

    void paintPage(QPainter& p, int page) const;
    void paintElement(QPainter& p, const Element& e, const Row& row, const QPointF& originMm, double kx,
                      double ky) const;
    bool visible(const Element& e, const Row& row) const;
    QString placeholderText(const Placeholder& ph, const Row& row) const;
};

// Writes the whole report to a PDF file.  Throws ReportError on failure.
void writePdf(const ReportRenderer& r, const QString& path);

// Amount text with thousands points and a decimal comma, rounded half away
// from zero to `places` decimals (at least one): 1234.5 -> "1.234,50".
QString amountText(double x, int places = 2);

}  // namespace torven::report
