/*
 * Lays voucher templates onto paged devices. The constructor checks the rows and works out how
 * many sections share a page. print() walks the pages, and paintPage places each row's section
 * below the margins and hands every element to paintElement, which draws lines, boxes, pictures,
 * bar codes, texts and lists. Template millimetres become device pixels through kx and ky, and
 * each drawn piece is recorded back into drawn_ in millimetres with its page. Texts are fitted by
 * shrinking in quarter points, then wrapping, then shrinking below the element's floor.
 */
#include "platform/report/ReportRenderer.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>
#include <cmath>
#include <malloc.h>
#include <optional>

#include "platform/DecimalText.h"
#include "platform/Paths.h"
#include "platform/report/Barcode.h"

namespace torven::report {

namespace {

// The voucher's own fonts (Letras beside the program: DejaVu's faces cut
// down to the Latin characters, without hinting; no slanted face and no
// bold typewriter face: the toolkit slants or emboldens the upright one),
// registered on first use.
// A PDF embeds a subset of each face it uses, and from the whole fonts that
// step alone took most of a voucher's time.  Without the folder the system's
// DejaVu fonts are used, as they look the same.
bool ownFonts()
{
    // Once registered they stay; until then each new program folder is tried.
    static bool loaded = false;
    static QString triedIn;
    // Registration is retried only when the program folder differs from the last one tried, so a
    // changed folder gets a new attempt while a repeat failure costs one string compare.
    if (!loaded && programFolder() != triedIn) {
        triedIn = programFolder();
        const QDir dir(QDir(triedIn).filePath(QStringLiteral("Letras")));
        // One font file registering is enough: loaded stays true once any addApplicationFont call
        // returns a non-negative id.
        for (const QString& f : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            loaded = QFontDatabase::addApplicationFont(dir.filePath(f)) >= 0 || loaded;
    }
    return loaded;
}

// "serif" always maps to DejaVu Serif; "mono" and every other name depend on whether the own fonts
// loaded.
QString family(const QString& f)
{
    if (f == "mono")
        return ownFonts() ? QStringLiteral("TORVEN Mono") : QStringLiteral("DejaVu Sans Mono");
    if (f == "serif")
        return QStringLiteral("DejaVu Serif");
    return ownFonts() ? QStringLiteral("TORVEN Sans") : QStringLiteral("DejaVu Sans");
}

QFont makeFont(const Font& f)
{
    QFont font(family(f.family));
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    // The hint lets the toolkit substitute a face of the same kind when the family is absent.
    font.setStyleHint(f.family == "mono" ? QFont::TypeWriter : QFont::SansSerif);
    return font;
}

// Bar-code digits lose surrounding blanks both when checked in the constructor and when drawn.
QString digitsOf(const Row& row, const QString& column) { return row.text(column).trimmed(); }

const QRegularExpression& lineBreak()
{
    // \r\n is tried first so a Windows line end counts as one break, not two.
    static const QRegularExpression re(QStringLiteral("\r\n|\n|\r"));
    return re;
}

// Sizes are tried in quarter points; below this nothing is drawn smaller.
constexpr double kStep = 0.25;
// kSmallest is the floor of every shrinking loop, and the size used when nothing fits at all.
constexpr double kSmallest = 2.0;

// The lines a text takes in `width` (device pixels): its own line breaks
// kept, words whole where they fit, a word longer than a line broken anywhere.
QStringList wrapLines(const QString& text, const QFont& font, double width, QPaintDevice* dev)
{
    QStringList out;
    // Each source line is laid out separately, so the text's own breaks always start a new line.
    for (const QString& para : text.split(lineBreak())) {
        QTextLayout layout(para, font, dev);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        bool any = false;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(width);
            // Lines are cut from the paragraph by offset and trimmed, so the blank at a break is
            // neither measured nor drawn.
            out << para.mid(l.textStart(), l.textLength()).trimmed();
            any = true;
        }
        layout.endLayout();
        // When the layout yields no line for a paragraph, an empty string keeps its place so the
        // blank line still takes height.
        if (!any)
            out << QString();
    }
    return out;
}

// How a text is laid into a box: its font and lines.
struct TextFit {
    QFont font;
    QStringList lines;
    // Set when the text had to go below the element's floor size; it is carried into the recorded
    // box.
    bool belowFloor = false;
};

// The lines of `text` at `size` when they fit the box, else nothing.  One
// line may be a little taller than its box; more lines must fit it.
std::optional<QStringList> linesAt(const QString& text, QFont& font, double size, bool wrap, const QRectF& r,
                                   QPaintDevice* dev)
{
    // The caller's font is resized in place, so after a failed try it holds the last size tried
    // until another call sets it.
    font.setPointSizeF(size);
    const QFontMetricsF fm(font, dev);
    const QStringList lines = wrap ? wrapLines(text, font, r.width(), dev) : text.split(lineBreak());
    // Half a pixel of rounding over the width is allowed before a line is rejected.
    for (const QString& l : lines)
        if (fm.horizontalAdvance(l) > r.width() + 0.5)
            return std::nullopt;
    // A single line is never rejected for height; n lines need one font height plus n-1 spacings,
    // e.g. 3 lines at height 12 and spacing 14 need 40 pixels.
    if (lines.size() > 1 && fm.height() + (lines.size() - 1) * fm.lineSpacing() > r.height() + 0.5)
        return std::nullopt;
    return lines;
}

// The size steps from `from` down to `to`, both included.
std::vector<double> sizes(double from, double to)
{
    std::vector<double> out;
    // The 1e-6 margin stops floating error from adding a step just above `to`: sizes(3, 2) gives
    // 3, 2.75, 2.5, 2.25, 2.
    for (double s = from; s > to + 1e-6; s -= kStep)
        out.push_back(s);
    // `to` is always last, even when `from` is below it: sizes(1.75, 2) is just {2}, as when the
    // floor is already 2.
    out.push_back(to);
    return out;
}

// Fits a text into its box without cutting it: one line, shrinking down to
// the floor size; then wrapped at the floor (a wrapping element wraps from
// its full size on); then, only when even that does not fit, smaller still.
// Amounts, dates and numbers shrink but never wrap.
TextFit fitText(const QString& text, const Element& e, bool wrapFirst, const QRectF& r, QPaintDevice* dev)
{
    TextFit f{makeFont(e.font), {}, false};
    // Numeric elements never wrap unless the element itself asks to wrap from the start.
    const bool canWrap = wrapFirst || !e.numeric;
    // Stage one tries full size down to the floor, wrapping only for wrapping elements and memos.
    for (double s : sizes(e.font.size, e.floor))
        if (auto l = linesAt(text, f.font, s, wrapFirst, r, dev)) {
            f.lines = *l;
            return f;
        }
    // Stage two gives a non-numeric text that did not wrap one wrapped try at the floor size.
    if (canWrap && !wrapFirst)
        if (auto l = linesAt(text, f.font, e.floor, true, r, dev)) {
            f.lines = *l;
            return f;
        }
    // Stage three marks every result as below the floor and tries a quarter point under it down to
    // kSmallest, e.g. floor 6 tries 5.75 through 2.
    f.belowFloor = true;
    for (double s : sizes(e.floor - kStep, kSmallest))
        if (auto l = linesAt(text, f.font, s, canWrap, r, dev)) {
            f.lines = *l;
            return f;
        }
    // When nothing fits even at kSmallest, the text is laid out anyway at that size and may
    // overflow its box rather than lose characters.
    f.font.setPointSizeF(kSmallest);
    f.lines = canWrap ? wrapLines(text, f.font, r.width(), dev) : text.split(lineBreak());
    return f;
}

// The entries of a list element: pairs of fields.
std::vector<std::pair<QString, QString>> listEntries(const Element& e, const Row& row)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression lastWord(QStringLiteral("^(.*\\S)\\s+(\\S+)$"));
    std::vector<std::pair<QString, QString>> out;
    // Pairs: the first two columns are split on blanks and matched by position, padding the
    // shorter with empty strings: "A B C" and "1 2" give (A,1), (B,2), (C,"").
    if (e.entries == Element::Entries::Pairs) {
        const QStringList a = row.text(e.columns.value(0)).split(blanks, Qt::SkipEmptyParts);
        const QStringList b =
            e.columns.size() > 1 ? row.text(e.columns.value(1)).split(blanks, Qt::SkipEmptyParts) : QStringList();
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            out.emplace_back(a.value(i), b.value(i));
        return out;
    }
    // Otherwise each column contributes its non-blank lines, interleaved line by line across
    // columns, and each line splits at its last blank.
    std::vector<QStringList> columns;
    qsizetype most = 0;
    for (const QString& c : e.columns) {
        QStringList lines;
        for (const QString& l : row.text(c).split(lineBreak()))
            if (!l.trimmed().isEmpty())
                lines << l.trimmed();
        most = std::max(most, lines.size());
        columns.push_back(lines);
    }
    for (qsizetype i = 0; i < most; ++i)
        for (const QStringList& c : columns)
            if (i < c.size()) {
                const auto m = lastWord.match(c[i]);
                // A line without an inner blank stays whole as the first field: "Total 12,50"
                // gives ("Total", "12,50") and "Total" gives ("Total", "").
                out.emplace_back(m.hasMatch() ? m.captured(1) : c[i], m.hasMatch() ? m.captured(2) : QString());
            }
    return out;
}

// The toolkit's PDF writer (also behind printing) takes a 10 MB block for
// every compressed stream of a file: each font, each page.  With the C
// library's own thresholds such blocks go back to the system when released
// and the next voucher faults in fresh pages for them again, a fifth of the
// time of a voucher.  Blocks up to 32 MB stay in the heap, and up to 64 MB
// of free heap is kept, from the first print on.
void keepPdfBuffers()
{
    // The static initializer runs both mallopt calls at most once per process.
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)once;
}

