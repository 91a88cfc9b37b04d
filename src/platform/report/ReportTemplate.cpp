/*
 * Reads a JSON print template and checks it against the database tables before anything is drawn.
 * load keeps a cache of parsed templates, keyed by absolute path, modification time, size and a
 * schema stamp, and calls parse only on a miss. parse reads the table, key, page, values and
 * section, then hands each element to readElement, which relies on parseText, checkColumn and
 * checkFormat. Every refusal goes through fail or checkColumn, which throw ReportError naming the
 * template. The order matters: table_ and tableColumns_ must be set before any column is checked,
 * and values_ must be filled before elements are read.
 */
#include "platform/report/ReportTemplate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "platform/Database.h"
#include "platform/Fallas.h"

namespace torven::report {

namespace {

// The first entry accepts a placeholder written without ":format", whose format stays empty.
const QStringList kFormats = {"", "text", "upper", "amount", "money", "date", "int", "nz", "yesno"};

bool isIdentifier(const QString& s)
{
    // The pattern is anchored at both ends, so the whole string must match: "Bol" passes, while
    // "1x" and "Bol eta" fail.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// Matches without regard to case but returns the name as cols spells it, so later code uses the
// table's own spelling: cols {"Importe"} with c "importe" gives "Importe". Callers take an empty
// result as "no such column".
QString columnIn(const QStringList& cols, const QString& c)
{
    for (const QString& name : cols)
        if (name.compare(c, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

// A colour that leaves a mark: set and not wholly transparent.
bool inks(const QColor& c) { return c.isValid() && c.alpha() > 0; }

// A picture with at least one pixel that is not wholly transparent.
bool showsAnything(const QImage& img)
{
    if (img.isNull())
        return false;
    // A picture without an alpha channel has only opaque pixels, so any non-null one shows
    // something.
    if (!img.hasAlphaChannel())
        return true;
    // Converting to ARGB32 gives one QRgb per pixel whatever the source format, so the scan can
    // read alpha the same way for every picture.
    const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) > 0)
                return true;
    }
    return false;
}

// True when the renderer surely puts nothing on the paper for the element,
// whatever row and values it is drawn with: a text of blanks only (or in a
// transparent colour) without a fill that shows, a box of no size or with
// neither a frame nor a fill, a line of no length, a picture of no area or
// without a visible pixel, a memo or list in a transparent colour.  A text
// that shows a column or a value, and a bar code, may print: never blank.
// (A frame or fill of no width but some height still draws a line, and a
// line of width 0 is the thinnest line the device draws.)
bool drawsNothing(const Element& e)
{
    // Both sides must be zero: a rect of (10, 10, 0, 5) has size here.
    const bool noSize = e.rect.width() == 0 && e.rect.height() == 0;
    switch (e.type) {
    case Element::Type::Text: {
        // all_of is true on an empty parts vector, so a text with no parts counts as blanks.
        const bool blanks = std::all_of(e.parts.begin(), e.parts.end(), [](const Placeholder& p) {
            return p.kind == Placeholder::Kind::Literal && p.literal.trimmed().isEmpty();
        });
        // Worked case: a blank text with fill "#ffff00" and size 50 x 10 has blanks true, but
        // inks(fill) is true and noSize false, so it returns false and the element is kept.
        return (blanks || !inks(e.color)) && (!inks(e.fill) || noSize);
    }
    case Element::Type::Memo:
        return !inks(e.color);
    case Element::Type::List:
        // An invalid titleColor means the titles use the element's colour, so that colour is
        // tested in its place.
        return !inks(e.color) && !inks(e.titleColor.isValid() ? e.titleColor : e.color);
    case Element::Type::Barcode:
        return false;
    case Element::Type::Line:
        return !inks(e.color) || (noSize && e.penWidth > 0);
    case Element::Type::Box:
        // A pen width of zero or less, or a colour that does not ink, means no frame, and then
        // only a fill that inks can show.
        return noSize || ((e.penWidth <= 0 || !inks(e.color)) && !inks(e.fill));
    case Element::Type::Picture:
        // The picture file is loaded on each call; a file that does not load gives a null image
        // and counts as drawing nothing.
        return e.rect.width() == 0 || e.rect.height() == 0 || !showsAnything(QImage(e.file));
    }
    // Only reached for a type outside the cases above; returning false keeps such an element.
    return false;
}

}  // namespace

void ReportTemplate::fail(const QString& why) const
{
    // Every message carries this prefix with the template's file name; because fail always throws,
    // its callers go on as if the check passed.
    throw ReportError(QStringLiteral("ERROR: El modelo de impresión %1 no se puede usar: %2").arg(name_, why));
}

bool ReportTemplate::namesTable(const QString& t) const
{
    // The isEmpty guard keeps an empty t from matching a template that has no alias.
    return t.compare(table_, Qt::CaseInsensitive) == 0 || (!alias_.isEmpty() && t.compare(alias_, Qt::CaseInsensitive) == 0);
}

ReportTemplate ReportTemplate::load(const QString& path)
{
    // Messages name only the file, not its folder.
    const QFileInfo info(path);
    const QString name = info.fileName();
    QFile f(path);
    if (!f.exists())
        throw ReportError(QStringLiteral("ERROR: No se encontró el modelo de impresión %1 en la carpeta del programa.").arg(name));

    // A template read and checked before is taken again while neither its
    // file nor the data files' tables changed (reading and checking it
    // costs more than drawing a voucher's bars).
    struct Leido {
        QString ruta;
        QDateTime modificado;
        qint64 bytes = 0;
        QString esquema;
        ReportTemplate modelo;
    };
    // A function-local static shared by every call, holding at most one entry per absolute path
    // (see below).
    static std::vector<Leido> leidos;
    const QString ruta = info.absoluteFilePath();
    const QDateTime modificado = info.lastModified();
    const qint64 bytes = info.size();
    // The schema stamp is the data folder plus the SQLite schema_version of the main and pub
    // databases, which changes whenever a table's structure changes. A missing result adds an
    // empty piece; while the database is closed only the folder counts.
    QString esquema = db().dataDir();
    if (db().isOpen())
        for (const char* archivo : {"main", "pub"})
            esquema += QLatin1Char(' ') +
                       db().scalar(QStringLiteral("PRAGMA %1.schema_version").arg(QLatin1String(archivo)))
                           .value_or(QVariant())
                           .toString();
    // On a hit the cached template is returned without reading the file or running any checks
    // again.
    for (const Leido& l : leidos)
        if (l.ruta == ruta && l.modificado == modificado && l.bytes == bytes && l.esquema == esquema)
            return l.modelo;

    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("ERROR: No se puede leer el modelo de impresión %1.").arg(name));
    // If parse throws, the cache is left untouched, so a broken file is read and checked again on
    // the next call.
    ReportTemplate t = parse(f.readAll(), name, info.absolutePath());
    // Any older entry for the same path is dropped first.
    std::erase_if(leidos, [&](const Leido& l) { return l.ruta == ruta; });
    leidos.push_back({ruta, modificado, bytes, esquema, t});
    return t;
}

ReportTemplate ReportTemplate::parse(const QByteArray& json, const QString& name, const QString& pictureFolder)
{
    ReportTemplate t;
    t.name_ = name;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    // Also refuses valid JSON whose top level is an array or a plain value.
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        // The reader's own words go to the standard error output.
        anotarDetalle(QStringLiteral("%1: %2").arg(name, err.errorString()));
        t.fail(QStringLiteral("el texto no es válido (posición %1).").arg(err.offset));
    }
    const QJsonObject o = doc.object();
    t.title_ = o.value("title").toString();

