// Builds the reference manual MTORVEN.pdf from the Markdown pages of
// manual/ (one page per window or topic, read in the order of their file
// names) and the pictures of manual/img/, and beside it the page map that F1
// reads (see shell/Manual.h).
//
//   torven_manual <manual folder> <output pdf>
//
// Each page starts with a level-1 heading; each such heading starts a new
// sheet.  A line `<!-- ventanas: Busqueda, frmPrinter -->` in a page names
// the windows (their object names) whose F1 opens it.  Pictures are scaled
// down to the width of the text.  A contents list of the page headings, with
// their sheet numbers and a link to each, comes first; the PDF's bookmarks
// hold the pages and their level-2 sections.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QUrl>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

constexpr int kResolucion = 300;  // dots per inch of the PDF's layout

QString leer(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// One Markdown page of the manual.
struct Pagina {
    QString clave;        // the file name without ".md": "11-busqueda"
    QString titulo;       // its level-1 heading
    QStringList ventanas; // the windows whose F1 opens it
    QString texto;        // the Markdown without the windows line
};

// Reads a page: its title, and the windows line taken out of the text.
Pagina leerPagina(const QString& nombre, const QString& md)
{
    static const QRegularExpression titulo(QStringLiteral("^#\\s+(.+)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression ventanas(QStringLiteral("^<!--\\s*ventanas:(.*)-->[ \\t]*\\n?"),
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression nombreValido(QStringLiteral("^[A-Za-z0-9_]+$"));
    Pagina p;
    p.clave = QFileInfo(nombre).completeBaseName();
    p.texto = md;
    for (auto m = ventanas.match(p.texto); m.hasMatch(); m = ventanas.match(p.texto)) {
        for (const QString& v : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString n = v.trimmed();
            if (nombreValido.match(n).hasMatch())
                p.ventanas << n;
            else
                std::fprintf(stderr, "torven_manual: %s: nombre de ventana no válido \"%s\"\n", qPrintable(nombre),
                             qPrintable(n));
        }
        p.texto.remove(m.capturedStart(), m.capturedLength());
    }
    if (const auto m = titulo.match(p.texto); m.hasMatch())
        p.titulo = m.captured(1).trimmed();
    return p;
}

// A text as it stands in Markdown: every ASCII punctuation mark escaped.
QString literalMarkdown(const QString& s)
{
    QString r;
    for (const QChar c : s) {
        if (c.unicode() < 128 && c.isPunct())
            r += QLatin1Char('\\');
        else if (c.unicode() < 128 && c.isSymbol())
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

// --- the PDF's bookmarks and links -------------------------------------------
//
// The PDF writer of the toolkit writes neither bookmarks nor links inside the
// document: they are added as an update appended to the file (objects, a
// cross-reference section and a trailer pointing back at the first), which
// every reader applies over the original.

// A place in the PDF: sheet (from 0) and the height from the sheet's bottom,
// in points.
struct Destino {
    int hoja = 0;
    double alto = 0;
};

struct Marcador {
    QString titulo;
    Destino destino;
    QList<Marcador> hijos;
};

struct Enlace {
    int hoja;          // the sheet that holds it
    double x0, y0, x1, y1;  // its rectangle in points
    Destino destino;
};

class ActualizacionPdf {
public:
    // Reads what the update needs from the file the writer made.
    bool leer(const QString& ruta, QString* error)
    {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("no se pudo leer el PDF");
            return false;
        }
        datos_ = f.readAll();
        const int t = datos_.lastIndexOf("trailer");
        const int sx = datos_.lastIndexOf("startxref");
        if (t < 0 || sx < t) {
            *error = QStringLiteral("el PDF no tiene el final esperado");
            return false;
        }
        const QString cola = QString::fromLatin1(datos_.mid(t));
        static const QRegularExpression reSize(QStringLiteral("/Size\\s+(\\d+)"));
        static const QRegularExpression reRoot(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R"));
        static const QRegularExpression reXref(QStringLiteral("startxref\\s+(\\d+)"));
        const auto ms = reSize.match(cola), mr = reRoot.match(cola), mx = reXref.match(cola);
        if (!ms.hasMatch() || !mr.hasMatch() || !mx.hasMatch()) {
            *error = QStringLiteral("el final del PDF no tiene /Size, /Root o startxref");
            return false;
        }
        tamano_ = ms.captured(1).toInt();
        raiz_ = mr.captured(1).toInt();
        xrefAnterior_ = mx.captured(1).toLongLong();
        trailer_ = cola;
        if (!leerXref(error))
            return false;
        const QString catalogo = objeto(raiz_);
        static const QRegularExpression rePages(QStringLiteral("/Pages\\s+(\\d+)\\s+0\\s+R"));
        const auto mp = rePages.match(catalogo);
        if (!mp.hasMatch()) {
            *error = QStringLiteral("el catálogo no nombra sus hojas");
            return false;
        }
        static const QRegularExpression reKids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
        static const QRegularExpression reRef(QStringLiteral("(\\d+)\\s+0\\s+R"));
        const auto mk = reKids.match(objeto(mp.captured(1).toInt()));
        if (!mk.hasMatch()) {
            *error = QStringLiteral("el árbol de hojas no es el esperado");
            return false;
        }
        for (auto it = reRef.globalMatch(mk.captured(1)); it.hasNext();)
            hojas_ << it.next().captured(1).toInt();
        return !hojas_.isEmpty();
    }

    int hojas() const { return int(hojas_.size()); }

    // Appends the bookmarks and the links, and makes the viewer show the
    // bookmarks when it opens the file.
    bool escribir(const QString& ruta, const QList<Marcador>& marcadores, const QList<Enlace>& enlaces,
                  QString* error)
    {
        nuevos_.clear();
        siguiente_ = tamano_;
        QByteArray catalogo = objeto(raiz_).toLatin1();
        const int fin = catalogo.lastIndexOf(">>");
        if (fin < 0) {
            *error = QStringLiteral("el catálogo no es un diccionario");
            return false;
        }
        QByteArray agregado;
        if (!marcadores.isEmpty()) {
            const int raizMarcadores = siguiente_++;
            const auto [primero, ultimo, cuenta] = escribirMarcadores(marcadores, raizMarcadores);
            nuevos_[raizMarcadores] = QByteArray("<<\n/Type /Outlines\n/First ") + ref(primero) + "\n/Last " +
                                     ref(ultimo) + "\n/Count " + QByteArray::number(cuenta) + "\n>>";
            agregado += "/Outlines " + ref(raizMarcadores) + "\n/PageMode /UseOutlines\n";
        }
        catalogo.insert(fin, agregado);
        nuevos_[raiz_] = catalogo;

        // The links, added to each sheet's list of annotations.
        std::map<int, QList<int>> porHoja;
        for (const Enlace& e : enlaces) {
            const int n = siguiente_++;
            nuevos_[n] = "<<\n/Type /Annot\n/Subtype /Link\n/Rect [" + num(e.x0) + ' ' + num(e.y0) + ' ' + num(e.x1) +
                         ' ' + num(e.y1) + "]\n/Border [0 0 0]\n/Dest " + destino(e.destino) + "\n>>";
            porHoja[e.hoja] << n;
        }
        static const QRegularExpression reAnnots(QStringLiteral("/Annots\\s+(\\d+)\\s+0\\s+R"));
        for (const auto& [hoja, lista] : porHoja) {
            if (hoja < 0 || hoja >= hojas_.size()) {
                *error = QStringLiteral("un enlace en una hoja que no existe");
                return false;
            }
            const int pagina = hojas_[hoja];
            QByteArray refs;
            for (int n : lista)
                refs += ref(n) + ' ';
            const QString texto = objeto(pagina);
            if (const auto m = reAnnots.match(texto); m.hasMatch()) {
                const int arreglo = m.captured(1).toInt();
                QByteArray a = objeto(arreglo).toLatin1();
                const int cierre = a.lastIndexOf(']');
                if (cierre < 0) {
                    *error = QStringLiteral("la lista de anotaciones de una hoja no es una lista");
                    return false;
                }
                a.insert(cierre, refs);
                nuevos_[arreglo] = a;
            } else {
                // The list in the sheet itself, or none yet.
                QByteArray p = texto.toLatin1();
                const int enLinea = p.indexOf("/Annots");
                if (enLinea >= 0) {
                    const int cierre = p.indexOf(']', enLinea);
                    if (cierre < 0) {
                        *error = QStringLiteral("la lista de anotaciones de una hoja no es una lista");
                        return false;
                    }
                    p.insert(cierre, refs);
                } else {
                    p.insert(p.lastIndexOf(">>"), "/Annots [" + refs + "]\n");
                }
                nuevos_[pagina] = p;
            }
        }

        // The update: the objects, their cross-reference section, the trailer.
        QByteArray cola = "\n";
        std::map<int, qint64> posiciones;
        for (const auto& [n, cuerpo] : nuevos_) {
            posiciones[n] = datos_.size() + cola.size();
            cola += QByteArray::number(n) + " 0 obj\n" + cuerpo + "\nendobj\n";
        }
        const qint64 xref = datos_.size() + cola.size();
        cola += "xref\n0 1\n0000000000 65535 f \n";
        // One subsection for each run of consecutive object numbers.
        for (auto desde = posiciones.begin(); desde != posiciones.end();) {
            auto hasta = desde;
            while (std::next(hasta) != posiciones.end() && std::next(hasta)->first == hasta->first + 1)
                ++hasta;
            cola += QByteArray::number(desde->first) + ' ' + QByteArray::number(hasta->first - desde->first + 1) + '\n';
            for (auto e = desde; e != std::next(hasta); ++e)
                cola += QByteArray::number(e->second).rightJustified(10, '0') + " 00000 n \n";
            desde = std::next(hasta);
        }
        static const QRegularExpression reInfo(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"));
        const auto mi = reInfo.match(trailer_);
        cola += "trailer\n<<\n/Size " + QByteArray::number(siguiente_) + "\n/Root " + ref(raiz_) + '\n' +
                (mi.hasMatch() ? "/Info " + ref(mi.captured(1).toInt()) + '\n' : QByteArray()) + "/Prev " +
                QByteArray::number(xrefAnterior_) + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";

        QSaveFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(datos_) != datos_.size() || f.write(cola) != cola.size() ||
            !f.commit()) {
            *error = QStringLiteral("no se pudo escribir el PDF");
            return false;
        }
        return true;
    }

private:
    static QByteArray ref(int n) { return QByteArray::number(n) + " 0 R"; }
    static QByteArray num(double v) { return QByteArray::number(v, 'f', 2); }

    QByteArray destino(const Destino& d) const
    {
        return '[' + ref(hojas_[d.hoja]) + " /XYZ null " + num(d.alto) + " null]";
    }

    // A PDF text string: UTF-16 with its byte-order mark, in hexadecimal.
    static QByteArray textoPdf(const QString& s)
    {
        QByteArray r = "<FEFF";
        for (const QChar c : s)
            r += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
        return r + '>';
    }

    struct Cadena {
        int primero, ultimo, cuenta;
    };

    // Writes a level of bookmarks under `padre`; returns its first and last
    // objects and how many bookmarks it shows open.
    Cadena escribirMarcadores(const QList<Marcador>& lista, int padre)
    {
        QList<int> numeros;
        for (qsizetype i = 0; i < lista.size(); ++i)
            numeros << siguiente_++;
        int cuenta = 0;
        for (qsizetype i = 0; i < lista.size(); ++i) {
            const Marcador& m = lista[i];
            QByteArray o = "<<\n/Title " + textoPdf(m.titulo) + "\n/Parent " + ref(padre) + '\n';
            if (i > 0)
                o += "/Prev " + ref(numeros[i - 1]) + '\n';
            if (i + 1 < lista.size())
                o += "/Next " + ref(numeros[i + 1]) + '\n';
            if (!m.hijos.isEmpty()) {
                const Cadena c = escribirMarcadores(m.hijos, numeros[i]);
                // Closed: the pages show, their sections open on a click.
                o += "/First " + ref(c.primero) + "\n/Last " + ref(c.ultimo) + "\n/Count -" +
                     QByteArray::number(m.hijos.size()) + '\n';
            }
            o += "/Dest " + destino(m.destino) + "\n>>";
            nuevos_[numeros[i]] = o;
            ++cuenta;
        }
        return {numeros.first(), numeros.last(), cuenta};
    }

    bool leerXref(QString* error)
    {
        int p = int(xrefAnterior_);
        if (!datos_.mid(p, 4).startsWith("xref")) {
            *error = QStringLiteral("la tabla de referencias no está donde se espera");
            return false;
        }
        p += 4;
        auto saltar = [&] {
            while (p < datos_.size() && std::isspace(static_cast<unsigned char>(datos_[p])))
                ++p;
        };
        auto numero = [&] {
            saltar();
            qint64 v = 0;
            while (p < datos_.size() && std::isdigit(static_cast<unsigned char>(datos_[p])))
                v = v * 10 + (datos_[p++] - '0');
            return v;
        };
        for (saltar(); p < datos_.size() && std::isdigit(static_cast<unsigned char>(datos_[p])); saltar()) {
            const int desde = int(numero());
            const int cuantos = int(numero());
            saltar();
            for (int i = 0; i < cuantos; ++i, p += 20)
                if (datos_[p + 17] == 'n')
                    posicion_[desde + i] = datos_.mid(p, 10).toLongLong();
        }
        return true;
    }

    // The text of object `n` between "obj" and "endobj".
    QString objeto(int n) const
    {
        const auto it = posicion_.find(n);
        if (it == posicion_.end())
            return {};
        const int a = datos_.indexOf("obj", int(it->second)) + 3;
        const int b = datos_.indexOf("endobj", a);
        return QString::fromLatin1(datos_.mid(a, b - a)).trimmed();
    }

    QByteArray datos_;
    QString trailer_;
    int tamano_ = 0, raiz_ = 0, siguiente_ = 0;
    qint64 xrefAnterior_ = 0;
    std::map<int, qint64> posicion_;
    QList<int> hojas_;
    std::map<int, QByteArray> nuevos_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: torven_manual <carpeta del manual> <archivo pdf>\n");
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    const QString salida = QString::fromLocal8Bit(argv[2]);

    const QStringList archivos = carpeta.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    if (archivos.isEmpty()) {
        std::fprintf(stderr, "torven_manual: no hay páginas en %s\n", argv[1]);
        return 1;
    }

    // The contents list (one paragraph per page, its sheet added below),
    // then every page.
    QList<Pagina> paginas;
    QString markdown = QStringLiteral("# Contenido\n\n");
    QString cuerpo;
    for (const QString& nombre : archivos) {
        const QString md = leer(carpeta.filePath(nombre));
        if (md.isNull()) {
            std::fprintf(stderr, "torven_manual: no se pudo leer %s\n", qPrintable(nombre));
            return 1;
        }
        Pagina p = leerPagina(nombre, md);
        if (p.titulo.isEmpty()) {
            std::fprintf(stderr, "torven_manual: %s no empieza con un título\n", qPrintable(nombre));
            return 1;
        }
        markdown += literalMarkdown(p.titulo) + QStringLiteral("\n\n");
        cuerpo += QStringLiteral("\n\n") + p.texto + QStringLiteral("\n\n");
        paginas << p;
    }
    markdown += cuerpo;

    QPdfWriter pdf(salida);
    pdf.setResolution(kResolucion);
    pdf.setTitle(QStringLiteral("TORVEN - Manual de Referencia"));
    pdf.setCreator(QStringLiteral("TORVEN"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                  QPageLayout::Millimeter));

    QTextDocument doc;
    doc.setBaseUrl(QUrl::fromLocalFile(carpeta.absolutePath() + QLatin1Char('/')));
    QFont letra(QStringLiteral("DejaVu Sans"));
    letra.setPointSizeF(10);
    doc.setDefaultFont(letra);
    doc.setMarkdown(markdown);

    // The document is laid out in screen pixels (a picture's size is given
    // in them) and drawn on the PDF's dots: `escala` dots to a pixel.
    const qreal ppp = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchY() : 96.0;
    const qreal escala = pdf.logicalDpiY() / ppp;
    // 2 cm margins, in pixels.
    const qreal margen = std::floor(2.0 / 2.54 * ppp);
    // Text width in pixels: the sheet less the two margins.
    const qreal ancho = pdf.width() / escala - 2 * margen;

    // A new sheet at each level-1 heading (but the first); the pictures are
    // gathered first and resized after, as changing a fragment's format may
    // merge it with its neighbours.
    struct Imagen {
        int posicion, largo;
        QTextImageFormat formato;
    };
    QList<Imagen> imagenes;
    bool primero = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 1) {
            if (!primero) {
                QTextCursor c(b);
                QTextBlockFormat f = b.blockFormat();
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                c.setBlockFormat(f);
            }
            primero = false;
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (fr.isValid() && fr.charFormat().isImageFormat())
                imagenes.append({fr.position(), fr.length(), fr.charFormat().toImageFormat()});
        }
    }
    for (Imagen& im : imagenes) {
        const QString ruta = carpeta.filePath(im.formato.name());
        const QImage imagen(ruta);
        if (imagen.isNull()) {
            // Said, and left as the document's own placeholder: a page can
            // be written before its picture is taken (the manual's test
            // fails on it).
            std::fprintf(stderr, "torven_manual: falta la imagen %s\n", qPrintable(im.formato.name()));
            continue;
        }
        // Screen pixels shown at 96 per inch, no wider than the text.
        qreal w = imagen.width();
        qreal h = imagen.height();
        if (w > ancho) {
            h = h * ancho / w;
            w = ancho;
        }
        im.formato.setName(ruta);
        im.formato.setWidth(w);
        im.formato.setHeight(h);
        QTextCursor c(&doc);
        c.setPosition(im.posicion);
        c.setPosition(im.posicion + im.largo, QTextCursor::KeepAnchor);
        c.setCharFormat(im.formato);
    }

    // Laid out on the PDF's sheets: the sheet less 2 cm each side.
    QTextFrameFormat marco = doc.rootFrame()->frameFormat();
    marco.setMargin(margen);
    doc.rootFrame()->setFrameFormat(marco);
    QAbstractTextDocumentLayout* disposicion = doc.documentLayout();
    disposicion->setPaintDevice(&pdf);
    const QRectF hoja(0, 0, pdf.width(), pdf.height());
    doc.setPageSize(hoja.size());

    // The headings (level 1 the pages, level 2 their sections) and the
    // contents paragraphs, one for each page.
    QList<QTextBlock> titulos, secciones, indice;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int nivel = b.blockFormat().headingLevel();
        if (nivel == 1)
            titulos << b;
        else if (nivel == 2 && !titulos.isEmpty())
            secciones << b;
        else if (titulos.size() == 1 && nivel == 0 && !b.text().isEmpty())
            indice << b;
    }
    if (titulos.size() != paginas.size() + 1 || indice.size() != paginas.size()) {
        std::fprintf(stderr, "torven_manual: %d títulos y %d renglones del contenido para %d páginas\n",
                     int(titulos.size()), int(indice.size()), int(paginas.size()));
        return 1;
    }
    // The layout goes on lazily, a part at a time, on timer events that a
    // tool without an event loop never gets; drawing the document without
    // a clip lays the whole of it out first.
    auto disponerTodo = [&] {
        QImage nada(1, 1, QImage::Format_RGB32);
        QPainter pn(&nada);
        disposicion->draw(&pn, QAbstractTextDocumentLayout::PaintContext());
    };
    disponerTodo();
    auto hojaDe = [&](const QTextBlock& b) { return int(disposicion->blockBoundingRect(b).top() / hoja.height()); };
    auto destinoDe = [&](const QTextBlock& b) {
        const QRectF r = disposicion->blockBoundingRect(b);
        const int n = int(r.top() / hoja.height());
        return Destino{n, (hoja.height() * (n + 1) - r.top()) * 72.0 / kResolucion};
    };

    // Each contents paragraph ends in the sheet of its page, at the right
    // margin; writing the numbers may move what follows, so until they hold.
    for (QTextBlock b : indice) {
        QTextBlockFormat f = b.blockFormat();
        f.setTabPositions({QTextOption::Tab(ancho, QTextOption::RightTab)});
        f.setTopMargin(0);
        f.setBottomMargin(4);
        QTextCursor c(b);
        c.setBlockFormat(f);
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertText(QStringLiteral("\t"));
    }
    for (int vuelta = 0;; ++vuelta) {
        disponerTodo();
        bool cambio = false;
        for (qsizetype i = 0; i < indice.size(); ++i) {
            const QString numero = QString::number(hojaDe(titulos[i + 1]) + 1);
            const QTextBlock b = indice[i];
            const int tab = int(b.text().lastIndexOf(QLatin1Char('\t')));
            if (b.text().mid(tab + 1) == numero)
                continue;
            QTextCursor c(b);
            c.setPosition(b.position() + tab + 1);
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            c.insertText(numero);
            cambio = true;
        }
        if (!cambio)
            break;
        if (vuelta == 5) {
            std::fprintf(stderr, "torven_manual: los números del contenido no se asientan\n");
            return 1;
        }
    }

    // The sheets, each with its number at the bottom right, in the margin.
    const int cuantas = doc.pageCount();
    {
        QPainter p(&pdf);
        const QFontMetricsF fm(doc.defaultFont(), &pdf);
        const QPointF posNumero(hoja.width() - margen * escala,
                                hoja.height() - margen * escala + fm.ascent() + 5.0 * pdf.logicalDpiY() / 72.0);
        for (int i = 0; i < cuantas; ++i) {
            if (i > 0)
                pdf.newPage();
            p.save();
            p.translate(0, -i * hoja.height());
            const QRectF vista(0, i * hoja.height(), hoja.width(), hoja.height());
            p.setClipRect(vista);
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = vista;
            ctx.palette.setColor(QPalette::Text, Qt::black);
            disposicion->draw(&p, ctx);
            p.setClipping(false);
            p.setFont(doc.defaultFont());
            const QString numero = QString::number(i + 1);
            p.drawText(QPointF(posNumero.x() - p.fontMetrics().horizontalAdvance(numero), posNumero.y() + vista.top()),
                       numero);
            p.restore();
        }
        p.end();
    }
    if (!QFileInfo(salida).isFile()) {
        std::fprintf(stderr, "torven_manual: no se pudo escribir %s\n", argv[2]);
        return 1;
    }

    // Bookmarks: every page, with its sections under it; links: every
    // contents paragraph goes to its page.
    QList<Marcador> marcadores;
    qsizetype s = 0;
    for (qsizetype i = 1; i < titulos.size(); ++i) {
        Marcador m{titulos[i].text(), destinoDe(titulos[i]), {}};
        const int hasta = i + 1 < titulos.size() ? titulos[i + 1].position() : doc.characterCount();
        for (; s < secciones.size() && secciones[s].position() < hasta; ++s)
            if (secciones[s].position() > titulos[i].position())
                m.hijos << Marcador{secciones[s].text(), destinoDe(secciones[s]), {}};
        marcadores << m;
    }
    QList<Enlace> enlaces;
    for (qsizetype i = 0; i < indice.size(); ++i) {
        const QRectF r = disposicion->blockBoundingRect(indice[i]);
        const int n = int(r.top() / hoja.height());
        const double k = 72.0 / kResolucion;
        const double base = hoja.height() * (n + 1);
        enlaces << Enlace{n, margen * escala * k, (base - r.bottom()) * k, (hoja.width() - margen * escala) * k,
                          (base - r.top()) * k, destinoDe(titulos[i + 1])};
    }
    ActualizacionPdf actualizacion;
    QString error;
    if (!actualizacion.leer(salida, &error) || actualizacion.hojas() != cuantas ||
        !actualizacion.escribir(salida, marcadores, enlaces, &error)) {
        std::fprintf(stderr, "torven_manual: %s: %s\n", argv[2],
                     qPrintable(error.isEmpty() ? QStringLiteral("el PDF no tiene las hojas esperadas") : error));
        return 1;
    }

    // The page map: each page's key and each of its windows, with the sheet
    // (from 1) where the page starts.
    QSaveFile mapa(QFileInfo(salida).absoluteDir().filePath(QFileInfo(salida).completeBaseName() +
                                                          QStringLiteral(".paginas")));
    if (!mapa.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "torven_manual: no se pudo escribir el mapa de páginas\n");
        return 1;
    }
    QByteArray texto = "# ventana o página del manual, hoja del PDF\n";
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        const QByteArray numero = QByteArray::number(hojaDe(titulos[i + 1]) + 1);
        texto += paginas[i].clave.toUtf8() + ' ' + numero + '\n';
        for (const QString& v : paginas[i].ventanas)
            texto += v.toUtf8() + ' ' + numero + '\n';
    }
    if (mapa.write(texto) != texto.size() || !mapa.commit()) {
        std::fprintf(stderr, "torven_manual: no se pudo escribir el mapa de páginas\n");
        return 1;
    }
    return 0;
}
