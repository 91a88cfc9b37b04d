/*
 * Drives the Busqueda window with QTest keys and clicks. The radio buttons TipoConsulta(n) pick
 * the kind of search: registry and provisional numbers open the mode's window at once on a match,
 * while name and district searches fill the grid kelmoradb, where clicking one row opens it. The
 * fixture replaces every mode window with a recorder that keeps the key, argument,
 * state().nuUnidadActual and the template's school name at opening, and inserts eight schools
 * whose names test ordering, quoting and wildcard characters. The last test registers the real
 * windows and checks that the grid shows the change after modifying and deleting.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "SchoolFixture.h"
#include "TestSupport.h"
#include "computation/declaracionjurada.h"
#include "registry/Busqueda.h"
#include "registry/BusquedaConsulta.h"
#include "shell/ProgramState.h"
#include "shell/WindowRegistry.h"

using namespace torven;
using namespace torven::test;

namespace {

// One recorded opening of a mode window.
struct Apertura {
    QString key;
    QString arg;
    qint32 unidad = 0;
    QString nombre;   // name of the template's school when the window opened
};

}  // namespace

class SchoolSearchTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        WindowRegistry::clear();
        for (const char* m : {"mode:DJ", "mode:PP", "mode:TA", "mode:M", "mode:B", "mode:BOL", "mode:BP", "mode:BT"}) {
            const QString key = m;
            WindowRegistry::set(key, [this, key](const QString& arg) {
                // The current unit is read as the window opens; the name stays empty when there is
                // no template.
                Apertura a{key, arg, state().nuUnidadActual, {}};
                if (state().ddjjBase)
                    a.nombre = state().ddjjBase->GetUnidad()->GetNombre();
                abiertas.push_back(a);
            });
        }
        // Starting at 0 shows that a recorded unit was set by the search.
        state().nuUnidadActual = 0;
        state().ddjjBase.reset();
        state().ddjjActual.reset();
        // The fixture: names out of order, a quote, wildcard characters.
        sanMartin = insertarEscuela({{"ds_Nombre", "SAN MARTIN"}, {"nu_Kormadel", 1234}, {"cd_Dist_Esc", 2}});
        // The quote in O'HIGGINS must survive the query; 32767 is the highest registry number
        // searched below.
        ohiggins = insertarEscuela({{"ds_Nombre", "O'HIGGINS"}, {"nu_Kormadel", 32767}, {"cd_Dist_Esc", 1}});
        almafuerte = insertarEscuela(
            {{"ds_Nombre", "ALMAFUERTE"}, {"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", "P12"}, {"cd_Dist_Esc", 2}});
        sanAntonio = insertarEscuela(
            {{"ds_Nombre", "san antonio"}, {"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", "T0005"}, {"cd_Dist_Esc", 2}});
        // '%' and '_' in names check that search text is matched literally, and "10A" that '_'
        // stands for no other character.
        cien = insertarEscuela({{"ds_Nombre", "100% FE"}, {"nu_Kormadel", 77}, {"cd_Dist_Esc", 3}});
        guion = insertarEscuela({{"ds_Nombre", "1_A"}, {"nu_Kormadel", 78}, {"cd_Dist_Esc", 3}});
        diezA = insertarEscuela({{"ds_Nombre", "10A"}, {"nu_Kormadel", 79}, {"cd_Dist_Esc", 3}});
        // P1234 lies next to P12 and P123 to show provisional numbers compared whole.
        cuatro = insertarEscuela(
            {{"ds_Nombre", "CUATRO DIGITOS"}, {"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", "P1234"}, {"cd_Dist_Esc", 4}});
    }
    void TearDown() override
    {
        w.reset();
        WindowRegistry::clear();
        state().ddjjBase.reset();
        state().ddjjActual.reset();
        DataTest::TearDown();
    }

    void abrir(const QString& modo)
    {
        // A new window replaces any earlier one; waiting for it to be active lets the key clicks
        // reach it.
        w = std::make_unique<Busqueda>(modo);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    template <class T> T* hijo(const QString& name)
    {
        auto* c = w->findChild<T*>(name);
        // A missing child is reported as a test failure with its name.
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Index 0 searches by name, 1 by registry number, 2 by provisional number and 3 by district,
    // as the tests use them.
    void elegirTipo(int index) { QTest::mouseClick(hijo<QRadioButton>(QStringLiteral("TipoConsulta(%1)").arg(index)), Qt::LeftButton); }
    // Types the text, presses Enter (focus to the search button) and Enter again (runs it).
    void buscar(const QString& texto)
    {
        auto* dato = hijo<QLineEdit>("DatoText");
        dato->setFocus();
        QTest::keyClicks(dato, texto);
        QTest::keyClick(dato, Qt::Key_Return);
        ASSERT_TRUE(hijo<QPushButton>("ejecutarConsultaButton")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QStringList nombresGrilla()
    {
        QStringList out;
        auto* g = hijo<QTableWidget>("kelmoradb");
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->item(r, 3)->text();
        return out;
    }

    std::unique_ptr<Busqueda> w;
    std::vector<Apertura> abiertas;
    qint32 sanMartin = 0, ohiggins = 0, almafuerte = 0, sanAntonio = 0, cien = 0, guion = 0, diezA = 0, cuatro = 0;
};

TEST_F(SchoolSearchTest, CaptionsAndPromptsOfTheModes)
{
    // A lower-case mode is taken as upper case; an unknown mode gets a bare caption and the modify
    // prompt.
    abrir("m");
    EXPECT_EQ(w->modo(), "M");
    EXPECT_EQ(w->windowTitle(), "  TORVEN - Establecimientos -> Modificacion de Establecimientos");
    EXPECT_EQ(hijo<QLabel>("Label1")->text(), "Búsqueda > Seleccione el establecimiento a modificar");
    abrir("B");
    EXPECT_EQ(w->windowTitle(), "  TORVEN - DDJJ Mensual y Pago -> Eliminación de Establecimientos");
    EXPECT_EQ(hijo<QLabel>("Label1")->text(), " Seleccione el establecimiento a eliminar");
    abrir("XX");
    EXPECT_EQ(w->windowTitle(), "    TORVEN ");
    EXPECT_EQ(hijo<QLabel>("Label1")->text(), "Seleccione el establecimiento a modificar");
}

TEST_F(SchoolSearchTest, RegistryNumberSearch)
{
    abrir("DJ");
    buscar("32767");   // five digits, the highest registry number
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0].key, "mode:DJ");
    EXPECT_EQ(abiertas[0].arg, "DJ");
    EXPECT_EQ(abiertas[0].unidad, ohiggins);
    EXPECT_EQ(abiertas[0].nombre, "O'HIGGINS");
    // A unique number match opens the window without showing the grid.
    EXPECT_FALSE(hijo<QTableWidget>("kelmoradb")->isVisible());

    // Letters cannot be typed in this kind.
    hijo<QLineEdit>("DatoText")->clear();
    // The field takes digits only, so "12a34" arrives as 1234, San Martin's number.
    buscar("12a34");
    EXPECT_EQ(abiertas.size(), 2u);
    EXPECT_EQ(abiertas[1].unidad, sanMartin);

    hijo<QLineEdit>("DatoText")->clear();
    buscar("4321");
    EXPECT_EQ(abiertas.size(), 2u);
    // No match: an error, no window, and focus back on the text.
    EXPECT_EQ(MessageService::lastText(), "ERROR: No hay ningún establecimiento con el número de KORMADEL ingresado.");
    EXPECT_TRUE(hijo<QLineEdit>("DatoText")->hasFocus());

    hijo<QLineEdit>("DatoText")->clear();
    buscar("");
    // An empty number gets its own error, with the exclamation icon and the program's title.
    EXPECT_EQ(MessageService::lastText(), "ERROR: Ingrese numero del establecimiento.");
    EXPECT_EQ(MessageService::shown().back().title, "  TORVEN");
    EXPECT_EQ(MessageService::shown().back().icon, MsgIcon::Exclamation);
}

TEST_F(SchoolSearchTest, ProvisionalNumberSearchByLetterAndValue)
{
    abrir("M");
    elegirTipo(2);
    EXPECT_EQ(hijo<QLabel>("IngreseLabel")->text(), " Ingrese el número provisorio de VEM ");
    const std::vector<std::pair<QString, qint32>> casos = {
        {"p12", almafuerte}, {"P0012", almafuerte}, {"t5", sanAntonio}, {"P1234", cuatro}};
    for (const auto& [texto, esperado] : casos) {
        abiertas.clear();
        hijo<QLineEdit>("DatoText")->clear();
        buscar(texto);
        ASSERT_EQ(abiertas.size(), 1u) << texto.toStdString();
        EXPECT_EQ(abiertas[0].unidad, esperado) << texto.toStdString();
        EXPECT_EQ(abiertas[0].key, "mode:M");
    }
    abiertas.clear();
    // P123 is neither P12 nor P1234, T12 has another letter, and P'1 carries a quote; all find
    // nothing.
    for (const QString texto : {"P123", "T12", "P'1"}) {
        hijo<QLineEdit>("DatoText")->clear();
        buscar(texto);
        EXPECT_EQ(MessageService::lastText(),
                  "ERROR: No hay ningún establecimiento con el número provisorio de VEM ingresado.")
            << texto.toStdString();
    }
    EXPECT_TRUE(abiertas.empty());
}

TEST_F(SchoolSearchTest, NameSearchListsByNameAndBindsTheText)
{
    abrir("B");
    elegirTipo(0);
    // An empty name lists every school, sorted ignoring case, so "san antonio" comes before "SAN
    // MARTIN".
    buscar("");
    EXPECT_EQ(nombresGrilla(), QStringList({"100% FE", "10A", "1_A", "ALMAFUERTE", "CUATRO DIGITOS", "O'HIGGINS",
                                            "san antonio", "SAN MARTIN"}));
    auto* g = hijo<QTableWidget>("kelmoradb");
    EXPECT_TRUE(g->isVisible());
    EXPECT_TRUE(g->isColumnHidden(0));
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Nro KORMADEL");
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), "Nro prov VEM");
    EXPECT_EQ(g->horizontalHeaderItem(3)->text(), "Nombre");
    EXPECT_EQ(g->horizontalHeaderItem(4)->text(), "Distrito escolar");
    // The first row, "100% FE", shows its registry number 77.
    EXPECT_EQ(g->item(0, 1)->text(), "77");

    // "san" matches by prefix in any case, blanks around "o'h" are dropped, "%" and "_" are
    // literal so "1_" leaves out "10A", and "10" matches both names that start with it.
    const std::vector<std::pair<QString, QStringList>> casos = {
        {"san", {"san antonio", "SAN MARTIN"}},
        {"  o'h ", {"O'HIGGINS"}},
        {"100%", {"100% FE"}},
        {"1_", {"1_A"}},
        {"10", {"100% FE", "10A"}},
    };
    for (const auto& [texto, esperado] : casos) {
        hijo<QLineEdit>("DatoText")->clear();
        buscar(texto);
        EXPECT_EQ(nombresGrilla(), esperado) << texto.toStdString();
    }
    EXPECT_TRUE(abiertas.empty());

    hijo<QLineEdit>("DatoText")->clear();
    // A literal "%" starts no name: error, the text emptied and focus back.
    buscar("%");
    EXPECT_EQ(MessageService::lastText(), "ERROR: No hay ningún establecimiento que cumpla con esa condición.");
    EXPECT_EQ(hijo<QLineEdit>("DatoText")->text(), "");
    EXPECT_TRUE(hijo<QLineEdit>("DatoText")->hasFocus());
}

TEST_F(SchoolSearchTest, DistrictSearchAndTheGridChoice)
{
    abrir("M");
    elegirTipo(3);
    auto* combo = hijo<QComboBox>("DisEsc");
    EXPECT_TRUE(combo->isVisible());
    EXPECT_FALSE(hijo<QLineEdit>("DatoText")->isVisible());
    EXPECT_EQ(hijo<QLabel>("IngreseLabel")->text(), "     Seleccione el distrito escolar");
    // With no district chosen the search is refused.
    QTest::mouseClick(hijo<QPushButton>("ejecutarConsultaButton"), Qt::LeftButton);
    EXPECT_EQ(MessageService::lastText(), "ERROR: Seleccione el distrito escolar del establecimiento.");

    combo->setCurrentIndex(combo->findText("DISTRITO 2"));
    combo->setFocus();
    // Enter on the combo moves focus to the search button and the second Enter runs it.
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(hijo<QPushButton>("ejecutarConsultaButton")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // District 2's three schools, in name order.
    EXPECT_EQ(nombresGrilla(), QStringList({"ALMAFUERTE", "san antonio", "SAN MARTIN"}));
    EXPECT_TRUE(abiertas.empty());

    // One row chosen: handed over; two rows: refused.
    auto* g = hijo<QTableWidget>("kelmoradb");
    const QRect r1 = g->visualItemRect(g->item(1, 3));
    // Row 1 is "san antonio"; one click chooses it, opens the mode window and makes it the current
    // unit.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r1.center());
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0].unidad, sanAntonio);
    EXPECT_EQ(abiertas[0].key, "mode:M");
    EXPECT_EQ(state().nuUnidadActual, sanAntonio);
    // Back from the window, the same row can be chosen again.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r1.center());
    ASSERT_EQ(abiertas.size(), 2u);
    EXPECT_EQ(abiertas[1].unidad, sanAntonio);
    // The second opening is dropped so the refused double choice shows as no new record.
    abiertas.pop_back();
    const QRect r2 = g->visualItemRect(g->item(2, 3));
    // Control-click adds row 2, and two chosen rows are refused with no window.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, r2.center());
    EXPECT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(MessageService::lastText(), "ERROR: Seleccione solo un establecimiento.");

    // DISTRITO 5 has no school: error, and the combo is left with no choice.
    combo->setCurrentIndex(combo->findText("DISTRITO 5"));
    QTest::mouseClick(hijo<QPushButton>("ejecutarConsultaButton"), Qt::LeftButton);
    EXPECT_EQ(MessageService::lastText(), "ERROR: No hay ningún establecimiento que cumpla con esa condición.");
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(SchoolSearchTest, SwitchingKindEmptiesTheTextAndHidesTheGrid)
{
    abrir("M");
    elegirTipo(0);
    buscar("SAN");
    EXPECT_TRUE(hijo<QTableWidget>("kelmoradb")->isVisible());
    // Switching to the registry number kind hides the grid, empties the text, limits it to 5
    // characters and puts focus on it.
    elegirTipo(1);
    EXPECT_FALSE(hijo<QTableWidget>("kelmoradb")->isVisible());
    EXPECT_EQ(hijo<QLineEdit>("DatoText")->text(), "");
    EXPECT_EQ(hijo<QLineEdit>("DatoText")->maxLength(), 5);
    EXPECT_TRUE(hijo<QLineEdit>("DatoText")->hasFocus());
}

#include "registry/AltaEstablecimientos.h"
#include "app/Wiring.h"

// The search hands the chosen school to the school window through the
// registered modes, and shows the change when the window closes.
TEST_F(SchoolSearchTest, SchoolWindowFromTheSearchRefreshesTheGrid)
{
    WindowRegistry::clear();
    // registerWindows puts the real windows in place of the recorders.
    registerWindows();
    ASSERT_TRUE(WindowRegistry::has("Busqueda"));
    ASSERT_TRUE(WindowRegistry::has("AltaEstablecimientos"));
    abrir("M");
    elegirTipo(0);
    buscar("san");
    ASSERT_EQ(nombresGrilla(), QStringList({"san antonio", "SAN MARTIN"}));

    QString titulo;
    // The queued handler gets the school window: it checks the loaded name, renames the school,
    // presses Alta and hands back the dialog's result.
    MessageService::queueWindow([&](QDialog* d) {
        titulo = d->windowTitle();
        auto* nombre = d->findChild<QLineEdit*>("NomEsc");
        EXPECT_EQ(nombre->text(), "SAN MARTIN");
        nombre->setText("SAN MARTIN DE TOURS");
        QTest::mouseClick(d->findChild<QPushButton*>("Alta"), Qt::LeftButton);
        return d->result();
    });
    auto* g = hijo<QTableWidget>("kelmoradb");
    // Row 1 is SAN MARTIN, after "san antonio" in name order.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, 3)).center());
    EXPECT_EQ(titulo, "  TORVEN - Establecimientos -> Modificación de establecimientos ");
    EXPECT_EQ(MessageService::lastText(), " El establecimiento fue modificado correctamente. ");
    // After the window closes the grid is filled again and shows the new name.
    EXPECT_EQ(nombresGrilla(), QStringList({"san antonio", "SAN MARTIN DE TOURS"}));

    abrir("B");
    elegirTipo(0);
    buscar("san");
    // Yes is queued as the answer to a question shown during the deletion.
    MessageService::queueAnswer(MsgAnswer::Yes);
    MessageService::queueWindow([&](QDialog* d) {
        titulo = d->windowTitle();
        QTest::mouseClick(d->findChild<QPushButton*>("Alta"), Qt::LeftButton);
        return d->result();
    });
    g = hijo<QTableWidget>("kelmoradb");
    // Row 0, "san antonio", goes to the deletion window.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, 3)).center());
    EXPECT_EQ(titulo, "  TORVEN - Establecimientos -> Baja de establecimientos ");
    EXPECT_EQ(MessageService::lastText(), " El establecimiento fue dado de baja correctamente. ");
    // Only the renamed school is left in the grid and the database row is gone.
    EXPECT_EQ(nombresGrilla(), QStringList({"SAN MARTIN DE TOURS"}));
    EXPECT_FALSE(db().exists("SELECT 1 FROM UnidadAportante WHERE nu_unidad = ?", {sanAntonio}));
}
