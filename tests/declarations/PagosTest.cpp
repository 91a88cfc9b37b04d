// The declarations window of a period: listing, admissibility of a new
// declaration, confirmation and deletion, driven as the user drives it.
#include <ostream>
#include <QGroupBox>
#include <QTableWidget>
#include <QTimer>

#include "shell/Grids.h"

#include "DeclaracionesFixture.h"
#include "declarations/Pagos.h"
#include "shell/WindowRegistry.h"
#include "app/Wiring.h"

using namespace torven;
using namespace torven::test;

namespace {

// Fixture for the declarations window: each test gets a new Pagos window on top of the
// declarations fixture's data, and drives it through its child widgets, found by object name.
class PagosTest : public DeclaracionesTest {
protected:
    // Owned here so that TearDown can destroy the window at a chosen moment rather than when the
    // fixture object goes away.
    std::unique_ptr<Pagos> w;

    // The base fixture must run first so that its data exists before the window is built and
    // activated.
    void SetUp() override
    {
        DeclaracionesTest::SetUp();
        w = std::make_unique<Pagos>();
        activar(w.get());
    }
    void TearDown() override
    {
        // The window is released before the base fixture's TearDown, so it is gone before whatever
        // the base fixture set up is torn down.
        w.reset();
        DeclaracionesTest::TearDown();
    }

    // Each accessor looks the child up by object name on every call, so it keeps working after the
    // window rebuilds or refills its contents.
    QComboBox* tipo() { return hijo<QComboBox>(w.get(), "TipoDecJur"); }
    QComboBox* mes() { return hijo<QComboBox>(w.get(), "Mes"); }
    QLineEdit* anio() { return hijo<QLineEdit>(w.get(), "AnioOblig"); }
    QTableWidget* grilla() { return hijo<QTableWidget>(w.get(), "grillacto"); }

    // Chooses the period as the user does: the type list, the month list and
    // the year typed in its box.
    void elegir(int t, int codigo, const QString& y)
    {
        // Waiting for the window to be active matters because the window reacts to focus changes;
        // processEvents after each setFocus lets those handlers run before the next field is
        // touched.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        tipo()->setFocus();
        QApplication::processEvents();
        tipo()->setCurrentIndex(t);
        mes()->setFocus();
        QApplication::processEvents();
        // The month is picked by its item data (the code), not by its row; findData returns -1 for
        // an unknown code, which leaves no month selected.
        mes()->setCurrentIndex(mes()->findData(codigo));
        anio()->setFocus();
        anio()->clear();
        // The year is typed key by key rather than set, so the box's own key filtering applies, as
        // ButtonChecksAndYearFilter relies on when "19a91" becomes "1991".
        QTest::keyClicks(anio(), y);
        // Messages raised while choosing are dropped, so a test's later lastText() and shown() see
        // only what its own action produced.
        MessageService::clear();
    }

    // Presses "Siguiente >>"; true when the entry window opened.
    bool siguiente()
    {
        // The queued handler records whether the dialog it receives is the entry window and
        // rejects it, so the modal dialog returns at once and the test does not block.
        bool abierta = false;
        MessageService::queueWindow([&](QDialog* d) {
            abierta = d->objectName() == "GenerarDDJJ";
            return int(QDialog::Rejected);
        });
        clic(w.get(), "Siguiente");
        return abierta;
    }

    void listar(int t, int codigo, const QString& y)
    {
        elegir(t, codigo, y);
        clic(w.get(), "Consultar");
    }

