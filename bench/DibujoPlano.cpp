/*
 * Records what a report renderer prints and replays it straight into a PDF. MotorGrabador serves
 * as both the paint engine and the print engine of a QPrinter, so every draw call made during the
 * renderer's print() lands in it. Each call becomes one Orden, stamped with the current page, pen
 * and brush. The page layout the renderer sets as a print property is kept too. escribirPdf then
 * walks the orders in recorded order, starting a new PDF page whenever an order's page number
 * rises, and adds empty pages at the end up to the recorded count.
 */
#include "DibujoPlano.h"

#include <QMap>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QTextItem>
#include <algorithm>
#include <climits>
#include <stdexcept>

#include "platform/report/ReportRenderer.h"

namespace torven::bench {

namespace {

// The resolution the program writes its PDF files at.
constexpr int kResolucion = 600;

// A paint and print engine that draws nothing: it keeps every drawing order
// with the pen, brush and font it was given, page by page.
class MotorGrabador : public QPaintEngine, public QPrintEngine {
public:
    // ordenes_ refers to the owner's vector, so the engine must not outlive it. Claiming
    // AllFeatures makes QPainter hand paths and shapes to this engine as they are, rather than
    // breaking them down first.
    explicit MotorGrabador(std::vector<DibujoPlano::Orden>& ordenes)
        : QPaintEngine(QPaintEngine::AllFeatures), ordenes_(ordenes)
    {
    }

