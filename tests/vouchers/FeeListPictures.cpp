// Pictures of the fee window and the voucher lists for a visual check; run
// with TORVEN_PICTURES=<folder> to write them.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "TestSupport.h"
#include "computation/declaracionjurada.h"
#include "registry/SchoolFixture.h"
#include "registry/UnidadAportanteDao.h"
#include "shell/ProgramState.h"
#include "vouchers/MostrarBoletas.h"
#include "vouchers/MostrarBoletasPlanes.h"
#include "vouchers/MostrarBoletasTasa.h"
#include "vouchers/TasaAdministrativa.h"
#include "vouchers/VoucherFixtures.h"
#include "vouchers/frmPrinter.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"

using namespace torven;
using namespace torven::test;

class FeeListPictures : public DataTest {
protected:
    QString carpeta() const { return qEnvironmentVariable("TORVEN_PICTURES"); }
    // Dropping the current declaration before the base teardown keeps the one built in the
    // TasaAdministrativa test out of program state for later tests.
    void TearDown() override
    {
        state().ddjjActual.reset();
        DataTest::TearDown();
    }
};

TEST_F(FeeListPictures, TasaAdministrativa)
{
    // With no folder every save path would start at "/", so the test skips instead of writing
    // anything.
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    // Fixing the clock and the version code keeps the state the window sees the same from run to
    // run, so the pictures can be compared.
    Clock::set(QDate(2022, 6, 15));
    state().codigoVersion = 3;
    const qint32 nu = insertarEscuela();
    // The current declaration is created and loaded from the inserted school before the window is
    // built; TearDown releases it.
    state().ddjjActual = std::make_shared<declaracionjurada>();
    CargarEnUnidad(*state().ddjjActual->GetUnidad(), nu, ReglasCarga::Simple);
    TasaAdministrativa w;
    w.setWindowState(Qt::WindowMaximized);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.findChild<QComboBox*>("TasaAdmin")->setCurrentIndex(1);
    // The payment date is typed as day, month and year in three separate fields, each found by its
    // object name.
    w.findChild<QLineEdit*>("FechaPago(0)")->setText("15");
    w.findChild<QLineEdit*>("FechaPago(1)")->setText("06");
    w.findChild<QLineEdit*>("FechaPago(2)")->setText("2022");
    w.findChild<QComboBox*>("cmb_medio")->setCurrentIndex(1);
    // keyClicks sends real key events to the bank and cheque fields, as a user's typing would,
    // rather than setting the text directly.
    QTest::keyClicks(w.findChild<QLineEdit*>("txt_ds_banco"), "banco nacion");
    QTest::keyClicks(w.findChild<QLineEdit*>("txt_cd_cheque"), "778899");
    w.grab().save(carpeta() + "/tasa_antes.png");
    // Issuing must succeed, or the test stops, so tasa_emitida.png only ever shows the issued
    // state.
    ASSERT_TRUE(w.cmdGenerarTasa_Click());
    w.grab().save(carpeta() + "/tasa_emitida.png");

    // The voucher as the printer window previews and prints it.
    setProgramFolder(QStringLiteral(TORVEN_SOURCE_DIR) + "/program");
    // One fake printer set as the default, with output redirected to tasa.pdf, lets the voucher
    // print without a real printer.
    report::Printers::fake(QStringList{"Oficina"}, "Oficina");
    report::Printers::redirectToPdf(carpeta() + "/tasa.pdf");
    // The queued handler answers the next window opened through MessageService: it checks that the
    // window is a frmPrinter, previews, saves the picture, prints, and returns Accepted to close
    // it.
    MessageService::queueWindow([&](QDialog* d) {
        auto* p = qobject_cast<frmPrinter*>(d);
        EXPECT_NE(p, nullptr);
        if (p) {
            EXPECT_TRUE(p->Command1_Click());
            p->grab().save(carpeta() + "/tasa_printer.png");
            EXPECT_TRUE(p->cmdImprimir_Click());
        }
        return int(QDialog::Accepted);
    });
    w.cmdGenerarComprobante_Click();
    // Resetting the printers keeps the fake list and the PDF redirection out of later tests.
    report::Printers::reset();
}

TEST_F(FeeListPictures, Lists)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    const qint32 nu = insertarEscuela();
    // Three declarations for months 4, 5 and 6 of 2022, with tp_dj 0 to 2, pay dates 2022-05-15 to
    // 2022-07-15 and totals 9876.54 to 9878.54. Each round adds one row to each of the three
    // voucher lists.
    for (int i = 0; i < 3; ++i) {
        const qint64 id = db().insert("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, dt_p, qt_total, qt_multa, "
                                      "qt_total_multa) VALUES (?, ?, 2022, ?, ?, ?, 0, 250)",
                                      {nu, 4 + i, i, QString("2022-0%1-15").arg(5 + i), 9876.54 + i});
        insertBoleta(int(id));
        insertBoletaPlan();
        insertBoletaTasa();
    }
    // The longest means of payment in every list.
    for (const char* tabla : {"Boleta", "BoletaPlan", "BoletaTasa"})
        db().exec(QStringLiteral("UPDATE %1 SET Cd_medio_pago = 2 WHERE rowid = 2").arg(QLatin1String(tabla)));
    MostrarBoletas a;
    a.cargarEscuela(nu);
    MostrarBoletasPlanes b;
    b.cargarEscuela(nu);
    MostrarBoletasTasa c;
    c.cargarEscuela(nu);
    int k = 0;
    // The casts put the three windows into one VentanaBoletas list, so one loop shows them,
    // selects row 2, and saves lista1.png to lista3.png in the order a, b, c.
    for (VentanaBoletas* w : {static_cast<VentanaBoletas*>(&a), static_cast<VentanaBoletas*>(&b),
                              static_cast<VentanaBoletas*>(&c)}) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->elegirFila(2);
        w->grab().save(carpeta() + QStringLiteral("/lista%1.png").arg(++k));
    }
}
