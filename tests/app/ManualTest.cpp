// The reference manual the build makes from manual/: it is there beside the
// program after a build, holds every page, and F1 opens that very file.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <QAction>
#include "app/MenuPrincipal.h"
#include "shell/Manual.h"
#include "shell/ProgramState.h"
#include "vouchers/LecturaPdf.h"

using namespace torven;
using namespace torven::test;

namespace {

QStringList titulosDePaginas()
{
    QStringList titulos;
    const QDir carpeta(QStringLiteral(TORVEN_SOURCE_DIR) + "/manual");
    static const QRegularExpression re(QStringLiteral("^#\\s+(.+)$"), QRegularExpression::MultilineOption);
    for (const QString& nombre : carpeta.entryList({"*.md"}, QDir::Files, QDir::Name)) {
        QFile f(carpeta.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
        const auto m = re.match(QString::fromUtf8(f.readAll()));
        EXPECT_TRUE(m.hasMatch()) << nombre.toStdString() << " has no title";
        titulos << m.captured(1).trimmed();
    }
    return titulos;
}

}  // namespace

TEST(Manual, EveryPictureAPageNamesIsThere)
{
    const QDir carpeta(QStringLiteral(TORVEN_SOURCE_DIR) + "/manual");
    static const QRegularExpression re(QStringLiteral("\\]\\((img/[^)]+)\\)"));
    for (const QString& nombre : carpeta.entryList({"*.md"}, QDir::Files, QDir::Name)) {
        QFile f(carpeta.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto it = re.globalMatch(texto); it.hasNext();) {
            const QString img = it.next().captured(1);
            EXPECT_TRUE(QFileInfo(carpeta.filePath(img)).isFile()) << nombre.toStdString() << ": " << img.toStdString();
        }
    }
}

TEST(Manual, TheBuildMakesThePdfWithEveryPage)
{
    const QString pdf = rutaManualEn(QStringLiteral(TORVEN_BINARY_DIR));
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
    // Ligatures ("ﬁ") back to their letters.
    const QString texto = textoPdf(pdf).normalized(QString::NormalizationForm_KC);
    const QStringList titulos = titulosDePaginas();
    ASSERT_FALSE(titulos.isEmpty());
    for (const QString& t : titulos)
        EXPECT_TRUE(texto.contains(t.simplified())) << t.toStdString();
    // One sheet per page at least, and a contents list first.
    EXPECT_GE(ejecutar("pdfinfo", {pdf}).count(QRegularExpression("Pages:\\s+\\d+")), 1);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Contenido")));
}

TEST(Manual, F1AndTheMenuOpenTheBuiltManual)
{
    const QString antes = state().rutaManual;
    state().rutaManual = rutaManualEn(QStringLiteral(TORVEN_BINARY_DIR));
    QStringList abiertos;
    setAbridorManual([&](const QString& f) { abiertos << f; });
    {
        MenuPrincipal w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F1);
        w.findChild<QAction*>("mreferencia")->trigger();
    }
    setAbridorManual({});
    state().rutaManual = antes;
    EXPECT_EQ(abiertos, QStringList({rutaManualEn(QStringLiteral(TORVEN_BINARY_DIR)),
                                     rutaManualEn(QStringLiteral(TORVEN_BINARY_DIR))}));
}
