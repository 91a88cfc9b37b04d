// The payment detail of a plan instalment driven as a user drives it: the
// amounts typed and added, "Generar comprobantes" writing each partial's
// voucher and payment once and in one transaction, the vouchers printed and
// their bar codes read back.

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "../vouchers/LecturaPdf.h"
#include "PagoPlanFixture.h"
#include "planpayments/DetallePagoPlan.h"
#include "registry/EncabezadoEscuela.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "shell/Dialogs.h"
#include "vouchers/frmPrinter.h"
#include "Ventanas.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>

namespace torven::test {
namespace {

class DetallePagoPlanTest : public PagoPlanTest {
protected:
    void SetUp() override
    {
        PagoPlanTest::SetUp();
        setProgramFolder(QStringLiteral(TORVEN_SOURCE_DIR) + "/program");
        report::Printers::reset();
        insertPlan(unidad, 5, 12, 1000.50, QDate(2024, 1, 20));
        setIndice(QDate(2024, 4, 20), 2.0000);
        setIndice(QDate(2024, 6, 12), 2.0123);
    }
    void TearDown() override
    {
        ventana.reset();
        db().failAfter(-1);
        report::Printers::reset();
        PagoPlanTest::TearDown();
    }

    // Instalment 4 of plan `plan` (5: due 20/04/2024, 1000.50 owed) paid on `pago`.
    DetallePagoPlan& abrir(const QDate& pago = QDate(2024, 6, 12), qint64 idConvenio = 0, int plan = 5,
                           double importe = 1000.50, int nuCuota = 4)
    {
        auto p = cuota(plan, nuCuota, importe, QDate(2024, 4, 20), importe);
        p->SetFechaPago(pago);
        ventana = std::make_unique<DetallePagoPlan>(p, idConvenio);
        ventana->cargar();
        ventana->show();
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    // Chooses the means, types bank and cheque when asked, the amount, and
    // presses "Agregar importe".
    void agregar(const QString& medio, const QString& importe, const QString& banco = {}, const QString& cheque = {})
    {
        DetallePagoPlan& w = *ventana;
        w.cmb_medio->setCurrentIndex(w.cmb_medio->findText(medio));
        if (!banco.isEmpty()) {
            w.txt_ds_banco->setFocus();
            QTest::keyClicks(w.txt_ds_banco, banco);
            w.txt_cd_cheque->setFocus();
            QTest::keyClicks(w.txt_cd_cheque, cheque);
        }
        w.pesos->setFocus();
        w.pesos->selectAll();
        QTest::keyClicks(w.pesos, importe);
        QTest::mouseClick(w.calcular, Qt::LeftButton);
    }

    // "Generar comprobantes", printing every sheet offered into PDF files
    // under `base` ("base1.pdf", ...); returns the sheets' keys.
    QList<qint64> generar(const QString& base = {})
    {
        QList<qint64> hojas;
        imprimirHojas(hojas, base);
        QTest::mouseClick(ventana->GenerarBoleta, Qt::LeftButton);
        return hojas;
    }

    std::unique_ptr<DetallePagoPlan> ventana;
};

TEST_F(DetallePagoPlanTest, OnePaymentOnTimeWritesItsVoucherAndPaymentAndPrintsIt)
{
    DetallePagoPlan& w = abrir(QDate(2024, 4, 20));
    EXPECT_EQ(w.pesos->text(), "1000,50");
    EXPECT_EQ(w.cmb_medio->currentText(), "EFECTIVO");
    EXPECT_FALSE(w.txt_ds_banco->isEnabled());
    EXPECT_FALSE(w.GenerarBoleta->isEnabled());
    EXPECT_FALSE(w.cmdRemPagosAdic->isEnabled());
    agregar("EFECTIVO", "1000,50");
    ASSERT_TRUE(w.GenerarBoleta->isEnabled()) << MessageService::lastText().toStdString();
    EXPECT_EQ(w.Grilla->rowCount(), 5);
    EXPECT_EQ(w.Grilla->item(3, 1)->text(), "Total");
    EXPECT_EQ(w.Grilla->item(3, 3)->text(), "$ 1000,50");

    report::Printers::fake(QStringList{"Oficina"}, "Oficina");
    const QString base = qEnvironmentVariable("TORVEN_PICTURES", dir.path()) + "/cuota_en_termino";
    const QList<qint64> hojas = generar(base);
    ASSERT_EQ(count("BoletaPlan"), 1);
    ASSERT_EQ(count("Pago"), 1);
    const Row b = fila("SELECT * FROM BoletaPlan");
    const Row p = fila("SELECT * FROM Pago");
    EXPECT_EQ(hojas, QList<qint64>({b.integer("Id_Boleta_Plan")}));
    EXPECT_EQ(b.text("ds_pago"), "EN TERMINO");
    EXPECT_EQ(b.text("ds_Nombre"), "COLEGIO SAN JOSE");
    EXPECT_EQ(b.text("ds_pa_fechas"), " ");
    EXPECT_EQ(b.text("ds_pa_importe"), " ");
    EXPECT_EQ(b.text("Nro_Cheque"), "");
    EXPECT_EQ(b.text("Ds_Banco"), "");
    EXPECT_EQ(b.text("ds_cuenta"), "138/6");
    EXPECT_DOUBLE_EQ(b.number("qt_sa_cuota"), 1000.50);
    EXPECT_DOUBLE_EQ(b.number("qt_pago_cuo"), 1000.50);
    EXPECT_DOUBLE_EQ(b.number("qt_cuo_ade"), 0);
    // "0", "4409", version 1, kind 0, KORMADEL 00123, plan 05, instalment 004,
    // value 1000,50, interest 0, credit 0, means 1, 200424, paid 1000,50.
    const QString numero = "044091000123050040000100050000000000000000012004240000100050";
    EXPECT_EQ(b.text("BarraNoCod"), numero);
    EXPECT_EQ(p.text("cd_barra"), numero);
    EXPECT_EQ(p.text("ds_estado"), "G");
    EXPECT_EQ(p.integer("id_boleta"), b.integer("Id_Boleta_Plan"));
    EXPECT_DOUBLE_EQ(p.number("qt_interes"), 0);
    EXPECT_EQ(p.text("ds_banco"), " ");
    EXPECT_DOUBLE_EQ(p.number("nu_cheque"), 0);
    EXPECT_DOUBLE_EQ(p.number("qt_sa_cuota"), 0);
    EXPECT_EQ(p.integer("id_convenio"), 0);

    ASSERT_TRUE(QFileInfo::exists(base + "1.pdf"));
    EXPECT_EQ(barrasDePdf(base + "1.pdf", base + "1", 200), numero);
    const QString texto = textoPdf(base + "1.pdf");
    EXPECT_TRUE(texto.contains("COLEGIO SAN JOSE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("EN TERMINO")) << texto.toStdString();

    // The entry is closed; a second click only prints the same voucher again.
    EXPECT_FALSE(w.calcular->isEnabled());
    EXPECT_FALSE(w.fra_medio->isEnabled());
    EXPECT_EQ(generar(), hojas);
    EXPECT_EQ(count("BoletaPlan"), 1);
    EXPECT_EQ(count("Pago"), 1);
}

TEST_F(DetallePagoPlanTest, SeveralPartialsLateGiveOneVoucherAndOnePaymentEach)
{
    DetallePagoPlan& w = abrir(QDate(2024, 6, 12), 77);   // owes 12.31 + 1000.50
    EXPECT_EQ(w.pesos->text(), "1012,81");
    EXPECT_EQ(w.GrillaSaldos->item(2, 2)->text(), "0,0123");
    EXPECT_EQ(w.GrillaSaldos->item(3, 2)->text(), "12,31");
    agregar("EFECTIVO", "500");
    agregar("CHEQUE", "512,81", "banco nacion", "123-45");
    ASSERT_EQ(w.pago().pagosParciales().size(), 2u) << MessageService::lastText().toStdString();
    // The last means chosen is cash again: the cheque's own data still go into its rows.
    w.cmb_medio->setCurrentIndex(w.cmb_medio->findText("EFECTIVO"));

    report::Printers::fake(QStringList{"Oficina"}, "Oficina");
    const QString base = qEnvironmentVariable("TORVEN_PICTURES", dir.path()) + "/cuota_parciales";
    const QList<qint64> hojas = generar(base);
    const Rows b = db().select("SELECT * FROM BoletaPlan ORDER BY Id_Boleta_Plan");
    const Rows p = db().select("SELECT * FROM Pago ORDER BY id_pago");
    ASSERT_EQ(b.size(), 2u);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(hojas, QList<qint64>({b[0].integer("Id_Boleta_Plan"), b[1].integer("Id_Boleta_Plan")}));
    // First: 500 pays the 12.31 of interest and 487.69 of capital.
    EXPECT_EQ(b[0].text("ds_pago"), "FUERA DE TERMINO");
    EXPECT_DOUBLE_EQ(b[0].number("qt_sa_interes"), 12.31);
    EXPECT_DOUBLE_EQ(b[0].number("qt_pago_int"), 12.31);
    EXPECT_DOUBLE_EQ(b[0].number("qt_pago_cuo"), 487.69);
    EXPECT_DOUBLE_EQ(b[0].number("qt_cuo_ade"), 512.81);
    EXPECT_EQ(b[0].text("ds_pa_fechas"), " ");
    // Second: the rest; its earlier payments list the first one of this run.
    EXPECT_DOUBLE_EQ(b[1].number("qt_sa_interes"), 0);
    EXPECT_DOUBLE_EQ(b[1].number("qt_sa_cuota"), 512.81);
    EXPECT_DOUBLE_EQ(b[1].number("qt_pago_cuo"), 512.81);
    EXPECT_EQ(b[1].text("ds_pa_fechas"), " 12/06/2024     ");
    EXPECT_EQ(b[1].text("ds_pa_importe"), " 500,00             ");
    EXPECT_EQ(b[1].text("Ds_Banco"), "BANCO NACION");
    EXPECT_EQ(b[1].text("Nro_Cheque"), "123-45");
    EXPECT_EQ(b[0].text("BarraNoCod"), "044091000123050040000100050000001231000000011206240000050000");
    EXPECT_EQ(b[1].text("BarraNoCod"), "044091000123050040000100050000000000000000031206240000051281");

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p[i].text("ds_estado"), "G");
        EXPECT_EQ(p[i].integer("id_boleta"), b[i].integer("Id_Boleta_Plan"));
        EXPECT_EQ(p[i].text("cd_barra"), b[i].text("BarraNoCod"));
        // The interest accrued up to the payment date, on every row of the run.
        EXPECT_DOUBLE_EQ(p[i].number("qt_interes"), 12.31);
        EXPECT_EQ(p[i].integer("id_convenio"), 77);
        EXPECT_EQ(p[i].integer("nu_cuota"), 4);
        EXPECT_EQ(barrasDePdf(base + QString::number(i + 1) + ".pdf", base + QString::number(i + 1), 200),
                  b[i].text("BarraNoCod"));
    }
    EXPECT_DOUBLE_EQ(p[0].number("qt_sa_cuota"), 512.81);
    EXPECT_EQ(p[0].text("ds_banco"), " ");
    EXPECT_EQ(p[1].text("ds_banco"), "BANCO NACION");
    EXPECT_DOUBLE_EQ(p[1].number("nu_cheque"), 123);
    EXPECT_DOUBLE_EQ(p[1].number("qt_sa_cuota"), 0);
}

// Instalment 4 paid twice, 2000 in cash and 3000 by cheque: the printing
// window previews, saves and prints the sheet the user chose, whatever
// sheet was shown before, under a name that says which voucher it is.
TEST_F(DetallePagoPlanTest, ThePrintingWindowSavesAndPrintsTheChosenSheet)
{
    insertPlan(unidad, 6, 12, 5000, QDate(2024, 1, 20));
    DetallePagoPlan& w = abrir(QDate(2024, 4, 20), 0, 6, 5000);
    agregar("EFECTIVO", "2000");
    agregar("CHEQUE", "3000", "banco nacion", "4455");
    ASSERT_EQ(w.pago().pagosParciales().size(), 2u) << MessageService::lastText().toStdString();
    report::Printers::fake(QStringList{"Oficina"}, "Oficina");
    QSettings("TORVEN", "TORVEN").remove("comprobantes/carpetaPdf");   // a first run
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString inicial = QFileInfo(documentos).isDir() ? documentos : QDir::homePath();

    struct Guardado {
        QString carpeta, propuesto;
    };
    std::vector<Guardado> guardados;
    // "Guardar PDF": the dialog's folder and proposed name read, the file saved in the test's folder.
    auto guardar = [&](frmPrinter* p) {
        MessageService::queueWindow([&](QDialog* f) {
            auto* fd = qobject_cast<QFileDialog*>(f);
            EXPECT_NE(fd, nullptr);
            if (!fd)
                return int(QDialog::Rejected);
            auto* nombre = fd->findChild<QLineEdit*>("fileNameEdit");
            guardados.push_back({QFileInfo(fd->directory().absolutePath()).canonicalFilePath(), nombre->text()});
            fd->setDirectory(dir.path());
            nombre->setText(guardados.back().propuesto);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(p->findChild<QToolButton*>("cmdPdf"), Qt::LeftButton);
    };
    auto estado = [](frmPrinter* p) { return p->findChild<QLabel*>("estado")->text(); };
    const QString impreso = dir.filePath("impreso.pdf");
    MessageService::queueWindow([&](QDialog* d) {
        auto* p = qobject_cast<frmPrinter*>(d);
        EXPECT_NE(p, nullptr);
        if (!p)
            return int(QDialog::Rejected);
        auto* lista = p->findChild<QListWidget*>("List1");
        // Opened: the first sheet is shown.
        EXPECT_TRUE(estado(p).startsWith("Hoja 1")) << estado(p).toStdString();
        EXPECT_EQ(p->paginasVistas(), 1);
        // The second sheet chosen with the keys is shown and saved.
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Down);
        EXPECT_TRUE(estado(p).startsWith("Hoja 2")) << estado(p).toStdString();
        guardar(p);
        // The first one chosen with the mouse.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
        EXPECT_TRUE(estado(p).startsWith("Hoja 1")) << estado(p).toStdString();
        guardar(p);
        // The second again, and "Imprimir".
        QTest::keyClick(lista, Qt::Key_Down);
        report::Printers::redirectToPdf(impreso);
        QTest::mouseClick(p->findChild<QToolButton*>("cmdImprimir"), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(w.GenerarBoleta, Qt::LeftButton);
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
    const Rows b = db().select("SELECT * FROM BoletaPlan ORDER BY Id_Boleta_Plan");
    ASSERT_EQ(b.size(), 2u);
    ASSERT_EQ(guardados.size(), 2u);
    const auto nombre = [&](int i) {
        return QStringLiteral("cuota 123 plan 6 cuota 4 n%1.pdf").arg(b[i].integer("Id_Boleta_Plan"));
    };
    EXPECT_EQ(guardados[0].propuesto, nombre(1));
    EXPECT_EQ(guardados[1].propuesto, nombre(0));
    // The first save opens in the documents folder, the next in the folder used last, kept for the next run.
    EXPECT_EQ(guardados[0].carpeta, QFileInfo(inicial).canonicalFilePath());
    EXPECT_EQ(guardados[1].carpeta, QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_EQ(QFileInfo(QSettings("TORVEN", "TORVEN").value("comprobantes/carpetaPdf").toString()).canonicalFilePath(),
              QFileInfo(dir.path()).canonicalFilePath());
    // Each file is the voucher of its sheet: its amount, its means and its bars.
    const struct {
        QString pdf;
        int fila;
        const char* total;
        const char* medio;
    } archivos[] = {{dir.filePath(nombre(1)), 1, "$ 3.000,00", "CHEQUE"},
                    {dir.filePath(nombre(0)), 0, "$ 2.000,00", "EFECTIVO"},
                    {impreso, 1, "$ 3.000,00", "CHEQUE"}};
    for (const auto& a : archivos) {
        SCOPED_TRACE(a.pdf.toStdString());
        const QString texto = textoPdf(a.pdf);
        EXPECT_TRUE(texto.contains(a.total)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(a.medio));
        EXPECT_FALSE(texto.contains(a.fila == 1 ? "$ 2.000,00" : "$ 3.000,00"));
        EXPECT_EQ(barrasDePdf(a.pdf, a.pdf + "-barras", 200), b[a.fila].text("BarraNoCod"));
    }
    // The button reprints from the keyboard and keeps the focus.
    ImprimeConElTeclado(&w, w.GenerarBoleta);
    EXPECT_EQ(count("BoletaPlan"), 2);
}

TEST_F(DetallePagoPlanTest, AFailureAnywhereWritesNothing)
{
    // Every statement of the run fails in turn, until the run gets through.
    for (int fallo = 1; fallo < 40; ++fallo) {
        SCOPED_TRACE(fallo);
        DetallePagoPlan& w = abrir();
        agregar("EFECTIVO", "500");
        agregar("EFECTIVO", "1");
        MessageService::clear();
        MessageService::queueWindow([](QDialog*) { return int(QDialog::Accepted); });
        db().failAfter(fallo);
        QTest::mouseClick(w.GenerarBoleta, Qt::LeftButton);
        db().failAfter(-1);
        if (!w.boletas().isEmpty()) {
            // Both vouchers and both payments: at least four writes failed before.
            EXPECT_GT(fallo, 4);
            EXPECT_EQ(count("BoletaPlan"), 2);
            EXPECT_EQ(count("Pago"), 2);
            return;
        }
        EXPECT_EQ(count("BoletaPlan"), 0);
        EXPECT_EQ(count("Pago"), 0);
        ASSERT_FALSE(MessageService::shown().empty());
        // What failed, in the user's words: no statement, no library's English.
        EXPECT_EQ(MessageService::lastText(), "ERROR: No se pudieron grabar los comprobantes; no se grabó ningún dato.\r\n"
                                              "Falló el disco de la carpeta " +
                                                  QDir::toNativeSeparators(dir.path()) + ": no se pudo leer o escribir en él.");
        // The user may try again.
        EXPECT_TRUE(w.calcular->isEnabled());
    }
    ADD_FAILURE() << "the run never got through";
}

// The disk reports an error on the commit of both files: after the commit
// took effect the user is told the vouchers were saved and gets them
// printed; before it, nothing was saved and the user may try again.
TEST_F(DetallePagoPlanTest, ADiskErrorOnTheCommitIsToldAsItEnded)
{
    for (const bool tomoEfecto : {true, false}) {
        SCOPED_TRACE(tomoEfecto ? "committed" : "not committed");
        DetallePagoPlan& w = abrir();
        agregar("EFECTIVO", "500");
        MessageService::clear();
        generarConDiscoQueFalla(tomoEfecto, w.GenerarBoleta, w.calcular, 1);
        EXPECT_EQ(w.boletas().size(), tomoEfecto ? 1 : 0);
        ventana.reset();
    }
}

TEST_F(DetallePagoPlanTest, AFieldTooWideForTheBarCodeRefusesTheIssue)
{
    state().codigoVersion = 12;
    DetallePagoPlan& w = abrir();
    agregar("EFECTIVO", "500");
    MessageService::clear();
    QTest::mouseClick(w.GenerarBoleta, Qt::LeftButton);
    EXPECT_EQ(count("BoletaPlan"), 0);
    EXPECT_EQ(count("Pago"), 0);
    EXPECT_TRUE(MessageService::lastText().contains("El código de versión (12) tiene más de 1 dígitos."))
        << MessageService::lastText().toStdString();
}

TEST_F(DetallePagoPlanTest, AnEmptiedChequeBoxStopsTheIssue)
{
    DetallePagoPlan& w = abrir();
    agregar("CHEQUE", "500", "NACION", "1");
    w.txt_ds_banco->clear();
    const auto textos = leerInformacion();
    QTest::mouseClick(w.GenerarBoleta, Qt::LeftButton);
    EXPECT_EQ(*textos, QStringList({"ERROR: Ingrese la descripción del Banco"}));
    EXPECT_EQ(count("Pago"), 0);
}

TEST_F(DetallePagoPlanTest, BoxesKeepTheirWidthOnAWideScreen)
{
    // The down payment: the instalment's longest text.
    DetallePagoPlan& w = abrir(QDate(2024, 6, 12), 0, 5, 1000.50, 0);
    EXPECT_EQ(w.DatoCuotaEtiqueta->text(), "Anticipo/Contado");
    w.cmb_medio->setCurrentIndex(w.cmb_medio->findText("CHEQUE"));
    for (const QSize tam : {QSize(1366, 768), QSize(1920, 1080)}) {
        w.resize(tam);
        QApplication::processEvents();
        EXPECT_EQ(CajasMasAnchasQue(&w, 480).join(", ").toStdString(), "") << tam.width();
        // The numbers' boxes are narrower still.
        EXPECT_EQ(CajasMasAnchasQue(w.encabezado.escuela, 480).join(", ").toStdString(), "");
        for (QWidget* c : std::initializer_list<QWidget*>{w.DatoCuotaEtiqueta, w.DatoValorCuotaEtiqueta, w.FechaPago,
                                                          w.pesos, w.txt_cd_cheque})
            EXPECT_LE(c->width(), 160) << c->objectName().toStdString();
        EXPECT_TRUE(TextoEntero(w.DatoCuotaEtiqueta)) << tam.width() << " " << w.DatoCuotaEtiqueta->width();
    }
}

TEST_F(DetallePagoPlanTest, KeysMessagesAndButtons)
{
    DetallePagoPlan& w = abrir();
    // Letters in the list are dropped; Enter with cash goes to the amount.
    w.cmb_medio->setFocus();
    QTest::keyClicks(w.cmb_medio, "c");
    EXPECT_EQ(w.cmb_medio->currentText(), "EFECTIVO");
    QTest::keyClick(w.cmb_medio, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.pesos);
    // "." becomes ",".
    w.pesos->clear();
    QTest::keyClicks(w.pesos, "12.5");
    EXPECT_EQ(w.pesos->text(), "12,5");
    QTest::keyClick(w.pesos, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.calcular);
    w.pesos->clear();
    w.pesos->setFocus();
    QTest::keyClick(w.pesos, Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText(), "Ingrese el importe a pagar.");
    // An empty amount is refused and becomes "0"; the refusal is an information box titled "TORVEN".
    MessageService::clear();
    QTest::mouseClick(w.calcular, Qt::LeftButton);
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(MessageService::shown()[0].text, "ERROR: Verifique el monto ingresado");
    EXPECT_EQ(MessageService::shown()[0].title, "TORVEN");
    EXPECT_EQ(MessageService::shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(w.pesos->text(), "0");
    // "CHEQUE" opens bank and cheque; going back to cash empties them.
    w.cmb_medio->setCurrentIndex(w.cmb_medio->findText("CHEQUE"));
    EXPECT_TRUE(w.txt_ds_banco->isEnabled());
    w.txt_ds_banco->setText("X");
    w.cmb_medio->setCurrentIndex(w.cmb_medio->findText("EFECTIVO"));
    EXPECT_FALSE(w.txt_ds_banco->isEnabled());
    EXPECT_TRUE(w.txt_ds_banco->text().isEmpty());
    // Removing the only partial disables removal and issuing again.
    agregar("EFECTIVO", "0");
    EXPECT_TRUE(w.cmdRemPagosAdic->isEnabled());
    QTest::mouseClick(w.cmdRemPagosAdic, Qt::LeftButton);
    EXPECT_FALSE(w.cmdRemPagosAdic->isEnabled());
    EXPECT_FALSE(w.GenerarBoleta->isEnabled());
    EXPECT_EQ(w.Grilla->rowCount(), 1);
}

}  // namespace
}  // namespace torven::test