    const QString table = o.value("table").toString();
    // Only a plain identifier is looked up; table_ takes the spelling dbPublico returns, and stays
    // empty when the table is unknown.
    t.table_ = isIdentifier(table) ? dbPublico().tableName(table) : QString();
    if (t.table_.isEmpty())
        t.fail(QStringLiteral("la tabla \"%1\" no existe en el archivo de comprobantes.").arg(table));
    t.alias_ = o.value("alias").toString();
    // checkColumn reads tableColumns_, so it must be filled before the key and the elements are
    // checked.
    t.tableColumns_ = dbPublico().columns(t.table_);
    // A missing "key" becomes an empty name, which checkColumn refuses.
    t.key_ = t.checkColumn(o.value("key").toString());

    const QJsonObject page = o.value("page").toObject();
    const QString size = page.value("size").toString("A4");
    if (size.compare("A4", Qt::CaseInsensitive) == 0)
        t.pageSize_ = QSizeF(210, 297);
    else if (size.compare("Letter", Qt::CaseInsensitive) == 0)
        t.pageSize_ = QSizeF(215.9, 279.4);
    else
        t.fail(QStringLiteral("el tamaño de página \"%1\" no se conoce.").arg(size));
    // The order is left, top, right, bottom. Without "margins" each stays at 10 mm; an entry that
    // is not a number becomes 0.
    const QJsonArray m = page.value("margins").toArray();
    if (!m.isEmpty()) {
        if (m.size() != 4)
            t.fail(QStringLiteral("los márgenes deben ser cuatro números."));
        for (int i = 0; i < 4; ++i)
            t.margins_[i] = m[i].toDouble();
    }
    // parseText and the "when" checks look names up in values_, so it must be complete before the
    // elements are read.
    for (const auto& v : o.value("values").toArray()) {
        const QString n = v.toString();
        if (!isIdentifier(n))
            t.fail(QStringLiteral("el nombre de valor \"%1\" no es válido.").arg(n));
        t.values_ << n;
    }
    const QJsonObject section = o.value("section").toObject();
    // The default height is the page height less the top and bottom margins: A4 with default
    // margins gives 297 - 10 - 10 = 277 mm.
    t.sectionHeight_ = section.value("height").toDouble(t.pageSize_.height() - t.margins_[1] - t.margins_[3]);
    t.newPage_ = section.value("newPage").toBool(true);
    if (t.sectionHeight_ <= 0)
        t.fail(QStringLiteral("la altura de la sección debe ser mayor que cero."));

