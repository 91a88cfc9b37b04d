#include "platform/report/ReportRenderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <cmath>

#include "platform/DecimalText.h"
#include "platform/report/Barcode.h"

namespace torven::report {

namespace {

QString family(const QString& f)
{
    if (f == "mono")
        return QStringLiteral("DejaVu Sans Mono");
    if (f == "serif")
        return QStringLiteral("DejaVu Serif");
    return QStringLiteral("DejaVu Sans");
}

QFont makeFont(const Font& f)
{
    QFont font(family(f.family));
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setStyleHint(f.family == "mono" ? QFont::TypeWriter : QFont::SansSerif);
    return font;
}

QString digitsOf(const Row& row, const QString& column) { return row.text(column).trimmed(); }

bool isSet(const QVariant& v)
{
    if (v.isNull())
        return false;
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    const double x = s.toDouble(&ok);
    return !(ok && x == 0.0);
}

}  // namespace

QString amountText(double x, int places)
{
    const double r = roundHalfAway(x, places);
    QString s = QString::number(std::fabs(r), 'f', places);
    QString intPart = s.section('.', 0, 0);
    const QString dec = s.section('.', 1, 1);
    for (int i = static_cast<int>(intPart.size()) - 3; i > 0; i -= 3)
        intPart.insert(i, '.');
    return (r < 0 ? QStringLiteral("-") : QString()) + intPart + ',' + dec;
}

Rows selectRows(const ReportTemplate& t, qint64 key)
{
    // Table and key were checked against the voucher file when the template loaded.
    Rows rows = db().select(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid").arg(t.table(), t.key()), {key});
    if (rows.empty())
        throw ReportError(QStringLiteral("ERROR: No se encontró el comprobante número %1 en la tabla %2.").arg(key).arg(t.table()));
    return rows;
}

ReportRenderer::ReportRenderer(ReportTemplate t, ReportData d) : t_(std::move(t)), d_(std::move(d))
{
    if (d_.rows.empty())
        throw ReportError(QStringLiteral("ERROR: No hay comprobante para imprimir."));
    if (!t_.newPagePerRow()) {
        const double room = t_.pageSize().height() - t_.marginTop() - t_.marginBottom();
        rowsPerPage_ = std::max(1, static_cast<int>(std::floor(room / t_.sectionHeight())));
    }
    for (const Row& row : d_.rows)
        for (const Element& e : t_.elements())
            if (e.type == Element::Type::Barcode && visible(e, row)) {
                const QString digits = digitsOf(row, e.column);
                static const QRegularExpression onlyDigits(QStringLiteral("^[0-9]+$"));
                if (!onlyDigits.match(digits).hasMatch())
                    throw ReportError(QStringLiteral("ERROR: El código de barras del comprobante (\"%1\") no es un número.").arg(digits));
            }
}

int ReportRenderer::pageCount() const
{
    return static_cast<int>((d_.rows.size() + static_cast<size_t>(rowsPerPage_) - 1) / static_cast<size_t>(rowsPerPage_));
}

bool ReportRenderer::visible(const Element& e, const Row& row) const
{
    bool set = true;
    if (!e.whenColumn.isEmpty())
        set = isSet(row.value(e.whenColumn));
    else if (!e.whenValue.isEmpty())
        set = isSet(d_.values.value(e.whenValue));
    else
        return true;
    return e.whenNegated ? !set : set;
}

QString ReportRenderer::placeholderText(const Placeholder& ph, const Row& row) const
{
    switch (ph.kind) {
    case Placeholder::Kind::Literal:
        return ph.literal;
    case Placeholder::Kind::Value: {
        const QString v = d_.values.value(ph.name);
        return ph.format == "upper" ? v.toUpper() : v;
    }
    case Placeholder::Kind::Sum: {
        double sum = 0;
        for (const QString& c : ph.columns)
            sum += row.number(c);
        if (ph.format == "money")
            return QStringLiteral("$ ") + amountText(sum);
        return amountText(sum);
    }
    case Placeholder::Kind::Lookup: {
        const QVariant key = row.value(ph.columns.front());
        if (key.isNull())
            return {};
        // Names were checked when the template loaded; a failing read while
        // drawing leaves the text empty rather than stopping the page.
        QString s;
        try {
            const auto v = db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(ph.refText, ph.refTable, ph.refKey), {key});
            s = v ? v->toString() : QString();
        } catch (const DbError&) {
            s.clear();
        }
        return ph.format == "upper" ? s.toUpper() : s;
    }
    case Placeholder::Kind::Column:
        break;
    }
    const QString& col = ph.columns.front();
    const QVariant v = row.value(col);
    const QString& f = ph.format;
    if (f.isEmpty() || f == "text")
        return row.text(col);
    if (f == "upper")
        return row.text(col).toUpper();
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    if (f == "amount")
        return amountText(row.number(col));
    if (f == "money")
        return QStringLiteral("$ ") + amountText(row.number(col));
    if (f == "date") {
        const QDate d = row.date(col);
        return d.isValid() && d.year() > 1900 ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    if (f == "int")
        return QString::number(row.integer(col));
    if (f == "nz")
        return row.integer(col) == 0 ? QString() : QString::number(row.integer(col));
    if (f == "yesno")
        return row.yesNo(col) ? QStringLiteral("SI") : QStringLiteral("NO");
    return row.text(col);
}

QString ReportRenderer::textOf(const Element& e, const Row& row) const
{
    if (e.type == Element::Type::Memo || e.type == Element::Type::Barcode)
        return row.text(e.column);
    QString s;
    for (const Placeholder& ph : e.parts)
        s += placeholderText(ph, row);
    return s;
}

void ReportRenderer::paintElement(QPainter& p, const Element& e, const Row& row, const QPointF& o, double kx,
                                  double ky) const
{
    if (!visible(e, row))
        return;
    const QRectF r((o.x() + e.rect.x()) * kx, (o.y() + e.rect.y()) * ky, e.rect.width() * kx, e.rect.height() * ky);
    const double penPx = e.penWidth * kx;
    switch (e.type) {
    case Element::Type::Line: {
        QPen pen(e.color, penPx);
        if (e.dashed)
            pen.setStyle(Qt::DashLine);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(r.topLeft(), r.bottomRight());
        return;
    }
    case Element::Type::Box: {
        p.setPen(e.penWidth > 0 ? QPen(e.color, penPx) : QPen(Qt::NoPen));
        p.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
        if (e.radius > 0)
            p.drawRoundedRect(r, e.radius * kx, e.radius * ky);
        else
            p.drawRect(r);
        p.setBrush(Qt::NoBrush);
        return;
    }
    case Element::Type::Picture: {
        const QImage img(e.file);
        if (img.isNull())
            return;
        const QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(r.left() + (r.width() - s.width()) / 2, r.top() + (r.height() - s.height()) / 2, s.width(), s.height()), img);
        return;
    }
    case Element::Type::Barcode: {
        const QString digits = digitsOf(row, e.column);
        QRectF bars = r;
        QFont font = makeFont(e.font);
        font.setFamily(family("mono"));
        const QFontMetricsF fm(font, p.device());
        if (e.digits)
            bars.setHeight(r.height() - fm.height() * 1.15);
        try {
            paintI2of5(p, bars, digits);
        } catch (const BarcodeError&) {
            return;  // checked when the renderer was built
        }
        if (e.digits) {
            p.setFont(font);
            p.setPen(Qt::black);
            const QString shown = digits.size() % 2 ? QStringLiteral("0") + digits : digits;
            p.drawText(QRectF(r.left(), bars.bottom(), r.width(), r.bottom() - bars.bottom()), Qt::AlignHCenter | Qt::AlignBottom,
                       shown);
        }
        return;
    }
    case Element::Type::Memo: {
        QFont font = makeFont(e.font);
        p.setFont(font);
        p.setPen(e.color);
        const QFontMetricsF fm(font, p.device());
        p.save();
        p.setClipRect(r);
        double y = r.top();
        const QStringList lines = row.text(e.column).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        for (const QString& line : lines) {
            if (y + fm.height() > r.bottom() + 0.5)
                break;
            p.drawText(QPointF(r.left(), y + fm.ascent()), line);
            y += fm.lineSpacing();
        }
        p.restore();
        return;
    }
    case Element::Type::Text:
        break;
    }
    if (e.fill.isValid())
        p.fillRect(r, e.fill);
    const QString text = textOf(e, row);
    if (text.isEmpty())
        return;
    QFont font = makeFont(e.font);
    p.setPen(e.color);
    if (e.wrap) {
        p.setFont(font);
        p.drawText(r, static_cast<int>(e.align) | Qt::TextWordWrap, text);
        return;
    }
    // One line: shrink a little to fit, then cut with an ellipsis.
    double size = e.font.size;
    QFontMetricsF fm(font, p.device());
    while (fm.horizontalAdvance(text) > r.width() && size > e.font.size * 0.8) {
        size -= e.font.size * 0.05;
        font.setPointSizeF(size);
        fm = QFontMetricsF(font, p.device());
    }
    p.setFont(font);
    p.drawText(r, static_cast<int>(e.align) | Qt::TextSingleLine, fm.elidedText(text, Qt::ElideRight, r.width()));
}

void ReportRenderer::paintPage(QPainter& p, int page) const
{
    const double kx = p.device()->logicalDpiX() / 25.4;
    const double ky = p.device()->logicalDpiY() / 25.4;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const size_t first = static_cast<size_t>(page) * static_cast<size_t>(rowsPerPage_);
    for (int i = 0; i < rowsPerPage_; ++i) {
        const size_t n = first + static_cast<size_t>(i);
        if (n >= d_.rows.size())
            break;
        const QPointF origin(t_.marginLeft(), t_.marginTop() + i * t_.sectionHeight());
        for (const Element& e : t_.elements())
            paintElement(p, e, d_.rows[n], origin, kx, ky);
    }
}

void ReportRenderer::applyLayout(QPagedPaintDevice* device) const
{
    const QPageLayout layout(QPageSize(t_.pageSize(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                             t_.pageSize().width() > t_.pageSize().height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (auto* printer = dynamic_cast<QPrinter*>(device)) {
        printer->setFullPage(true);
        printer->setPageLayout(layout);
    } else {
        device->setPageLayout(layout);
    }
}

bool ReportRenderer::print(QPagedPaintDevice* device, bool setLayout) const
{
    if (setLayout)
        applyLayout(device);
    QPainter p;
    if (!p.begin(device))
        return false;
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0)
            device->newPage();
        paintPage(p, page);
    }
    return p.end();
}

void writePdf(const ReportRenderer& r, const QString& path)
{
    QPdfWriter w(path);
    w.setResolution(600);
    w.setTitle(r.tmpl().title());
    w.setCreator(QStringLiteral("TORVEN"));
    if (!r.print(&w))
        throw ReportError(QStringLiteral("ERROR: No se pudo escribir el archivo %1.").arg(path));
}

}  // namespace torven::report
