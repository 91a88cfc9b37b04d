#pragma once
// Draws a print template over its rows with QPainter, onto a printer, a PDF
// file, a preview or an image.

#include <QMap>
#include <QRectF>
#include <QString>
#include <vector>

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

// What the renderer drew for one element: where its ink lies on the page (mm
// from the page's top-left corner), the text it shows and the size it took.
struct DrawnBox {
    enum class Kind { Text, List, Barcode, Box, Line, Picture };
    Kind kind = Kind::Text;
    int page = 0;             // counted from 0
    QRectF rect;              // the ink: the lines of a text as wide as they are
    QRectF frame;             // the element's own box
    QString text;             // the text shown (lines joined by blanks); bar digits
    double size = 0;          // the point size used
    bool wrapped = false;     // the text took more than one line
    bool belowFloor = false;  // it only fitted below its floor size
    bool filled = false;      // Box: has a fill colour
};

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

    // What the last print() drew, in drawing order.
    const std::vector<DrawnBox>& drawnBoxes() const { return drawn_; }

private:
    ReportTemplate t_;
    ReportData d_;
    int rowsPerPage_ = 1;
    mutable std::vector<DrawnBox> drawn_;
    mutable int page_ = 0;

    void paintPage(QPainter& p, int page) const;
    void paintElement(QPainter& p, const Element& e, const Row& row, const QPointF& originMm, double kx,
                      double ky) const;
    bool visible(const Element& e, const Row& row) const;
    QString placeholderText(const Placeholder& ph, const Row& row) const;
    void paintText(QPainter& p, const Element& e, const QString& text, const QRectF& r, double kx, double ky,
                   DrawnBox::Kind kind) const;
    void paintList(QPainter& p, const Element& e, const Row& row, const QRectF& r, double kx, double ky) const;
    void record(DrawnBox b, const QRectF& inkPx, const QRectF& framePx, double kx, double ky) const;
};

// Writes the whole report to a PDF file.  Throws ReportError on failure.
void writePdf(const ReportRenderer& r, const QString& path);

// Amount text with thousands points and a decimal comma, rounded half away
// from zero to `places` decimals (at least one): 1234.5 -> "1.234,50".
QString amountText(double x, int places = 2);

}  // namespace torven::report
