/*
 * Exercises the voucher print windows by driving them as a user would: frmPrinter, the printer
 * choice IMP_SELECC, the copies dialog ImpresoraSiNo and the PaymentBill value holder. Each
 * frmPrinter case first queues a handler with MessageService::queueWindow and then calls ShowMe or
 * ShowPaymentBill; the handler receives the window, clicks it or calls its slots, and returns the
 * dialog result. Printers::fake supplies the printer list, the current printer and the printers
 * whose choice fails. Printers::redirectToPdf sends printing to a file that LecturaPdf reads back
 * as text. The messages shown are checked afterwards through MessageService::shown and lastText.
 */
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "LecturaPdf.h"
#include "TestSupport.h"
#include "VoucherFixtures.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "shell/WindowRegistry.h"
#include "vouchers/IMP_SELECC.h"
#include "vouchers/ImpresoraSiNo.h"
#include "vouchers/frmPrinter.h"
#include "app/Wiring.h"

using namespace torven;
using report::Printers;

namespace {

// Records a failure naming the child when it is missing, but still returns the null so the caller
// goes on.
template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The message that both printing and the printer choice give when no printer exists; its lines
// break with "\r\n".
const QString kSinImpresoras = "NO SE HAN HALLADO IMPRESORAS\r\nEl comprobante puede guardarse como PDF con el botón "
                               "\"Guardar PDF\" de la ventana \"Imprimir\".";

// The texts of the list's entries in order, such as "Hoja 1".
QStringList sheetTexts(QListWidget* l)
{
    QStringList s;
    for (int i = 0; i < l->count(); ++i)
        s << l->item(i)->text();
    return s;
}

}  // namespace

class PrintWindowsTest : public test::DataTest {
protected:
    void SetUp() override
    {
        test::DataTest::SetUp();
        // Print templates are read from the program folder. A report name such as "noexiste.rpt"
        // is looked up as "noexiste.json", as the missing-template message shows.
        setProgramFolder(QStringLiteral(TORVEN_SOURCE_DIR) + "/program");
        // Reset at both ends, so a faked printer list never reaches another test.
        Printers::reset();
    }
    void TearDown() override
    {
        Printers::reset();
        test::DataTest::TearDown();
    }
};

