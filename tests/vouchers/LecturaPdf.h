#pragma once
// Reading a printed voucher back as its reader would: the text of the PDF
// (pdftotext) and the bar codes on its first page (pdftoppm, then zbarimg).

#include <QProcess>
#include <QString>
#include <QStringList>

namespace torven::test {

// The standard output of a program run to its end.
inline QString ejecutar(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF laid out as printed, runs of blanks folded to one.
inline QString textoPdf(const QString& pdf) { return ejecutar("pdftotext", {"-layout", pdf, "-"}).simplified(); }

// The bar codes read in a picture.
inline QString barrasDeImagen(const QString& png)
{
    return ejecutar("zbarimg", {"--quiet", "--raw", png}).trimmed();
}

// The bar codes read on the PDF's first page, drawn at `dpi` into base + ".png".
inline QString barrasDePdf(const QString& pdf, const QString& base, int dpi)
{
    ejecutar("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", "-f", "1", "-l", "1", pdf, base});
    return barrasDeImagen(base + ".png");
}

}  // namespace torven::test
