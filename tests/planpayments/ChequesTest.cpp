// The choice of instalments paid with post-dated cheques: which instalments
// are offered, their dates, the checks of "Agregar" and "Siguiente >>", and
// the window driven as a user drives it up to the cheque voucher window.

#include "PlanPagosFixture.h"
#include "planpayments/AltaPagoChequesPosdatados.h"
#include "planpayments/CuotasCheque.h"

#include <QHeaderView>
#include <QScrollBar>

using namespace torven;
using namespace torven::test;

// Fixture that opens each test on plan 2 with the fixture's `unidad`, so every call below checks
// that plan only.
class ChequesTest : public PlanPagosTest {
protected:
    // Plan 2 of 12 instalments of 250 from 20/06/2022 (today is 15/06/2022).
    void SetUp() override
    {
        PlanPagosTest::SetUp();
        plan(2, 12, 250, QDate(2022, 6, 20));
    }
    // Builds the list in the order given, one cheque per instalment number, each with bank "B",
    // cheque "1", 250 and null dates, so the checks see only the instalment numbers and their
    // order.
    CuotasCheque lista(std::initializer_list<int> cuotas)
    {
        CuotasCheque l;
        for (int n : cuotas)
            l << NuevaCuotaCheque(static_cast<qint16>(n), "B", "1", QDate(), 250, QDate());
        return l;
    }
    // Returns "ok" when ValidarCuotasCheque accepts the list, otherwise the message it filled in,
    // so each expectation compares one string.
    QString validar(std::initializer_list<int> cuotas)
    {
        QString msg;
        return ValidarCuotasCheque(2, unidad, lista(cuotas), msg) ? QString("ok") : msg;
    }
};

TEST_F(ChequesTest, OfferedInstalmentsAndDates)
{
    pago(2, 2, QDate(2022, 7, 20), 250, "G");
    pago(2, 5, QDate(2022, 1, 1), 1, "C");
    pago(2, 0, QDate(2022, 1, 1), 1, "C");
    // Of the 12 instalments, 2 (paid in full, "G") and 5 (one peso, "C") are left out, so any
    // recorded payment removes its instalment; the payment on instalment 0 removes nothing from 1
    // to 12.
    EXPECT_EQ(CuotasDisponiblesCheque(2, unidad), QList<qint16>({1, 3, 4, 6, 7, 8, 9, 10, 11, 12}));

    struct {
        QDate vence, limite;
    } fechas[] = {
        {QDate(2022, 1, 20), QDate(2022, 1, 31)}, {QDate(2022, 4, 20), QDate(2022, 4, 30)},
        {QDate(2024, 2, 20), QDate(2024, 2, 29)}, {QDate(2023, 2, 20), QDate(2023, 2, 28)},
        {QDate(2000, 2, 9), QDate(2000, 2, 29)},  {QDate(2100, 2, 9), QDate(2100, 2, 28)},
    };
    // The bank limit is the last day of the due date's month: February 2024 and 2000 end on the
    // 29th as leap years, 2023 and 2100 on the 28th, since 2100 is a century not divisible by 400.
    for (const auto& f : fechas)
        EXPECT_EQ(LimitePagoBanco(f.vence), f.limite) << f.vence.toString().toStdString();

    // Bank and cheque number come back trimmed but not upper-cased, and the means of payment is
    // set to 2 without being passed in.
    const auto c = NuevaCuotaCheque(4, "  banco sur ", " 00123 ", QDate(2022, 9, 20), 250, QDate(2022, 9, 30));
    EXPECT_EQ(c->GetNuCuota(), 4);
    EXPECT_EQ(c->GetBanco(), "banco sur");
    EXPECT_EQ(c->GetNuCheque(), "00123");
    EXPECT_EQ(c->GetMedioPago(), 2);
    EXPECT_EQ(c->GetFechaVencimiento(), QDate(2022, 9, 20));
    EXPECT_EQ(c->GetFechaPago(), QDate(2022, 9, 30));
    EXPECT_DOUBLE_EQ(c->GetImporte(), 250);
}

