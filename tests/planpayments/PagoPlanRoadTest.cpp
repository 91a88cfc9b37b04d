// The roads of plan instalment payments from the instalments window's
// hand-over: state().pedidoPagoPlan filled as that window fills it and the
// registered key opened, then every window walked as a user walks it, to the
// printed voucher (read back as text and bar code) or the stored row.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "../vouchers/LecturaPdf.h"
#include "PagoPlanFixture.h"
#include "app/Wiring.h"
#include "planpayments/AltaPago.h"
#include "planpayments/AltaPagoManual.h"
#include "planpayments/DetallePagoPlan.h"
#include "planpayments/DetallePagoPlanChequesPosdatados.h"
#include "platform/Paths.h"
#include "shell/WindowRegistry.h"

namespace torven::test {
namespace {

// Fixture that registers the real windows and fakes a single printer named "Oficina" as the
// default, over the same plan 5 and indices as the unit tests.
class PagoPlanRoadTest : public PagoPlanTest {
protected:
    void SetUp() override
    {
        PagoPlanTest::SetUp();
        // The program folder is pointed at the source tree's program folder before the windows are
        // registered.
        setProgramFolder(QStringLiteral(TORVEN_SOURCE_DIR) + "/program");
        WindowRegistry::clear();
        registerWindows();
        // Cleared before faking so no printer set by an earlier test is seen; TearDown clears it
        // again so the fake does not leak into later tests.
        report::Printers::reset();
        report::Printers::fake(QStringList{"Oficina"}, "Oficina");
        insertPlan(unidad, 5, 12, 1000.50, QDate(2024, 1, 20));
        setIndice(QDate(2024, 4, 20), 2.0000);
        setIndice(QDate(2024, 6, 12), 2.0123);
    }
    void TearDown() override
    {
        report::Printers::reset();
        WindowRegistry::clear();
        PagoPlanTest::TearDown();
    }
    // With no TORVEN_PICTURES the PDFs go to the test's own temporary folder, so they are still
    // written and read back; with it set they stay where it points.
    QString carpeta() { return qEnvironmentVariable("TORVEN_PICTURES", dir.path()); }
};

TEST_F(PagoPlanRoadTest, AnInstalmentPaidLateWithItsInterestToItsPrintedVoucher)
{
    // Only the instalment itself is handed over, as the instalments window does for a new payment;
    // an invalid previous date means no earlier payment.
    auto& pedido = state().pedidoPagoPlan;
    pedido.pago = cuota(5, 4, 1000.50, QDate(2024, 4, 20), 1000.50);
    pedido.fechaPagoAnterior = QDate();
    pedido.contado = false;

    QStringList ventanas;
    QList<qint64> hojas;
    const QString base = carpeta() + "/camino_cuota";
    // Queued handlers take the windows in the order they open; each records its window's name so
    // the order AltaPago then DetallePagoPlan can be checked afterwards.
    MessageService::queueWindow([&](QDialog* d) {
        ventanas << d->objectName();
        auto* w = qobject_cast<AltaPago*>(d);
        if (!w)
            return int(QDialog::Rejected);
        QTest::keyClicks(w->FechaPago[0], "12");
        QTest::keyClicks(w->FechaPago[1], "06");
        QTest::keyClicks(w->FechaPago[2], "2024");
        // Return on the year field and then on Aceptar walks the date in as a user does, which
        // opens the detail window handled next.
        QTest::keyClick(w->FechaPago[2], Qt::Key_Return);
        QTest::keyClick(w->Aceptar, Qt::Key_Return);
        return int(QDialog::Rejected);
    });
    MessageService::queueWindow([&](QDialog* d) {
        ventanas << d->objectName();
        auto* w = qobject_cast<DetallePagoPlan*>(d);
        if (!w)
            return int(QDialog::Rejected);
        // The whole debt proposed, in cash: Enter through the list and the amount.
        EXPECT_EQ(w->pesos->text(), "1012,81");
        // Enter on the payment list keeps its first entry, Enter on the amount keeps the proposal,
        // and Enter on "calcular" adds it as one partial.
        w->cmb_medio->setFocus();
        QTest::keyClick(w->cmb_medio, Qt::Key_Return);
        QTest::keyClick(w->pesos, Qt::Key_Return);
        QTest::keyClick(w->calcular, Qt::Key_Return);
        // The printer handler must be queued before "GenerarBoleta" is pressed, because generating
        // opens the printer window at once.
        imprimirHojas(hojas, base);
        QTest::mouseClick(w->GenerarBoleta, Qt::LeftButton);
        QTest::mouseClick(w->Salir, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(WindowRegistry::open("AltaPago"));
    EXPECT_EQ(ventanas, QStringList({"AltaPago", "DetallePagoPlan"}));
    // Any message box on the way (an error or warning) would fail here; its text is shown to
    // explain why.
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();

    const Row b = fila("SELECT * FROM BoletaPlan");
    const Row p = fila("SELECT * FROM Pago");
    // One sheet was listed and its key is the stored voucher's id.
    EXPECT_EQ(hojas, QList<qint64>({b.integer("Id_Boleta_Plan")}));
    // The payment is stored as generated ("G"), not confirmed, with the interest part recorded on
    // both the payment and the voucher.
    EXPECT_EQ(p.text("ds_estado"), "G");
    EXPECT_DOUBLE_EQ(p.number("qt_pago"), 1012.81);
    EXPECT_DOUBLE_EQ(p.number("qt_interes"), 12.31);
    EXPECT_DOUBLE_EQ(b.number("qt_pago_int"), 12.31);
    const QString texto = textoPdf(base + "1.pdf");
    EXPECT_TRUE(texto.contains("FUERA DE TERMINO")) << texto.toStdString();
    // The printed total is accepted with or without the thousands separator.
    EXPECT_TRUE(texto.contains("1.012,81") || texto.contains("1012,81")) << texto.toStdString();
    // The bar code read back from the printed PDF must match the one stored on the voucher row.
    EXPECT_EQ(barrasDePdf(base + "1.pdf", base + "1", 200), b.text("BarraNoCod"));
    // The stored code is pinned to its exact digits, so any change in how it is built fails here.
    EXPECT_EQ(b.text("BarraNoCod"), "044091000123050040000100050000001231000000011206240000101281");
}

TEST_F(PagoPlanRoadTest, PostDatedChequesToTheirPrintedVouchers)
{
    auto& pedido = state().pedidoPagoPlan;
    pedido.cdPlan = 5;
    pedido.dsPlan = "Compromiso de Pago";
    pedido.cuotasCheque = std::make_shared<QList<std::shared_ptr<cuotaPlan>>>();
    for (int i = 0; i < 2; ++i) {
        auto c = std::make_shared<cuotaPlan>();
        c->SetNuCuota(static_cast<qint16>(7 + i));
        c->SetImporte(1000.50);
        c->SetFechaVencimiento(QDate(2024, 7 + i, 20));
        c->SetFechaPago(QDate(2024, 7 + i, 31));
        c->SetBanco("BANCO PROVINCIA");
        c->SetNuCheque(QString::number(500 + i));
        c->SetMedioPago("2");
        *pedido.cuotasCheque << c;
    }
    QList<qint64> hojas;
    const QString base = carpeta() + "/camino_cheques";
    MessageService::queueWindow([&](QDialog* d) {
        auto* w = qobject_cast<DetallePagoPlanChequesPosdatados*>(d);
        EXPECT_NE(w, nullptr);
        if (!w)
            return int(QDialog::Rejected);
        // "calcular" comes first; the next window that opens is answered with 1 (Accepted) before
        // the printer window is handled.
        QTest::mouseClick(w->calcular, Qt::LeftButton);
        MessageService::queueWindow([](QDialog*) { return 1; });
        imprimirHojas(hojas, base);
        QTest::mouseClick(w->GenerarBoleta, Qt::LeftButton);
        QTest::mouseClick(w->CB_Salir, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(WindowRegistry::open("DetallePagoPlanChequesPosdatados"));
    // Each cheque gets its own voucher and its own payment row, stored as confirmed ("C") rather
    // than generated.
    const Rows b = db().select("SELECT * FROM BoletaPlan ORDER BY Id_Boleta_Plan");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Pago WHERE ds_estado = 'C' AND cd_pago = 2")->toInt(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString pdf = base + QString::number(i + 1) + ".pdf";
        // Sheets print in voucher id order, so sheet i+1 is compared with the i-th voucher.
        EXPECT_EQ(barrasDePdf(pdf, base + QString::number(i + 1), 200), b[i].text("BarraNoCod"));
        EXPECT_TRUE(textoPdf(pdf).contains("EN TERMINO")) << textoPdf(pdf).toStdString();
    }
}

TEST_F(PagoPlanRoadTest, AManualPaymentToItsConfirmedRow)
{
    auto& pedido = state().pedidoPagoPlan;
    pedido.cdPlan = 5;
    pedido.dsPlan = "Compromiso de Pago";
    pedido.nuCuota = 2;
    // An invalid due date is handed over, and the window shows it as an empty field.
    pedido.fechaVencimiento = QDate();
    MessageService::queueWindow([&](QDialog* d) {
        auto* w = qobject_cast<AltaPagoManual*>(d);
        EXPECT_NE(w, nullptr);
        if (!w)
            return int(QDialog::Rejected);
        EXPECT_TRUE(w->TextFechaVen->text().isEmpty());
        QTest::keyClicks(w->FechaPago[0], "05");
        QTest::keyClicks(w->FechaPago[1], "06");
        QTest::keyClicks(w->FechaPago[2], "2024");
        QTest::keyClick(w->FechaPago[2], Qt::Key_Return);
        // Enter on the list keeps the payment mode it opens with; "1000,5" is typed without the
        // second decimal and is stored as 1000.50.
        QTest::keyClick(w->cmb_medio, Qt::Key_Return);
        QTest::keyClicks(w->pesos, "1000,5");
        QTest::keyClick(w->pesos, Qt::Key_Return);
        QTest::keyClick(w->Aceptar, Qt::Key_Return);
        // The window's own result is handed back, whatever way it closed.
        return w->result();
    });
    ASSERT_TRUE(WindowRegistry::open("AltaPagoManual"));
    EXPECT_EQ(MessageService::lastText(), "Se ha realizado el alta de un pago manual");
    const Row p = fila("SELECT * FROM Pago");
    EXPECT_EQ(p.integer("nu_cuota"), 2);
    // A manual payment goes straight to confirmed, dated from the typed fields (05/06/2024).
    EXPECT_EQ(p.text("ds_estado"), "C");
    EXPECT_DOUBLE_EQ(p.number("qt_pago"), 1000.50);
    EXPECT_EQ(p.date("dt_pago"), QDate(2024, 6, 5));
}

}  // namespace
}  // namespace torven::test
