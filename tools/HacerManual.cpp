// Builds the reference manual MTORVEN.pdf from the Markdown pages of
// manual/ (one page per window or topic, read in the order of their file
// names) and the pictures of manual/img/.
//
//   torven_manual <manual folder> <output pdf>
//
// Each page starts with a level-1 heading; each such heading starts a new
// sheet.  Pictures are scaled down to the width of the text.  A contents
// list of the page headings comes first.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <cstdio>

namespace {

constexpr int kResolucion = 300;  // dots per inch of the PDF's layout

QString leer(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The text of a page's first level-1 heading.
QString tituloDe(const QString& md)
{
    static const QRegularExpression re(QStringLiteral("^#\\s+(.+)$"), QRegularExpression::MultilineOption);
    const auto m = re.match(md);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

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

    const QStringList paginas = carpeta.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    if (paginas.isEmpty()) {
        std::fprintf(stderr, "torven_manual: no hay páginas en %s\n", argv[1]);
        return 1;
    }

    // The contents list, then every page.
    QString indice = QStringLiteral("# Contenido\n\n");
    QString cuerpo;
    for (const QString& nombre : paginas) {
        const QString md = leer(carpeta.filePath(nombre));
        if (md.isNull()) {
            std::fprintf(stderr, "torven_manual: no se pudo leer %s\n", qPrintable(nombre));
            return 1;
        }
        if (const QString t = tituloDe(md); !t.isEmpty())
            indice += QStringLiteral("- ") + t + QLatin1Char('\n');
        cuerpo += QStringLiteral("\n\n") + md + QStringLiteral("\n\n");
    }

    QPdfWriter pdf(salida);
    pdf.setResolution(kResolucion);
    pdf.setTitle(QStringLiteral("TORVEN - Manual de Referencia"));
    pdf.setCreator(QStringLiteral("TORVEN"));
    // No margins of the writer's own: printing a document lays it out with
    // 2 cm margins and numbers the pages.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                  QPageLayout::Millimeter));

    QTextDocument doc;
    doc.setBaseUrl(QUrl::fromLocalFile(carpeta.absolutePath() + QLatin1Char('/')));
    QFont letra(QStringLiteral("DejaVu Sans"));
    letra.setPointSizeF(10);
    doc.setDefaultFont(letra);
    doc.setMarkdown(indice + cuerpo);

    // Text width in screen pixels (96 per inch), the unit of a picture's
    // size in the document: the sheet less the two 2 cm margins.
    const qreal ancho = (pdf.pageLayout().fullRect(QPageLayout::Millimeter).width() - 40.0) / 25.4 * 96.0;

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

    doc.print(&pdf);
    if (!QFileInfo(salida).isFile()) {
        std::fprintf(stderr, "torven_manual: no se pudo escribir %s\n", argv[2]);
        return 1;
    }
    return 0;
}