TEST_F(ChequesTest, ChecksOfTheList)
{
    // Instalment 1 is due 20/06/2022; 2 on 20/07/2022; ...
    EXPECT_EQ(validar({}), "ERROR: Seleccione al menos una cuota para el pago con Cheque Diferido.");
    // Today is 15/06/2022 and instalments 1 to 3 fall due on or after it, so none is past due.
    EXPECT_EQ(validar({1, 2, 3}), "ok");
    Clock::set(QDate(2022, 6, 20));
    EXPECT_EQ(validar({1}), "ok");   // due today
    Clock::set(QDate(2022, 6, 21));
    const QString vencida = "ERROR: La cuota signada como Nro. 1 esta vencida. Cada una de las cuotas vencidas "
                            "deben liquidarse por el Plan de pagos de cuotas normal con intereses compensatorios.";
    // Instalment 1 is past due from 21/06; the message names it although the list puts instalment
    // 2 first.
    EXPECT_EQ(validar({2, 1}), vencida);
    Clock::set(QDate(2022, 6, 15));

    pago(2, 3, QDate(2022, 8, 1), 100, "G");
    // A "G" payment of 100 on instalment 3 gives the unconfirmed-payments warning for that
    // instalment.
    EXPECT_EQ(validar({2, 3}), "Atencion: Existen pagos sin confirmar a partir de la cuota Nro. 3");
    pago(2, 4, QDate(2022, 9, 1), 100, "C");
    // With instalment 3 still unconfirmed, the list {4, 3} is answered with the partial "C"
    // payment of 100 on instalment 4.
    EXPECT_EQ(validar({4, 3}), "Atencion: la cuota Nro. 4 ha sido parcialmente cancelada. No puede cancelarse con "
                               "Cheque Diferido.");
    const QString previa = "Atencion: la cuota Nro. %1 ha sido previamente cancelada. Si necesita volver a "
                           "cancelarla, elimine el pago con Cheque Diferido vigente.";
    pago(2, 5, QDate(2022, 10, 1), 250, "C");
    EXPECT_EQ(validar({5}), previa.arg(5));
    // Paid beyond its amount counts as paid too.
    pago(2, 6, QDate(2022, 11, 1), 300, "C");
    EXPECT_EQ(validar({6}), previa.arg(6));
    // A payment after the due date needs the index of its day.
    db().exec("UPDATE Plan SET dt_vpc = '2027-12-20' WHERE cd_plan = 2");
    pago(2, 1, QDate(2028, 1, 31), 100, "C");
    // The interest warning indents each line after a CRLF by twelve spaces.
    const QString b12(12, ' ');
    EXPECT_EQ(validar({1}), "Atención: \r\n" + b12 + "Los intereses compensatorios están desactualizados. \r\n" + b12 +
                                "Actualice la tabla de intereses.");
}