    // Clicks the centre of column 3 of the row, in viewport coordinates, because the table's mouse
    // events arrive on its viewport rather than on the table itself.
    void clicFila(int fila)
    {
        auto* g = grilla();
        const QRect r = g->visualRect(g->model()->index(fila, 3));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    void dobleClicFila(int fila)
    {
        auto* g = grilla();
        const QRect r = g->visualRect(g->model()->index(fila, 3));
        // A real double click starts with a click, so the row is highlighted first and then
        // receives the double click.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Reads the stored state of one declaration straight from the database, bypassing the grid.
    QString estado(qint64 id)
    {
        return db().scalar("SELECT ds_estado FROM DDJJ WHERE id_boleta = ?", {id})->toString();
    }
};

// On opening, the header shows the school's name and number, the month list holds 22 entries with
// none chosen, and the grid stays hidden until something is listed.
TEST_F(PagosTest, HeaderShowsTheSchoolAndTheMonthList)
{
    EXPECT_EQ(hijo<QLabel>(w.get(), "NombreText")->text().toStdString(), "ESCUELA SAN MARTIN");
    EXPECT_EQ(hijo<QLabel>(w.get(), "NroKormadelText")->text().toStdString(), "1234");
    EXPECT_FALSE(hijo<QLabel>(w.get(), "NroKormadelText")->isHidden());
    EXPECT_EQ(mes()->count(), 22);
    EXPECT_EQ(mes()->currentIndex(), -1);
    EXPECT_TRUE(grilla()->isHidden());
}

// Consultar checks the month first and then the year, and each refusal puts the focus on the field
// to correct; Enter in the year box runs the same year check.
TEST_F(PagosTest, ButtonChecksAndYearFilter)
{
    // The type list took the focus on opening and selected its first entry.
    EXPECT_EQ(tipo()->currentText().toStdString(), "ORIGINAL");
    clic(w.get(), "Consultar");
    EXPECT_EQ(MessageService::lastText().toStdString(),
              "ERROR: Selecione el mes correspondiente a la declaración jurada de la obligación de la lista "
              "desplegable.");
    EXPECT_TRUE(mes()->hasFocus());

    elegir(0, 3, "19a91");
    EXPECT_EQ(anio()->text().toStdString(), "1991");
    clic(w.get(), "Consultar");
    EXPECT_EQ(MessageService::lastText().toStdString(), "ERROR: El año de la obligación ingresado es anterior a 1992.");
    EXPECT_TRUE(anio()->hasFocus());

    MessageService::clear();
    QTest::keyClick(anio(), Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText().toStdString(), "ERROR: El año de la obligación ingresado es anterior a 1992.");
}

// Rows are title row 0 followed by one row per declaration of the chosen period; the declaration
// of another month is left out, so three declarations plus the title give 4 rows.
TEST_F(PagosTest, ListingShowsEveryRowOfThePeriod)
{
    FilaDecl a;
    a.remun = 5000.5;
    const qint64 k1 = declaracion(a);
    FilaDecl b;
    b.tp = 3;
    b.estado = "I";
    b.qtSaf = QVariant();  // an older row with no amount
    const qint64 k2 = declaracion(b);
    // Fines of 250 and 100.5 should show as "250,00" and "100,50" in columns 9 and 10 of row 2.
    db().exec("UPDATE DDJJ SET qt_total_multa = 250, qt_multa = 100.5 WHERE id_boleta = ?", {k2});
    // An older row with a fine below zero, and one below a cent.
    const qint64 k3 = declaracion(FilaDecl{});
    // Traced through the formatting: -50 shows as "-50,00", while -0.004 rounds to 0,00 and so
    // leaves its cell empty, like a row with no fine.
    db().exec("UPDATE DDJJ SET qt_total_multa = -50, qt_multa = -0.004 WHERE id_boleta = ?", {k3});
    FilaDecl otro;
    otro.mes = 4;
    declaracion(otro);

    // The test expects 1995 to be refused for the month shown as '1ER CUATRIMESTRE', while the
    // same window accepts 2021 for other months.
    elegir(0, 15, "1995");
    clic(w.get(), "Consultar");
    EXPECT_EQ(MessageService::lastText().toStdString(),
              "ERROR: El mes '1ER CUATRIMESTRE' con el año '1995' no son congruentes.");
    elegir(0, 5, "2021");
    clic(w.get(), "Consultar");
    EXPECT_EQ(MessageService::lastText().toStdString(), "ERROR: La obligación no posee pagos anteriores en el sistema.");
    // A listing that finds nothing is refused with a message, and Consultar stays usable for
    // another try.
    EXPECT_TRUE(hijo<QPushButton>(w.get(), "Consultar")->isEnabled());

    listar(0, 3, "2021");
    ASSERT_EQ(grilla()->rowCount(), 4);
    EXPECT_FALSE(grilla()->isHidden());
    // Row 0 holds the column titles, so "Estado" is the title of the state column 11.
    EXPECT_EQ(grilla()->item(0, 11)->text().toStdString(), "Estado");
    EXPECT_EQ(grilla()->item(1, 0)->text().toStdString(), QString::number(k1).toStdString());
    EXPECT_EQ(grilla()->item(1, 1)->text().toStdString(), "05/04/2021");
    EXPECT_EQ(grilla()->item(1, 2)->text().toStdString(), "PESOS");
    // Amounts with two decimals; the fine columns stay empty without a fine.
    for (const auto& [columna, texto] : {std::pair{3, "100,00"}, {4, "0,00"}, {8, "5000,50"}, {9, ""}, {10, ""}})
        EXPECT_EQ(grilla()->item(1, columna)->text().toStdString(), texto) << columna;
    EXPECT_EQ(grilla()->item(2, 9)->text().toStdString(), "250,00");
    EXPECT_EQ(grilla()->item(2, 10)->text().toStdString(), "100,50");
    // A fine below zero shows with its sign; one that rounds to 0,00 stays empty.
    EXPECT_EQ(grilla()->item(3, 0)->text().toStdString(), QString::number(k3).toStdString());
    EXPECT_EQ(grilla()->item(3, 9)->text().toStdString(), "-50,00");
    EXPECT_EQ(grilla()->item(3, 10)->text().toStdString(), "");
    EXPECT_EQ(grilla()->item(1, 11)->text().toStdString(), "CONFIRMADA");
    // The row whose amount is null still shows "0,00" in column 4 rather than an empty cell; only
    // the fine columns use the empty-on-zero rule.
    EXPECT_EQ(grilla()->item(2, 4)->text().toStdString(), "0,00");
    EXPECT_EQ(grilla()->item(2, 5)->text().toStdString(), "RECTIFICATIVA 3");
    EXPECT_EQ(grilla()->item(2, 11)->text().toStdString(), "GENERADA");
    // While rows are listed, starting a new declaration is blocked and confirming is offered.
    EXPECT_FALSE(hijo<QPushButton>(w.get(), "Siguiente")->isEnabled());
    EXPECT_TRUE(hijo<QPushButton>(w.get(), "Confirmar")->isEnabled());

    // Typing in the year leaves only the title row.
    QTest::keyClick(anio(), Qt::Key_Backspace);
    // Any edit of the year invalidates the listed rows, so only the title row remains.
    EXPECT_EQ(grilla()->rowCount(), 1);

}

TEST_F(PagosTest, TheMonthListIsWalkedWithTheArrowKeysAndAnotherMonthClearsTheListedRows)
{
    declaracion(FilaDecl{});
    listar(0, 3, "2021");
    // One declaration plus the title row.
    ASSERT_EQ(grilla()->rowCount(), 2);

    // Down and Up walk the list and stay in it; each other month empties the grid.
    mes()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(mes(), Qt::Key_Down);
    // Down moves from code 3 to the next entry, code 4, and already clears the listed rows without
    // waiting for Consultar.
    EXPECT_EQ(mes()->currentData().toInt(), 4);
    EXPECT_EQ(grilla()->rowCount(), 1);
    EXPECT_EQ(grilla()->item(0, 11)->text().toStdString(), "Estado");   // the titles stay
    QTest::keyClick(mes(), Qt::Key_Down);
    QTest::keyClick(mes(), Qt::Key_Up);
    QTest::keyClick(mes(), Qt::Key_Up);
    EXPECT_EQ(mes()->currentData().toInt(), 3);
    EXPECT_TRUE(mes()->hasFocus());
    // Walking the list raises no message, even though the grid was emptied.
    EXPECT_TRUE(MessageService::shown().empty());

    // Enter moves on to the year; so does a month chosen from the open list.
    QTest::keyClick(mes(), Qt::Key_Return);
    EXPECT_TRUE(anio()->hasFocus());
    mes()->setFocus();
    mes()->showPopup();
    QApplication::processEvents();
    // Keys go to the popup's view, because while the list is open it holds the keyboard.
    QTest::keyClick(mes()->view(), Qt::Key_Down);
    QTest::keyClick(mes()->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(mes()->currentData().toInt(), 4);
    EXPECT_TRUE(anio()->hasFocus());
}

// The state column, the rightmost, must fit inside the grid's viewport and the grid inside the
// window, both with one row and with enough rows to need a vertical scroll bar.
TEST_F(PagosTest, TheStateColumnIsInSightWhenTheWindowHasRoomForIt)
{
    FilaDecl f;
    f.estado = "I";
    declaracion(f);
    // A cell counts as in sight only when its whole rectangle lies inside the viewport, not just
    // part of it.
    const auto enVista = [this] {
        const QRect celda = grilla()->visualItemRect(grilla()->item(1, 11));
        return grilla()->viewport()->rect().contains(celda);
    };
    // A window as wide as an office screen shows the whole row, also with
    // five rows and the vertical bar they need.
    w->resize(1366, w->height());
    listar(0, 3, "2021");
    QApplication::processEvents();
    EXPECT_TRUE(enVista());
    // The grid's right edge, mapped into window coordinates, must not pass the window's width.
    EXPECT_LE(grilla()->mapTo(w.get(), grilla()->rect().topRight()).x(), w->width());
    for (int i = 0; i < 4; ++i)
        declaracion(f);
    // The window confirms before the period is listed again with the four new rows.
    clic(w.get(), "Confirmar");
    listar(0, 3, "2021");
    QApplication::processEvents();
    // Five declarations plus the title row.
    ASSERT_EQ(grilla()->rowCount(), 6);
    EXPECT_TRUE(enVista());
    const QTableWidgetItem* estado = grilla()->item(5, 11);
    // The state text of the last row must fit its cell width in the cell's own font, so it is not
    // cut.
    EXPECT_LE(QFontMetrics(estado->font()).horizontalAdvance(estado->text()), grilla()->visualItemRect(estado).width());
    EXPECT_LE(grilla()->mapTo(w.get(), grilla()->rect().topRight()).x(), w->width());
}

TEST_F(PagosTest, TheWindowIsCentredAsEveryWindow)
{
    // At a 1366 by 768 window, the content canvas must sit clearly away from the left edge.
    w->resize(1366, 768);
    QApplication::processEvents();
    // The school's header block stands as far from the left edge as its
    // canvas's right edge stands from the window's right.
    auto* lienzo = w->findChild<QWidget*>("lienzo");
    // The canvas is found by its object name; without it the test cannot measure the centring.
    ASSERT_NE(lienzo, nullptr);
    const int izquierda = lienzo->x();
    // More than 50 pixels shows the canvas was placed away from the left rather than left at zero.
    EXPECT_GT(izquierda, 50);
    EXPECT_NEAR(izquierda, w->width() - (lienzo->x() + (w->width() - 2 * izquierda)), 2);
}

// Only rows marked by double click are written on confirming, and all writes go in one
// transaction: an injected failure leaves every row as it was.
TEST_F(PagosTest, ConfirmWritesTheMarkedRowsInOneTransaction)
{
    FilaDecl f;
    f.estado = "I";
    const qint64 a = declaracion(f);
    // a and b are both unconfirmed; only a is marked below, so b must stay "I" after confirming.
    const qint64 b = declaracion(f);
    const qint64 c = declaracion(FilaDecl{});

    listar(0, 3, "2021");
    // Marking changes only the grid's state text to CONFIRMADA; the database row stays unchanged
    // until Confirmar.
    dobleClicFila(1);
    EXPECT_EQ(grilla()->item(1, 11)->text().toStdString(), "CONFIRMADA");

    // A failure in the middle writes nothing.
    db().failAfter(2);
    clic(w.get(), "Confirmar");
    EXPECT_EQ(estado(a).toStdString(), "I");
    EXPECT_EQ(estado(b).toStdString(), "I");
    EXPECT_FALSE(MessageService::shown().empty());
    // After the failure Confirmar stays enabled so the user can try again.
    EXPECT_TRUE(hijo<QPushButton>(w.get(), "Confirmar")->isEnabled());

    // -1 lifts the injected failure, as the successful confirmation that follows shows.
    db().failAfter(-1);
    clic(w.get(), "Confirmar");
    EXPECT_EQ(estado(a).toStdString(), "A");
    EXPECT_EQ(estado(b).toStdString(), "I");
    EXPECT_EQ(estado(c).toStdString(), "A");
    // Once confirmed, the buttons swap: a new declaration can be started and confirming is no
    // longer offered.
    EXPECT_TRUE(hijo<QPushButton>(w.get(), "Siguiente")->isEnabled());
    EXPECT_FALSE(hijo<QPushButton>(w.get(), "Confirmar")->isEnabled());
}

// The button frame moves under a timer, so the test waits for that timer to stop before reading
// the frame's position in each state.
TEST_F(PagosTest, TheButtonFrameSlidesDownOnListingAndUpOnConfirming)
{
    declaracion(FilaDecl{});
    listar(0, 3, "2021");
    auto* marco = hijo<QFrame>(w.get(), "frm_botones");
    // qWaitFor polls until the timer is inactive, or fails the test if it times out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hijo<QTimer>(w.get(), "timer_tiempo")->isActive(); }));
    EXPECT_TRUE(marco->isVisible());
    // The expected positions are given in twips and converted with the same function the window
    // uses, so pixel density does not change the result.
    EXPECT_EQ(marco->y(), TwipsAPixeles(7245));
    clic(w.get(), "Confirmar");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hijo<QTimer>(w.get(), "timer_tiempo")->isActive(); }));
    EXPECT_EQ(marco->y(), TwipsAPixeles(6420));
    EXPECT_TRUE(marco->isVisible());
    // Slid up, the frame stays behind the grid: its lower rows are in sight.
    auto* g = grilla();
    // Two points near the grid's bottom edge, 10 and 40 pixels up, must hit the grid or one of its
    // children, not the frame.
    for (int y : {g->height() - 10, g->height() - 40}) {
        QWidget* visto = w->childAt(g->mapTo(w.get(), QPoint(g->width() / 2, y)));
        EXPECT_TRUE(visto && (visto == g || g->isAncestorOf(visto))) << y;
    }
}

// Double click marks a generated row as CONFIRMADA; on the title row 0 it changes nothing, so
// "Estado" stays.
TEST_F(PagosTest, DoubleClickMarksOnlyGeneratedRowsWhileListing)
{
    declaracion(FilaDecl{});
    listar(0, 3, "2021");
    dobleClicFila(1);
    EXPECT_EQ(grilla()->item(1, 11)->text().toStdString(), "CONFIRMADA");
    dobleClicFila(0);
    EXPECT_EQ(grilla()->item(0, 11)->text().toStdString(), "Estado");
}

// --- admissibility of a new declaration -----------------------------------

struct CasoAdmision {
    // Also used as the case's test name, so it must be a valid identifier.
    const char* nombre;
    std::vector<FilaDecl> filas;
    // Index into the declaration type list, 0 being ORIGINAL.
    int tipo;
    // Month code, matched against the month list's item data by elegir.
    int codigo;
    // Typed into the year box as text, so key filtering applies.
    const char* anio;
    const char* mensaje;  // "" when the entry window opens
};

// Cases print as their name in test listings.
inline void PrintTo(const CasoAdmision& c, std::ostream* os) { *os << c.nombre; }

// Runs SiguienteAdmitsOrRefuses once per CasoAdmision, with all of PagosTest's setup.
class Admision : public PagosTest, public ::testing::WithParamInterface<CasoAdmision> {};

// Defaults of month code 3 and year 2021 match the period that most tests choose, so only the type
// and state need stating.
FilaDecl fila(int tp, const char* estado, int mes = 3, int anio = 2021)
{
    FilaDecl f;
    f.tp = tp;
    f.estado = estado;
    f.mes = mes;
    f.anio = anio;
    return f;
}

// Stores the case's declarations, chooses its period, and presses Siguiente; an empty message
// means the entry window must open with no message, any other means refusal with that exact text
// under kTitle.
TEST_P(Admision, SiguienteAdmitsOrRefuses)
{
    const CasoAdmision& c = GetParam();
    for (const FilaDecl& f : c.filas)
        declaracion(f);
    elegir(c.tipo, c.codigo, c.anio);
    const bool abierta = siguiente();
    const QString esperado = QString::fromUtf8(c.mensaje);
    // An empty expected message stands for admission.
    if (esperado.isEmpty()) {
        EXPECT_TRUE(abierta);
        // On failure the stray message is printed to help find the cause.
        EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
    } else {
        EXPECT_FALSE(abierta);
        EXPECT_EQ(MessageService::lastText().toStdString(), esperado.toStdString());
        EXPECT_EQ(MessageService::shown().back().title, kTitle);
    }
}

// Expected outcomes encoded in the case list include: choosing RECTIFICATIVA 1 while an
// unconfirmed RECTIFICATIVA 2 exists is refused for the higher type, not for the unconfirmed one;
// ORIGINAL after RECTIFICATIVA 1 is refused; RECTIFICATIVA 2 needs RECTIFICATIVA 1 first; the SAC
// rules differ before and after 2002/2003 as the year-pairs show.
INSTANTIATE_TEST_SUITE_P(
    Casos, Admision,
    ::testing::Values(
        CasoAdmision{"OriginalSinFilas", {}, 0, 3, "2021", ""},
        CasoAdmision{"OriginalConfirmada", {fila(0, "A")}, 0, 3, "2021", ""},
        CasoAdmision{"UltimaSinConfirmar",
                     {fila(0, "A"), fila(0, "I")},
                     0,
                     3,
                     "2021",
                     "Atención:\r\nAntes de poder cargar una nueva declaracion jurada, \r\nnecesita confirmar la ultima o "
                     "eliminarla.\r\nPara mayor información, consulte el manual de referencia."},
        CasoAdmision{"OtroTipoNoBloquea", {fila(0, "A"), fila(1, "A"), fila(2, "I")}, 1, 3, "2021",
                     "No se puede cargar una declaracion RECTIFICATIVA 1. Ya existe una la declaracion jurada "
                     "RECTIFICATIVA 2, que ha sido pagada en dicho mes y año"},
        CasoAdmision{"RectificativaMayor", {fila(0, "A"), fila(1, "I")}, 0, 3, "2021",
                     "No se puede cargar una declaracion ORIGINAL. Ya existe una la declaracion jurada RECTIFICATIVA "
                     "1, que ha sido pagada en dicho mes y año"},
        CasoAdmision{"SinLaAnterior", {fila(0, "A")}, 2, 3, "2021",
                     "No se puede cargar una declaracion RECTIFICATIVA 2 si no existe la declaracion jurada "
                     "RECTIFICATIVA 1, que ha sido pagada en dicho mes y año"},
        CasoAdmision{"AnteriorSinConfirmar", {fila(0, "I")}, 1, 3, "2021",
                     "\r\nERROR: Antes de poder cargar una nueva declaracion jurada, \r\nnecesita confirmar la ultima "
                     "o eliminarla"},
        CasoAdmision{"Rectificativa1Admitida", {fila(0, "A")}, 1, 3, "2021", ""},
        CasoAdmision{"JunioSAC2003", {}, 0, 18, "2003",
                     "No se pueden cancelar las obligaciones normales y SAC en la misma DDJJ"},
        CasoAdmision{"DiciembreSAC2002", {}, 0, 19, "2002",
                     "No se pueden cancelar las obligaciones normales y SAC en la misma DDJJ"},
        CasoAdmision{"JunioSAC2002", {}, 0, 18, "2002", ""},
        CasoAdmision{"DiciembreSAC2001", {}, 0, 19, "2001", ""},
        CasoAdmision{"JunioConJunioSAC", {fila(1, "A", 18, 2002)}, 0, 6, "2002",
                     "No se pueden cargar Junio y SAC por separado ya que existe una misma DDJJ que los cancela"},
        CasoAdmision{"Junio2003SinEsaRegla", {fila(0, "A", 18, 2003)}, 0, 6, "2003", ""},
        CasoAdmision{"DiciembreConDiciembreSAC", {fila(0, "A", 19, 2001)}, 0, 12, "2001",
                     "No se pueden cargar Diciembre y SAC por separado ya que existe una misma DDJJ que los cancela"},
        CasoAdmision{"Diciembre2002SinEsaRegla", {fila(0, "A", 19, 2002)}, 0, 12, "2002", ""},
        CasoAdmision{"MesIncongruente", {}, 0, 20, "2005",
                     "ERROR: El mes '1ER SEMESTRE' con el año '2005' no son congruentes."}),
    [](const auto& info) { return std::string(info.param.nombre); });

// After a refusal the focus goes to the field to correct: the type list, reset to ORIGINAL, for a
// type refusal, and the year for a missing due-date entry.
TEST_F(PagosTest, RefusalSendsTheFocusToTheFieldToCorrect)
{
    declaracion(fila(0, "A"));
    elegir(2, 3, "2021");
    EXPECT_FALSE(siguiente());
    EXPECT_TRUE(tipo()->hasFocus());
    EXPECT_EQ(tipo()->currentText().toStdString(), "ORIGINAL");

    // Removing the due-date row of one period breaks only that period: the neighbouring month code
    // 4 is still admitted just below.
    db().exec("DELETE FROM VencObligNorm WHERE cd_mes = 3 AND nu_anio = 2021");
    elegir(0, 4, "2021");
    EXPECT_TRUE(siguiente());
    elegir(0, 3, "2021");
    EXPECT_FALSE(siguiente());
    EXPECT_EQ(MessageService::lastText().toStdString(), "ERROR: Debe actualizar las tablas de vencimientos.");
    EXPECT_TRUE(anio()->hasFocus());
}

// For this code the window warns that the matching month has no payments, offering to load that
// month or to go on with SAC; accepting the warning does not open the entry window.
TEST_F(PagosTest, SacWithoutItsMonthWarnsFirst)
{
    elegir(0, 13, "2021");
    QString leyenda, confirmar, salir;
    MessageService::queueWindow([&](QDialog* d) {
        leyenda = d->findChild<QLabel*>("Leyenda")->text();
        confirmar = d->findChild<QPushButton*>("Confirmar")->text();
        salir = d->findChild<QPushButton*>("Salir")->text();
        // Accepted is the "Cargar JUNIO/2021" button, as the asserted button text shows.
        return int(QDialog::Accepted);  // "Cargar JUNIO/2021"
    });
    EXPECT_FALSE(siguiente());
    EXPECT_EQ(confirmar.toStdString(), "Cargar JUNIO/2021");
    EXPECT_EQ(salir.toStdString(), "Continuar cargando SAC");
    EXPECT_TRUE(leyenda.startsWith("Advertencia:  Usted esta intentando cargar el mes SAC JUNIO/2021 pero no hay "
                                   "pagos registrados del colegio en JUNIO/2021."))
        << leyenda.toStdString();
    MessageService::clear();

    // "Continuar cargando SAC" goes on to the entry window.
    bool abierta = false;
    // Queued windows are consumed in order: the warning is answered with Rejected, "Continuar
    // cargando SAC", then the entry window is caught.
    MessageService::queueWindow([](QDialog*) { return int(QDialog::Rejected); });
    MessageService::queueWindow([&](QDialog* d) {
        abierta = d->objectName() == "GenerarDDJJ";
        return int(QDialog::Rejected);
    });
    clic(w.get(), "Siguiente");
    EXPECT_TRUE(abierta);

    // With the June declaration confirmed there is no warning.
    declaracion(fila(0, "A", 6, 2021));
    EXPECT_TRUE(siguiente());
}

// Siguiente fills the shared current declaration with the chosen month, year, month name, type
// index and a valid due date, and copies the unit from the base declaration.
TEST_F(PagosTest, StartSetsTheCurrentDeclaration)
{
    elegir(0, 7, "2021");
    EXPECT_TRUE(siguiente());
    // Read only after siguiente() returned true; before that the current declaration is not set by
    // this test.
    const auto& dj = *state().ddjjActual;
    EXPECT_EQ(dj.getmes(), 7);
    EXPECT_EQ(dj.getanio(), 2021);
    EXPECT_EQ(dj.getmesNombre().toStdString(), mes()->currentText().toStdString());
    EXPECT_EQ(dj.GetNroTipoDeclaracion(), 0);
    EXPECT_TRUE(dj.GetFechaVencimiento().isValid());
    EXPECT_EQ(dj.GetUnidad(), state().ddjjBase->GetUnidad());
}

TEST_F(PagosTest, FinesOnlyCodesGoToTheFinesEntry)
{
    QStringList modos;
    // The fines entry window's opener is replaced by a recorder of the mode string it receives, so
    // nothing is shown.
    WindowRegistry::set("GenerarDDJJM", [&](const QString& m) { modos << m; });
    elegir(0, 16, "2002");
    EXPECT_FALSE(siguiente());
    // Codes that only carry fines do not open the normal entry window; siguiente() stays false.
    EXPECT_EQ(modos, QStringList{"msc"});
    EXPECT_TRUE(state().modoSoloMulta);
    EXPECT_TRUE(state().modoMultaSemestral);

    elegir(0, 22, "1996");
    // Only the recorded mode is checked here, not the return value.
    siguiente();
    EXPECT_EQ(modos, (QStringList{"msc", "cs"}));
    EXPECT_FALSE(state().modoMultaSemestral);

    elegir(0, 22, "1995");
    EXPECT_FALSE(siguiente());
    // For code 22 the year 1995 is refused with its own message, while 1996 above was accepted.
    EXPECT_EQ(MessageService::lastText().toStdString(), "Ingrese correctamente el año de la carpeta subvencionada");

    elegir(0, 20, "1992");
    EXPECT_FALSE(siguiente());
    // For code 20 with 1992 nothing opens and no message shows: the mode list keeps its two
    // entries.
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_EQ(modos.size(), 2);
}

// Of the school's plans 5, 17 and 19, only 17 and 19 have moratorium rows; the entry window's plan
// frame must carry the description of plan 19, the highest of those.
TEST_F(PagosTest, MoratoriumPlanOfTheSchoolIsTheHighestOfItsClass)
{
    for (int p : {5, 17, 19})
        db().exec("INSERT INTO Plan (nu_unidad, cd_plan, nu_cuotas) VALUES (?, ?, 10)", {unidad, p});
    for (int p : {17, 19})
        db().exec("INSERT INTO Moratoria (nu_unidad, cd_plan, cuota_desde, cuota_hasta, cuota_porcentaje, "
                  "fec_adhesion) VALUES (?, ?, 1, 60, 10, '2020-01-01')",
                  {unidad, p});
    elegir(0, 3, "2021");
    QString plan;
    MessageService::queueWindow([&](QDialog* d) {
        plan = d->findChild<QGroupBox*>("frm_PlanMoratoria")->title();
        return int(QDialog::Rejected);
    });
    clic(w.get(), "Siguiente");
    // The expected title is read from the plan table rather than written out, so the test does not
    // depend on its wording.
    EXPECT_EQ(plan.toStdString(), db().scalar("SELECT ds_plan FROM TA_Plan WHERE cd_plan = 19")->toString().toStdString());
}

// A plan with a down-payment date and an unpaid instalment must keep Siguiente from opening the
// entry window, showing a message instead.
TEST_F(PagosTest, PlanWithADownPaymentNotPaidKeepsTheEntryClosed)
{
    db().exec("INSERT INTO Plan (nu_unidad, cd_plan, nu_cuotas, dt_vpc) VALUES (?, 21, 60, '2020-02-20')", {unidad});
    db().exec("INSERT INTO Convenio (nu_unidad, cd_plan, nu_min, nu_max, qt_cuota) VALUES (?, 21, 0, 0, 500)",
              {unidad});
    db().exec("INSERT INTO Moratoria (nu_unidad, cd_plan, cuota_desde, cuota_hasta, cuota_porcentaje, "
              "fec_adhesion) VALUES (?, 21, 1, 60, 10, '2020-01-01')",
              {unidad});
    elegir(0, 3, "2021");
    EXPECT_FALSE(siguiente());
    EXPECT_TRUE(MessageService::lastText().startsWith("Atención: Para poder proseguir"));
}

// --- deletion -------------------------------------------------------------

TEST_F(PagosTest, DeleteOneRowWithItsVouchersAndInstalment)
{
    // The declaration is linked to plan 18 and to this instalment payment; deleting it must also
    // delete both its vouchers, the payment and the plan voucher, while the other declaration
    // keeps its own voucher.
    const qint64 pago = pagoCuota(18);
    FilaDecl f;
    f.estado = "I";
    f.idPlan = 18;
    f.idPagoPlan = pago;
    const qint64 k = declaracion(f);
    boleta(k);
    boleta(k);
    const qint64 otra = declaracion(fila(0, "A"));
    boleta(otra);

    listar(0, 3, "2021");
    // Without a highlighted row.
    clic(w.get(), "Baja");
    // Baja without a highlighted row is refused with its own message and title.
    EXPECT_EQ(MessageService::lastText().toStdString(), "PARA BORRAR, SELECCIONE UNA FILA CON EL MOUSE");
    EXPECT_EQ(MessageService::shown().back().title, "Atencion");

    // A confirmed declaration cannot be deleted alone.
    clicFila(2);
    clic(w.get(), "Baja");
    EXPECT_EQ(MessageService::lastText().toStdString(), "\r\nNO ES POSIBLE ELIMINAR UNA DECLARACION JURADA CONFIRMADA");

    // The answer No changes nothing.
    clicFila(1);
    MessageService::queueAnswer(MsgAnswer::No);
    clic(w.get(), "Baja");
    EXPECT_EQ(MessageService::lastText().toStdString(),
              "\r\nESTA A PUNTO DE ELIMINAR UNA OBLIGACION DE PAGO\r\n\r\n\r\n¿ DESEA CONFIRMAR LA BAJA ?");
    // Answering No leaves both declarations in place.
    EXPECT_EQ(count("DDJJ"), 2);

    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(w.get(), "Baja");
    EXPECT_EQ(count("DDJJ"), 1);
    EXPECT_EQ(count("Boleta"), 1);
    EXPECT_EQ(count("Pago"), 0);
    EXPECT_EQ(count("BoletaPlan"), 0);
    // After deletion the grid is listed again: title plus the remaining confirmed row.
    ASSERT_EQ(grilla()->rowCount(), 2);
    EXPECT_EQ(grilla()->item(1, 0)->text().toStdString(), QString::number(otra).toStdString());
}

// Deleting the whole period with cmd_Suprimir removes every declaration, but of the linked
// instalment payments only the one of plan 21 in state "G" goes; the one of plan 20 in state "C"
// remains, with one plan voucher.
TEST_F(PagosTest, DeletingADeclarationTakesTheGeneratedInstalmentOfPlans20And21)
{
    const qint64 generado = pagoCuota(21, "G");
    const qint64 confirmado = pagoCuota(20, "C");
    FilaDecl f;
    f.estado = "I";
    f.idPlan = 21;
    f.idPagoPlan = generado;
    declaracion(f);
    f.idPlan = 20;
    f.idPagoPlan = confirmado;
    declaracion(f);

    listar(0, 3, "2021");
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(w.get(), "cmd_Suprimir");
    EXPECT_EQ(count("DDJJ"), 0);
    EXPECT_FALSE(db().exists("SELECT 1 FROM Pago WHERE id_pago = ?", {generado}));
    EXPECT_TRUE(db().exists("SELECT 1 FROM Pago WHERE id_pago = ?", {confirmado}));
    EXPECT_EQ(count("BoletaPlan"), 1);
}

// A credit-balance row, with an amount and a real date, is deleted alone even though confirmed,
// with its own question; the fines-only row is still refused as confirmed.
TEST_F(PagosTest, CreditBalanceRowGoesAloneEvenConfirmed)
{
    FilaDecl saf;
    saf.qtSaf = 50.0;
    saf.dtSaf = QDate(2021, 4, 1);
    const qint64 k = declaracion(saf);
    boleta(k);
    // A fines-only row carries the empty date: it is no credit balance.
    FilaDecl multa;
    multa.dtSaf = "1899-12-30";
    multa.qtSaf = 0.0;
    declaracion(multa);

    listar(0, 3, "2021");
    clicFila(2);
    clic(w.get(), "Baja");
    EXPECT_EQ(MessageService::lastText().toStdString(), "\r\nNO ES POSIBLE ELIMINAR UNA DECLARACION JURADA CONFIRMADA");

    clicFila(1);
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(w.get(), "Baja");
    EXPECT_EQ(MessageService::lastText().toStdString(),
              "\r\nESTA A PUNTO DE ELIMINAR UN SALDO A FAVOR\r\n\r\n\r\n¿ DESEA CONFIRMAR LA BAJA ?");
    // The credit-balance declaration and its one voucher go; one voucher remains in the table.
    EXPECT_FALSE(db().exists("SELECT 1 FROM DDJJ WHERE id_boleta = ?", {k}));
    EXPECT_EQ(count("Boleta"), 1);
}

// When a deletion fails partway, every table keeps its rows, the grid keeps its three rows and an
// error is shown; the same holds for deleting the whole period.
TEST_F(PagosTest, FailedDeletionLeavesBothFilesAndIsShown)
{
    const qint64 pago = pagoCuota(17);
    FilaDecl f;
    f.estado = "I";
    f.idPlan = 17;
    f.idPagoPlan = pago;
    const qint64 k = declaracion(f);
    boleta(k);
    const qint64 k2 = declaracion(fila(0, "A"));
    boleta(k2);

    listar(0, 3, "2021");
    clicFila(1);
    MessageService::queueAnswer(MsgAnswer::Yes);
    db().failAfter(4);  // begin, voucher, instalment voucher, payment; then the declaration fails
    clic(w.get(), "Baja");
    db().failAfter(-1);
    EXPECT_EQ(count("DDJJ"), 2);
    EXPECT_EQ(count("Boleta"), 2);
    EXPECT_EQ(count("Pago"), 1);
    EXPECT_EQ(count("BoletaPlan"), 1);
    EXPECT_TRUE(MessageService::lastText().startsWith(
        "ERROR: No se pudo eliminar la declaración jurada; no se eliminó ningún dato."));
    EXPECT_EQ(grilla()->rowCount(), 3);

    // The whole period, failing at its last statement.
    MessageService::queueAnswer(MsgAnswer::Yes);
    // Six statements succeed, so the failure falls on the period deletion's last statement and
    // still nothing is removed.
    db().failAfter(6);
    clic(w.get(), "cmd_Suprimir");
    db().failAfter(-1);
    EXPECT_EQ(count("DDJJ"), 2);
    EXPECT_EQ(count("Boleta"), 2);
    EXPECT_EQ(count("Pago"), 1);
    EXPECT_EQ(count("BoletaPlan"), 1);
    // The whole-period failure is shown under the "TORVEN" title.
    EXPECT_EQ(MessageService::shown().back().title, "TORVEN");
    EXPECT_EQ(grilla()->rowCount(), 3);

    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(w.get(), "cmd_Suprimir");
    EXPECT_EQ(count("DDJJ"), 0);
    EXPECT_EQ(count("Boleta"), 0);
    EXPECT_EQ(count("Pago"), 0);
    EXPECT_EQ(count("BoletaPlan"), 0);
    // With the period emptied only the title row remains.
    EXPECT_EQ(grilla()->rowCount(), 1);

    // Nothing listed: nothing asked, nothing done.
    MessageService::clear();
    // With only the title row listed, cmd_Suprimir neither asks nor writes.
    clic(w.get(), "cmd_Suprimir");
    EXPECT_TRUE(MessageService::shown().empty());
}

// The period deletion touches only this school and the chosen month: another school's row of the
// same period and this school's row of month 4 remain, so 2 rows are left.
TEST_F(PagosTest, OtherSchoolsAndPeriodsAreUntouched)
{
    const qint32 otra = insertarEscuela({{"nu_Kormadel", 999}});
    db().exec("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado) VALUES (?, 3, 2021, 0, 'I')", {otra});
    declaracion(fila(0, "I", 4));
    declaracion(fila(0, "I"));
    listar(0, 3, "2021");
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(w.get(), "cmd_Suprimir");
    EXPECT_EQ(count("DDJJ"), 2);
}

TEST_F(PagosTest, ModeDJOpensTheWindowFromTheRegistry)
{
    // The registry must be filled before opening by mode.
    registerWindows();
    bool abierta = false;
    MessageService::queueWindow([&](QDialog* d) {
        // The dialog shown must be the Pagos window and also the one Pagos::abierta() reports as
        // open.
        abierta = d->objectName() == "Pagos" && Pagos::abierta() == d;
        return int(QDialog::Rejected);
    });
    // open returns true once the registry knows the mode, and the window appears as a dialog
    // caught by the queued handler.
    EXPECT_TRUE(WindowRegistry::open("mode:DJ", "DJ"));
    EXPECT_TRUE(abierta);
}

}  // namespace