    bool begin(QPaintDevice*) override
    {
        activo_ = true;
        return true;
    }
    bool end() override
    {
        activo_ = false;
        return true;
    }
    Type type() const override { return QPaintEngine::User; }
    // Only the pen and brush flags are read. Fonts come with each text item, and other state such
    // as transform or clip is not kept.
    void updateState(const QPaintEngineState& s) override
    {
        if (s.state() & DirtyPen)
            pen_ = s.pen();
        if (s.state() & DirtyBrush)
            brush_ = s.brush();
    }
    // `p` is where QPainter places the start of the base line, and it is replayed through drawText
    // at the same point.
    void drawTextItem(const QPointF& p, const QTextItem& ti) override
    {
        auto& o = nueva(DibujoPlano::Orden::Tipo::Texto);
        o.en = p;
        o.texto = ti.text();
        o.font = ti.font();
    }
    void drawRects(const QRectF* r, int n) override
    {
        for (int i = 0; i < n; ++i)
            nueva(DibujoPlano::Orden::Tipo::Rectangulo).rect = r[i];
    }
    // The integer overloads convert to floating point and delegate, so each rectangle still
    // becomes exactly one order.
    void drawRects(const QRect* r, int n) override
    {
        const QList<QRectF> f(r, r + n);
        drawRects(f.constData(), n);
    }
    void drawLines(const QLineF* l, int n) override
    {
        for (int i = 0; i < n; ++i)
            nueva(DibujoPlano::Orden::Tipo::Linea).linea = l[i];
    }
    void drawLines(const QLine* l, int n) override
    {
        const QList<QLineF> f(l, l + n);
        drawLines(f.constData(), n);
    }
    void drawPath(const QPainterPath& p) override { nueva(DibujoPlano::Orden::Tipo::Camino).camino = p; }
    // Polygons are stored as paths. WindingMode maps to winding fill and every other mode to
    // odd-even fill. PolylineMode stays open and the rest are closed, so replay can use drawPath
    // for all of them.
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode m) override
    {
        QPainterPath c;
        c.setFillRule(m == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        c.addPolygon(QPolygonF(QList<QPointF>(p, p + n)));
        if (m != PolylineMode)
            c.closeSubpath();
        drawPath(c);
    }
    // The vouchers hold no pictures.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    // The renderer's page settings arrive here. The QPageLayout stored under PPK_QPageLayout is
    // what layout() and metric() read back.
    void setProperty(PrintEnginePropertyKey k, const QVariant& v) override { propiedades_[k] = v; }
    QVariant property(PrintEnginePropertyKey k) const override { return propiedades_.value(k); }
    // Only counts pages. Orders created afterwards carry the new index.
    bool newPage() override
    {
        ++pagina_;
        return true;
    }
    bool abort() override { return false; }
    QPrinter::PrinterState printerState() const override { return activo_ ? QPrinter::Active : QPrinter::Idle; }
    // Sizes come from the layout's full page in millimetres at kResolucion. For example, 210 mm
    // gives 210 / 25.4 * 600 = 4960.6, rounded to 4961 pixels.
    int metric(QPaintDevice::PaintDeviceMetric m) const override
    {
        const QSizeF mm = layout().fullRect(QPageLayout::Millimeter).size();
        switch (m) {
        case QPaintDevice::PdmWidth:
            return qRound(mm.width() / 25.4 * kResolucion);
        case QPaintDevice::PdmHeight:
            return qRound(mm.height() / 25.4 * kResolucion);
        case QPaintDevice::PdmWidthMM:
            return qRound(mm.width());
        case QPaintDevice::PdmHeightMM:
            return qRound(mm.height());
        case QPaintDevice::PdmNumColors:
            return INT_MAX;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmDpiX:
        case QPaintDevice::PdmDpiY:
        case QPaintDevice::PdmPhysicalDpiX:
        case QPaintDevice::PdmPhysicalDpiY:
            return kResolucion;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

    QPageLayout layout() const { return propiedades_.value(PPK_QPageLayout).value<QPageLayout>(); }
    // pagina_ starts at 0 and rises once per newPage(), so a job that never calls newPage() counts
    // as one page.
    int paginas() const { return pagina_ + 1; }

private:
    // The returned reference points at the vector's last element and is valid only until the next
    // push_back.
    DibujoPlano::Orden& nueva(DibujoPlano::Orden::Tipo t)
    {
        DibujoPlano::Orden o;
        o.tipo = t;
        o.pagina = pagina_;
        o.pen = pen_;
        o.brush = brush_;
        ordenes_.push_back(std::move(o));
        return ordenes_.back();
    }

    std::vector<DibujoPlano::Orden>& ordenes_;
    QMap<PrintEnginePropertyKey, QVariant> propiedades_;
    QPen pen_;
    QBrush brush_;
    bool activo_ = false;
    int pagina_ = 0;
};

// A printer whose engines are the recorder.
class ImpresoraGrabadora : public QPrinter {
public:
    explicit ImpresoraGrabadora(MotorGrabador& m) { setEngines(&m, &m); }
};

}  // namespace

DibujoPlano::DibujoPlano(const report::ReportRenderer& r)
{
    // The engine writes directly into ordenes_ while the renderer prints.
    MotorGrabador motor(ordenes_);
    {
        // The printer sits in an inner block, so it is destroyed while the engine it points to
        // still exists and before the layout and page count are read.
        ImpresoraGrabadora impresora(motor);
        if (!r.print(&impresora))
            throw std::runtime_error("the voucher could not be recorded");
    }
    layout_ = motor.layout();
    titulo_ = r.tmpl().title();
    paginas_ = motor.paginas();
    resolucion_ = kResolucion;
}

int DibujoPlano::cadenas() const
{
    return static_cast<int>(std::count_if(ordenes_.begin(), ordenes_.end(),
                                          [](const Orden& o) { return o.tipo == Orden::Tipo::Texto; }));
}

int DibujoPlano::rectangulos() const
{
    return static_cast<int>(std::count_if(ordenes_.begin(), ordenes_.end(),
                                          [](const Orden& o) { return o.tipo == Orden::Tipo::Rectangulo; }));
}

// The writer gets the same resolution and layout as the recording, so coordinates recorded in
// device pixels land on the same spots.
bool DibujoPlano::escribirPdf(const QString& ruta) const
{
    QPdfWriter w(ruta);
    w.setResolution(resolucion_);
    w.setTitle(titulo_);
    w.setCreator(QStringLiteral("TORVEN"));
    w.setPageLayout(layout_);
    QPainter p;
    if (!p.begin(&w))
        return false;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Orders are stored in drawing order, so their page numbers never fall. The loop below calls
    // newPage() once per page skipped, which keeps pages without orders. For example, an order on
    // page 2 after orders on page 0 triggers two calls.
    int pagina = 0;
    for (const Orden& o : ordenes_) {
        for (; pagina < o.pagina; ++pagina)
            w.newPage();
        // Each order carries its own pen and brush, so both are set again before every draw.
        p.setPen(o.pen);
        p.setBrush(o.brush);
        switch (o.tipo) {
        case Orden::Tipo::Texto:
            p.setFont(o.font);
            p.drawText(o.en, o.texto);
            break;
        case Orden::Tipo::Rectangulo:
            p.drawRect(o.rect);
            break;
        case Orden::Tipo::Linea:
            p.drawLine(o.linea);
            break;
        case Orden::Tipo::Camino:
            p.drawPath(o.camino);
            break;
        }
    }
    // Pads trailing pages that have no orders. For example, with paginas_ = 3 and the last order
    // on page 1, one more newPage() is issued.
    for (; pagina + 1 < paginas_; ++pagina)
        w.newPage();
    // end() reports whether the PDF could be finished, and that result is returned.
    return p.end();
}

}  // namespace torven::bench