// A value is unset when null, blank or a number equal to zero, so "0", "0.00" and " " are unset
// while "abc" is set.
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
    // The sign comes from the rounded value and the digits from its absolute value, so any minus
    // goes before the grouped integer part.
    const double r = roundHalfAway(x, places);
    QString s = QString::number(std::fabs(r), 'f', places);
    QString intPart = s.section('.', 0, 0);
    const QString dec = s.section('.', 1, 1);
    // Dots go in every three digits from the right: 1234567.5 with two places becomes
    // 1.234.567,50.
    for (int i = static_cast<int>(intPart.size()) - 3; i > 0; i -= 3)
        intPart.insert(i, '.');
    return (r < 0 ? QStringLiteral("-") : QString()) + intPart + ',' + dec;
}

// Rows come back in rowid order, so a voucher's lines print in stored order; no match is an error
// rather than an empty report.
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
    // Sections share a page only when the template does not ask for one per row, and at least one
    // always fits: 277 mm of room with 90 mm sections gives 3.
    if (!t_.newPagePerRow()) {
        const double room = t_.pageSize().height() - t_.marginTop() - t_.marginBottom();
        rowsPerPage_ = std::max(1, static_cast<int>(std::floor(room / t_.sectionHeight())));
    }
    // Every visible bar code of every row is checked here, so a bad number fails before any page
    // starts and paintElement may ignore BarcodeError.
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
    // Rows divided by rows per page, rounded up: 7 rows at 3 per page make 3 pages.
    return static_cast<int>((d_.rows.size() + static_cast<size_t>(rowsPerPage_) - 1) / static_cast<size_t>(rowsPerPage_));
}