TEST_F(ChequesTest, WindowAddRemoveAndHandOver)
{
    pago(2, 2, QDate(2022, 7, 20), 250, "G");
    AltaPagoChequesPosdatados w(2);
    activar(&w);
    EXPECT_EQ(w.windowTitle(), " TORVEN: Pagos con Cheque Diferido");
    EXPECT_EQ(hijo<QLabel>(&w, "txtplan")->text(), "Resolucion 2 - Cuota Fija");
    // No design placeholder ("dato") before an instalment is chosen.
    EXPECT_EQ(hijo<QLabel>(&w, "txtImporteTot")->text(), "");
    EXPECT_FALSE(hijo<QLabel>(&w, "NroProvisorioText")->isVisible());
    // Instalment 2 is paid, so the combo offers 11 entries, each written "Cuota N=N".
    EXPECT_EQ(lineas(&w, "cmbCuota").size(), 11);
    EXPECT_EQ(lineas(&w, "cmbCuota").first(), "Cuota 1=1");

    // "Agregar" refuses what is missing, in the information box.
    const auto leidos = leerInformacion(3);
    // No instalment is chosen yet, so this first click gives the first of the three expected
    // errors.
    clic(&w, "cmdAgregar");
    elegir(&w, "cmbCuota", "Cuota 3");
    clic(&w, "cmdAgregar");
    // With an instalment chosen but no bank, Agregar moves the focus to the bank box; Return there
    // moves it on to the cheque box.
    EXPECT_EQ(w.focusWidget(), hijo<QLineEdit>(&w, "txt_ds_banco"));
    QTest::keyClicks(hijo<QLineEdit>(&w, "txt_ds_banco"), "banco sur");
    QTest::keyClick(hijo<QLineEdit>(&w, "txt_ds_banco"), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), hijo<QLineEdit>(&w, "txt_cd_cheque"));
    clic(&w, "cmdAgregar");
    EXPECT_EQ(*leidos, QStringList({"ERROR: Seleccione una Cuota disponible", "ERROR: Ingrese la descripción del Banco",
                                    "ERROR: Ingrese Número de Cheque"}));
    // The bank box upper-cases what was typed.
    EXPECT_EQ(hijo<QLineEdit>(&w, "txt_ds_banco")->text(), "BANCO SUR");

    // Instalment 3: due 20/08/2022, a Saturday, so on 19/08/2022; to the bank by 31/08/2022.
    const auto fecha = [&](const char* n) {
        QStringList t;
        for (int i = 0; i < 3; ++i)
            t << hijo<QLineEdit>(&w, QString("%1(%2)").arg(n).arg(i).toLatin1().constData())->text();
        return t.join("/");
    };
    EXPECT_EQ(fecha("FechaVencim"), "19/08/2022");
    EXPECT_EQ(fecha("FechaPago"), "31/08/2022");
    EXPECT_EQ(hijo<QLabel>(&w, "txtImporteTot")->text(), "250,00");
    QTest::keyClicks(hijo<QLineEdit>(&w, "txt_cd_cheque"), "a-778");
    QTest::keyClick(hijo<QLineEdit>(&w, "txt_cd_cheque"), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), hijo<QPushButton>(&w, "cmdAgregar"));
    clic(&w, "cmdAgregar");
    QTableWidget* g = hijo<QTableWidget>(&w, "GrillaPagos");
    // The grid holds one row more than the cheques added, so the cheque is row 1.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(fila(g, 1), QStringList({"", "3", "19/08/2022", "31/08/2022", "250,00", "BANCO SUR", "A-778",
                                       "CHEQUE DE PAGO DIFERIDO LEY 24.452"}));
    EXPECT_EQ(w.filaElegida(), 1);
    EXPECT_FALSE(lineas(&w, "cmbCuota").contains("Cuota 3=3"));
    // After adding, the instalment choice, cheque number, amount and bank limit are cleared, while
    // the bank and the due date shown stay for the next cheque.
    EXPECT_EQ(hijo<QComboBox>(&w, "cmbCuota")->currentIndex(), -1);
    EXPECT_EQ(hijo<QLineEdit>(&w, "txt_ds_banco")->text(), "BANCO SUR");
    EXPECT_EQ(hijo<QLineEdit>(&w, "txt_cd_cheque")->text(), "");
    EXPECT_EQ(hijo<QLabel>(&w, "txtImporteTot")->text(), "");
    EXPECT_EQ(fecha("FechaPago"), "//");
    EXPECT_EQ(fecha("FechaVencim"), "19/08/2022");

    // "Eliminar" takes the row back to the end of the list; a second one does nothing.
    clic(&w, "cmdQuitar");
    EXPECT_EQ(g->rowCount(), 1);
    EXPECT_TRUE(w.cuotasCheque().isEmpty());
    EXPECT_EQ(lineas(&w, "cmbCuota").last(), "Cuota 3=3");
    clic(&w, "cmdQuitar");
    // A second removal with no cheque left adds no duplicate entry to the combo.
    EXPECT_EQ(lineas(&w, "cmbCuota").size(), 11);

    // Two cheques, handed over in the order added; the voucher window
    // records the first one, which then leaves the list.
    for (const char* c : {"Cuota 5", "Cuota 4"}) {
        // The bank "BANCO SUR" is still in its box, so only a cheque number is typed.
        elegir(&w, "cmbCuota", c);
        QTest::keyClicks(hijo<QLineEdit>(&w, "txt_cd_cheque"), "9");
        clic(&w, "cmdAgregar");
    }
    QStringList entregadas;
    // Runs when the voucher window opens: it records the list handed over and pays the first
    // cheque with "C", so on return that instalment is gone from the window's list.
    alAbrir = [&](const QString&) {
        for (const auto& c : *state().pedidoPagoPlan.cuotasCheque)
            entregadas << QString::number(c->GetNuCuota()) + " " + c->GetFechaPago().toString("dd/MM/yyyy");
        const auto& c = state().pedidoPagoPlan.cuotasCheque->first();
        pago(2, c->GetNuCuota(), c->GetFechaPago(), c->GetImporte(), "C");
    };
    clic(&w, "Aceptar");
    ASSERT_EQ(entregas.size(), 1u);
    EXPECT_EQ(entregas[0].clave, "DetallePagoPlanChequesPosdatados");
    EXPECT_EQ(entregas[0].pedido.cdPlan, 2);
    EXPECT_EQ(entregas[0].pedido.dsPlan, "Resolucion 2 - Cuota Fija");
    // Instalments 5 and 4 fall due on 20/10 and 20/09, so their bank limits are the last days of
    // those months.
    EXPECT_EQ(entregadas, QStringList({"5 31/10/2022", "4 30/09/2022"}));
    ASSERT_EQ(w.cuotasCheque().size(), 1);
    EXPECT_EQ(w.cuotasCheque().at(0)->GetNuCuota(), 4);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(fila(g, 1).at(1), "4");

    // A refused list goes no further.
    pago(2, 4, QDate(2022, 9, 1), 100, "G");
    // A "G" payment on instalment 4 makes the remaining list fail the check, so no second
    // hand-over happens and an exclamation box shows the message.
    clic(&w, "Aceptar");
    EXPECT_EQ(entregas.size(), 1u);
    EXPECT_EQ(MessageService::lastText(), "Atencion: Existen pagos sin confirmar a partir de la cuota Nro. 4");
    EXPECT_EQ(MessageService::shown().back().icon, MsgIcon::Exclamation);
}

