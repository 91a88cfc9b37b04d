// The reference manual the build makes from manual/: it is there beside the
// program after a build, holds every page, its contents give each page's
// sheet and link there, its bookmarks hold the pages and their sections, and
// F1 opens it at the page of the window where it was pressed.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <QAction>
#include "TestSupport.h"
#include "Ventanas.h"
#include "VisorManual.h"
#include "app/MenuPrincipal.h"
#include "app/Wiring.h"
#include "shell/WindowRegistry.h"
#include "vouchers/TasaAdministrativa.h"
#include "maintenance/Actualiza.h"
#include "maintenance/VentanasCopia.h"
#include "maintenance/Visualizar_Actualizaciones.h"
#include "plans/planes.h"
#include "registry/AltaEstablecimientos.h"
#include "registry/Busqueda.h"
#include "registry/SchoolFixture.h"
#include "shell/Manual.h"
#include "shell/ProgramState.h"
#include "vouchers/LecturaPdf.h"
#include "vouchers/MostrarBoletasTasa.h"
#include "vouchers/frmPrinter.h"

using namespace torven;
using namespace torven::test;

namespace {

const QString kManual = rutaManualEn(QStringLiteral(TORVEN_BINARY_DIR));

struct PaginaFuente {
    QString clave;            // file name without ".md"
    QString titulo;           // level-1 heading
    QStringList secciones;    // level-2 headings
};

QList<PaginaFuente> paginasFuente()
{
    QList<PaginaFuente> paginas;
    const QDir carpeta(QStringLiteral(TORVEN_SOURCE_DIR) + "/manual");
    static const QRegularExpression re1(QStringLiteral("^#\\s+(.+)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression re2(QStringLiteral("^##\\s+(.+)$"), QRegularExpression::MultilineOption);
    for (const QString& nombre : carpeta.entryList({"*.md"}, QDir::Files, QDir::Name)) {
        QFile f(carpeta.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
        const QString texto = QString::fromUtf8(f.readAll());
        const auto m = re1.match(texto);
        EXPECT_TRUE(m.hasMatch()) << nombre.toStdString() << " has no title";
        PaginaFuente p{QFileInfo(nombre).completeBaseName(), m.captured(1).trimmed(), {}};
        for (auto it = re2.globalMatch(texto); it.hasNext();)
            p.secciones << it.next().captured(1).trimmed();
        paginas << p;
    }
    return paginas;
}

QStringList titulosDePaginas()
{
    QStringList t;
    for (const PaginaFuente& p : paginasFuente())
        t << p.titulo;
    return t;
}

// The text of one sheet of the manual, ligatures ("ﬁ") back to letters.
QString textoDeHoja(int hoja)
{
    return ejecutar("pdftotext", {"-layout", "-f", QString::number(hoja), "-l", QString::number(hoja), kManual, "-"})
        .normalized(QString::NormalizationForm_KC);
}

// Whether the sheet starts with the heading `titulo` (a long one wraps).
bool empiezaCon(int hoja, const QString& titulo)
{
    return textoDeHoja(hoja).simplified().startsWith(titulo.simplified());
}

QJsonObject json(const QString& clave)
{
    return QJsonDocument::fromJson(ejecutar("qpdf", {"--json=2", "--json-key=" + clave, kManual}).toUtf8()).object();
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
    const QString pdf = kManual;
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
    // The windows line of a page is not printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("ventanas:")));
}

// Each page's line of the contents ends in the sheet where that page starts,
// which the page map gives too; each line is a link to that sheet.
TEST(Manual, TheContentsGiveEachPageItsSheetAndLinkThere)
{
    const QList<PaginaFuente> paginas = paginasFuente();
    ASSERT_FALSE(paginas.isEmpty());
    const QString indice = textoDeHoja(1);
    QList<int> hojas;
    int anterior = 1;
    for (const PaginaFuente& p : paginas) {
        const QRegularExpression linea("^\\s*" + QRegularExpression::escape(p.titulo) + "\\s+(\\d+)\\s*$",
                                       QRegularExpression::MultilineOption);
        const auto m = linea.match(indice);
        ASSERT_TRUE(m.hasMatch()) << "no contents line with a sheet for " << p.titulo.toStdString();
        const int hoja = m.captured(1).toInt();
        EXPECT_GT(hoja, anterior) << p.titulo.toStdString();
        EXPECT_TRUE(empiezaCon(hoja, p.titulo)) << p.titulo.toStdString() << ", sheet " << hoja;
        EXPECT_EQ(paginaDelManual(kManual, p.clave), hoja) << p.clave.toStdString();
        hojas << hoja;
        anterior = hoja;
    }

    // The links on the contents sheet, top to bottom, go to those sheets.
    const QJsonObject objetos = json("qpdf")["qpdf"].toArray()[1].toObject();
    auto valor = [&](const QString& ref) { return objetos["obj:" + ref].toObject()["value"]; };
    const QJsonArray hojasPdf = json("pages")["pages"].toArray();
    QHash<QString, int> numeroDeHoja;
    for (int i = 0; i < hojasPdf.size(); ++i)
        numeroDeHoja[hojasPdf[i].toObject()["object"].toString()] = i + 1;
    QList<std::pair<double, int>> enlaces;   // top of the link, its sheet
    const QString anotaciones = valor(hojasPdf[0].toObject()["object"].toString()).toObject()["/Annots"].toString();
    for (const QJsonValue a : valor(anotaciones).toArray()) {
        const QJsonObject v = valor(a.toString()).toObject();
        if (v["/Subtype"].toString() != "/Link")
            continue;
        enlaces.append({v["/Rect"].toArray()[3].toDouble(), numeroDeHoja.value(v["/Dest"].toArray()[0].toString())});
    }
    std::sort(enlaces.begin(), enlaces.end(), [](auto a, auto b) { return a.first > b.first; });
    QList<int> destinos;
    for (const auto& e : enlaces)
        destinos << e.second;
    EXPECT_EQ(destinos, hojas);
}

// The bookmarks: every page in order at its sheet, its sections under it.
TEST(Manual, TheBookmarksHoldEveryPageAndItsSections)
{
    const QList<PaginaFuente> paginas = paginasFuente();
    const QJsonArray marcadores = json("outlines")["outlines"].toArray();
    ASSERT_EQ(marcadores.size(), paginas.size());
    for (int i = 0; i < paginas.size(); ++i) {
        const QJsonObject m = marcadores[i].toObject();
        EXPECT_EQ(m["title"].toString(), paginas[i].titulo);
        const int hoja = m["destpageposfrom1"].toInt();
        EXPECT_EQ(hoja, paginaDelManual(kManual, paginas[i].clave)) << paginas[i].titulo.toStdString();
        QStringList secciones;
        for (const QJsonValue h : m["kids"].toArray()) {
            secciones << h.toObject()["title"].toString();
            // A section lies on its page's sheets, before the next page.
            EXPECT_GE(h.toObject()["destpageposfrom1"].toInt(), hoja);
            if (i + 1 < paginas.size()) {
                EXPECT_LT(h.toObject()["destpageposfrom1"].toInt(), paginaDelManual(kManual, paginas[i + 1].clave));
            }
        }
        EXPECT_EQ(secciones, paginas[i].secciones) << paginas[i].titulo.toStdString();
    }
    // The file with its update is sound.
    EXPECT_TRUE(ejecutar("qpdf", {"--check", kManual}).contains("No syntax or stream encoding errors"));
}

// F1 in a window opens the built manual at the sheet whose heading is that
// window's page.
class ManualF1Test : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        antes = state().rutaManual;
        state().rutaManual = kManual;
        state().nuUnidadActual = insertarEscuela({{"nu_Kormadel", 1234}, {"ds_Nombre", "ESCUELA UNO"}});
    }
    void TearDown() override
    {
        state().rutaManual = antes;
        DataTest::TearDown();
    }
    QString antes;
};

TEST_F(ManualF1Test, F1OpensEachWindowAtItsPage)
{
    struct Caso {
        std::function<QWidget*()> abrir;
        QString pagina;
    };
    const Caso casos[] = {
        {[] { return new MenuPrincipal; }, "Ventana principal"},
        {[] { return new Busqueda("TA"); }, "Búsqueda de establecimientos"},
        {[] { return new AltaEstablecimientos("A"); }, "Ventana de escuelas (alta, modificación y baja)"},
        {[] { return new frmPrinter; }, "Ventana de impresión"},
        {[] { return new MostrarBoletasTasa; }, "Listas de comprobantes"},
        {[] { return new planes; }, "Planes de pago de la escuela"},
        {[] { return new Actualiza; },
         "Actualización de índices, vencimientos y valor representativo del salario docente"},
        {[] { return new Backup; }, "Copia de seguridad de los archivos de datos"},
        {[] { return new Visualizar_Actualizaciones; }, "Consultar actualizaciones del sistema"},
    };
    for (const Caso& c : casos) {
        VisorDePrueba visor;
        std::unique_ptr<QWidget> w(c.abrir());
        activar(w.get());
        QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        QTest::keyClick(foco, Qt::Key_F1);
        ASSERT_EQ(visor.arranques.size(), 1) << c.pagina.toStdString();
        EXPECT_EQ(visor.arranques[0].programa, "/usr/bin/evince");
        EXPECT_EQ(visor.archivos(), QStringList({kManual}));
        ASSERT_EQ(visor.hojas().size(), 1);
        EXPECT_TRUE(empiezaCon(visor.hojas()[0], c.pagina))
            << w->objectName().toStdString() << " opened sheet " << visor.hojas()[0];
        EXPECT_TRUE(MessageService::shown().empty());
        w->hide();
    }
}

// On the road from the menu: F1 in the search and then in the fee window it
// opens each at its own page.
TEST_F(ManualF1Test, F1OnTheRoadFromTheMenuOpensEachWindowsPage)
{
    WindowRegistry::clear();
    registerWindows();
    Clock::set(QDate(2022, 6, 15));
    VisorDePrueba visor;
    QStringList ventanas;
    auto f1 = [&](QDialog* d) {
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        ventanas << d->objectName();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_F1);
    };
    MessageService::queueWindow([&](QDialog* d) {
        f1(d);
        QTest::keyClicks(hijo<QLineEdit>(d, "DatoText"), "1234");
        clic(d, "ejecutarConsultaButton");   // the school found opens the fee window
        return int(QDialog::Rejected);
    });
    MessageService::queueWindow([&](QDialog* d) {
        f1(d);
        return int(QDialog::Rejected);
    });
    {
        MenuPrincipal menu;
        activar(&menu);
        menu.findChild<QAction*>("crear_tasa")->trigger();
    }
    WindowRegistry::clear();
    EXPECT_EQ(ventanas, QStringList({"Busqueda", "TasaAdministrativa"}));
    ASSERT_EQ(visor.hojas().size(), 2);
    EXPECT_TRUE(empiezaCon(visor.hojas()[0], "Búsqueda de establecimientos"));
    EXPECT_TRUE(empiezaCon(visor.hojas()[1], "Pago de Tasa Administrativa"));
    EXPECT_TRUE(MessageService::shown().empty()) << textos().join('|').toStdString();
}

// The first viewer that is installed and starts gets the sheet its own way;
// without one, the desktop's opener gets the file alone; without that either,
// a message names the manual's file, and nothing starts.
TEST_F(ManualF1Test, TheViewerThatIsThereOrAMessageNamingTheFile)
{
    const int hoja = paginaDelManual(kManual, "frmPrinter");
    ASSERT_GT(hoja, 1);
    const QString n = QString::number(hoja);
    struct Caso {
        QStringList instalados;
        bool arrancan;
        QStringList ultimoArranque;   // program and arguments; empty: a message
    };
    const Caso casos[] = {
        {{"evince", "okular"}, true, {"/usr/bin/evince", "--page-index=" + n, kManual}},
        {{"okular", "zathura"}, true, {"/usr/bin/okular", "-p", n, kManual}},
        {{"zathura", "xdg-open"}, true, {"/usr/bin/zathura", "-P", n, kManual}},
        {{"qpdfview"}, true, {"/usr/bin/qpdfview", kManual + "#" + n}},
        {{"xdg-open"}, true, {"/usr/bin/xdg-open", kManual}},
        {{"evince", "xdg-open"}, false, {}},   // neither starts
        {{}, true, {}},
    };
    for (const Caso& c : casos) {
        MessageService::clear();
        VisorDePrueba visor(c.instalados, c.arrancan);
        frmPrinter w;
        activar(&w);
        QTest::keyClick(&w, Qt::Key_F1);
        const std::string caso = c.instalados.join(',').toStdString();
        if (c.ultimoArranque.isEmpty()) {
            ASSERT_EQ(MessageService::shown().size(), 1u) << caso;
            EXPECT_EQ(MessageService::lastText(),
                      "No se pudo abrir el Manual de Referencia: no hay instalado un programa para ver archivos PDF." +
                          kCrLf + "El manual es el archivo:" + kCrLf + kManual);
            EXPECT_EQ(visor.arranques.size(), qsizetype(c.instalados.size())) << caso;   // each tried once
        } else {
            EXPECT_TRUE(MessageService::shown().empty()) << caso;
            ASSERT_EQ(visor.arranques.size(), 1) << caso;
            EXPECT_EQ(QStringList({visor.arranques[0].programa}) + visor.arranques[0].argumentos, c.ultimoArranque)
                << caso;
        }
    }
}

// A map that names no such window, or is not there, opens the first sheet.
TEST_F(ManualF1Test, AWindowWithoutAPageOpensTheFirstSheet)
{
    QTemporaryDir carpeta;
    const QString pdf = rutaManualEn(carpeta.path());
    ASSERT_TRUE(QFile::copy(kManual, pdf));
    state().rutaManual = pdf;
    QDialog otra;
    otra.setObjectName("OtraVentana");
    instalarF1Manual(&otra);
    VisorDePrueba visor;
    activar(&otra);
    QTest::keyClick(&otra, Qt::Key_F1);   // no map
    QFile mapa(rutaMapaManual(pdf));
    ASSERT_TRUE(mapa.open(QIODevice::WriteOnly));
    mapa.write("OtraVentana 99999\nOtra 7\nOtraVentana x\n");
    mapa.close();
    QTest::keyClick(&otra, Qt::Key_F1);   // no valid line for it
    otra.setObjectName("Otra");
    QTest::keyClick(&otra, Qt::Key_F1);
    EXPECT_EQ(visor.hojas(), QList<int>({1, 1, 7}));
}

TEST(Manual, F1AndTheMenuOpenTheBuiltManualAtTheMainWindowsPage)
{
    const QString antes = state().rutaManual;
    state().rutaManual = kManual;
    VisorDePrueba visor;
    {
        MenuPrincipal w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F1);
        w.findChild<QAction*>("mreferencia")->trigger();
    }
    state().rutaManual = antes;
    EXPECT_EQ(visor.archivos(), QStringList({kManual, kManual}));
    const int hoja = paginaDelManual(kManual, "MenuPrincipal");
    EXPECT_EQ(visor.hojas(), QList<int>({hoja, hoja}));
    EXPECT_TRUE(empiezaCon(hoja, "Ventana principal"));
}