// Only the first condition that applies is tested: a column against an exact text, a column being
// set, or a report value being set. With none the element always shows, and whenNegated flips the
// other three.
bool ReportRenderer::visible(const Element& e, const Row& row) const
{
    bool set = true;
    if (!e.whenColumn.isEmpty() && e.whenEquals)
        set = row.value(e.whenColumn).toString() == *e.whenEquals;
    else if (!e.whenColumn.isEmpty())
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
        // Sum adds the named columns of the current row only, not across rows.
        for (const QString& c : ph.columns)
            sum += row.number(c);
        if (ph.format == "money")
            return QStringLiteral("$ ") + amountText(sum);
        return amountText(sum);
    }
    case Placeholder::Kind::Lookup: {
        // Lookup reads one text from another table keyed by the row's first column; a null key
        // skips the query and gives an empty text.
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
    // text and upper return the column text even when empty; every later format shows nothing for
    // a null or blank value.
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
        // Invalid dates and dates in 1900 or earlier print as empty.
        return d.isValid() && d.year() > 1900 ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    if (f == "int")
        return QString::number(row.integer(col));
    // nz hides zero: 0 shows nothing, 5 shows 5.
    if (f == "nz")
        return row.integer(col) == 0 ? QString() : QString::number(row.integer(col));
    if (f == "yesno")
        return row.yesNo(col) ? QStringLiteral("SI") : QStringLiteral("NO");
    // An unknown format falls back to the plain column text.
    return row.text(col);
}