TEST_F(ChequesTest, TheGridNeverScrollsSideways)
{
    // Eleven cheques: the rows need the vertical bar; the means of payment
    // stays on one line and the bank's column gives way, down to its text.
    AltaPagoChequesPosdatados w(2);
    activar(&w);
    QTableWidget* g = hijo<QTableWidget>(&w, "GrillaPagos");
    for (int i = 0; i < 11; ++i) {
        // Each pass picks the first instalment still offered, taking the text before "=".
        elegir(&w, "cmbCuota", lineas(&w, "cmbCuota").first().section('=', 0, 0).toLatin1().constData());
        // The bank is typed once only, because the box keeps it between cheques.
        if (i == 0)
            QTest::keyClicks(hijo<QLineEdit>(&w, "txt_ds_banco"), "banco de la provincia");
        QTest::keyClicks(hijo<QLineEdit>(&w, "txt_cd_cheque"), "00012345");
        clic(&w, "cmdAgregar");
        // Lets the layout resize the columns before they are measured.
        QApplication::processEvents();
        SCOPED_TRACE(i);
        EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width());
        EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
        for (int c : {5, 7}) {
            const QTableWidgetItem* it = g->item(g->rowCount() - 1, c);
            // The bank and means columns must fit their text, measured in the item's font resolved
            // against the grid's font.
            EXPECT_GE(g->columnWidth(c), QFontMetrics(it->font().resolve(g->font())).horizontalAdvance(it->text()));
        }
    }
    // Eleven rows need more height than the grid has, so the vertical bar appears while the
    // horizontal one stays at zero.
    EXPECT_TRUE(g->verticalScrollBar()->isVisible());
}
