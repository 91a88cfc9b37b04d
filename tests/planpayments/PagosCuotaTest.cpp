// The instalments and payments window driven as a user drives it: the
// instalment list, the due date, the payments grid, confirming and deleting
// payments across both files, and the three payment roads handing the
// chosen instalment to the window registered for each.

#include "PlanPagosFixture.h"
#include "planpayments/pagosCuota.h"
#include "app/Wiring.h"
#include "platform/DiscoConFallas.h"
#include "registry/unidadAportante.h"

using namespace torven;
using namespace torven::test;

// Fixture that opens the instalments and payments window for one plan and reads its list, grid and
// buttons.
class PagosCuotaTest : public PlanPagosTest {
protected:
    // The window is loaded with the plan code and name, then activated, and handed back owned so a
    // test can destroy it before cleaning the tables.
    std::unique_ptr<pagosCuota> abrir(int cd, const QString& nombre = "PLAN DE PRUEBA")
    {
        auto w = std::make_unique<pagosCuota>();
        w->cargar(cd, nombre);
        activar(w.get());
        return w;
    }
    QTableWidget* grilla(QWidget* w) { return hijo<QTableWidget>(w, "GrillaPagos"); }
    // Row count of a table, read straight from the database behind the window.
    qint64 filas(const char* tabla) { return count(tabla); }
};

// Each case adds its own plan rows under a distinct plan code, so cases in the same database do
// not disturb one another.
TEST_F(PagosCuotaTest, InstalmentListByPlan)
{
    struct Caso {
        const char* nombre;
        int cd, cuotas;
        // A -1 instalment count means no plan row is inserted at all, as for plan 16.
        bool anticipo;   // a Convenio 0/0 row
        QStringList lineas;
    } casos[] = {
        {"21 with 4", 21, 4, true, {"Anticipo/Contado=0", "1=1", "2=2", "3=3", "4=4"}},
        {"7 paid at once", 7, 0, false, {"Anticipo/Contado=0"}},
        {"class 4 paid at once", 33, 0, false, {"Contado=1"}},
        {"class 4 of 6 without down payment", 34, 6, false, {"1=1", "2=2", "3=3", "4=4", "5=5", "6=6"}},
        {"class 4 of 3 with down payment", 35, 3, true, {"Anticipo=0", "1=1", "2=2", "3=3"}},
        {"2 with no instalments", 2, 0, false, {}},
        {"no plan row", 16, -1, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.cuotas >= 0)
            plan(c.cd, c.cuotas, 100);
        if (c.anticipo)
            convenio(c.cd, 0, 0, 10);
        auto w = abrir(c.cd);
        EXPECT_EQ(lineas(w.get(), "Cuota"), c.lineas);
        // Nothing is chosen when the window opens, so no payment can be acted on and all three
        // action buttons start disabled.
        EXPECT_EQ(hijo<QComboBox>(w.get(), "Cuota")->currentIndex(), -1);
        for (const char* b : {"Confirmar", "Eliminar", "EliminarTodas"})
            EXPECT_FALSE(hijo<QPushButton>(w.get(), b)->isEnabled()) << b;
    }
    // A deleted plan row is not the plan.
    db().exec("UPDATE Plan SET sn_eliminado = 1 WHERE cd_plan = 21");
    // The plan-21 rows from the first case are still present; the deleted flag alone empties the
    // list.
    EXPECT_TRUE(lineas(abrir(21).get(), "Cuota").isEmpty());
}

