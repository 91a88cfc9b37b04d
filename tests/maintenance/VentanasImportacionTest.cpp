// The two import windows driven as a user would: choosing a workbook through
// the file dialog, the run buttons each choice enables, a run with its
// progress and totals, and a run cancelled from its progress window.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "maintenance/Actualiza.h"
#include "maintenance/ActualizaTablas.h"
#include "maintenance/ImportFixture.h"
#include "maintenance/ImportacionTablas.h"

using namespace torven;
using namespace torven::test;

namespace {

// Fixture helpers that find widgets of the import windows by object name, click them and read back
// their state and the last message shown.
class VentanasImportacionTest : public ImportTest {
protected:
    // Looks up a child by object name. A missing name records a test failure naming it, and the
    // null pointer is still returned to the caller.
    template <typename T>
    static T* hijo(QWidget* w, const char* nombre)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    static void clic(QWidget* w, const char* nombre) { QTest::mouseClick(hijo<QPushButton>(w, nombre), Qt::LeftButton); }
    // Enabled state of run buttons 0, 1 and 3, in that order (indices, due dates, salary value).
    // Button 2 is the select button and is left out, so each list matches the `botones` column of
    // the steps below.
    static QList<bool> habilitados(Actualiza& w)
    {
        return {w.ActualizaButton[0]->isEnabled(), w.ActualizaButton[1]->isEnabled(), w.ActualizaButton[3]->isEnabled()};
    }
    // A default ShownMessage when nothing was shown, so a missing message fails on its fields
    // instead of calling back() on an empty list.
    static ShownMessage ultimo()
    {
        return MessageService::shown().empty() ? ShownMessage{} : MessageService::shown().back();
    }
};

TEST_F(VentanasImportacionTest, ChoosingAWorkbookEnablesItsRunButtonOnly)
{
    Actualiza w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), "Actualizacion de tablas de indices o vencimientos");
    EXPECT_EQ(w.Label1->text(), "Pulse aqui para buscar un archivo");
    EXPECT_EQ(w.lblSeleccion->text(), "Archivo seleccionado");
    const QStringList captions{"Actualiza Indices", "Actualiza Vencimientos", "Seleccionar",
                               "Actualiza Valor Rep. Salario Doc."};
    // Index 2 is the select button; the other three are the run buttons.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.ActualizaButton[i]->text(), captions[i]);
    EXPECT_TRUE(w.ActualizaButton[2]->isEnabled());
    EXPECT_EQ(habilitados(w), (QList<bool>{false, false, false}));
    EXPECT_TRUE(w.txtFile->text().isEmpty());
    EXPECT_TRUE(w.txtFile->isReadOnly());
    EXPECT_FALSE(w.BarraProgreso->isVisible());

    // Cancelled before any choice.
    elegir({});
    // "ActualizaButton(2)" is the object name of the select button. A cancelled dialog with no
    // earlier choice gives an information titled "Torven", unlike the refusals below, which are
    // titled "  TORVEN" with leading spaces.
    clic(&w, "ActualizaButton(2)");
    EXPECT_EQ(ultimo().text, "Seleccione un archivo");
    EXPECT_EQ(ultimo().title, "Torven");
    EXPECT_EQ(ultimo().icon, MsgIcon::Information);
    EXPECT_EQ(habilitados(w), (QList<bool>{false, false, false}));

    // A lower-case copy in the temporary directory, used by a later step to show the name check
    // ignores letter case.
    QFile::copy(libro("biff5/Indices.xls"), dir.filePath("indices.xls"));
    // The steps run in order on one window, and each starts from the state the one before left.
    // The cancelled step therefore expects the buttons of the due-dates workbook chosen just
    // before it.
    const struct {
        QString ruta;
        QList<bool> botones;
        QString mensaje;   // the first line, or the whole text when it has two
    } pasos[] = {
        {libro("biff8/Vencimientos.xls"), {false, true, false}, {}},
        {{}, {false, true, false}, {}},   // cancelled: the same workbook again
        {libro("biff8/Nivel.xls"), {false, false, false},
         "Error: Seleccione el archivo correcto.\r\nEl nombre del archivo debe contener \"Indices.xls\", "
         "\"Vencimientos.xls\" o \"VRSD.xls\" (en mayúsculas o minúsculas)."},
        {libro("biff5/vrsd.xls"), {false, false, true}, {}},
        {dir.filePath("indices.xls"), {true, false, false}, {}},   // letter case does not matter
        {libro("biff8/Indices.xls"), {true, false, false}, {}},
        // Named right but unreadable: nothing left to run, rather than the workbook chosen before.
        {libro("malos/Xlsx-Indices.xls"), {false, false, false}, "ERROR 2. Error al abrir el archivo."},
        {libro("malos/NoEsta-Indices.xls"), {false, false, false},
         "ERROR 1. Error al abrir el archivo.\r\nEl archivo " + QDir::toNativeSeparators(libro("malos/NoEsta-Indices.xls")) +
             " no existe o no se puede leer."},
    };
    // The path txtFile should show. An empty step path is a cancelled dialog, which keeps the last
    // path; a refused or unreadable workbook still replaces it.
    QString mostrado = libro("biff8/Vencimientos.xls");
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.ruta.toStdString());
        MessageService::clear();
        elegir(p.ruta);
        clic(&w, "ActualizaButton(2)");
        if (!p.ruta.isEmpty())
            mostrado = p.ruta;
        EXPECT_EQ(w.txtFile->text(), mostrado);
        EXPECT_EQ(habilitados(w), p.botones);
        if (p.mensaje.isEmpty()) {
            EXPECT_TRUE(MessageService::shown().empty());
        } else {
            // A two-line expected text is compared whole; otherwise only the first CRLF-separated
            // line of the shown text is compared. For example, "ERROR 2. Error al abrir el
            // archivo." is checked against the first line only.
            EXPECT_EQ(p.mensaje.contains("\r\n") ? ultimo().text : ultimo().text.section("\r\n", 0, 0), p.mensaje);
            EXPECT_EQ(ultimo().title, "  TORVEN");
            EXPECT_EQ(ultimo().icon, MsgIcon::Exclamation);
        }
    }
    // After the last, unreadable choice the window keeps no workbook open.
    EXPECT_EQ(w.libro(), nullptr);
    clic(&w, "Salir");
    EXPECT_FALSE(w.isVisible());
}

