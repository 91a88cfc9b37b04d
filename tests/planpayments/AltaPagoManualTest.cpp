// A payment made outside the system: the value shown by plan class, the
// date before today (plan 6 excepted on confirmation), the means and cheque
// rules with their texts, and the one confirmed row.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "PagoPlanFixture.h"
#include "planpayments/AltaPagoManual.h"

namespace torven::test {
namespace {

// Each test opens one manual-payment window through abrir and keeps it in ventana. SetUp seeds the
// plans that the tests use. Plan 33 gets two convenio rows: an advance range worth 250 and a range
// covering instalments 1 to 12 worth 700.5. Plan 34 is seeded with 0 as its third argument and
// shows its own plan row value.
class AltaPagoManualTest : public PagoPlanTest {
protected:
    void SetUp() override
    {
        PagoPlanTest::SetUp();
        insertPlan(unidad, 5, 12, 1500, QDate(2024, 1, 20));
        insertPlan(unidad, 6, 12, 800, QDate(2024, 1, 20));
        insertPlan(unidad, 33, 12, 700, QDate(2024, 1, 20));
        // The advance range of plan 33, from 0 to 0, is what instalment 0 of that plan shows in
        // WhatItShows ("250,00").
        insertConvenio(unidad, 33, 0, 0, 250);
        // This range holds instalment 4, so that instalment shows "700,50" instead of the plan
        // row's 700.
        insertConvenio(unidad, 33, 1, 12, 700.5);
        insertPlan(unidad, 34, 0, 9000, QDate(2024, 1, 31));
    }
    void TearDown() override
    {
        // The window is destroyed first, while everything the base fixture set up still exists.
        ventana.reset();
        PagoPlanTest::TearDown();
    }