TEST_F(PrintWindowsTest, SheetsPerKeyAndPreviewOfTheChosenSheetOnly)
{
    // Key 20 gets two rows, so three keys give three sheets while sheet 2 holds two pages.
    test::insertBoleta(10);
    test::insertBoleta(20, 1);
    test::insertBoleta(20, 2, 300);
    test::insertBoleta(30);
    bool driven = false;
    MessageService::queueWindow([&](QDialog* d) {
        auto* w = qobject_cast<frmPrinter*>(d);
        EXPECT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Imprimir");
        auto* list = child<QListWidget>(w, "List1");
        EXPECT_EQ(sheetTexts(list), QStringList({"Hoja 1", "Hoja 2", "Hoja 3"}));
        // Each entry carries its key under Qt::UserRole.
        EXPECT_EQ(list->item(1)->data(Qt::UserRole).toInt(), 20);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(w->paginasVistas(), 1);   // the first sheet is shown at once
        list->setCurrentRow(1);
        EXPECT_EQ(w->paginasVistas(), 2);   // the two currency lines of key 20, shown once chosen
        // Command1 on the sheet already shown leaves the page count at two.
        QTest::mouseClick(child<QToolButton>(w, "Command1"), Qt::LeftButton);
        EXPECT_EQ(w->paginasVistas(), 2);
        EXPECT_TRUE(child<QToolButton>(w, "cmdImprimir")->isEnabled());
        // The window's picture is saved in TORVEN_VOUCHER_OUT, or in /tmp when that is unset.
        w->grab().save(qEnvironmentVariable("TORVEN_VOUCHER_OUT", "/tmp") + "/frmPrinter.png");
        driven = true;
        return int(QDialog::Accepted);
    });
    frmPrinter::ShowMe({10, 20, 30}, nullptr, "boleta.rpt", "PUBLICO.mdb", "Bol", "Id");
    EXPECT_TRUE(driven);
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(PrintWindowsTest, PrintsTheValuesOfTheFirstVoucherWithTheKeyOnTheCurrentPrinter)
{
    test::insertBoletaTasa();
    // Two printers, with "Oficina" current; the output goes to impreso.pdf and is read back as
    // text below.
    Printers::fake(QStringList{"Oficina", "Caja"}, "Oficina");
    const QString pdf = dir.filePath("impreso.pdf");
    Printers::redirectToPdf(pdf);
    // Both bills share key 1: the first holds cheque, bank and number, the second only empty
    // values.
    const PaymentBill first(1, {FormulaReporte::conValor(formula::formaPago, "CHEQUE"),
                                FormulaReporte::conValor(formula::dsBanco, "BANCO O'HIGGINS ')"),
                                FormulaReporte::conValor(formula::nroCheque, "4455")});
    const PaymentBill second(1, {FormulaReporte::vacia(formula::formaPago), FormulaReporte::vacia(formula::dsBanco),
                                 FormulaReporte::vacia(formula::nroCheque)});
    MessageService::queueWindow([&](QDialog* d) {
        auto* w = qobject_cast<frmPrinter*>(d);
        auto* list = child<QListWidget>(w, "List1");
        EXPECT_EQ(sheetTexts(list), QStringList({"Hoja 1", "Hoja 2"}));
        // Although sheet 2 is chosen, the printed text holds the first bill's values, the quote
        // and parenthesis of the bank name included.
        list->setCurrentRow(1);
        EXPECT_TRUE(w->Command1_Click());
        QTest::mouseClick(child<QToolButton>(w, "cmdImprimir"), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    frmPrinter::ShowPaymentBill({first, second}, nullptr, "boletaTasa.rpt", "PUBLICO.mdb", "BoletaTasa", "Id_Boleta_Plan");
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
    const QString text = test::textoPdf(pdf);
    EXPECT_TRUE(text.contains("BANCO O'HIGGINS ')")) << text.toStdString();
    EXPECT_TRUE(text.contains("4455"));
    EXPECT_TRUE(text.contains("TASA ADMINISTRATIVA"));
}

TEST_F(PrintWindowsTest, SavesTheChosenSheetAsPdf)
{
    QString digits;
    const qint64 key = test::insertBoletaPlan(&digits);
    const QString target = dir.filePath("cuota");
    MessageService::queueWindow([&](QDialog* d) {
        auto* w = qobject_cast<frmPrinter*>(d);
        EXPECT_TRUE(child<QToolButton>(w, "cmdPdf")->isEnabled());   // the sheet is shown at once
        // A second handler, queued inside the first, takes the file dialog that cmdPdf_Click
        // opens.
        MessageService::queueWindow([&](QDialog* f) {
            auto* fd = qobject_cast<QFileDialog*>(f);
            EXPECT_NE(fd, nullptr);
            fd->setDirectory(dir.path());
            // The user types a name without its extension.
            auto* name = fd->findChild<QLineEdit*>("fileNameEdit");
            EXPECT_NE(name, nullptr);
            if (name)
                name->setText("cuota");
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(w->cmdPdf_Click());
        return int(QDialog::Accepted);
    });
    frmPrinter::ShowMe({static_cast<qint32>(key)}, nullptr, "boletaplan.rpt", "PUBLICO.mdb", "BoletaPlan", "Id_Boleta_Plan");
    // Typed as "cuota", the file is written as "cuota.pdf" and holds the digits that
    // insertBoletaPlan reported.
    EXPECT_TRUE(QFileInfo::exists(target + ".pdf"));
    EXPECT_TRUE(test::textoPdf(target + ".pdf").contains(digits));
}

// The name "Guardar PDF" proposes says what the voucher is: the school, its
// period (an instalment: plan and instalment; the fee: its payment date)
// and its number.
TEST_F(PrintWindowsTest, TheProposedNameSaysWhichVoucherItIs)
{
    test::insertBoleta(10);
    const qint64 plan = test::insertBoletaPlan();
    const qint64 tasa = test::insertBoletaTasa();
    // Each case gives the template, table alias, key field, key and expected name. The name is
    // built from the kind, KORMADEL number, period and "n" with the key: key 10 of boleta.rpt
    // gives "boleta 1234 2022-05 n10.pdf".
    const struct {
        const char* reporte;
        const char* tabla;
        const char* campo;
        qint64 clave;
        QString nombre;
    } casos[] = {{"boleta.rpt", "Bol", "Id", 10, "boleta 1234 2022-05 n10.pdf"},
                 {"boletaplan.rpt", "BoletaPlan", "Id_Boleta_Plan", plan, QString("cuota 1234 plan 17 cuota 5 n%1.pdf").arg(plan)},
                 {"boletaTasa.rpt", "BoletaTasa", "Id_Boleta_Plan", tasa, QString("tasa 1234 2022-06-15 n%1.pdf").arg(tasa)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.reporte);
        QString propuesto;
        MessageService::queueWindow([&](QDialog* d) {
            // The file dialog is rejected after its proposed name is read, so nothing is written.
            MessageService::queueWindow([&](QDialog* f) {
                propuesto = f->findChild<QLineEdit*>("fileNameEdit")->text();
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(child<QToolButton>(d, "cmdPdf"), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        frmPrinter::ShowMe({static_cast<qint32>(c.clave)}, nullptr, c.reporte, "PUBLICO.mdb", c.tabla, c.campo);
        EXPECT_EQ(propuesto, c.nombre);
    }
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
}

TEST_F(PrintWindowsTest, MissingTemplateRowOrPrinterGiveMessages)
{
    test::insertBoleta(10);
    MessageService::queueWindow([&](QDialog* d) {
        auto* w = qobject_cast<frmPrinter*>(d);
        // Command1 fails on a missing template, and the message names the .json file it looked
        // for.
        EXPECT_FALSE(w->Command1_Click());
        EXPECT_TRUE(MessageService::lastText().contains("no se encontró el modelo de impresión noexiste.json",
                                                        Qt::CaseInsensitive))
            << MessageService::lastText().toStdString();
        return int(QDialog::Accepted);
    });
    frmPrinter::ShowMe({10}, nullptr, "noexiste.rpt", "PUBLICO.mdb", "Bol", "Id");

    MessageService::queueWindow([&](QDialog* d) {
        auto* w = qobject_cast<frmPrinter*>(d);
        // Key 99 has no voucher row, so nothing is shown and printing stays disabled.
        EXPECT_FALSE(w->Command1_Click());
        EXPECT_TRUE(MessageService::lastText().contains("No se encontró el comprobante número 99"));
        EXPECT_FALSE(child<QToolButton>(w, "cmdImprimir")->isEnabled());
        return int(QDialog::Accepted);
    });
    frmPrinter::ShowMe({99}, nullptr, "boleta.rpt", "PUBLICO.mdb", "Bol", "Id");

    MessageService::queueWindow([&](QDialog* d) {
        auto* w = qobject_cast<frmPrinter*>(d);
        // A template for table Bol cannot print table BoletaPlan, and the message says so.
        EXPECT_FALSE(w->Command1_Click());
        EXPECT_TRUE(MessageService::lastText().contains("no imprime la tabla BoletaPlan"));
        return int(QDialog::Accepted);
    });
    frmPrinter::ShowMe({10}, nullptr, "boleta.rpt", "PUBLICO.mdb", "BoletaPlan", "Id_Boleta_Plan");

    // This machine has no printer: printing and the printer choice say so,
    // and that the voucher can be saved as PDF.
    Printers::fake(QStringList{});
    const size_t before = MessageService::shown().size();
    MessageService::queueWindow([&](QDialog* d) {
        auto* w = qobject_cast<frmPrinter*>(d);
        // Without printers the preview still works. Printing (cmdImprimir_Click) and the printer
        // choice (Command2_Click) each give kSinImpresoras, hence exactly two new messages, titled
        // " ERROR" with the critical icon.
        EXPECT_TRUE(w->Command1_Click());
        EXPECT_FALSE(w->cmdImprimir_Click());
        w->Command2_Click();
        return int(QDialog::Accepted);
    });
    frmPrinter::ShowMe({10}, nullptr, "boleta.rpt", "PUBLICO.mdb", "Bol", "Id");
    ASSERT_EQ(MessageService::shown().size(), before + 2);
    for (size_t i = before; i < before + 2; ++i) {
        EXPECT_EQ(MessageService::shown()[i].text, kSinImpresoras);
        EXPECT_EQ(MessageService::shown()[i].title, " ERROR");
        EXPECT_EQ(MessageService::shown()[i].icon, MsgIcon::Critical);
    }
}

// A template whose elements draw nothing is refused when the sheet is
// shown, as one without elements: nothing can be printed or saved.
TEST_F(PrintWindowsTest, ATemplateThatDrawsNothingLeavesNothingToPrint)
{
    test::insertBoleta(10);
    QFile f(dir.filePath("blanca.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Neither element draws anything: the text is a single blank, and the box gives no width or
    // height.
    f.write(R"({"table":"Boleta","alias":"Bol","key":"id",
                "elements":[{"type":"text","x":10,"y":10,"w":80,"h":8,"text":" "},{"type":"box","x":10,"y":30}]})");
    f.close();
    // The folder is moved to the temporary directory, so blanca.json is the template found.
    setProgramFolder(dir.path());
    bool driven = false;
    MessageService::queueWindow([&](QDialog* d) {
        QTest::mouseClick(child<QToolButton>(d, "Command1"), Qt::LeftButton);
        // With the template refused, neither printing nor saving is offered.
        EXPECT_FALSE(child<QToolButton>(d, "cmdImprimir")->isEnabled());
        EXPECT_FALSE(child<QToolButton>(d, "cmdPdf")->isEnabled());
        driven = true;
        return int(QDialog::Accepted);
    });
    frmPrinter::ShowMe({10}, nullptr, "blanca.rpt", "PUBLICO.mdb", "Bol", "Id");
    EXPECT_TRUE(driven);
    const QString refusal =
        "ERROR: El modelo de impresión blanca.json no se puede usar: no tiene ningún elemento que imprimir.";
    ASSERT_EQ(MessageService::shown().size(), 2u);   // when the window opened, and at "Vista Preliminar"
    for (const auto& m : MessageService::shown())
        EXPECT_EQ(m.text, refusal);
}

// Only the messages and the printer list are reset; these cases need no database.
class PrinterChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageService::clear();
        Printers::reset();
    }
    void TearDown() override
    {
        Printers::reset();
        MessageService::clear();
    }
};

TEST_F(PrinterChoiceTest, MarksTheCurrentPrinterAndMakesAnotherCurrent)
{
    // "Laser" appears twice and "Oficina" is current, so row 1 is selected. EST_PRED stays off
    // while the selection is already the current printer.
    Printers::fake(QStringList{"Laser", "Oficina", "Laser"}, "Oficina");
    IMP_SELECC d;
    auto* list = child<QListWidget>(&d, "LISTIMPRE");
    auto* est = child<QToolButton>(&d, "EST_PRED");
    EXPECT_EQ(child<QLabel>(&d, "Label2")->text(), "Oficina");
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_FALSE(est->isEnabled());
    list->setCurrentRow(1);
    EXPECT_FALSE(est->isEnabled());
    // The second "Laser" is a row other than the current printer's, so EST_PRED turns on.
    list->setCurrentRow(2);
    EXPECT_TRUE(est->isEnabled());
    QTest::mouseClick(est, Qt::LeftButton);
    // Two printers of one name: the first one is marked.
    EXPECT_EQ(Printers::current(), "Laser");
    EXPECT_EQ(child<QLabel>(&d, "Label2")->text(), "Laser");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_FALSE(est->isEnabled());
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(PrinterChoiceTest, CurrentPrinterNotListedAndFailingChoice)
{
    // The third argument lists the printers whose choice fails. The current "Z" is on no row, so
    // nothing is selected, and the label still shows it.
    Printers::fake(QStringList{"A", "B"}, "Z", {"B"});
    IMP_SELECC d;
    auto* list = child<QListWidget>(&d, "LISTIMPRE");
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_EQ(child<QLabel>(&d, "Label2")->text(), "Z");
    EXPECT_FALSE(child<QToolButton>(&d, "EST_PRED")->isEnabled());
    list->setCurrentRow(1);
    d.EST_PRED_Click();
    // The failure message is "ERROR AL SELECCIONAR", a carriage return and the printer's name, and
    // "Z" stays current.
    EXPECT_EQ(MessageService::lastText(), QString("ERROR AL SELECCIONAR") + QChar('\r') + "B");
    EXPECT_EQ(MessageService::shown().back().title, " ERROR");
    EXPECT_EQ(Printers::current(), "Z");
}

TEST_F(PrinterChoiceTest, OpensOnlyWithPrintersAndIsRegistered)
{
    Printers::fake(QStringList{});
    // Without printers, Imp_Inic opens nothing, returns false and shows kSinImpresoras.
    EXPECT_FALSE(IMP_SELECC::Imp_Inic(0, 0));
    EXPECT_EQ(MessageService::lastText(), kSinImpresoras);

    Printers::fake(QStringList{"A"}, "A");
    bool opened = false;
    MessageService::queueWindow([&](QDialog* d) {
        opened = qobject_cast<IMP_SELECC*>(d) != nullptr;
        // Imp_Inic(30, 40) places the window at x 40, y 30.
        EXPECT_EQ(d->pos(), QPoint(40, 30));
        d->grab().save(qEnvironmentVariable("TORVEN_VOUCHER_OUT", "/tmp") + "/IMP_SELECC.png");
        // SALIR hides the window.
        QTest::mouseClick(child<QToolButton>(d, "SALIR"), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(IMP_SELECC::Imp_Inic(30, 40));
    EXPECT_TRUE(opened);

    // registerWindows must register the window under the name "IMP_SELECC".
    WindowRegistry::clear();
    registerWindows();
    EXPECT_TRUE(WindowRegistry::has("IMP_SELECC"));
    WindowRegistry::clear();
}

TEST(CopiesDialog, PacksCopiesAndButton)
{
    MessageService::clear();
    struct Case { const char* typed; bool accept; int want; };
    // ShowMe packs the copies times ten, plus 1 for Aceptar or 0 for Cancelar. The preset 2 gives
    // 21 or 20, and "9" accepted gives 91. "0" or an empty field accepted gives 1, and an empty
    // field cancelled gives 0.
    const Case cases[] = {{nullptr, true, 21}, {nullptr, false, 20}, {"9", true, 91}, {"0", true, 1}, {"", true, 1}, {"", false, 0}};
    for (const Case& c : cases) {
        MessageService::queueWindow([&](QDialog* d) {
            auto* w = qobject_cast<ImpresoraSiNo*>(d);
            EXPECT_EQ(w->windowTitle(), "  TORVEN");
            if (c.typed) {
                w->numero->clear();
                QTest::keyClicks(w->numero, c.typed);
            }
            QTest::mouseClick(c.accept ? w->Aceptar : w->Cancelar, Qt::LeftButton);
            // Returns the result that the click set.
            return d->result();
        });
        EXPECT_EQ(ImpresoraSiNo::ShowMe(), c.want) << (c.typed ? c.typed : "2") << c.accept;
    }
    ImpresoraSiNo d;
    EXPECT_EQ(d.numero->text(), "2");
    d.numero->clear();
    // The field takes digits only, and only one of them: "a-3" leaves "3", and a further "4" is
    // refused.
    QTest::keyClicks(d.numero, "a-3");
    EXPECT_EQ(d.numero->text(), "3");
    QTest::keyClicks(d.numero, "4");
    EXPECT_EQ(d.numero->text(), "3");
}

TEST(PaymentBillTest, EmptyListKeepsWhatItHas)
{
    PaymentBill b;
    // A fresh bill has key 0 and no parameters, so its upper bound is -1.
    EXPECT_EQ(b.get_paymentBillId(), 0);
    EXPECT_EQ(b.get_paymentBill_UBoundParam(), -1);
    b.set_parameters({FormulaReporte::conValor(formula::formaPago, "EFECTIVO"), FormulaReporte::vacia(formula::dsBanco)});
    // Setting an empty list keeps the two parameters already held, so the bounds stay 0 to 1.
    b.set_parameters({});
    EXPECT_EQ(b.get_paymentBill_LBoundParam(), 0);
    EXPECT_EQ(b.get_paymentBill_UBoundParam(), 1);
    EXPECT_EQ(b.get_parameterAt(0).valor, "EFECTIVO");
    // values() maps each parameter by name, and an empty parameter maps to an empty string rather
    // than the fallback.
    EXPECT_EQ(b.values().value("dsBanco", "x"), "");
}