QString ReportRenderer::textOf(const Element& e, const Row& row) const
{
    // Memos and bar codes take their text straight from one column; other elements join their
    // placeholders in order.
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
    // The element's rectangle is in millimetres from the section origin; kx and ky turn it into
    // device pixels, about 23.6 per mm at 600 dpi.
    const QRectF r((o.x() + e.rect.x()) * kx, (o.y() + e.rect.y()) * ky, e.rect.width() * kx, e.rect.height() * ky);
    // Pen widths scale by kx only, so a stroke keeps one thickness in both directions.
    const double penPx = e.penWidth * kx;
    switch (e.type) {
    case Element::Type::Line: {
        QPen pen(e.color, penPx);
        if (e.dashed)
            pen.setStyle(Qt::DashLine);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        // A line runs from the top-left to the bottom-right of its rect, so a zero-height rect
        // gives a horizontal line and a zero-width one a vertical line.
        p.drawLine(r.topLeft(), r.bottomRight());
        record({DrawnBox::Kind::Line, 0, {}, {}, {}, 0, false, false, false}, r, r, kx, ky);
        return;
    }
    case Element::Type::Box: {
        p.setPen(e.penWidth > 0 ? QPen(e.color, penPx) : QPen(Qt::NoPen));
        p.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
        if (e.radius > 0)
            p.drawRoundedRect(r, e.radius * kx, e.radius * ky);
        else
            p.drawRect(r);
        // The brush is cleared so a filled box does not fill shapes drawn after it.
        p.setBrush(Qt::NoBrush);
        record({DrawnBox::Kind::Box, 0, {}, {}, {}, 0, false, false, e.fill.isValid()}, r, r, kx, ky);
        return;
    }
    case Element::Type::Picture: {
        const QImage img(e.file);
        if (img.isNull())
            return;
        // The picture keeps its aspect ratio and is centred in its box; a file that cannot be read
        // draws and records nothing.
        const QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
        const QRectF at(r.left() + (r.width() - s.width()) / 2, r.top() + (r.height() - s.height()) / 2, s.width(), s.height());
        p.drawImage(at, img);
        record({DrawnBox::Kind::Picture, 0, {}, {}, {}, 0, false, false, false}, at, r, kx, ky);
        return;
    }
    case Element::Type::Barcode: {
        const QString digits = digitsOf(row, e.column);
        QRectF bars = r;
        QFont font = makeFont(e.font);
        font.setFamily(family("mono"));
        QFontMetricsF fm(font, p.device());
        // With digits shown, the bars give up the bottom of the box: one text height plus 15%.
        if (e.digits)
            bars.setHeight(r.height() - fm.height() * 1.15);
        try {
            paintI2of5(p, bars, digits);
        } catch (const BarcodeError&) {
            return;  // checked when the renderer was built
        }
        record({DrawnBox::Kind::Barcode, 0, {}, {}, digits, 0, false, false, false}, bars, bars, kx, ky);
        if (e.digits) {
            // The digits are never cut: a narrow box gets smaller digits.
            const QString shown = digits.size() % 2 ? QStringLiteral("0") + digits : digits;
            double size = e.font.size;
            // Shrinks a quarter point at a time until the digits fit the full box width or the
            // size reaches kSmallest.
            while (fm.horizontalAdvance(shown) > r.width() && size > kSmallest) {
                size -= kStep;
                font.setPointSizeF(size);
                fm = QFontMetricsF(font, p.device());
            }
            p.setFont(font);
            p.setPen(Qt::black);
            const double w = fm.horizontalAdvance(shown);
            const QRectF ink(r.left() + (r.width() - w) / 2, r.bottom() - fm.height(), w, fm.height());
            p.drawText(QPointF(ink.left(), ink.top() + fm.ascent()), shown);
            // The digits count as below floor whenever they had to shrink at all.
            record({DrawnBox::Kind::Text, 0, {}, {}, shown, size, false, size < e.font.size, false}, ink, r, kx, ky);
        }
        return;
    }
    case Element::Type::Memo: {
        paintText(p, e, row.text(e.column), r, kx, ky, DrawnBox::Kind::Text);
        return;
    }
    case Element::Type::List:
        paintList(p, e, row, r, kx, ky);
        return;
    case Element::Type::Text:
        break;
    }
    // The fill is painted first so the text lies over it.
    if (e.fill.isValid())
        p.fillRect(r, e.fill);
    paintText(p, e, textOf(e, row), r, kx, ky, DrawnBox::Kind::Text);
}