TEST_F(PagosCuotaTest, HeaderPlanNameAndDueDates)
{
    plan(21, 4, 0);
    // Only instalments 1 to 4 of plan 21 get due dates here; the down payment's date comes from
    // the same 12/05/2015 call.
    insertRango(unidad, 21, 1, 4, 10, QDate(2015, 5, 12));
    plan(33, 0, 500);
    // The school loses its KORMADEL number and gains a provisional one; reloading the chosen
    // school's unit is what lets the window see the change.
    db().exec("UPDATE UnidadAportante SET nu_Kormadel = 0, nu_Prov_Vem = 'A123' WHERE nu_unidad = ?", {unidad});
    CargarEnUnidad(*state().ddjjActual->GetUnidad(), unidad, ReglasCarga::Declaracion);

    auto w = abrir(21, "Resolucion 5/15 - Plan B");
    EXPECT_EQ(hijo<QLabel>(w.get(), "plan")->text(), "Resolucion 5/15 - Plan B");
    EXPECT_EQ(hijo<QLabel>(w.get(), "NombreText")->text(), "ESCUELA SAN MARTIN");
    // With a KORMADEL number of 0 that label is hidden and the provisional number is shown
    // instead.
    EXPECT_FALSE(hijo<QLabel>(w.get(), "NroKormadelText")->isVisible());
    EXPECT_EQ(hijo<QLabel>(w.get(), "NroProvisorioText")->text(), "A123");
    EXPECT_EQ(w->windowTitle(), "  TORVEN - Pagos");

    auto* fecha = hijo<QLineEdit>(w.get(), "TextFechaVen");
    // One message box comes up on the way through the choices below and is answered Ok.
    MessageService::queueAnswer(MsgAnswer::Ok);
    elegir(w.get(), "Cuota", "Anticipo/Contado");
    EXPECT_EQ(fecha->text(), "12/05/2015");
    elegir(w.get(), "Cuota", "3");   // 20/05/2022 is a Friday
    EXPECT_EQ(fecha->text(), "20/05/2022");
    elegir(w.get(), "Cuota", "2");
    EXPECT_EQ(fecha->text(), "20/04/2022");

    // The class-4 plan paid at once lists its payment under 1 and shows no due date.
    pago(33, 1, QDate(2022, 3, 31), 500, "C");
    auto contado = abrir(33);
    elegir(contado.get(), "Cuota", "Contado");
    EXPECT_EQ(hijo<QLineEdit>(contado.get(), "TextFechaVen")->text(), "");
    // Two rows: the title row plus the single payment, filed under instalment 1.
    EXPECT_EQ(grilla(contado.get())->rowCount(), 2);
}

TEST_F(PagosCuotaTest, PaymentsGridInDateThenRecordedOrder)
{
    plan(2, 6, 300);
    // Arguments after the state are interest balance, instalment balance and payment mode, as the
    // expected rows show: mode 1 reads EFECTIVO, 3 reads CHEQUE and 9 reads nothing.
    const qint64 b = pago(2, 3, QDate(2022, 5, 10), 100.25, "C", 0, 150.5, 1);
    const qint64 c = pago(2, 3, QDate(2022, 5, 2), 50, "G", 12.5, 0, 3);
    // Any state other than "G" is shown as CONFIRMADA, as "X" does here.
    const qint64 a = pago(2, 3, QDate(2022, 5, 10), 20, "X", 0, 0, 9);
    const qint64 d = pago(2, 3, QDate(2022, 5, 20), 30, "C", -0.5, -50, 1);  // paid beyond what was owed
    // A payment of instalment 4 must not appear in instalment 3's grid, which holds the title row
    // plus the four payments of instalment 3.
    pago(2, 4, QDate(2022, 5, 1), 1, "G");
    auto w = abrir(2);
    elegir(w.get(), "Cuota", "3");
    EXPECT_TRUE(MessageService::shown().empty());
    QTableWidget* g = grilla(w.get());
    ASSERT_EQ(g->rowCount(), 5);
    // Row 0 holds the column titles; column 0 holds the payment id, hidden from view.
    EXPECT_EQ(fila(g, 0), QStringList({"", "Fecha Pago", "Importe Pagado", "Saldo Interes", "Saldo Cuota", "Estado",
                                       "Forma de Pago"}));
    // Every amount with two decimals; a balance shows only while something is owed.
    EXPECT_EQ(fila(g, 1),
              QStringList({QString::number(c), "02/05/2022", "50,00", "12,50", "", "GENERADA", "CHEQUE"}));
    // b and a share 10/05/2022 and keep the order they were recorded in, b before a.
    EXPECT_EQ(fila(g, 2),
              QStringList({QString::number(b), "10/05/2022", "100,25", "", "150,50", "CONFIRMADA", "EFECTIVO"}));
    EXPECT_EQ(fila(g, 3), QStringList({QString::number(a), "10/05/2022", "20,00", "", "", "CONFIRMADA", ""}));
    // A balance below zero is nothing owed: empty too.
    EXPECT_EQ(fila(g, 4), QStringList({QString::number(d), "20/05/2022", "30,00", "", "", "CONFIRMADA", "EFECTIVO"}));
    EXPECT_TRUE(g->isColumnHidden(0));
    // After loading, the first payment row, not the title row, is current.
    EXPECT_EQ(w->filaActual(), 1);
    for (const char* btn : {"Confirmar", "Eliminar", "EliminarTodas"})
        EXPECT_TRUE(hijo<QPushButton>(w.get(), btn)->isEnabled()) << btn;
}