    // Assigning a new window destroys any earlier one. The wait for activation is needed because
    // the tests check which widget has focus.
    AltaPagoManual& abrir(int plan = 5, int cuota = 3, const QDate& vence = QDate(2024, 3, 20))
    {
        ventana = std::make_unique<AltaPagoManual>(plan, "PLAN", cuota, vence);
        ventana->show();
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    // Types the date, chooses the means, types bank, cheque and amount, and
    // confirms.
    void confirmar(const QString& d, const QString& m, const QString& a, const QString& medio, const QString& importe,
                   const QString& banco = {}, const QString& cheque = {})
    {
        AltaPagoManual& w = *ventana;
        // The three date boxes are cleared, focused and typed key by key. This way the key
        // handling (digit filtering, moving on) applies as it would for a user.
        const QString textos[3] = {d, m, a};
        for (int i = 0; i < 3; ++i) {
            w.FechaPago[i]->clear();
            w.FechaPago[i]->setFocus();
            QTest::keyClicks(w.FechaPago[i], textos[i]);
        }
        // Choosing CHEQUE enables the bank and cheque boxes; with EFECTIVO they stay disabled, as
        // WhatItShows checks.
        w.cmb_medio->setCurrentIndex(w.cmb_medio->findText(medio));
        // Bank and cheque are typed only when the chosen means enabled them, so cash calls can
        // leave them empty.
        if (w.txt_ds_banco->isEnabled()) {
            w.txt_ds_banco->setFocus();
            QTest::keyClicks(w.txt_ds_banco, banco);
            w.txt_cd_cheque->setFocus();
            QTest::keyClicks(w.txt_cd_cheque, cheque);
        }
        w.pesos->clear();
        w.pesos->setFocus();
        QTest::keyClicks(w.pesos, importe);
        // Earlier messages are dropped, so the test sees only what the click on Aceptar produced.
        MessageService::clear();
        QTest::mouseClick(w.Aceptar, Qt::LeftButton);
    }

    std::unique_ptr<AltaPagoManual> ventana;
};

TEST_F(AltaPagoManualTest, WhatItShows)
{
    struct Caso {
        int plan, cuota;
        const char *cuotaTexto, *importe;
    };
    const Caso casos[] = {
        {5, 3, "3", "1500,00"},
        {5, 0, "Anticipo/Contado", "1500,00"},
        // A class-4 plan in instalments: the range; its advance line the advance range.
        {33, 4, "4", "700,50"},
        {33, 0, "Anticipo/Contado", "250,00"},
        // A class-4 plan paid at once: the plan row.
        {34, 0, "Anticipo/Contado", "9000,00"},
    };
    for (const Caso& c : casos) {
        // The trace key joins plan and instalment: plan 33, instalment 4 gives 3304.
        SCOPED_TRACE(c.plan * 100 + c.cuota);
        AltaPagoManual& w = abrir(c.plan, c.cuota);
        EXPECT_EQ(w.txtCuota->text(), c.cuotaTexto);
        EXPECT_EQ(w.txtImporteTot->text(), c.importe);
        EXPECT_EQ(w.TextFechaVen->text(), "20/03/2024");
        EXPECT_EQ(w.cmb_medio->currentText(), "EFECTIVO");
        EXPECT_FALSE(w.txt_ds_banco->isEnabled());
        EXPECT_FALSE(w.txt_cd_cheque->isEnabled());
    }
    // A due date of 30/12/1899 is shown as an empty box instead of as a date.
    EXPECT_TRUE(abrir(5, 3, QDate(1899, 12, 30)).TextFechaVen->text().isEmpty());
}

TEST_F(AltaPagoManualTest, ACashPaymentYesterdayIsRecordedConfirmed)
{
    abrir();
    // The amount is typed with a point and shown back with a comma, as "1500,50".
    confirmar("09", "06", "2024", "EFECTIVO", "1500.50");
    EXPECT_EQ(ventana->pesos->text(), "1500,50");
    ASSERT_TRUE(ventana->grabado()) << MessageService::lastText().toStdString();
    EXPECT_EQ(MessageService::lastText(), "Se ha realizado el alta de un pago manual");
    EXPECT_EQ(MessageService::shown().back().icon, MsgIcon::Information);
    const Row p = fila("SELECT * FROM Pago");
    EXPECT_EQ(p.integer("nu_unidad"), unidad);
    EXPECT_EQ(p.integer("cd_plan"), 5);
    EXPECT_EQ(p.integer("nu_cuota"), 3);
    // Plan 5 has no convenio row, so the payment carries convenio 0.
    EXPECT_EQ(p.integer("id_convenio"), 0);
    EXPECT_EQ(p.date("dt_pago"), QDate(2024, 6, 9));
    EXPECT_DOUBLE_EQ(p.number("qt_pago"), 1500.50);
    EXPECT_EQ(p.text("ds_estado"), "C");
    // Cash is stored with cd_pago 1; the cheque test below gets 3.
    EXPECT_EQ(p.integer("cd_pago"), 1);
    EXPECT_TRUE(p.isNull("ds_banco"));
    EXPECT_TRUE(p.isNull("nu_cheque"));
    EXPECT_TRUE(p.isNull("dt_saf"));
    EXPECT_TRUE(p.isNull("cd_barra"));
    EXPECT_TRUE(p.isNull("id_boleta"));
    EXPECT_EQ(count("BoletaPlan"), 0);
}

TEST_F(AltaPagoManualTest, AChequeCarriesItsBankAndNumber)
{
    abrir();
    // The amount "0" is accepted, and the bank is typed in lower case with a trailing space.
    confirmar("01", "06", "2024", "CHEQUE", "0", "banco nacion ", "123-45");
    ASSERT_TRUE(ventana->grabado()) << MessageService::lastText().toStdString();
    const Row p = fila("SELECT * FROM Pago");
    // The bank is stored in upper case without the trailing space.
    EXPECT_EQ(p.text("ds_banco"), "BANCO NACION");
    // Only the leading number of "123-45" is stored: 123.
    EXPECT_DOUBLE_EQ(p.number("nu_cheque"), 123);
    EXPECT_EQ(p.integer("cd_pago"), 3);
    EXPECT_DOUBLE_EQ(p.number("qt_pago"), 0);

    // A number of fifteen digits is stored whole.
    abrir();
    confirmar("01", "06", "2024", "CHEQUE", "10", "B", "999999999999999");
    // Fifteen nines stay below 2^53, so the double holds them exactly.
    EXPECT_DOUBLE_EQ(fila("SELECT nu_cheque FROM Pago ORDER BY id_pago DESC").number("nu_cheque"), 999999999999999.0);
    // ChequeDesdeInicio reads a signed leading integer and stops at the first other character.
    // "/3" has no leading digits and gives 0.
    EXPECT_DOUBLE_EQ(ChequeDesdeInicio("-12/3"), -12);
    EXPECT_DOUBLE_EQ(ChequeDesdeInicio("12/3"), 12);
    EXPECT_DOUBLE_EQ(ChequeDesdeInicio("/3"), 0);
}

TEST_F(AltaPagoManualTest, RefusalsAndTheirFields)
{
    // Today is 10/06/2024, so a manual payment dated today is refused with this text.
    const QString hoyNo =
        "ERROR: Esta cargando un pago manual. La fecha de pago de la obligación debe ser menor a la fecha actual.";
    struct Caso {
        int plan;
        const char *d, *m, *a, *medio, *importe, *banco, *cheque;
        QString msg;
        const char* foco;
    };
    const Caso casos[] = {
        {5, "10", "06", "2024", "EFECTIVO", "1", "", "", hoyNo, "FechaPago(0)"},
        {5, "31", "02", "2024", "EFECTIVO", "1", "", "", "ERROR: La fecha de pago ingresada es incorrecta.", ""},
        {5, "", "06", "2024", "EFECTIVO", "1", "", "", "ERROR: La fecha de pago es de ingreso obligatorio.", ""},
        {5, "09", "06", "2024", "EFECTIVO", "", "", "", "ERROR: Verifique el monto ingresado", "pesos"},
        {5, "09", "06", "2024", "CHEQUE", "1", "NACION", "",
         "Ingrese los datos pertenecientes al cheque y/o entidad bancaria.", "txt_cd_cheque"},
        {5, "09", "06", "2024", "CHEQUE", "1", "", "1",
         "Ingrese los datos pertenecientes al cheque y/o entidad bancaria.", "txt_cd_cheque"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.msg.toStdString());
        abrir(c.plan);
        confirmar(c.d, c.m, c.a, c.medio, c.importe, c.banco, c.cheque);
        EXPECT_FALSE(ventana->grabado());
        // Each refusal shows exactly one message.
        ASSERT_EQ(MessageService::shown().size(), 1u);
        EXPECT_EQ(MessageService::shown()[0].text, c.msg);
        EXPECT_EQ(MessageService::shown()[0].title, "  TORVEN");
        // An empty foco means the case does not check where focus lands.
        if (*c.foco) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.foco);
        }
    }
    // None of the refused confirmations wrote a row.
    EXPECT_EQ(count("Pago"), 0);