// The run goes over the rows a workbook holds, also when its header claims
// more (200,000 for the second book, that holds 2), and counts them as read.
TEST_F(VentanasImportacionTest, ARunShowsItsProgressAndThenItsTotals)
{
    // Each case gives the bar values one run emits. With 3 rows they are 33, 66, 100; with 2 rows
    // they are 50, 100, because the steps follow the rows held, not the header's claim.
    const struct {
        const char* libro;
        QList<int> barra;
        int filas;
        int anio;
    } casos[] = {
        {"biff5/Indices.xls", {33, 66, 100}, 3, 2031},
        {"valores/Promete200000-Indices.xls", {50, 100}, 2, 2032},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.libro);
        MessageService::clear();
        Actualiza w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        elegir(libro(c.libro));
        clic(&w, "ActualizaButton(2)");
        ASSERT_TRUE(w.ActualizaButton[0]->isEnabled());
        QList<int> barra;
        // Connected after the workbook is chosen, so only the values the run sets are recorded.
        QObject::connect(w.BarraProgreso, &QProgressBar::valueChanged, [&](int v) { barra << v; });
        clic(&w, "ActualizaButton(0)");
        EXPECT_EQ(barra, c.barra);
        EXPECT_TRUE(w.BarraProgreso->isVisible());
        ASSERT_EQ(MessageService::shown().size(), 1u);
        // The same count fills both %1 places: a first run into an empty year inserts every row
        // read and updates none.
        EXPECT_EQ(ultimo().text, QStringLiteral("La cantidad de REGISTROS leídos es : %1\nLa cantidad de INDICES "
                                                "incorporados es: %1\nLa cantidad de INDICES actualizados es: 0")
                                     .arg(c.filas));
        EXPECT_EQ(ultimo().title, "  TORVEN");
        EXPECT_EQ(ultimo().icon, MsgIcon::Information);
        // The run must leave no database transaction open.
        EXPECT_EQ(db().transactionDepth(), 0);
        // Each workbook holds rows of its own year (2031 or 2032), so the count checks that
        // exactly its rows were stored.
        EXPECT_EQ(count(QStringLiteral("Indice WHERE nu_anio = %1").arg(c.anio)), c.filas);

        // The button stays enabled; a second run updates the rows.  Each click starts the bar at 0.
        barra.clear();
        MessageService::clear();
        clic(&w, "ActualizaButton(0)");
        // The first run leaves the bar at 100, so the second click's return to 0 is a change and
        // is recorded ahead of the same steps.
        EXPECT_EQ(barra, QList<int>{0} + c.barra);
        // The rows now exist, so the second run incorporates none and updates each one.
        EXPECT_TRUE(ultimo().text.endsWith(
            QStringLiteral("incorporados es: 0\nLa cantidad de INDICES actualizados es: %1").arg(c.filas)));
    }
}