TEST_F(PagosCuotaTest, ConfirmOnlyAGeneratedPayment)
{
    plan(2, 6, 300);
    const qint64 g1 = pago(2, 3, QDate(2022, 5, 2), 50, "G");
    pago(2, 3, QDate(2022, 5, 9), 60, "C");
    auto w = abrir(2);

    // No line chosen yet: the buttons are disabled; the handler still refuses.
    w->Confirmar_Click();
    EXPECT_EQ(MessageService::lastText(), "ERROR: Seleccione una Cuota.");

    elegir(w.get(), "Cuota", "3");
    QTableWidget* g = grilla(w.get());
    // A "No" changes nothing.
    MessageService::queueAnswer(MsgAnswer::No);
    clic(w.get(), "Confirmar");
    EXPECT_EQ(MessageService::lastText(), "¿Esta seguro que desea Confirmar el Pago seleccionado?");
    EXPECT_EQ(db().scalar("SELECT ds_estado FROM Pago WHERE id_pago = ?", {g1})->toString(), "G");

    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(w.get(), "Confirmar");
    EXPECT_EQ(db().scalar("SELECT ds_estado FROM Pago WHERE id_pago = ?", {g1})->toString(), "C");
    EXPECT_EQ(MessageService::lastText(), "El Pago fue confirmado correctamente. ");
    // The grid is reloaded after confirming, so the same row now reads CONFIRMADA.
    EXPECT_EQ(fila(g, 1).at(5), "CONFIRMADA");

    // A confirmed row can be neither confirmed nor deleted on its own.
    clicFila(g, 2);
    EXPECT_EQ(w->filaActual(), 2);
    clic(w.get(), "Confirmar");
    EXPECT_EQ(MessageService::lastText(), "ERROR: El Pago no cumple las condiciones para Confirmar. ");
    clic(w.get(), "Eliminar");
    // ... and the refusal says which button removes it with the others.
    EXPECT_EQ(MessageService::lastText(), "ATENCION: No es posible eliminar el Pago ya que el mismo se encuentra "
                                          "confirmado o no se encuentra. \r\n\"Suprimir todos\" elimina todos los "
                                          "pagos de la cuota, también los confirmados.");
    // The header row is no payment.
    clicFila(g, 0);
    clic(w.get(), "Confirmar");
    EXPECT_EQ(MessageService::lastText(), "ERROR: Seleccione la fila correcta.");
}