void ReportRenderer::record(DrawnBox b, const QRectF& inkPx, const QRectF& framePx, double kx, double ky) const
{
    // Boxes go back to millimetres by dividing by the same factors, so drawn_ does not depend on
    // the device's resolution.
    auto mm = [&](const QRectF& px) { return QRectF(px.x() / kx, px.y() / ky, px.width() / kx, px.height() / ky); };
    // page_ is set by print() before each page is painted.
    b.page = page_;
    b.rect = mm(inkPx.normalized());
    b.frame = mm(framePx.normalized());
    drawn_.push_back(std::move(b));
}

void ReportRenderer::paintText(QPainter& p, const Element& e, const QString& text, const QRectF& r, double kx,
                               double ky, DrawnBox::Kind kind) const
{
    // Blank text draws and records nothing.
    if (text.trimmed().isEmpty())
        return;
    // Memos always wrap from their full size; other texts wrap from the start only when the
    // element says so.
    const TextFit f = fitText(text, e, e.wrap || e.type == Element::Type::Memo, r, p.device());
    const QFontMetricsF fm(f.font, p.device());
    p.setFont(f.font);
    p.setPen(e.color);
    const double height = fm.height() + (f.lines.size() - 1) * fm.lineSpacing();
    double y = r.top();
    // The block of lines is placed at the top unless vertical centring or bottom alignment is
    // asked for.
    if (e.align & Qt::AlignVCenter)
        y = r.top() + (r.height() - height) / 2;
    else if (e.align & Qt::AlignBottom)
        y = r.bottom() - height;
    QRectF ink;
    for (const QString& line : f.lines) {
        const double w = fm.horizontalAdvance(line);
        double x = r.left();
        if (e.align & Qt::AlignRight)
            x = r.right() - w;
        else if (e.align & Qt::AlignHCenter)
            x = r.left() + (r.width() - w) / 2;
        p.drawText(QPointF(x, y + fm.ascent()), line);
        // The ink box is the union of each drawn line's advance and height, so it can be smaller
        // than the frame.
        ink = ink.isNull() ? QRectF(x, y, w, fm.height()) : ink.united(QRectF(x, y, w, fm.height()));
        y += fm.lineSpacing();
    }
    // The record keeps the lines joined by blanks, the final size, whether it wrapped and whether
    // it went below the floor.
    record({kind, 0, {}, {}, f.lines.join(QLatin1Char(' ')), f.font.pointSizeF(), f.lines.size() > 1, f.belowFloor, false},
           ink, r, kx, ky);
}