    for (const auto& e : o.value("elements").toArray())
        t.readElement(e.toObject(), pictureFolder);
    // Without an element that draws something every voucher would come out blank.
    if (std::all_of(t.elements_.begin(), t.elements_.end(), drawsNothing))
        t.fail(QStringLiteral("no tiene ningún elemento que imprimir."));
    return t;
}

QString ReportTemplate::checkColumn(const QString& column) const
{
    const QString c = columnIn(tableColumns_, column);
    if (c.isEmpty())
        throw ReportError(QStringLiteral("ERROR: El modelo de impresión %1 nombra la columna \"%2\", que no existe en la tabla %3.")
                              .arg(name_, column, table_));
    return c;
}

void ReportTemplate::checkFormat(const QString& format) const
{
    // The match is exact and case-sensitive: "Amount" is refused.
    if (!kFormats.contains(format))
        fail(QStringLiteral("el formato \"%1\" no se conoce.").arg(format));
}

std::vector<Placeholder> ReportTemplate::parseText(const QString& text) const
{
    std::vector<Placeholder> parts;
    QString lit;
    // flush emits the buffered text as one Literal part, and only when it is not empty, so
    // adjacent placeholders get no empty part between them.
    auto flush = [&] {
        if (!lit.isEmpty()) {
            Placeholder p;
            p.literal = lit;
            parts.push_back(p);
            lit.clear();
        }
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Doubled braces are handled before a single one: "{{x}}" gives the literal "{x}".
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            lit += '{';
            ++i;
            continue;
        }
        // A lone '}' outside a placeholder falls through and is kept as text.
        if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            lit += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            lit += c;
            continue;
        }
        // The placeholder ends at the first '}', so a spec cannot contain one. Worked case: "Total
        // {importe:amount} $" gives the literal "Total ", a Column placeholder on importe with
        // format amount, and the literal " $".
        const int end = text.indexOf('}', i + 1);
        if (end < 0)
            fail(QStringLiteral("falta cerrar una llave en \"%1\".").arg(text));
        QString spec = text.mid(i + 1, end - i - 1).trimmed();
        i = end;
        flush();
        Placeholder p;
        // The format is whatever follows the first colon; it is checked for every kind, values and
        // lookups included.
        const int colon = spec.indexOf(':');
        if (colon >= 0) {
            p.format = spec.mid(colon + 1).trimmed();
            spec = spec.left(colon).trimmed();
        }
        checkFormat(p.format);
        // '@' is tested first, then '>', then '+'. The name after '@' must be exactly one of the
        // listed values, so "@a+b" is refused, since listed names are identifiers.
        if (spec.startsWith('@')) {
            p.kind = Placeholder::Kind::Value;
            p.name = spec.mid(1);
            if (!values_.contains(p.name))
                fail(QStringLiteral("el valor \"%1\" no figura en la lista de valores del modelo.").arg(p.name));
        } else if (spec.contains('>')) {
            p.kind = Placeholder::Kind::Lookup;
            p.columns << checkColumn(spec.section('>', 0, 0).trimmed());
            // section('>', 1) keeps everything after the first '>', so a second '>' ends up inside
            // the reference and fails the three-part check.
            const QStringList ref = spec.section('>', 1).trimmed().split('.');
            if (ref.size() != 3 || !isIdentifier(ref[0]) || !isIdentifier(ref[1]) || !isIdentifier(ref[2]))
                fail(QStringLiteral("la referencia \"%1\" debe ser Tabla.columnaClave.columnaTexto.").arg(spec));
            // The main database is tried first, then the public one; face remembers which
            // answered, so the columns come from the same database.
            QString refTable = dbPrincipal().tableName(ref[0]);
            DbFace face = dbPrincipal();
            if (refTable.isEmpty()) {
                refTable = dbPublico().tableName(ref[0]);
                face = dbPublico();
            }
            if (refTable.isEmpty())
                fail(QStringLiteral("la tabla \"%1\" no existe.").arg(ref[0]));
            const QStringList refCols = face.columns(refTable);
            p.refTable = refTable;
            p.refKey = columnIn(refCols, ref[1]);
            p.refText = columnIn(refCols, ref[2]);
            if (p.refKey.isEmpty() || p.refText.isEmpty())
                fail(QStringLiteral("la tabla %1 no tiene las columnas de \"%2\".").arg(refTable, spec));
        } else {
            // "a+b+c" gives a Sum of three checked columns and a single name gives a Column; an
            // empty piece, as in "a+", reaches checkColumn as "" and is refused.
            const QStringList cols = spec.split('+');
            for (const QString& col : cols)
                p.columns << checkColumn(col.trimmed());
            p.kind = cols.size() > 1 ? Placeholder::Kind::Sum : Placeholder::Kind::Column;
        }
        parts.push_back(p);
    }
    flush();
    return parts;
}