TEST_F(PagosCuotaTest, DeleteOnePaymentWithItsVoucher)
{
    plan(2, 6, 300);
    // Each pago() also leaves a voucher row, as the voucher count of 2 shows.
    const qint64 g1 = pago(2, 3, QDate(2022, 5, 2), 50, "G");
    pago(2, 4, QDate(2022, 5, 2), 50, "G");
    auto w = abrir(2);
    elegir(w.get(), "Cuota", "3");
    MessageService::clear();

    // A failure half-way leaves both files as they were.
    MessageService::queueAnswer(MsgAnswer::Yes);
    // The database fails part-way through the deletion; -1 turns the failure off again so later
    // steps run normally.
    db().failAfter(2);
    clic(w.get(), "Eliminar");
    db().failAfter(-1);
    EXPECT_EQ(filas("Pago"), 2);
    EXPECT_EQ(filas("BoletaPlan"), 2);
    // The failure is reported with an exclamation icon, never as a success.
    EXPECT_EQ(MessageService::shown().back().icon, MsgIcon::Exclamation);
    EXPECT_NE(MessageService::lastText(), "El Pago fue eliminado correctamente. ");

    MessageService::clear();
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(w.get(), "Eliminar");
    EXPECT_EQ(filas("Pago"), 1);
    EXPECT_EQ(filas("BoletaPlan"), 1);
    EXPECT_FALSE(db().exists("SELECT 1 FROM Pago WHERE id_pago = ?", {g1}));
    // Three messages in order: the question, the success, and the notice from reloading an
    // instalment that now has no payments.
    EXPECT_EQ(textos(), QStringList({"¿Esta seguro que desea Eliminar el Pago seleccionado?",
                                     "El Pago fue eliminado correctamente. ",
                                     "ATENCIÓN: La Unidad Aportante no posee ningún pago asociado a dicha "
                                     "cuota/anticipo."}));
    // The instalment is left without payments: only the column titles, nothing to act on.
    EXPECT_EQ(grilla(w.get())->rowCount(), 1);
    ASSERT_NE(grilla(w.get())->item(0, 1), nullptr);
    EXPECT_EQ(grilla(w.get())->item(0, 1)->text(), "Fecha Pago");
    EXPECT_EQ(grilla(w.get())->item(0, 6)->text(), "Forma de Pago");
    clic(w.get(), "Confirmar");
    EXPECT_EQ(MessageService::lastText(), "ERROR: Seleccione la fila correcta.");
}

// The disk reports an error on the commit of the deletion (payment and
// voucher, both files): told as deleted when it took effect, as nothing
// deleted when it did not.
TEST_F(PagosCuotaTest, ADiskErrorOnTheDeletionsCommitIsToldAsItEnded)
{
    plan(2, 6, 300);
    // Each pass inserts its own payment and, at its end, empties both tables, so the second pass
    // starts with nothing.
    for (const bool tomoEfecto : {false, true}) {
        SCOPED_TRACE(tomoEfecto ? "committed" : "not committed");
        const qint64 g = pago(2, 3, QDate(2022, 5, 2), 50, "G");
        DiscoConFallas disco;
        auto w = abrir(2);
        elegir(w.get(), "Cuota", "3");
        MessageService::clear();
        MessageService::queueAnswer(MsgAnswer::Yes);
        // One arming fails after the deletion took effect and the other before it; the messages
        // and the rows left must agree with which one happened.
        disco.armar(tomoEfecto ? FallaDisco::SincronizarTrasBorrarDiario : FallaDisco::BorrarDiario);
        clic(w.get(), "Eliminar");
        EXPECT_TRUE(disco.fallo());
        const QStringList t = textos();
        // t[0] is the confirmation question, so the disk's report is t[1].
        ASSERT_GE(t.size(), 2);
        if (tomoEfecto) {
            EXPECT_TRUE(t[1].startsWith("ATENCION: Los datos se grabaron, pero el disco informó un error"));
            ASSERT_GE(t.size(), 3);
            EXPECT_EQ(t[2], "El Pago fue eliminado correctamente. ");
        } else {
            EXPECT_TRUE(t[1].startsWith("ERROR: No se pudo eliminar el Pago; no se eliminó ningún dato.\r\n"))
                << t[1].toStdString();
        }
        // The database is reopened so the counts come from what is on disk, not from the failed
        // connection.
        db().open(dir.path());
        EXPECT_EQ(db().exists("SELECT 1 FROM Pago WHERE id_pago = ?", {g}), !tomoEfecto);
        EXPECT_EQ(filas("Pago"), tomoEfecto ? 0 : 1);
        EXPECT_EQ(filas("BoletaPlan"), tomoEfecto ? 0 : 1);
        // The window is destroyed before the cleanup transaction empties both tables.
        w.reset();
        Transaction tx(db());
        db().exec("DELETE FROM Pago");
        db().exec("DELETE FROM BoletaPlan");
        tx.commit();
    }
}

