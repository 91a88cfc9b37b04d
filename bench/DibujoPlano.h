#pragma once
// The floor of a voucher to PDF: the same pages drawn plainly.  What the
// voucher's renderer draws (each string with its font and pen, each bar and
// box as a rectangle, each line and rounded outline) is taken once from a
// printer that only records; then it is drawn again with QPainter straight
// onto a QPdfWriter of the same page layout and resolution.  No template, no
// rows, no fitting of texts: what is left is the PDF writer's own work on the
// same strings in the same font files.

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

namespace torven::report {
class ReportRenderer;
}

namespace torven::bench {

class DibujoPlano {
public:
    // Records what `r` draws (its print() on a recording printer).
    explicit DibujoPlano(const report::ReportRenderer& r);

    // Draws the recorded pages into the PDF file `ruta` (with the voucher's
    // title); false when the file could not be written.
    bool escribirPdf(const QString& ruta) const;

    int paginas() const { return paginas_; }
    int cadenas() const;
    int rectangulos() const;
    int ordenes() const { return static_cast<int>(ordenes_.size()); }

    struct Orden {
        enum class Tipo { Texto, Rectangulo, Linea, Camino };
        Tipo tipo = Tipo::Texto;
        int pagina = 0;
        QPen pen;
        QBrush brush;
        QFont font;
        QPointF en;          // Texto: the start of the base line
        QString texto;
        QRectF rect;
        QLineF linea;
        QPainterPath camino;
    };

private:
    std::vector<Orden> ordenes_;
    QPageLayout layout_;
    QString titulo_;
    int resolucion_ = 600;
    int paginas_ = 1;
};

}  // namespace torven::bench