void ReportTemplate::readElement(const QJsonObject& o, const QString& pictureFolder)
{
    Element e;
    const QString type = o.value("type").toString();
    e.rect = QRectF(o.value("x").toDouble(), o.value("y").toDouble(), o.value("w").toDouble(), o.value("h").toDouble());

    const QJsonObject font = o.value("font").toObject();
    // A memo defaults to the mono family and every other element to sans.
    e.font.family = font.value("family").toString(type == "memo" ? "mono" : "sans");
    e.font.size = font.value("size").toDouble(9);
    e.font.bold = font.value("bold").toBool(false);
    e.font.italic = font.value("italic").toBool(false);
    if (!QStringList{"sans", "mono", "serif"}.contains(e.font.family))
        fail(QStringLiteral("la familia de letra \"%1\" no se conoce.").arg(e.font.family));
    if (e.font.size <= 0)
        fail(QStringLiteral("el tamaño de letra debe ser mayor que cero."));
    // Default floor: size 9 gives max(5.5, 6.3) = 6.3. For size 5 the default 5.5 is above the
    // size, so the floor becomes 5. A floor of zero or less also becomes the size, and then
    // nothing shrinks before wrapping.
    e.floor = o.value("floor").toDouble(std::max(5.5, e.font.size * 0.7));
    if (e.floor <= 0 || e.floor > e.font.size)
        e.floor = e.font.size;

    Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignTop;
    const QString align = o.value("align").toString("left");
    if (align == "center")
        h = Qt::AlignHCenter;
    else if (align == "right")
        h = Qt::AlignRight;
    else if (align != "left")
        fail(QStringLiteral("la alineación \"%1\" no se conoce.").arg(align));
    // The vertical default is "center", so v's initial top only stays when "top" is written.
    const QString valign = o.value("valign").toString("center");
    if (valign == "top")
        v = Qt::AlignTop;
    else if (valign == "center")
        v = Qt::AlignVCenter;
    else if (valign == "bottom")
        v = Qt::AlignBottom;
    else
        fail(QStringLiteral("la alineación vertical \"%1\" no se conoce.").arg(valign));
    e.align = h | v;
    e.wrap = o.value("wrap").toBool(false);
    // Colour keys are only read when present, so the Element defaults stay otherwise: black text
    // and no fill. A string QColor cannot read is refused.
    if (o.contains("color")) {
        e.color = QColor(o.value("color").toString());
        if (!e.color.isValid())
            fail(QStringLiteral("el color \"%1\" no se conoce.").arg(o.value("color").toString()));
    }
    if (o.contains("fill")) {
        e.fill = QColor(o.value("fill").toString());
        if (!e.fill.isValid())
            fail(QStringLiteral("el color \"%1\" no se conoce.").arg(o.value("fill").toString()));
    }
    // Any style other than "dash", misspellings included, draws solid.
    e.penWidth = o.value("width").toDouble(0.3);
    e.radius = o.value("radius").toDouble(0);
    e.dashed = o.value("style").toString("solid") == "dash";

    // "!" is stripped before "@" is looked for, so "!@pagado" is a negated value. In
    // "estado=PAGADO" the column is estado and whenEquals is "PAGADO"; the text after '=' is kept
    // untrimmed. Since "@" is tested first, "@a=b" asks for a value named "a=b" and is refused.
    QString when = o.value("when").toString().trimmed();
    if (!when.isEmpty()) {
        if (when.startsWith('!')) {
            e.whenNegated = true;
            when = when.mid(1).trimmed();
        }
        if (when.startsWith('@')) {
            e.whenValue = when.mid(1);
            if (!values_.contains(e.whenValue))
                fail(QStringLiteral("el valor \"%1\" no figura en la lista de valores del modelo.").arg(e.whenValue));
        } else {
            const qsizetype igual = when.indexOf('=');
            if (igual >= 0) {
                e.whenEquals = when.mid(igual + 1);
                when = when.left(igual).trimmed();
            }
            e.whenColumn = checkColumn(when);
        }
    }

    if (type == "text") {
        e.type = Element::Type::Text;
        e.parts = parseText(o.value("text").toString());
    } else if (type == "field") {
        e.type = Element::Type::Text;
        const QString format = o.value("format").toString();
        checkFormat(format);
        Placeholder p;
        p.kind = Placeholder::Kind::Column;
        p.columns << checkColumn(o.value("column").toString());
        p.format = format;
        e.parts.push_back(p);
    } else if (type == "value") {
        e.type = Element::Type::Text;
        // Building the placeholder text sends the name through the same checks as a text's
        // "{@name}".
        e.parts = parseText(QStringLiteral("{@%1}").arg(o.value("name").toString()));
    } else if (type == "memo") {
        e.type = Element::Type::Memo;
        e.column = checkColumn(o.value("column").toString());
        // A memo and a list ignore any "align" or "valign" given: both are always laid out from
        // the top-left.
        e.align = Qt::AlignLeft | Qt::AlignTop;
    } else if (type == "list") {
        e.type = Element::Type::List;
        for (const auto& c : o.value("columns").toArray())
            e.columns << checkColumn(c.toString());
        if (e.columns.isEmpty())
            fail(QStringLiteral("la lista no nombra columnas."));
        const QString entries = o.value("entries").toString("pairs");
        if (entries == "pairs")
            e.entries = Element::Entries::Pairs;
        else if (entries == "lines")
            e.entries = Element::Entries::Lines;
        else
            fail(QStringLiteral("la forma de lista \"%1\" no se conoce.").arg(entries));
        for (const auto& t : o.value("titles").toArray())
            e.titles << t.toString();
        if (o.contains("titleColor")) {
            e.titleColor = QColor(o.value("titleColor").toString());
            if (!e.titleColor.isValid())
                fail(QStringLiteral("el color \"%1\" no se conoce.").arg(o.value("titleColor").toString()));
        }
        e.align = Qt::AlignLeft | Qt::AlignTop;
    } else if (type == "barcode") {
        e.type = Element::Type::Barcode;
        e.column = checkColumn(o.value("column").toString());
        e.digits = o.value("digits").toBool(true);
    } else if (type == "line") {
        e.type = Element::Type::Line;
        const double x1 = o.value("x1").toDouble(), y1 = o.value("y1").toDouble();
        // A line keeps its start point and its signed extent, so w and h may be negative; the x,
        // y, w and h read above are replaced.
        e.rect = QRectF(x1, y1, o.value("x2").toDouble() - x1, o.value("y2").toDouble() - y1);
    } else if (type == "box") {
        e.type = Element::Type::Box;
    } else if (type == "picture") {
        e.type = Element::Type::Picture;
        const QString file = o.value("file").toString();
        // A file name of the program folder only: no folders, no way out of it.
        if (file.isEmpty() || file.contains('/') || file.contains('\\') || file.startsWith('.'))
            fail(QStringLiteral("la imagen \"%1\" debe ser un archivo de la carpeta del programa.").arg(file));
        e.file = QDir(pictureFolder).filePath(file);
        // With no pictureFolder, which is parse's default, every picture is refused.
        if (pictureFolder.isEmpty() || !QFileInfo::exists(e.file))
            fail(QStringLiteral("no se encontró la imagen %1.").arg(file));
    } else {
        fail(QStringLiteral("el elemento de tipo \"%1\" no se conoce.").arg(type));
    }
    // numeric is true only when every part is a Sum, a placeholder with one of these formats, or a
    // literal made of blanks and the signs $ . / : , ( ) -. "{importe:money}" qualifies; "Total:
    // {importe:amount}" does not, because of the letters. A text with no parts is never numeric.
    if (e.type == Element::Type::Text) {
        static const QStringList numericFormats = {"amount", "money", "date", "int", "nz"};
        static const QRegularExpression punctuation(QStringLiteral("^[\\s$./:,()-]*$"));
        e.numeric = !e.parts.empty();
        for (const Placeholder& p : e.parts)
            if (p.kind == Placeholder::Kind::Literal ? !punctuation.match(p.literal).hasMatch()
                                                     : !(p.kind == Placeholder::Kind::Sum || numericFormats.contains(p.format)))
                e.numeric = false;
    }
    // Elements keep the order in which the file lists them.
    elements_.push_back(e);
}

}  // namespace torven::report