TEST_F(PagosCuotaTest, DeleteEveryPaymentOfTheInstalmentAcrossBothFiles)
{
    plan(2, 6, 300);
    pago(2, 3, QDate(2022, 5, 2), 50, "G");
    pago(2, 3, QDate(2022, 5, 3), 60, "C");
    // A voucher of the instalment that no payment points to goes too.
    db().exec("INSERT INTO BoletaPlan (ds_Nombre, nu_unidad, cd_plan, nu_cuota) VALUES ('X', ?, 2, 3)", {unidad});
    pago(2, 4, QDate(2022, 5, 2), 50, "C");
    auto w = abrir(2);
    // Instalment 2 has no payments, so the button refuses before asking anything.
    elegir(w.get(), "Cuota", "2");   // no payments
    MessageService::clear();
    clic(w.get(), "EliminarTodas");
    EXPECT_EQ(MessageService::lastText(), "ERROR: No existen pagos a eliminar. ");

    elegir(w.get(), "Cuota", "3");
    // A failure after one statement or after two leaves all 3 payments and all 4 vouchers in
    // place.
    for (int falla : {1, 2}) {
        MessageService::queueAnswer(MsgAnswer::Yes);
        db().failAfter(falla);
        clic(w.get(), "EliminarTodas");
        db().failAfter(-1);
        EXPECT_EQ(filas("Pago"), 3) << falla;
        EXPECT_EQ(filas("BoletaPlan"), 4) << falla;
    }
    MessageService::queueAnswer(MsgAnswer::No);
    clic(w.get(), "EliminarTodas");
    EXPECT_EQ(filas("Pago"), 3);

    MessageService::clear();
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(w.get(), "EliminarTodas");
    EXPECT_EQ(textos(), QStringList({"¿Esta seguro que desea eliminar los pagos de la cuota seleccionada?",
                                     "Los pagos fueron eliminados correctamente. ",
                                     "ATENCIÓN: La Unidad Aportante no posee ningún pago asociado a dicha "
                                     "cuota/anticipo."}));
    // Only instalment 4's payment and its voucher are left; the confirmed payment of instalment 3
    // went too.
    EXPECT_EQ(filas("Pago"), 1);
    EXPECT_EQ(filas("BoletaPlan"), 1);
    EXPECT_EQ(db().scalar("SELECT nu_cuota FROM BoletaPlan")->toInt(), 4);
}

TEST_F(PagosCuotaTest, NewPaymentHandsTheInstalmentToAltaPagoAndRefreshes)
{
    plan(34, 24, 0);
    convenio(34, 0, 0, 300);
    // Instalments 1 to 24 are owed 120 each; the 0/0 row adds a down payment of 300.
    convenio(34, 1, 24, 120);
    // The payment window records its voucher row; the list shows it on return.
    alAbrir = [this](const QString&) { pago(34, 3, QDate(2022, 6, 15), 120, "G"); };
    auto w = abrir(34, "Resolución N° 17/2017-2");
    clic(w.get(), "agregar");
    EXPECT_EQ(MessageService::lastText(), "ERROR: Seleccione la Cuota para agregar un Pago.");
    // entregas records each hand-over with its window key and request; nothing was handed over
    // yet.
    EXPECT_TRUE(entregas.empty());

    MessageService::queueAnswer(MsgAnswer::Ok);
    elegir(w.get(), "Cuota", "3");
    MessageService::clear();
    clic(w.get(), "agregar");
    ASSERT_EQ(entregas.size(), 1u);
    EXPECT_EQ(entregas[0].clave, "AltaPago");
    const auto& p = entregas[0].pedido;
    ASSERT_TRUE(p.pago);
    EXPECT_EQ(p.pago->GetNuCuota(), 3);
    EXPECT_DOUBLE_EQ(p.pago->GetImporteCuota(), 120);
    // The hand-over carries instalment 3's amount, 120, and its due date, 20/05/2022, with the
    // plan code and name as shown in the header.
    EXPECT_EQ(p.pago->GetVencimiento(), QDate(2022, 5, 20));
    EXPECT_EQ(p.pago->GetPlan()->getCdPlan(), 34);
    EXPECT_EQ(p.pago->GetPlan()->GetDsPlan(), "Resolución N° 17/2017-2");
    EXPECT_FALSE(p.contado);
    EXPECT_FALSE(p.fechaPagoAnterior.isValid());
    EXPECT_TRUE(MessageService::shown().empty());
    // On return the grid is reloaded: the title row plus the generated payment just written.
    EXPECT_EQ(grilla(w.get())->rowCount(), 2);

    // Now an unconfirmed voucher holds the instalment up.
    clic(w.get(), "agregar");
    // The generated payment dated 15/06/2022 counts as earlier than the current date, so no second
    // hand-over happens.
    EXPECT_EQ(entregas.size(), 1u);
    EXPECT_EQ(MessageService::lastText(), "Existen pagos generados con fecha de pago anterior a la actual. Para "
                                          "generar un nuevo pago debe confirmar estos pagos o eliminarlos");
}

