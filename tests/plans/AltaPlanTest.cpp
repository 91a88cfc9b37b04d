// The plan creation window driven as a user drives it, and the rows a
// confirmed plan writes.
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "PlanesFixture.h"
#include "plans/AltaPlan.h"
#include "plans/GrabacionPlan.h"

using namespace torven;
using namespace torven::test;

namespace {

// Each test gets a new AltaPlan that is shown and active, with the clock fixed at 10/03/2023.
class AltaPlanTest : public PlanesTest {
protected:
    void SetUp() override
    {
        PlanesTest::SetUp();
        // Fixes the dates that the window derives from today, such as the 31/03/2023 first due
        // date that the layout table expects for code 15.
        Clock::set(QDate(2023, 3, 10));
        w = std::make_unique<AltaPlan>();
        activar(w.get());
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture tears down what it set up.
        w.reset();
        PlanesTest::TearDown();
    }
    QLineEdit* caja(const char* n) { return hijo<QLineEdit>(w.get(), n); }
    QCheckBox* casilla(const char* n) { return hijo<QCheckBox>(w.get(), n); }
    QWidget* control(const char* n) { return hijo<QWidget>(w.get(), n); }
    void elegir(int cd) { elegirPlan(w.get(), cd); }
    // Returns the object name of the widget that has the focus, or an empty string when no widget
    // has it. Tests use it to follow where Enter and Tab send the user.
    QString foco() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // Gives a box the focus and types, each key going where the focus is
    // (a full day box hands on to the month), then presses Enter.
    void teclear(const char* n, const QString& t, bool enter = true)
    {
        caja(n)->setFocus();
        escribir(t);
        // Enter goes to whatever has the focus after typing, which may no longer be box n.
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Leaves the box that has the focus as a user does, with Tab.
    void salir() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    // Reads the day, month and year boxes base(0), base(1) and base(2) and joins them with "/".
    // Empty boxes give "//", which is how the tables write "no date".
    QString fecha(const char* base)
    {
        QStringList p;
        for (int i = 0; i < 3; ++i)
            p << caja(QString("%1(%2)").arg(base).arg(i).toLatin1().constData())->text();
        return p.join("/");
    }
    // Plan 17 typed key by key as far as "Confirmar": adhesion 15/03/2021,
    // `cuotas` instalments, 10 average posts, the first situation, 25 %.
    void moratoriaHastaConfirmar(const QString& cuotas)
    {
        const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
        elegir(17);
        teclear("FechaAd(0)", "15032021");
        // ASSERT_EQ in a helper only leaves the helper. For that reason callers wrap this helper
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(foco(), "cantCuota");
        escribir(cuotas);
        enter();
        escribir("10");
        enter();
        // Down on the situation list picks an entry, and the Enter after it confirms the choice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        enter();
        escribir("25");
        enter();
        // Entering 25 as the percentage moves the focus to "Agregar", and pressing Enter on it
        // moves the focus to "Confirmar" ("Alta").
        ASSERT_EQ(foco(), "cmd_agrega_cuota");
        enter();   // "Agregar"
        ASSERT_EQ(foco(), "Alta");
    }
    // Only the day box is tested; its enabled state stands for the whole date.
    bool fechaHabilitada(const char* base)
    {
        return caja(QString("%1(0)").arg(base).toLatin1().constData())->isEnabled();
    }

    // What the user sees of the window: each named control, whether it shows,
    // whether it takes input, and its text, tick, choice or cells.
    static std::string vista(QWidget* ventana)
    {
        QStringList v;
        for (QWidget* c : ventana->findChildren<QWidget*>()) {
            const QString n = c->objectName();
            // Unnamed children and Qt's own "qt_" internals are left out, so only the controls the
            // window names are compared.
            if (n.isEmpty() || n.startsWith("qt_"))
                continue;
            // isVisibleTo(ventana) judges visibility against the window itself, so a snapshot does
            // not depend on whether the window is on screen.
            QString t = n + (c->isVisibleTo(ventana) ? " shown" : " hidden") + (c->isEnabled() ? "" : " disabled");
            if (auto* e = qobject_cast<QLineEdit*>(c))
                t += " [" + e->text() + "]";
            else if (auto* b = qobject_cast<QCheckBox*>(c))
                t += b->isChecked() ? " ticked" : " unticked";
            else if (auto* l = qobject_cast<QComboBox*>(c))
                t += " [" + l->currentText() + "]";
            else if (auto* r = qobject_cast<QLabel*>(c))
                t += " [" + r->text() + "]";
            else if (auto* g = qobject_cast<QTableWidget*>(c))
                t += " [" + celdas(g).join(" / ") + "]";
            v << t;
        }
        // Sorting makes the snapshot independent of the order findChildren returns, so two
        // snapshots differ only when a control's state differs.
        v.sort();
        return v.join("\n").toStdString();
    }

    std::unique_ptr<AltaPlan> w;
};

TEST_F(AltaPlanTest, EachPlanCodeLaysOutItsFields)
{
    // One row per plan code. It gives the frames shown, the first due date and whether it is
    // editable, the instalment value box, the Contado and Anticipo boxes, the advance amount box,
    // and where the focus lands.
    const struct {
        int cd;
        bool convenio, moratoria, adhesion, cargos;   // frames shown
        QString vencimiento;
        bool vencHabilitado;
        QString valor;
        bool valorHabilitado, contado, anticipo, anticipoMarcado, monto;
        const char* foco;
    } casos[] = {
        {1, true, false, false, false, "//", true, "0", false, false, false, false, false, "cantCuota"},
        {3, true, false, false, false, "17/05/2002", false, "", true, false, false, false, false, "cantCuota"},
        {4, true, false, false, false, "20/05/2004", false, "", true, false, false, false, false, "cantCuota"},
        {7, true, false, false, false, "20/03/2007", false, "", true, true, true, false, true, "desplan"},
        {6, true, false, false, false, "//", true, "", true, true, true, false, true, "desplan"},
        {15, true, false, false, false, "31/03/2023", true, "", true, false, false, false, false, "cantCuota"},
        {17, false, true, true, true, "//", false, "0", false, true, false, false, false, "FechaAd(0)"},
        {20, false, true, true, true, "//", false, "0", false, true, false, false, false, "FechaAd(0)"},
        {21, false, true, true, true, "//", false, "0", false, true, false, true, true, "TextAnticipo"},
        {22, false, true, true, false, "//", false, "", true, true, false, false, false, "FechaAd(0)"},
        {23, false, true, false, false, "//", false, "", true, false, false, false, false, "cantCuota"},
        {33, false, true, true, false, "//", true, "", true, true, true, false, true, "FechaAd(0)"},
    };
    // In this order each code starts from what the previous one left.
    for (const auto& c : casos) {
        // Names the plan code in any failure from this pass.
        SCOPED_TRACE(c.cd);
        elegir(c.cd);
        EXPECT_EQ(control("frmcuota")->isVisibleTo(w.get()), c.convenio);
        EXPECT_EQ(control("frm_moratoria_var")->isVisibleTo(w.get()), c.moratoria);
        EXPECT_EQ(control("frm_FAdhesion")->isVisibleTo(w.get()), c.adhesion);
        EXPECT_EQ(control("frm2")->isVisibleTo(w.get()), c.cargos);
        // Among these codes the convenio frame takes input only for code 1.
        EXPECT_EQ(control("frmcuota")->isEnabled(), c.cd == 1);
        EXPECT_EQ(fecha("FechaVCuo1"), c.vencimiento);
        EXPECT_EQ(fechaHabilitada("FechaVCuo1"), c.vencHabilitado);
        EXPECT_EQ(caja("valorCuota")->text(), c.valor);
        EXPECT_EQ(caja("valorCuota")->isEnabled(), c.valorHabilitado);
        EXPECT_EQ(casilla("Contado")->isEnabled(), c.contado);
        EXPECT_EQ(casilla("Anticipo")->isEnabled(), c.anticipo);
        EXPECT_EQ(casilla("Anticipo")->isChecked(), c.anticipoMarcado);
        EXPECT_EQ(caja("TextAnticipo")->isEnabled(), c.monto);
        EXPECT_EQ(foco(), c.foco);
    }
    // Back on code 1, the first range starts at "1" and is locked. No message was shown at any
    // step of the table.
    elegir(1);
    EXPECT_EQ(caja("min")->text(), "1");
    EXPECT_FALSE(caja("min")->isEnabled());
    EXPECT_TRUE(MessageService::shown().empty());
    // Codes 34 to 37 are not offered.
    auto* lista = hijo<QComboBox>(w.get(), "desplan");
    // The list leaves out codes 34 to 37 but still offers 33, so the codes are filtered out by
    // value rather than cut off at a count.
    for (int cd = 34; cd <= 37; ++cd)
        EXPECT_EQ(lista->findData(cd), -1);
    EXPECT_NE(lista->findData(33), -1);
}

TEST_F(AltaPlanTest, AdhesionRefusalsOfPlansTheSchoolHas)
{
    // The school already has a moratorium plan 22 and a plan 7. Those two plans lead to the two
    // refusals below.
    moratoria(22, 1, 12, 0);
    plan(7, 12, 300);
    const struct {
        int cd;
        QString texto;
    } casos[] = {
        {21, "ERROR: El establecimiento ya esta adherido a un plan \r\n              de la Resolucion 05/2015. "},
        {6, "ERROR: No es posible seleccionar la Resolución 19/06, pues usted ya esta adherido a la Resolución 20/06. "},
    };
    // Each refusal shows exactly its message, with the spacing and "\r\n" as stored. It also
    // clears the choice in the list and puts the focus back on the list.
    for (const auto& c : casos) {
        MessageService::clear();
        elegir(c.cd);
        EXPECT_EQ(textos(), QStringList({c.texto}));
        EXPECT_EQ(hijo<QComboBox>(w.get(), "desplan")->currentIndex(), -1);
        EXPECT_EQ(foco(), "desplan");
    }
}

TEST_F(AltaPlanTest, CheckBoxesExcludeEachOtherAndSetTheFields)
{
    elegir(6);
    // Ticking Contado unticks Anticipo and locks the value, count and first due date, leaving only
    // the amount box, which takes the focus. Ticking Anticipo then reverses this.
    casilla("Contado")->setChecked(true);
    EXPECT_FALSE(casilla("Anticipo")->isChecked());
    EXPECT_FALSE(caja("valorCuota")->isEnabled());
    EXPECT_FALSE(caja("cantCuota")->isEnabled());
    EXPECT_FALSE(fechaHabilitada("FechaVCuo1"));
    EXPECT_EQ(foco(), "TextAnticipo");
    casilla("Anticipo")->setChecked(true);
    EXPECT_FALSE(casilla("Contado")->isChecked());
    EXPECT_TRUE(caja("valorCuota")->isEnabled());
    EXPECT_TRUE(fechaHabilitada("FechaVCuo1"));

    // A moratorium plan of one instalment is paid at once.
    elegir(18);
    // Code 18 with a count of 1 is paid at once. Contado gets ticked, the percentage box shows
    // "CONTADO" and is locked, and the range becomes 001 to 001.
    teclear("cantCuota", "1", false);
    salir();
    EXPECT_TRUE(casilla("Contado")->isChecked());
    EXPECT_EQ(caja("msk_porcentaje")->text(), "CONTADO");
    EXPECT_FALSE(caja("msk_porcentaje")->isEnabled());
    EXPECT_EQ(caja("msk_cuota_desde_moratoria_var")->text(), "001");
    EXPECT_EQ(caja("msk_cuota_hasta_moratoria_var")->text(), "001");
    elegir(18);
    // With 24 instalments the value is fixed at 0 and locked. The range end is padded to three
    // digits, "024".
    teclear("cantCuota", "24", false);
    salir();
    EXPECT_EQ(caja("valorCuota")->text(), "0");
    EXPECT_FALSE(caja("valorCuota")->isEnabled());
    EXPECT_EQ(caja("msk_cuota_hasta_moratoria_var")->text(), "024");

    // Class 4: the count sets the first due date from the adhesion date.
    elegir(33);
    // Adhesion on 10/08/2021 with 6 instalments gives a first due date of 31/08/2021 here.
    teclear("FechaAd(0)", "10082021");
    teclear("cantCuota", "6", false);
    salir();
    EXPECT_EQ(fecha("FechaVCuo1"), "31/08/2021");
    MessageService::clear();
    // With Anticipo ticked the same count of 6 is refused with a warning, and the first due date
    // is emptied to "//".
    casilla("Anticipo")->setChecked(true);
    teclear("cantCuota", "6", false);
    salir();
    EXPECT_EQ(textos(), QStringList({"Atención: El plan seleccionado junto a la cantidad de cuotas (entre 2 y 12) "
                                     "especificada no requiere pago de Anticipo."}));
    EXPECT_EQ(fecha("FechaVCuo1"), "//");
}

TEST_F(AltaPlanTest, AdhesionDateChecksAndPresetOfTheFirstDueDate)
{
    elegir(17);
    // Each case sets the three adhesion boxes and presses Enter on the year box. In order: an
    // empty year, a two-digit year, 29/02 in a year that is not a leap year, and a year past the
    // interest table. The last case sends the focus to SALIR instead of back to the year.
    const struct {
        QString dia, mes, anio, texto;
        const char* foco;
    } casos[] = {
        {"15", "03", "", "ERROR: Ingrese el año de la fecha de Adhesion al plan.", "FechaAd(2)"},
        {"15", "03", "21", "ERROR: Ingrese el año de la fecha de Adhesion al plan con cuatro dígitos.", "FechaAd(2)"},
        {"29", "02", "2021", "ERROR: Ingrese una fecha de Adhesion al plan valida.", "FechaAd(2)"},
        {"15", "03", "2031", "ERROR: Debe actualizar la tabla de intereses compensatorios.", "SALIR"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        MessageService::clear();
        caja("FechaAd(0)")->setText(c.dia);
        caja("FechaAd(1)")->setText(c.mes);
        caja("FechaAd(2)")->setText(c.anio);
        caja("FechaAd(2)")->setFocus();
        QTest::keyClick(caja("FechaAd(2)"), Qt::Key_Return);
        EXPECT_EQ(textos().value(0), c.texto);
        EXPECT_EQ(foco(), c.foco);
    }
    MessageService::clear();
    // An empty day box is refused with its own message before the other parts are looked at.
    caja("FechaAd(0)")->clear();
    caja("FechaAd(0)")->setFocus();
    QTest::keyClick(caja("FechaAd(0)"), Qt::Key_Return);
    EXPECT_EQ(textos(), QStringList({"ERROR: Ingrese el dato de la fecha de Adhesion al plan."}));
    // A valid date presets the month's due date and moves on.
    MessageService::clear();
    teclear("FechaAd(0)", "15032021");
    EXPECT_TRUE(MessageService::shown().empty());
    // Here 15/03/2021 presets the first due date to 10/04/2021.
    EXPECT_EQ(fecha("FechaVCuo1"), "10/04/2021");
    EXPECT_EQ(foco(), "cantCuota");
    // Leaving the date for another field checks it as Enter does.
    MessageService::clear();
    caja("FechaAd(0)")->setText("29");
    caja("FechaAd(1)")->setText("02");
    caja("FechaAd(2)")->setFocus();
    // Tab out of the year box runs the same check as Enter, so the invalid 29/02 is refused again.
    salir();
    EXPECT_EQ(textos(), QStringList({"ERROR: Ingrese una fecha de Adhesion al plan valida."}));
}

TEST_F(AltaPlanTest, AmountBoxesTakeDigitsAndOneComma)
{
    elegir(7);
    casilla("Anticipo")->setChecked(true);
    // Each case types the keys one by one and gives what the box keeps. Letters and dots are
    // dropped, a second comma is ignored, and at most two decimals stay. For example, "1a2.5,3"
    // keeps "12,53". In the advance box, "1234567" stops at six digits, "123456".
    const struct {
        const char* caja;
        QString tecleado, queda;
    } casos[] = {
        {"TextAnticipo", "1234567", "123456"},
        {"TextAnticipo", "12,345", "12,34"},
        {"TextAnticipo", "1a2.5,3", "12,53"},
        {"valorCuota", "1234,567", "1234,56"},
        {"valorCuota", "x12,3,4", "12,34"},
    };
    for (const auto& c : casos) {
        caja(c.caja)->clear();
        teclear(c.caja, c.tecleado, false);
        EXPECT_EQ(caja(c.caja)->text(), c.queda) << c.caja << " " << c.tecleado.toStdString();
    }
    MessageService::clear();
    // Enter on the empty advance box is refused and keeps the focus there.
    caja("TextAnticipo")->clear();
    teclear("TextAnticipo", "");
    EXPECT_EQ(textos(), QStringList({"ERROR: Ingrese el Valor del Contado/Anticipo. "}));
    EXPECT_EQ(foco(), "TextAnticipo");
}

TEST_F(AltaPlanTest, ConvenioRangeEditorRefusesAndKeepsTheList)
{
    elegir(1);
    // Entering the count moves on to the first due date day box.
    teclear("cantCuota", "24");
    EXPECT_EQ(foco(), "FechaVCuo1(0)");
    // The first range starts at 1, which the window keeps locked.
    teclear("max", "12");
    teclear("valorcuotaconv", "1500,5");
    // A value entered in the range editor moves the focus to "Agregar".
    EXPECT_EQ(foco(), "agregarConv");
    clic(w.get(), "agregarConv");
    EXPECT_TRUE(MessageService::shown().empty());
    // After the first range 1 to 12 is added, the minimum box takes input for the next range and
    // gets the focus.
    EXPECT_EQ(foco(), "min");
    EXPECT_TRUE(caja("min")->isEnabled());
    // Each case fills the three range boxes and presses "Agregar". It gives the refusal and the
    // box that gets the focus. A lone comma counts as a value to verify, not as an empty one. A
    // maximum of 30 passes the 24 instalments of the plan.
    const struct {
        QString min, max, valor, texto;
        const char* foco;
    } casos[] = {
        {"", "24", "100", "ERROR: Ingrese el Rango Mínimo de la Cuota. ", "min"},
        {"13", "", "100", "ERROR: Ingrese el Rango Máximo de la Cuota. ", "max"},
        {"13", "24", "", "ERROR: Ingrese el Valor de la Cuota. ", "valorcuotaconv"},
        {"13", "24", ",", "ERROR: Verifique el Valor de la Cuota. ", "valorcuotaconv"},
        {"18", "15", "100", "ERROR: El Rango Máximo debe ser mayor o igual al Rango Mínimo. ", "min"},
        {"13", "30", "100", "ERROR: El Rango Máximo debe ser menor o igual al número total de cuotas del Plan. ", "max"},
    };
    for (const auto& c : casos) {
        MessageService::clear();
        caja("min")->setText(c.min);
        caja("max")->setText(c.max);
        caja("valorcuotaconv")->setText(c.valor);
        clic(w.get(), "agregarConv");
        EXPECT_EQ(textos(), QStringList({c.texto}));
        EXPECT_EQ(foco(), c.foco) << c.texto.toStdString();
    }
    // None of the refused ranges reached the list: it still holds only the first range.
    EXPECT_EQ(AuxiliarConvenio::Listar().size(), 1u);
    // Entering the maximum or the value with the box before it empty sends the user back.
    const struct {
        QString min, max;
        const char* entra;
        QString texto;
        const char* foco;
    } entradas[] = {
        {"", "", "max", "ERROR: Ingrese el Rango Mínimo de la Cuota. ", "min"},
        {"13", "", "valorcuotaconv", "ERROR: Ingrese el Rango Máximo de la Cuota. ", "max"},
    };
    for (const auto& e : entradas) {
        // The focus is put on the minimum box first, so the next click moves the focus away from
        // it.
        QTest::mouseClick(caja("min"), Qt::LeftButton);
        caja("min")->setText(e.min);
        caja("max")->setText(e.max);
        MessageService::clear();
        QTest::mouseClick(caja(e.entra), Qt::LeftButton);
        EXPECT_EQ(textos(), QStringList({e.texto}));
        EXPECT_EQ(foco(), e.foco);
    }
    // A later range typed in order; the list is kept by its first instalment.
    caja("min")->clear();
    caja("max")->clear();
    caja("valorcuotaconv")->clear();
    MessageService::clear();
    // Entered box by box, the range 13 to 24 is taken without a message.
    teclear("min", "13");
    teclear("max", "24");
    teclear("valorcuotaconv", "1800");
    clic(w.get(), "agregarConv");
    EXPECT_TRUE(MessageService::shown().empty());
    auto* g = hijo<QTableWidget>(w.get(), "cuotasdb");
    // The grid shows values with a comma and two decimals, so 1500,5 is shown as 1500,50.
    EXPECT_EQ(celdas(g), QStringList({"1 | 12 | 1500,50", "13 | 24 | 1800,00"}));
    // "Eliminar" asks; No keeps the range.
    g->setCurrentCell(0, 0);
    MessageService::queueAnswer(MsgAnswer::No);
    clic(w.get(), "eliminarConv");
    EXPECT_EQ(AuxiliarConvenio::Listar().size(), 2u);
    g->setCurrentCell(0, 0);
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(w.get(), "eliminarConv");
    EXPECT_EQ(celdas(g), QStringList({"13 | 24 | 1800,00"}));
    EXPECT_EQ(textos().last(), "Está Seguro de Eliminar la Cuota seleccionada?");
}

TEST_F(AltaPlanTest, MoratoriumRangeGridHoldsOneRange)
{
    elegir(17);
    auto* g = hijo<QTableWidget>(w.get(), "msflex_moratoria_var");
    // Row 0 of the grid is its header, so a row count of 1 means no range.
    EXPECT_EQ(celdas(g), QStringList({" | Cuota-Desde | Cuota-Hasta | Porcentaje Cuota"}));
    teclear("cantCuota", "24");
    EXPECT_EQ(foco(), "cargosPromedio");
    teclear("msk_porcentaje", "25", false);
    // With the count and the percentage in place, "Agregar" takes input. After one range it locks,
    // and "Eliminar" unlocks, because the grid holds at most one range.
    EXPECT_TRUE(control("cmd_agrega_cuota")->isEnabled());
    clic(w.get(), "cmd_agrega_cuota");
    EXPECT_EQ(celdas(g), QStringList({" | Cuota-Desde | Cuota-Hasta | Porcentaje Cuota", " | 1 | 24 | 25,00"}));
    EXPECT_FALSE(control("cmd_agrega_cuota")->isEnabled());
    EXPECT_TRUE(control("cmd_elimina_cuota")->isEnabled());
    clic(w.get(), "cmd_elimina_cuota");
    EXPECT_EQ(g->rowCount(), 1);
    MessageService::clear();
    // A percentage of 19,9 is refused because it is under the 20 % floor.
    caja("msk_porcentaje")->setText("19,9");
    caja("msk_porcentaje")->setFocus();
    QTest::keyClick(caja("msk_porcentaje"), Qt::Key_Return);
    EXPECT_EQ(textos(), QStringList({"ERROR: El valor del porcentaje que aplicará al valor de la cuota de la moratoria "
                                     "debe ser igual o superior al 20 % del valor de la cuota. "}));
}

TEST_F(AltaPlanTest, TheMoratoriumRoadTypedKeyByKeyHasNoDeadEnd)
{
    // Each key goes where the focus is; Enter moves on as the window decides.
    const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    const auto tipear = [&](const QString& t) {
        escribir(t);
        enter();
    };
    auto* grilla = hijo<QTableWidget>(w.get(), "msflex_moratoria_var");

    // The plan asks first for its adhesion date.
    elegir(17);
    EXPECT_EQ(foco(), "FechaAd(0)");

    // A user who skips it and fills the rest first (by clicking into the count).
    caja("cantCuota")->setFocus();
    // Entering the count without an adhesion date still moves on through the other boxes.
    tipear("12");
    EXPECT_EQ(foco(), "cargosPromedio");
    tipear("10");
    EXPECT_EQ(foco(), "cmbEstadoEstablecimiento");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    enter();
    EXPECT_EQ(foco(), "msk_porcentaje");
    // One digit is no percentage yet: the box keeps the focus.
    escribir("2");
    EXPECT_EQ(foco(), "msk_porcentaje");
    tipear("5");
    EXPECT_EQ(foco(), "cmd_agrega_cuota");
    enter();   // "Agregar"
    EXPECT_EQ(celdas(grilla).value(1), " | 1 | 12 | 25,00");
    EXPECT_EQ(foco(), "Alta");
    MessageService::clear();
    // "Confirmar" without an adhesion date is refused, and the focus goes to the date's day box.
    enter();   // "Confirmar": the adhesion date is missing
    EXPECT_EQ(textos(), QStringList({"ERROR: Ingrese una fecha de Adhesion al plan valida."}));
    EXPECT_EQ(foco(), "FechaAd(0)");

    // The date typed, Enter walks the boxes again: nothing is lost on the way.
    tipear("15032021");
    EXPECT_EQ(foco(), "cantCuota");
    // After the date, Enter passes through each box again. The percentage and the grid row keep
    // what was typed before.
    enter();
    EXPECT_EQ(foco(), "cargosPromedio");
    EXPECT_EQ(caja("msk_porcentaje")->text(), "25");
    EXPECT_EQ(celdas(grilla).value(1), " | 1 | 12 | 25,00");
    enter();
    enter();
    EXPECT_EQ(foco(), "msk_porcentaje");
    enter();
    EXPECT_EQ(foco(), "Alta");
    MessageService::clear();
    // The queued No answers the question that follows a successful write.
    MessageService::queueAnswer(MsgAnswer::No);   // " Desea cargar otro plan? "
    enter();
    EXPECT_EQ(textos(), QStringList({" El Plan fue dado de alta correctamente. ", " Desea cargar otro plan? "}));
    // The rows stored: plan 17 with 12 instalments of 0 and a first due date of 2021-04-10. The
    // moratorium covers 1 to 12 at 25 %, with adhesion on 2021-03-15, 10 average posts and
    // situation 1.
    EXPECT_EQ(filasPlan(), QStringList({"Plan 17 12 0 2021-04-10 Null", "Moratoria 17 1-12 25 2021-03-15 10 1"}));
}

TEST_F(AltaPlanTest, AnEmptiedOrChangedMoratoriumBoxNeverLeavesTheGridShowingAnotherValue)
{
    auto* grilla = hijo<QTableWidget>(w.get(), "msflex_moratoria_var");
    elegir(17);
    teclear("FechaAd(0)", "15032021");
    teclear("cantCuota", "12");
    teclear("msk_porcentaje", "25", false);
    clic(w.get(), "cmd_agrega_cuota");
    ASSERT_EQ(celdas(grilla).value(1), " | 1 | 12 | 25,00");

    // Another count: the range shown is no longer the plan's, so it goes
    // with the percentage box that the count empties.
    caja("cantCuota")->clear();
    teclear("cantCuota", "24");
    EXPECT_EQ(caja("msk_porcentaje")->text(), "");
    EXPECT_EQ(grilla->rowCount(), 1);
    EXPECT_FALSE(control("cmd_elimina_cuota")->isEnabled());
    teclear("msk_porcentaje", "30");
    EXPECT_EQ(foco(), "cmd_agrega_cuota");
    clic(w.get(), "cmd_agrega_cuota");
    EXPECT_EQ(celdas(grilla).value(1), " | 1 | 24 | 30,00");

    // The percentage typed over: the grid shows what the plan will get, and
    // the box moves on once it holds a whole percentage.
    caja("msk_porcentaje")->setFocus();
    caja("msk_porcentaje")->selectAll();
    // The grid follows the box as it is typed in. Empty gives an empty cell, "3" gives 3,00 with
    // the focus kept, and "35" gives 35,00 and moves on to "Confirmar".
    QTest::keyClick(caja("msk_porcentaje"), Qt::Key_Backspace);
    EXPECT_EQ(celdas(grilla).value(1), " | 1 | 24 | ");
    escribir("3");
    EXPECT_EQ(foco(), "msk_porcentaje");
    EXPECT_EQ(celdas(grilla).value(1), " | 1 | 24 | 3,00");
    escribir("5");
    EXPECT_EQ(foco(), "Alta");
    EXPECT_EQ(celdas(grilla).value(1), " | 1 | 24 | 35,00");
}

// "Sí" to " Desea cargar otro plan? " after a moratorium plan: the window is
// as a fresh opening shows it, before a plan is chosen and after code 7 is.
TEST_F(AltaPlanTest, AnotherPlanStartsFromAFreshWindow)
{
    // Snapshots of an untouched window and of that window after code 7 is chosen. A new window is
    // then opened for the moratorium road.
    const std::string fresca = vista(w.get());
    elegir(7);
    const std::string fresca7 = vista(w.get());
    w = std::make_unique<AltaPlan>();
    activar(w.get());

    ASSERT_NO_FATAL_FAILURE(moratoriaHastaConfirmar("36"));
    MessageService::clear();
    MessageService::queueAnswer(MsgAnswer::Yes);   // " Desea cargar otro plan? "
    // The queued Yes answers "Desea cargar otro plan?", after which the same window must equal
    // both snapshots.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(textos(), QStringList({" El Plan fue dado de alta correctamente. ", " Desea cargar otro plan? "}));
    EXPECT_EQ(filasPlan(), QStringList({"Plan 17 36 0 2021-04-10 Null", "Moratoria 17 1-36 25 2021-03-15 10 1"}));

    EXPECT_EQ(vista(w.get()), fresca);
    elegir(7);
    EXPECT_EQ(vista(w.get()), fresca7);
}

// A write that fails at each statement of "Confirmar" in turn: before the
// plan is stored the user is told that nothing was written; the first failure
// after it falls on the emptying of the range list, and the user is told that
// the plan is stored all the same, and why the list stayed.
TEST_F(AltaPlanTest, AFailureOnConfirmingSaysWhatWasStoredAndWhy)
{
    // The reason the window appends after either failure message. It names the data folder with
    // native separators.
    const QString porque =
        "\r\nFalló el disco de la carpeta " + QDir::toNativeSeparators(dir.path()) + ": no se pudo leer o escribir en él.";
    bool grabado = false;
    // Each pass starts with a new window and arms a failure with failAfter(n). The loop stops at
    // the first n at which a plan row exists, so it tries at most 13 values of n.
    for (int n = 0; n <= 12 && !grabado; ++n) {
        SCOPED_TRACE(n);
        w = std::make_unique<AltaPlan>();
        activar(w.get());
        ASSERT_NO_FATAL_FAILURE(moratoriaHastaConfirmar("12"));
        MessageService::clear();
        MessageService::queueAnswer(MsgAnswer::No);   // " Desea cargar otro plan? "
        db().failAfter(n);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // "Confirmar"
        // The failure is disarmed before the rows are read, so reading them cannot fail.
        db().failAfter(-1);
        // Any plan row counts as stored. Until then, each failure must report that nothing was
        // written.
        grabado = !filasPlan().isEmpty();
        if (!grabado) {
            EXPECT_EQ(textos(), QStringList({"ERROR: No se pudo dar de alta el plan; no se ha grabado ningún dato." +
                                             porque}));
            continue;
        }
        // Once stored, the failure that remains is the one that empties the range list. The user
        // sees the success messages and then the warning with its reason.
        EXPECT_EQ(textos(), QStringList({" El Plan fue dado de alta correctamente. ", " Desea cargar otro plan? ",
                                         "ATENCION: El Plan quedó dado de alta, pero no se pudo vaciar la lista de "
                                         "tramos de cuotas en preparación." +
                                             porque}));
        EXPECT_EQ(filasPlan(),
                  QStringList({"Plan 17 12 0 2021-04-10 Null", "Moratoria 17 1-12 25 2021-03-15 10 1"}));
    }
    // Fails if every value of n up to 12 left the plan unstored.
    EXPECT_TRUE(grabado);
}

// --- the rows written -------------------------------------------------------------

struct Familia {
    // The name shown in a failure, the fields of the window it sets, and the rows it must store.
    const char* nombre;
    std::function<void(ValoresPlan&)> valores;
    QStringList filas;   // Plan, Convenio and Moratoria rows as stored
};

using GrabacionPlanTest = PlanesTest;

TEST_F(GrabacionPlanTest, EachFamilyWritesExactlyItsRows)
{
    // Fills a day, month and year array in one call.
    auto fecha = [](QString (&f)[3], const char* d, const char* m, const char* a) {
        f[0] = d;
        f[1] = m;
        f[2] = a;
    };
    // Values are typed with a comma, as the window takes them, and are stored with a point:
    // "1234,5" is stored as 1234.5. In these cases a Contado plan with no count stores 0
    // instalments. Code 7 stores its advance as a 0 to 0 range.
    const std::vector<Familia> familias = {
        {"convenio", [&](ValoresPlan& v) { v.cdPlan = 1; v.cantCuota = "24"; v.valorCuota = "0"; fecha(v.fechaVCuo1, "5", "3", "2012"); },
         {"Plan 1 24 0 2012-03-05 Null", "Convenio 1 1-12 1000", "Convenio 1 13-24 1500.5"}},
        {"cuota fija", [&](ValoresPlan& v) { v.cdPlan = 2; v.cantCuota = "10"; v.valorCuota = "1234,5"; fecha(v.fechaVCuo1, "17", "05", "2002"); },
         {"Plan 2 10 1234.5 2002-05-17 Null"}},
        {"6 contado", [&](ValoresPlan& v) { v.cdPlan = 6; v.contado = true; v.textAnticipo = "25000"; },
         {"Plan 6 0 25000 Null Null"}},
        {"7 con anticipo", [&](ValoresPlan& v) { v.cdPlan = 7; v.anticipo = true; v.textAnticipo = "5000"; v.cantCuota = "24"; v.valorCuota = "1200"; fecha(v.fechaVCuo1, "20", "03", "2007"); },
         {"Plan 7 24 1200 2007-03-20 Null", "Convenio 7 0-0 5000", "Convenio 7 1-24 1200"}},
        {"7 sin anticipo", [&](ValoresPlan& v) { v.cdPlan = 7; v.cantCuota = "24"; v.valorCuota = "1200"; fecha(v.fechaVCuo1, "20", "03", "2007"); },
         {"Plan 7 24 1200 2007-03-20 Null", "Convenio 7 1-24 1200"}},
        {"17", [&](ValoresPlan& v) { v.cdPlan = 17; v.clase = 3; v.cantCuota = "24"; v.valorCuota = "0"; v.porcentaje = "22,5"; v.cuotaDesde = "001"; v.cuotaHasta = "024"; v.cargosPromedio = "12"; v.estadoEstablec = 2; fecha(v.fechaAd, "15", "03", "2021"); fecha(v.fechaVCuo1, "10", "4", "2021"); },
         {"Plan 17 24 0 2021-04-10 Null", "Moratoria 17 1-24 22.5 2021-03-15 12 2"}},
        {"21 contado", [&](ValoresPlan& v) { v.cdPlan = 21; v.clase = 3; v.contado = true; v.cantCuota = "1"; v.valorCuota = ""; v.textAnticipo = "7000"; v.porcentaje = "CONTADO"; v.cuotaDesde = "1"; v.cuotaHasta = "1"; v.cargosPromedio = "3"; v.estadoEstablec = 1; fecha(v.fechaAd, "15", "03", "2021"); fecha(v.fechaVCuo1, "10", "4", "2021"); },
         {"Plan 21 1 0 2021-04-10 Null", "Convenio 21 0-0 7000", "Moratoria 21 1-1 0 2021-03-15 3 1"}},
        {"22", [&](ValoresPlan& v) { v.cdPlan = 22; v.cantCuota = "12"; v.valorCuota = "3000"; fecha(v.fechaAd, "15", "03", "2021"); },
         {"Plan 22 12 3000 Null Null", "Moratoria 22 1-12 0 2021-03-15 0 0"}},
        {"33 contado", [&](ValoresPlan& v) { v.cdPlan = 33; v.clase = 4; v.contado = true; v.cantCuota = "0"; v.textAnticipo = "9000,99"; fecha(v.fechaAd, "10", "04", "2024"); fecha(v.fechaVCuo1, "30", "04", "2024"); },
         {"Plan 33 0 9000.99 2024-04-30 2024-04-10"}},
        {"33 anticipo", [&](ValoresPlan& v) { v.cdPlan = 33; v.clase = 4; v.anticipo = true; v.cantCuota = "13"; v.valorCuota = "1000"; v.textAnticipo = "5000"; fecha(v.fechaAd, "10", "04", "2024"); fecha(v.fechaVCuo1, "20", "05", "2024"); },
         {"Plan 33 13 1000 2024-05-20 2024-04-10", "Convenio 33 0-0 5000", "Convenio 33 1-13 1000"}},
    };
    // The same two ranges go to every family, but in these cases only code 1 stores them. Code 7
    // stores its own 1 to 24 range instead.
    const std::vector<RangoAuxiliar> rangos = {{0, 1, 12, 1000}, {0, 13, 24, 1500.5}};
    for (const Familia& f : familias) {
        SCOPED_TRACE(f.nombre);
        // The three tables are emptied before each family, so the rows compared are that family's
        // alone.
        for (const char* t : {"Plan", "Convenio", "Moratoria"})
            db().exec(QString("DELETE FROM %1").arg(t));
        ValoresPlan v;
        // Class 2 is the default, and some families override it in their setter.
        v.clase = 2;
        f.valores(v);
        GrabarPlan(unidad, v, rangos);
        EXPECT_EQ(filasPlan(), f.filas);
    }
}

TEST_F(GrabacionPlanTest, AFailureWritesNothingAndAPlanTheSchoolHasIsRefused)
{
    ValoresPlan v;
    v.cdPlan = 7;
    v.clase = 2;
    v.anticipo = true;
    v.textAnticipo = "5000";
    v.cantCuota = "24";
    v.valorCuota = "1200";
    // A failure at each statement in turn, until the plan is written whole.
    int fallas = 0;
    // Arms a failure at statement n for n = 1, 2, and so on. Each try that throws DbError must
    // leave no rows. The first try that does not throw wrote the whole plan and ends the loop.
    for (int n = 1; n <= 12; ++n) {
        db().failAfter(n);
        bool fallo = false;
        try {
            GrabarPlan(unidad, v, {});
        } catch (const DbError&) {
            fallo = true;
        }
        db().failAfter(-1);
        if (!fallo)
            break;
        ++fallas;
        EXPECT_TRUE(filasPlan().isEmpty()) << n;
    }
    // At least three tries must fail, so the failure checks cover three or more statements.
    EXPECT_GE(fallas, 3);
    // Removes the plan that the last try wrote whole, so the next write starts from empty tables.
    db().exec("DELETE FROM Plan");
    db().exec("DELETE FROM Convenio");
    GrabarPlan(unidad, v, {});
    // A whole write of plan 7 with an advance stores three rows: the plan and two convenio ranges.
    EXPECT_EQ(filasPlan().size(), 3);
    // Writing the same plan again for the school throws and leaves the three rows as they were.
    EXPECT_THROW(GrabarPlan(unidad, v, {}), DbError);
    EXPECT_EQ(filasPlan().size(), 3);
}

}  // namespace