TEST_F(VentanasImportacionTest, CancellingTheProgressWindowOrABadCellChangesNothing)
{
    const QList<QStringList> antes = todas();
    Actualiza w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    elegir(libro("biff8/Indices.xls"));
    clic(&w, "ActualizaButton(2)");
    // Rows after 2000 are removed, so a run that completed would put them back; a cancelled or
    // failed run must leave exactly this state.
    db().exec("DELETE FROM Indice WHERE nu_anio > 2000");
    const QList<QStringList> borrados = todas();
    QString rotulo;
    // The zero-delay timer fires once the run lets the event loop turn. It then finds the visible
    // progress dialog, records its label and clicks the first push button found in it.
    QTimer::singleShot(0, [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(t); p && p->isVisible()) {
                rotulo = p->labelText();
                QTest::mouseClick(p->findChild<QPushButton*>(), Qt::LeftButton);   // "Cancelar"
            }
    });
    clic(&w, "ActualizaButton(0)");
    EXPECT_TRUE(rotulo.startsWith("Fila ") && rotulo.endsWith(" de 13424")) << rotulo.toStdString();
    EXPECT_EQ(ultimo().text, TextoCancelada());
    EXPECT_EQ(ultimo().icon, MsgIcon::Information);
    // Nothing the cancelled run read was written: the table equals the state after the deletion.
    EXPECT_EQ(todas(), borrados);
    EXPECT_NE(todas(), antes);

    MessageService::clear();
    elegir(libro("malos/CeldaMala-Indices.xls"));
    clic(&w, "ActualizaButton(2)");
    clic(&w, "ActualizaButton(0)");
    // The text "dos" in the "dia" column of row 4 fails the whole run with ERROR 7. The table
    // check below shows that rows read before row 4 were not kept either.
    EXPECT_EQ(ultimo().text, "ERROR 7. La actualización de indices no se completó.\r\nHoja \"Indice\", fila 4, columna "
                             "\"dia\": \"dos\" no es un número entero de -32768 a 32767.");
    EXPECT_EQ(ultimo().icon, MsgIcon::Exclamation);
    EXPECT_EQ(todas(), borrados);
}

TEST_F(VentanasImportacionTest, TeachingLevelsFromTheirWorkbookOnly)
{
    // This window has one select button (index 0) and one run button (index 1), which stays
    // disabled until a Nivel workbook is accepted.
    ActualizaTablas w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), "Actualizacion de tablas");
    EXPECT_EQ(w.ActualizaButton[0]->text(), "Seleccionar");
    EXPECT_EQ(w.ActualizaButton[1]->text(), "Actualiza Niveles de Enseñanza");
    EXPECT_FALSE(w.ActualizaButton[1]->isEnabled());

    // Another workbook: the message says which name the window takes.
    elegir(libro("biff8/VRSD.xls"));
    clic(&w, "ActualizaButton(0)");
    EXPECT_EQ(ultimo().text, "Error: Seleccione el archivo correcto.\r\n"
                             "El nombre del archivo debe contener \"Nivel.xls\" (en mayúsculas o minúsculas).");
    EXPECT_EQ(ultimo().title, "  TORVEN");
    EXPECT_FALSE(w.ActualizaButton[1]->isEnabled());

    // The name in lower case is taken.
    MessageService::clear();
    QFile::copy(libro("biff5/Nivel.xls"), dir.filePath("nivel.xls"));
    elegir(dir.filePath("nivel.xls"));
    clic(&w, "ActualizaButton(0)");
    EXPECT_TRUE(MessageService::shown().empty());
    ASSERT_TRUE(w.ActualizaButton[1]->isEnabled());
    clic(&w, "ActualizaButton(1)");
    // The counts are reported separately as read, copied and updated; the test fixes 6, 2 and 3
    // for this workbook.
    EXPECT_EQ(ultimo().text, "La cantidad de registros leídos del archivo Nivel.xls es : 6\nla cantidad de registros "
                             "copiados al sistema es: 2\nLa cantidad de registros actualizados al sistema es: 3");
    EXPECT_EQ(ultimo().title, "  TORVEN");
    // After the run, level code 3 holds the description taken from the workbook.
    EXPECT_EQ(db().scalar("SELECT \"ds_Enseñanza\" FROM \"NivelEnseñanza\" WHERE cd_ens = 3")->toString(), "SECUNDARIO");

    // An Excel 5.0/95 book marked UTF-16 is refused rather than read garbled.
    MessageService::clear();
    elegir(libro("malos/Utf16-Nivel.xls"));
    clic(&w, "ActualizaButton(0)");
    EXPECT_EQ(ultimo().text.section("\r\n", 0, 0), "ERROR 3. Error al abrir el archivo.");
    EXPECT_FALSE(w.ActualizaButton[1]->isEnabled());

    // An empty file named right is refused at opening.
    MessageService::clear();
    // An empty file with the accepted name, created in the temporary directory; the name check
    // passes, so the refusal comes from opening the file.
    QFile vacio(dir.filePath("Nivel.xls"));
    ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
    vacio.close();
    elegir(vacio.fileName());
    clic(&w, "ActualizaButton(0)");
    EXPECT_EQ(ultimo().text.section("\r\n", 0, 0), "ERROR 2. Error al abrir el archivo.");
    EXPECT_FALSE(w.ActualizaButton[1]->isEnabled());
}

}  // namespace