void ReportRenderer::paintList(QPainter& p, const Element& e, const Row& row, const QRectF& r, double kx,
                               double ky) const
{
    const auto entries = listEntries(e, row);
    if (entries.empty())
        return;
    const QString title1 = e.titles.value(0), title2 = e.titles.value(1);
    // Fields are 2.5 mm apart and columns 6 mm apart, converted to pixels with kx.
    const double fieldGap = 2.5 * kx, columnGap = 6 * kx;
    QFont font = makeFont(e.font);
    // The largest size at which every entry fits the box, in as many
    // columns as the widest entry allows.
    double cell = 0;
    int columns = 1;
    bool belowFloor = false;
    // Sizes go from the element's size down to kSmallest; when none fits, the loop ends with
    // kSmallest's measurements.
    for (double s : sizes(e.font.size, kSmallest)) {
        font.setPointSizeF(s);
        const QFontMetricsF fm(font, p.device());
        double w1 = fm.horizontalAdvance(title1), w2 = fm.horizontalAdvance(title2);
        for (const auto& [a, b] : entries) {
            w1 = std::max(w1, fm.horizontalAdvance(a));
            w2 = std::max(w2, fm.horizontalAdvance(b));
        }
        // A cell is the widest first field, a gap and the widest second field, titles included.
        cell = w1 + fieldGap + w2;
        // Counting a gap after each cell, a 100 mm box with 40 mm cells and 6 mm gaps holds
        // floor(106 / 46) = 2 columns.
        columns = std::max(1, static_cast<int>(std::floor((r.width() + columnGap) / (cell + columnGap))));
        const auto rows = (entries.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
        const bool titled = !title1.isEmpty() || !title2.isEmpty();
        // Without titles the first row takes one font height and each further row one spacing; a
        // title row adds one more spacing.
        const double need = fm.height() + (static_cast<double>(rows) - (titled ? 0 : 1)) * fm.lineSpacing();
        belowFloor = s < e.floor;
        if (cell <= r.width() + 0.5 && need <= r.height() + 0.5)
            break;
    }
    const QFontMetricsF fm(font, p.device());
    p.setFont(font);
    double y = r.top();
    auto draw = [&](double x, double top, const QString& a, const QString& b, const QColor& color) {
        p.setPen(color);
        p.drawText(QPointF(x, top + fm.ascent()), a);
        const double wb = fm.horizontalAdvance(b);
        // The second field is right-aligned to the cell's end.
        p.drawText(QPointF(x + cell - wb, top + fm.ascent()), b);
        record({DrawnBox::Kind::List, 0, {}, {}, b.isEmpty() ? a : a + QLatin1Char(' ') + b, font.pointSizeF(), false,
                belowFloor, false},
               QRectF(x, top, cell, fm.height()), r, kx, ky);
    };
    if (!title1.isEmpty() || !title2.isEmpty()) {
        // A title row is drawn over each column that will hold entries, never more columns than
        // entries.
        for (int c = 0; c < std::min<int>(columns, static_cast<int>(entries.size())); ++c)
            draw(r.left() + c * (cell + columnGap), y, title1, title2, e.titleColor.isValid() ? e.titleColor : e.color);
        y += fm.lineSpacing();
    }
    for (size_t k = 0; k < entries.size(); ++k) {
        // Entries fill across columns first, then down: with 2 columns, entry 3 sits in column 1
        // of the second row.
        const int c = static_cast<int>(k % static_cast<size_t>(columns));
        const double top = y + static_cast<double>(k / static_cast<size_t>(columns)) * fm.lineSpacing();
        draw(r.left() + c * (cell + columnGap), top, entries[k].first, entries[k].second, e.color);
    }
}

void ReportRenderer::paintPage(QPainter& p, int page) const
{
    // Dividing the logical DPI by 25.4 mm per inch gives pixels per millimetre.
    const double kx = p.device()->logicalDpiX() / 25.4;
    const double ky = p.device()->logicalDpiY() / 25.4;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Page n starts at row n*rowsPerPage_; a short last page stops at the end of the rows.
    const size_t first = static_cast<size_t>(page) * static_cast<size_t>(rowsPerPage_);
    for (int i = 0; i < rowsPerPage_; ++i) {
        const size_t n = first + static_cast<size_t>(i);
        if (n >= d_.rows.size())
            break;
        // Each section sits one section height below the previous one, measured from the top and
        // left margins.
        const QPointF origin(t_.marginLeft(), t_.marginTop() + i * t_.sectionHeight());
        for (const Element& e : t_.elements())
            paintElement(p, e, d_.rows[n], origin, kx, ky);
    }
}

void ReportRenderer::applyLayout(QPagedPaintDevice* device) const
{
    // The page size is taken exactly in millimetres with zero margins, and the orientation follows
    // whichever side is longer.
    const QPageLayout layout(QPageSize(t_.pageSize(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                             t_.pageSize().width() > t_.pageSize().height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // A printer is set to full-page mode so that coordinates start at the paper's edge rather than
    // at its printable area.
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
    // Keeps the PDF writer's large blocks in the heap, as explained above keepPdfBuffers, before
    // any painting starts.
    keepPdfBuffers();
    QPainter p;
    // When the painter cannot start, print returns false and drawn_ still holds the last print's
    // boxes.
    if (!p.begin(device))
        return false;
    // drawn_ is cleared only after the painter starts, then rebuilt for this print.
    drawn_.clear();
    for (int page = 0; page < pageCount(); ++page) {
        // newPage is called between pages, never before the first.
        if (page > 0)
            device->newPage();
        page_ = page;
        paintPage(p, page);
    }
    // Ending the painter gives the result of the whole print.
    return p.end();
}

// Writes every page to a PDF at `path` with the template's title, turning a failed print into
// ReportError.
void writePdf(const ReportRenderer& r, const QString& path)
{
    QPdfWriter w(path);
    // At 600 dpi, paintPage works at about 23.6 pixels per millimetre.
    w.setResolution(600);
    w.setTitle(r.tmpl().title());
    w.setCreator(QStringLiteral("TORVEN"));
    if (!r.print(&w))
        throw ReportError(QStringLiteral("ERROR: No se pudo escribir el archivo %1.").arg(path));
}

}  // namespace torven::report