    // Plan 6 takes today's date on confirmation, though Enter in the year box refuses it.
    AltaPagoManual& w = abrir(6);
    for (int i = 0; i < 3; ++i)
        w.FechaPago[i]->setText(i == 0 ? "10" : i == 1 ? "06" : "2024");
    w.FechaPago[2]->setFocus();
    MessageService::clear();
    QTest::keyClick(w.FechaPago[2], Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText(), hoyNo);
    // Messages from Enter are titled "Torven"; those from Aceptar are titled "  TORVEN".
    EXPECT_EQ(MessageService::shown().back().title, "Torven");
    // On confirmation, plan 6 accepts today's date, which Enter refused just above.
    confirmar("10", "06", "2024", "EFECTIVO", "5");
    EXPECT_TRUE(w.grabado());
    EXPECT_EQ(fila("SELECT dt_pago FROM Pago").date("dt_pago"), hoy);
}

TEST_F(AltaPagoManualTest, EnterOrderAndBoxes)
{
    AltaPagoManual& w = abrir();
    // Pending events are processed so the window's initial focus has settled before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.FechaPago[0]);
    QTest::keyClicks(w.FechaPago[0], "01");
    QTest::keyClicks(w.FechaPago[1], "06");
    QTest::keyClicks(w.FechaPago[2], "2024");
    QTest::keyClick(w.FechaPago[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.cmb_medio);
    w.cmb_medio->setCurrentIndex(w.cmb_medio->findText("CHEQUE"));
    QTest::keyClick(w.cmb_medio, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txt_ds_banco);
    // Enter in the empty bank box refuses and names the missing bank.
    QTest::keyClick(w.txt_ds_banco, Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText(), "ERROR: Ingrese la descripción del Banco");
    QTest::keyClicks(w.txt_ds_banco, "nacion");
    // The typed text turns to upper case as it is entered.
    EXPECT_EQ(w.txt_ds_banco->text(), "NACION");
    QTest::keyClick(w.txt_ds_banco, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txt_cd_cheque);
    QTest::keyClicks(w.txt_cd_cheque, "12a/3");
    // The letter is dropped and the slash is kept.
    EXPECT_EQ(w.txt_cd_cheque->text(), "12/3");
    QTest::keyClick(w.txt_cd_cheque, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.pesos);
    // Enter with no amount refuses.
    QTest::keyClick(w.pesos, Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText(), "Debe ingresar el importe pagado");
    QTest::keyClicks(w.pesos, "10");
    QTest::keyClick(w.pesos, Qt::Key_Return);
    // A valid amount moves focus to Aceptar, and Enter on it confirms.
    EXPECT_EQ(QApplication::focusWidget(), w.Aceptar);
    QTest::keyClick(w.Aceptar, Qt::Key_Return);
    EXPECT_TRUE(w.grabado());
    // Volver writes nothing.
    AltaPagoManual& v = abrir();
    // Salir closes the window, and the count stays at the one row confirmed above.
    QTest::mouseClick(v.Salir, Qt::LeftButton);
    EXPECT_EQ(count("Pago"), 1);
}

}  // namespace
}  // namespace torven::test