TEST_F(PagosCuotaTest, ManualPaymentHandsPlanInstalmentAndDueDate)
{
    plan(1, 12, 0);
    convenio(1, 1, 6, 500);
    // Instalments 7 to 12 are owed 800 each, so instalment 8 is 800 and falls due 20/10/2022.
    convenio(1, 7, 12, 800);
    alAbrir = [this](const QString&) { pago(1, 8, QDate(2022, 6, 1), 800, "C"); };
    auto w = abrir(1, "Resolucion 1 - Cuota Fija");
    MessageService::queueAnswer(MsgAnswer::Ok);
    elegir(w.get(), "Cuota", "8");
    clic(w.get(), "PagoManual");
    ASSERT_EQ(entregas.size(), 1u);
    EXPECT_EQ(entregas[0].clave, "AltaPagoManual");
    EXPECT_EQ(entregas[0].pedido.cdPlan, 1);
    EXPECT_EQ(entregas[0].pedido.dsPlan, "Resolucion 1 - Cuota Fija");
    EXPECT_EQ(entregas[0].pedido.nuCuota, 8);
    EXPECT_EQ(entregas[0].pedido.fechaVencimiento, QDate(2022, 10, 20));
    // A manual payment hands over plan, instalment and due date alone, with no instalment record.
    EXPECT_FALSE(entregas[0].pedido.pago);
    EXPECT_EQ(fila(grilla(w.get()), 1).at(5), "CONFIRMADA");

    // Paid now: the manual payment is refused and the list refreshed.
    MessageService::clear();
    // The 800 confirmed on the first opening pays instalment 8 in full, so the second press
    // refuses with one critical message and hands nothing over.
    clic(w.get(), "PagoManual");
    EXPECT_EQ(entregas.size(), 1u);
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(MessageService::shown()[0].text, "La cuota está cancelada, no se pueden ingresar nuevos pagos");
    EXPECT_EQ(MessageService::shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(MessageService::shown()[0].title, " TORVEN");
}

TEST_F(PagosCuotaTest, ChequeButtonByPlan)
{
    plan(22, 12, 100);
    auto w = abrir(22);
    // Plan 22 does not admit post-dated cheques, so the button only warns.
    clic(w.get(), "pagoChequePostDatado");
    EXPECT_EQ(MessageService::lastText(), "Atención: La presente modalidad de pago no está admitida para este plan.");

    // Plan 33 opens the cheque choice with no line chosen.
    plan(33, 0, 500);
    auto c = abrir(33);
    bool abierta = false;
    MessageService::queueWindow([&](QDialog* d) {
        abierta = d->objectName() == "AltaPagoChequesPosdatados";
        return int(QDialog::Rejected);
    });
    // For plan 33 the cheque window opens even though no line of the list is chosen.
    clic(c.get(), "pagoChequePostDatado");
    EXPECT_TRUE(abierta);
}

TEST_F(PagosCuotaTest, RegistryKeyOpensThePlanOfTheChosenSchool)
{
    plan(20, 3, 100);
    // The real windows are registered so the key reaches the actual instalments window.
    registerWindows();
    QStringList vistos;
    MessageService::queueWindow([&](QDialog* d) {
        vistos << d->objectName() << d->findChild<QLabel*>("plan")->text()
               << QString::number(d->findChild<QComboBox*>("Cuota")->count());
        return int(QDialog::Rejected);
    });
    // The plan list hands the plan code as text.
    ASSERT_TRUE(WindowRegistry::open("pagosCuota", "20"));
    EXPECT_EQ(vistos, QStringList({"pagosCuota", "Resolucion 5/15 - Plan A", "3"}));
}
