// The whole road of one monthly declaration with its payment, walked as a
// user walks it from the main window: "&Crear DDJJ y Pago", the school
// search, the declarations window, the entry, the payment detail
// ("Calcular", "Generar DDJJ", the voucher saved as PDF through the printer
// window), back to the declarations window, mark the new rows and confirm.
//
// Every window of the road is modal: one dispatcher per window is queued on
// the message service and drives the window by its object name, so the test
// also sees windows that should not have opened.  With TORVEN_PICTURES set
// each window is grabbed into that folder as the road passes it.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <map>

#include "../registry/SchoolFixture.h"
#include "../app/StartupFixture.h"
#include "platform/DecimalText.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportRenderer.h"
#include "app/MenuPrincipal.h"
#include "fines/DetallePagoM.h"
#include "planpayments/AltaPago.h"
#include "planpayments/AltaPagoManual.h"
#include "planpayments/DetallePagoPlan.h"
#include "planpayments/DetallePagoPlanChequesPosdatados.h"
#include "plans/GrabacionPlan.h"
#include "vouchers/DetallePago.h"
#include "vouchers/PagoDeclaracion.h"
#include "vouchers/frmPrinter.h"
#include "app/Wiring.h"

namespace torven::test {
namespace {

// Walks whole declaration-and-payment roads and plan-instalment roads from the main menu, then
// checks the windows opened, the messages, the stored rows and the saved PDFs. `recorrer` fills
// `pasos` with one step per window object name, queues forty copies of `despachar` and triggers
// "crear". Every window is modal, so the whole road runs inside that trigger, and the steps write
// what they see into `visto`. PDFs are read with pdftotext, pdftoppm and zbarimg, and the bar code
// on the rendered page is compared with the stored one.
QString ejecutar(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    // A timeout of -1 waits for as long as the tool runs. Only standard output is returned, so a
    // tool that fails to start yields an empty string.
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

template <typename T>
T* hijo(QWidget* w, const QString& nombre)
{
    // Unlike `de`, the name is taken as a QString. A missing child records a failure and comes
    // back as nullptr.
    T* c = w->findChild<T*>(nombre);
    EXPECT_NE(c, nullptr) << nombre.toStdString();
    return c;
}

std::string foco()
{
    // Returned as std::string so EXPECT_EQ compares with string literals and prints both sides
    // readably.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string();
}

void activar(QWidget* w)
{
    w->activateWindow();
    // A window that never becomes active is reported by its object name, and the road still goes
    // on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
}

// Types into the box that has the focus and presses Enter.
void teclear(const std::string& esperado, const QString& texto)
{
    EXPECT_EQ(foco(), esperado);
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return;
    // Only a QLineEdit gets keystrokes, and only for non-empty text. For example, `teclear("Mes",
    // QString())` just presses Enter to move on from the month combo.
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !texto.isEmpty())
        QTest::keyClicks(e, texto);
    // Enter goes to the widget focused after typing, which may already differ from `w`.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The cells of a grid, row by row, joined by " | ".
QStringList celdas(QTableWidget* g)
{
    // Missing items become empty cells and texts are trimmed. Column 0 is empty in the grids used
    // here, so rows read like " | Total | 500,00 | 500,00 | 0,00".
    QStringList filas;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList f;
        for (int c = 0; c < g->columnCount(); ++c)
            f << (g->item(r, c) ? g->item(r, c)->text().trimmed() : QString());
        filas << f.join(" | ");
    }
    return filas;
}

// The road's input: period, payment date and declared data.
struct Camino {
    int tipo = 0;            // 0 original, n the n-th rectifying declaration
    int mes = 7;             // July 2026, due 10/08/2026
    int anio = 2026;
    // Set on the Clock when the road starts, so every window sees it as today.
    QDate hoy{2026, 8, 3};
    // Typed both as the payment date and as the presentation date of the entry window.
    QDate pago{2026, 8, 5};
    bool confirmar = true;   // mark the new rows and confirm them before leaving the declarations window
    bool volver = false;     // first leave the payment detail with "Volver" and come back through "Siguiente >>"
    bool cheque = false;     // paid by cheque: "CHEQUE", its bank and number typed
    QString pdfCuota;        // where the instalment's voucher goes; empty: not printed
    QString multa;           // the fine paid now, typed when the proposed one is refused
    // Typed as text. The default contributions 1600 and 1200 make the on-time total of 2800.
    QString cargos = "12", subv = "2", remun = "10000", personal = "1600", patronal = "1200";
};

// What the road saw on its way.
struct Visto {
    QStringList ventanas;           // object names of the modal windows, in order
    QStringList otras;              // windows nobody expected, with their text
    QStringList mensajes;           // the message boxes shown
    QStringList grillaDato, grilla; // the payment detail's grids after "Calcular"
    QStringList grillaAntes;        // the payment grid of a first visit left with "Volver"
    int detalles = 0;               // payment-detail windows opened
    QString pesos, multa;           // the boxes of the payment detail after "Calcular"
    QString multaPropuesta;         // the fine box as the window opened
    // Taken from the payment detail after the voucher is generated, and compared with "id_boleta"
    // of the declaration row; 0 if no detail was reached.
    qint64 idBoleta = 0;
    // Set only by the "DetallePago" step, and compared with the BoletaPlan row of the moratorium
    // instalment.
    qint64 idBoletaPlan = 0;
    QString pesosCuota;             // the instalment's box of the payment detail
    QStringList filasPagos;         // the declarations grid after "Consultar"
    QStringList filasConfirmadas;   // the grid after marking
    // Set when the save dialog's step runs, not when the file exists, so the tests also check the
    // file.
    bool pdfGuardado = false;
};

class RoadTest : public StartupTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first, so the program folder exists before anything is copied into
        // it.
        StartupTest::SetUp();
        // The program folder: templates and pictures as delivered.
        const QDir src(QStringLiteral(TORVEN_SOURCE_DIR "/program"));
        // `QFile::copy` does not overwrite, so a file already in the program folder is kept as it
        // is.
        for (const QString& f : src.entryList({"*.json"}, QDir::Files))
            QFile::copy(src.filePath(f), QDir(prog.path()).filePath(f));
        QDir(prog.path()).mkpath("Logos");
        for (const QString& f : QDir(src.filePath("Logos")).entryList(QDir::Files))
            QFile::copy(src.filePath("Logos/" + f), QDir(prog.path()).filePath("Logos/" + f));
        // Started after the copy, so the program folder is already complete when `start()` runs.
        ASSERT_EQ(start(), ResultadoInicio::Listo);
        WindowRegistry::clear();
        registerWindows();
        // Printer state is reset in both SetUp and TearDown, so no test sees another test's
        // printers.
        report::Printers::reset();
        // Searches type 4321 to reach this school, and the windows and vouchers are checked
        // against its name.
        unidad = insertarEscuela({{"nu_Kormadel", 4321}, {"ds_Nombre", "COLEGIO NUESTRA SENORA"}});
        fotos = qEnvironmentVariable("TORVEN_PICTURES");
        if (!fotos.isEmpty())
            QDir().mkpath(fotos);
    }
    void TearDown() override
    {
        // The main window is hidden and destroyed before the base TearDown, and the clock is reset
        // afterwards for the next test.
        if (menu) {
            menu->hide();
            menu.reset();
        }
        report::Printers::reset();
        Clock::reset();
        StartupTest::TearDown();
    }

    void foto(QWidget* w, const QString& nombre)
    {
        if (fotos.isEmpty())
            return;
        // The default offscreen screen is smaller than any office screen:
        // there the maximised windows are looked at in a common screen size
        // (scripts/pictures.sh gives the screen an office's size).
        const QSize pantalla = w->screen()->availableSize();
        // Only a maximised window on a small screen is resized. For example, on an 800x600 screen
        // it is saved at 1366x728, while other windows keep their size.
        if ((w->windowState() & Qt::WindowMaximized) && (pantalla.width() < 1366 || pantalla.height() < 728)) {
            w->setWindowState(Qt::WindowNoState);
            w->resize(1366, 728);
        }
        // Lets the new size be laid out before the window is grabbed. The file is named prefix
        // plus name, for example "road_a_4_detalle.png".
        QApplication::processEvents();
        w->grab().save(QDir(fotos).filePath(prefijo + nombre + ".png"));
    }

    // Routes each modal window to its step by object name.
    int despachar(QDialog* d)
    {
        const QString n = d->objectName();
        // Recorded before dispatching, so the sequence checks also see windows that had no step.
        visto.ventanas << n;
        const auto it = pasos.find(n);
        if (it != pasos.end())
            return it->second(d);
        // A window with no step is accepted, and recorded with its non-empty label texts joined by
        // " / ". That is how the late-payment test reads its "Informacion" warnings.
        QStringList textos;
        for (QLabel* l : d->findChildren<QLabel*>())
            if (!l->text().trimmed().isEmpty())
                textos << l->text().simplified();
        visto.otras << n + ": " + textos.join(" / ");
        return QDialog::Accepted;
    }

    // Walks the whole road for `c`, saving the voucher as `pdf`.
    void recorrer(const Camino& c, const QString& pdf)
    {
        // Set first, so every window on the road sees `c.hoy` as today.
        Clock::set(c.hoy);
        // Cleared for each road, so a test that walks twice checks only what the last road saw.
        visto = Visto{};
        // The "DetallePago" step may switch this to `c.pdfCuota` before the second print.
        destino = pdf;
        // One dispatcher per modal window. Forty is more than any road here opens, and the
        // leftovers are cleared at the end.
        for (int i = 0; i < 40; ++i)
            MessageService::queueWindow([this](QDialog* d) { return despachar(d); });

        // Steps capture `c` and this call's locals by reference, which is why `pasos` is cleared
        // before `recorrer` returns.
        pasos["Busqueda"] = [&](QDialog* d) {
            activar(d);
            foto(d, "1_busqueda");
            QTest::mouseClick(hijo<QRadioButton>(d, "TipoConsulta(1)"), Qt::LeftButton);
            hijo<QLineEdit>(d, "DatoText")->setFocus();
            teclear("DatoText", "4321");
            // After the number, the focus must reach the query button. Enter there opens "Pagos"
            // modally, so the rest of the road runs before "SalirButton".
            EXPECT_EQ(foco(), "ejecutarConsultaButton");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // the school's road runs from here
            QTest::mouseClick(hijo<QPushButton>(d, "SalirButton"), Qt::LeftButton);
            return int(QDialog::Rejected);
        };

        pasos["Pagos"] = [&](QDialog* d) {
            activar(d);
            EXPECT_EQ(hijo<QLabel>(d, "NombreText")->text().trimmed(), "COLEGIO NUESTRA SENORA");
            auto* tipo = hijo<QComboBox>(d, "TipoDecJur");
            tipo->setFocus();
            EXPECT_EQ(tipo->currentText(), "ORIGINAL");
            // One Down press per rectification, starting from "ORIGINAL": `tipo` 1 gives the first
            // rectifying declaration.
            for (int i = 0; i < c.tipo; ++i)
                QTest::keyClick(tipo, Qt::Key_Down);
            QTest::keyClick(tipo, Qt::Key_Return);
            auto* mes = hijo<QComboBox>(d, "Mes");
            EXPECT_TRUE(mes->hasFocus());
            // The arrow keys walk the list to the month, Enter moves on.
            for (int i = 0; i < mes->count() && mes->currentData().toInt() != c.mes; ++i)
                QTest::keyClick(mes, Qt::Key_Down);
            EXPECT_EQ(mes->currentData().toInt(), c.mes);
            teclear("Mes", QString());
            teclear("AnioOblig", QString::number(c.anio));
            EXPECT_EQ(foco(), "Siguiente");
            foto(d, "2_pagos");
            // Opens "GenerarDDJJ" (or "GenerarDDJJM") modally. Control comes back here only after
            // the detail and printing are done, or after the road is stopped before them.
            QTest::mouseClick(hijo<QPushButton>(d, "Siguiente"), Qt::LeftButton);

            // Back from the entry: list the period, mark the new rows, confirm.
            activar(d);
            QTest::mouseClick(hijo<QPushButton>(d, "Consultar"), Qt::LeftButton);
            auto* grilla = hijo<QTableWidget>(d, "grillacto");
            // The frame of the confirming buttons slides in.
            auto* marco = hijo<QWidget>(d, "frm_botones");
            // Cells are read and clicked only once the frame is shown and "timer_tiempo" has
            // stopped, so the clicks do not land while the frame is still sliding in.
            EXPECT_TRUE(QTest::qWaitFor([&] { return marco->isVisible() && !hijo<QTimer>(d, "timer_tiempo")->isActive(); }));
            visto.filasPagos = celdas(grilla);
            // Row 0 holds the headers, so marking starts at row 1. With `confirmar` false no row
            // is clicked, and the new row keeps state "I" in the unconfirmed-row test.
            for (int r = 1; c.confirmar && r < grilla->rowCount(); ++r) {
                const QRect celda = grilla->visualItemRect(grilla->item(r, 3));
                QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, celda.center());
                QTest::mouseDClick(grilla->viewport(), Qt::LeftButton, {}, celda.center());
            }
            visto.filasConfirmadas = celdas(grilla);
            foto(d, "7_pagos_confirmar");
            if (c.confirmar)
                QTest::mouseClick(hijo<QPushButton>(d, "Confirmar"), Qt::LeftButton);
            QTest::mouseClick(hijo<QPushButton>(d, "Salir"), Qt::LeftButton);
            return int(QDialog::Rejected);
        };

        pasos["GenerarDDJJ"] = [&](QDialog* d) {
            activar(d);
            // Polled because the focus can reach the first date box after the window is already
            // active.
            EXPECT_TRUE(QTest::qWaitFor([] { return foco() == "FechaPago(0)"; }));
            // For example, a payment date of 05/08/2026 is typed as "05", "08" and "2026". The
            // same parts are typed again for the presentation date.
            const QString dia = c.pago.toString("dd"), m = c.pago.toString("MM"), y = c.pago.toString("yyyy");
            QTest::keyClicks(QApplication::focusWidget(), dia);   // two digits move on to the month
            QTest::keyClicks(QApplication::focusWidget(), m);
            teclear("FechaPago(2)", y);
            teclear("CantCargDoc", c.cargos);
            teclear("CantCargDocSubvencionados", c.subv);
            teclear("ImporteTotRem", c.remun);
            teclear("AportePersonalText", c.personal);
            teclear("AportePatronalText", c.patronal);
            QTest::keyClicks(QApplication::focusWidget(), dia);
            QTest::keyClicks(QApplication::focusWidget(), m);
            teclear("FechaPres(2)", y);
            // "Entregada en forma mensual" is fixed after 1996: Enter skips it.
            EXPECT_EQ(foco(), "Aceptar");
            foto(d, "3_generar");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // "Siguiente >>"
            // With `volver`, the first detail is left with "Volver" and this window shows again.
            // Pressing "Aceptar" opens the second detail, which the test expects in
            // `visto.detalles` as 2.
            if (c.volver && d->isVisible()) {
                activar(d);
                QTest::mouseClick(hijo<QPushButton>(d, "Aceptar"), Qt::LeftButton);
            }
            return int(QDialog::Rejected);
        };

        pasos["DetallePago"] = [&](QDialog* d) -> int {
            auto* w = qobject_cast<DetallePago*>(d);
            EXPECT_NE(w, nullptr);
            if (!w)
                return int(QDialog::Rejected);
            activar(w);
            foto(w, "4_detalle");
            visto.multaPropuesta = w->pesosMulta->text();
            if (c.cheque) {
                w->cmb_medio->setFocus();
                // One Down from the proposed medium must reach "CHEQUE". Then the bank and cheque
                // number are typed, and the focus must end on the amount box.
                QTest::keyClick(w->cmb_medio, Qt::Key_Down);
                EXPECT_EQ(w->cmb_medio->currentText(), "CHEQUE");
                QTest::keyClick(w->cmb_medio, Qt::Key_Return);
                teclear("txt_ds_banco", "Banco del Sur");
                teclear("txt_cd_cheque", "004512");
                EXPECT_EQ(foco(), "pesos");
            }
            // The first "Calcular" fills the grids and boxes. With `multa` set, the fine box is
            // overwritten and "Calcular" is pressed again.
            QTest::mouseClick(w->calcular, Qt::LeftButton);
            if (!c.multa.isEmpty()) {
                // The fine is paid in parts: the user types what is paid now.
                w->pesosMulta->setFocus();
                w->pesosMulta->selectAll();
                QTest::keyClicks(w->pesosMulta, c.multa);
                QTest::mouseClick(w->calcular, Qt::LeftButton);
            }
            // Short-circuit: without `volver` the counter is never increased, and stays 0.
            if (c.volver && ++visto.detalles == 1) {
                // Back to the entry without recording: nothing is written.
                visto.grillaAntes = celdas(w->Grilla);
                QTest::mouseClick(w->Salir, Qt::LeftButton);
                EXPECT_EQ(count("DDJJ"), 0);
                return int(QDialog::Rejected);
            }
            visto.grillaDato = celdas(w->GrillaDato);
            visto.grilla = celdas(w->Grilla);
            visto.pesos = w->pesos->text();
            visto.multa = w->pesosMulta->text();
            // On failure the last message text is printed, which shows why the button stayed
            // disabled.
            EXPECT_TRUE(w->GenerarBoleta->isEnabled()) << MessageService::lastText().toStdString();
            QTest::mouseClick(w->GenerarBoleta, Qt::LeftButton);
            EXPECT_TRUE(w->grabado()) << MessageService::lastText().toStdString();
            visto.idBoleta = w->idBoleta();
            visto.idBoletaPlan = w->idBoletaPlan();
            visto.pesosCuota = w->pesosCuotaPlan->text();
            foto(w, "5_detalle_grabado");
            // Opens "frmPrinter", whose save goes to `destino`, still the declaration PDF at this
            // point.
            QTest::mouseClick(w->cmdPrintDDJJ, Qt::LeftButton);
            EXPECT_TRUE(w->isEnabled());
            if (!c.pdfCuota.isEmpty()) {
                // Switched before the second print, so the instalment voucher goes to its own
                // file. That is why the moratorium road lists "frmPrinter" and "dlgPdf" twice.
                destino = c.pdfCuota;
                EXPECT_TRUE(w->cmdPrintMora->isEnabled());
                QTest::mouseClick(w->cmdPrintMora, Qt::LeftButton);
            }
            QTest::mouseClick(w->cmd_Volver, Qt::LeftButton);   // "Ir a ' DDJJ y Pagos'"
            return int(QDialog::Rejected);
        };

        // The fines-only road: the entry of mode "msc" or "cs" and its payment detail.
        pasos["GenerarDDJJM"] = [&](QDialog* d) {
            activar(d);
            // The fines-only entry asks for the posts box only. The subsidised-folder test types 4
            // there, and the declaration row stores it as `qt_cargos_doc_subv`.
            EXPECT_TRUE(QTest::qWaitFor([] { return foco() == "FechaPago(0)"; }));
            const QString dia = c.pago.toString("dd"), m = c.pago.toString("MM"), y = c.pago.toString("yyyy");
            QTest::keyClicks(QApplication::focusWidget(), dia);
            QTest::keyClicks(QApplication::focusWidget(), m);
            teclear("FechaPago(2)", y);
            teclear("CantCargDoc", c.cargos);
            QTest::keyClicks(QApplication::focusWidget(), dia);
            QTest::keyClicks(QApplication::focusWidget(), m);
            teclear("FechaPres(2)", y);
            EXPECT_EQ(foco(), "Aceptar");
            foto(d, "3_generarm");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // "Siguiente >>"
            EXPECT_FALSE(d->isVisible());   // closed with the payment detail
            return int(QDialog::Rejected);
        };

        pasos["DetallePagoM"] = [&](QDialog* d) -> int {
            auto* w = qobject_cast<DetallePagoM*>(d);
            EXPECT_NE(w, nullptr);
            if (!w)
                return int(QDialog::Rejected);
            activar(w);
            foto(w, "4_detallem");
            visto.multaPropuesta = w->pesosMulta->text();
            if (c.cheque) {
                w->cmb_medio->setFocus();
                QTest::keyClick(w->cmb_medio, Qt::Key_Down);
                EXPECT_EQ(w->cmb_medio->currentText(), "CHEQUE");
                QTest::keyClick(w->cmb_medio, Qt::Key_Return);
                teclear("txt_ds_banco", "Banco del Sur");
                teclear("txt_cd_cheque", "004512");
                EXPECT_EQ(foco(), "pesos");
            }
            // Unlike "DetallePago", the part paid now is typed into "pesos" before a single
            // "Calcular", and `volver` is not handled.
            if (!c.multa.isEmpty()) {
                w->pesos->setFocus();
                w->pesos->selectAll();
                QTest::keyClicks(w->pesos, c.multa);
            }
            QTest::mouseClick(w->calcular, Qt::LeftButton);
            visto.grilla = celdas(w->Grilla);
            visto.grillaDato = celdas(w->GrillaDato);
            visto.pesos = w->pesos->text();
            EXPECT_TRUE(w->GenerarBoleta->isEnabled()) << MessageService::lastText().toStdString();
            QTest::mouseClick(w->GenerarBoleta, Qt::LeftButton);
            EXPECT_TRUE(w->emitido()) << MessageService::lastText().toStdString();
            visto.idBoleta = w->idBoleta();
            foto(w, "5_detallem_emitido");
            QTest::mouseClick(w->cmdPrintDDJJ, Qt::LeftButton);
            EXPECT_TRUE(w->isEnabled());
            QTest::mouseClick(w->cmd_Volver, Qt::LeftButton);   // "Ir a ' DDJJ y Pagos'"
            return int(QDialog::Rejected);
        };

        pasos["frmPrinter"] = [&](QDialog* d) {
            auto* p = qobject_cast<frmPrinter*>(d);
            EXPECT_NE(p, nullptr);
            // The payment detail beneath waits disabled; the printer window takes the clicks.
            EXPECT_FALSE(d->parentWidget() && d->parentWidget()->isEnabled());
            EXPECT_TRUE(d->isEnabled());
            activar(d);
            QTest::mouseClick(hijo<QToolButton>(d, "Command1"), Qt::LeftButton);   // "Vista Preliminar"
            // The preview must have rendered at least one page before the PDF is saved.
            EXPECT_GT(p->paginasVistas(), 0);
            foto(d, "6_impresion");
            // Opens "dlgPdf" modally, and the step registered by `pasoGuardarPdf` names the file.
            QTest::mouseClick(hijo<QToolButton>(d, "cmdPdf"), Qt::LeftButton);
            QTest::mouseClick(hijo<QToolButton>(d, "Command3"), Qt::LeftButton);   // "Salir"
            return int(QDialog::Accepted);
        };

        pasoGuardarPdf();

        // A previous road's main window is hidden and replaced, so each road starts from a fresh
        // main window.
        if (menu)
            menu->hide();
        menu = std::make_unique<MenuPrincipal>();
        menu->show();
        activar(menu.get());
        QAction* crear = menu->findChild<QAction*>("crear");
        ASSERT_NE(crear, nullptr);
        EXPECT_EQ(crear->text(), "&Crear DDJJ y Pago");
        ASSERT_TRUE(crear->isEnabled());
        // The whole road runs inside this trigger. The messages are collected only after it
        // returns.
        crear->trigger();
        for (const auto& m : MessageService::shown())
            visto.mensajes << m.text;
        // Clears the unused dispatchers, so the next road starts with exactly its own forty.
        MessageService::clear();   // the dispatchers left over
        pasos.clear();
    }

    // The file dialog of "Guardar PDF": the PDF goes to `destino`.
    void pasoGuardarPdf()
    {
        // `destino` is read when the dialog opens, not when the step is registered, so changing it
        // between prints sends each save to a different file.
        pasos["dlgPdf"] = [this](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            EXPECT_NE(fd, nullptr);
            fd->setDirectory(QFileInfo(destino).absolutePath());
            // "fileNameEdit" is the file-name box of Qt's own file dialog. If it is not found,
            // only the folder is set.
            if (auto* nombre = fd->findChild<QLineEdit*>("fileNameEdit"))
                nombre->setText(QFileInfo(destino).fileName());
            visto.pdfGuardado = true;
            return int(QDialog::Accepted);
        };
    }

    // The amount in column `col` (after the label) of the first grid row labelled `concepto`.
    static double importe(const QStringList& filas, const QString& concepto, int col)
    {
        for (const QString& f : filas) {
            const QStringList c = f.split(" | ");
            // Cell 0 is empty, so cell 1 holds the label and `col` counts from it. For example, "
            // | Incumplimientos formales (multas) | 1000,00 | 500,00 | 500,00" with col 2 gives
            // 500.
            if (c.value(1) == concepto)
                return c.value(1 + col).replace(',', '.').toDouble();
        }
        // A missing row fails the test and yields -1, so the comparisons that use it fail as well.
        ADD_FAILURE() << "no row " << concepto.toStdString();
        return -1;
    }

    Row fila(const QString& sql, const QVariantList& p = {})
    {
        const auto r = db().first(sql, p);
        EXPECT_TRUE(r.has_value()) << sql.toStdString();
        // A query with no row gives a failure naming the SQL and an empty Row.
        return r ? *r : Row();
    }

    // The voucher's text and its bar code read from the PDF's picture.
    QString textoPdf(const QString& pdf) { return ejecutar("pdftotext", {"-layout", pdf, "-"}).simplified(); }
    QString barraPdf(const QString& pdf)
    {
        const QString base = QFileInfo(pdf).absolutePath() + "/" + QFileInfo(pdf).completeBaseName();
        // Page 1 is rendered at 200 dpi next to the PDF, so "/x/comprobante.pdf" gives
        // "/x/comprobante.png".
        ejecutar("pdftoppm", {"-r", "200", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, base});
        if (!fotos.isEmpty())
            QFile::copy(base + ".png", QDir(fotos).filePath(prefijo + "voucher_" + QFileInfo(pdf).completeBaseName() + ".png"));
        // "--raw" prints only the decoded text, which is compared with the stored "BarraNoCod". An
        // unreadable code gives an empty string.
        return ejecutar("zbarimg", {"--quiet", "--raw", base + ".png"}).trimmed();
    }

    qint32 unidad = 0;
    std::unique_ptr<MenuPrincipal> menu;
    std::map<QString, std::function<int(QDialog*)>> pasos;
    Visto visto;
    QString fotos;
    // Prepended to picture names so each test's pictures stay apart in the shared folder.
    QString prefijo;
    QString destino;   // where the next saved PDF goes
};

TEST_F(RoadTest, OnTimeDeclarationFromTheMenuToTheConfirmedVoucher)
{
    prefijo = "road_a_";
    const QString pdf = data.path() + "/comprobante.pdf";
    Camino c;
    c.cheque = true;
    recorrer(c, pdf);

    // The declaration is printed once, so one printer window and one save dialog end the road.
    EXPECT_EQ(visto.ventanas, QStringList({"Busqueda", "Pagos", "GenerarDDJJ", "DetallePago", "frmPrinter", "dlgPdf"}));
    EXPECT_TRUE(visto.otras.isEmpty()) << visto.otras.join("\n").toStdString();
    EXPECT_TRUE(visto.mensajes.isEmpty()) << visto.mensajes.join("\n").toStdString();
    // Field 11 and all fields after it are taken, so the check only passes when the state is the
    // row's last cell.
    EXPECT_EQ(visto.filasPagos.value(1).section(" | ", 11), "GENERADA");
    EXPECT_EQ(visto.filasConfirmadas.value(1).section(" | ", 11), "CONFIRMADA");
    EXPECT_EQ(visto.pesos, "2800,00");   // the proposed amount, unchanged by the user passing through the box

    // One declaration row, confirmed, with its voucher.
    ASSERT_EQ(count("DDJJ"), 1);
    const Row dj = fila("SELECT * FROM DDJJ");
    EXPECT_EQ(dj.text("ds_estado"), "A");
    EXPECT_EQ(dj.integer("nu_unidad"), unidad);
    EXPECT_EQ(dj.integer("cd_mes"), 7);
    EXPECT_EQ(dj.integer("nu_anio"), 2026);
    EXPECT_EQ(dj.integer("id_boleta"), visto.idBoleta);
    ASSERT_EQ(count("Boleta"), 1);
    const Row b = fila("SELECT * FROM Boleta WHERE id = ?", {visto.idBoleta});
    EXPECT_EQ(b.text("ds_Nombre"), "COLEGIO NUESTRA SENORA");
    EXPECT_FALSE(b.text("BarraNoCod").isEmpty());
    EXPECT_EQ(b.integer("Cd_medio_pago"), 3);
    EXPECT_EQ(b.text("Ds_Banco"), "BANCO DEL SUR");
    EXPECT_EQ(b.text("Nro_Cheque"), "004512");

    ASSERT_TRUE(visto.pdfGuardado);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains("COLEGIO NUESTRA SENORA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("4321"));
    // 2800 is the 1600 and 1200 contributions added, each written in the voucher's amount format.
    EXPECT_TRUE(texto.contains(report::amountText(1600))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(report::amountText(1200)));
    EXPECT_TRUE(texto.contains(report::amountText(2800)));
    EXPECT_TRUE(texto.contains("Medio de pago Banco emisor Cheque Nº CHEQUE BANCO DEL SUR 004512")) << texto.toStdString();
    // The bar code rendered on the page must decode to the value stored for the voucher.
    EXPECT_EQ(barraPdf(pdf), b.text("BarraNoCod"));
}

TEST_F(RoadTest, LatePaymentCarriesTheInterestAndFineOfThePaymentDetailOntoTheVoucher)
{
    prefijo = "road_b_";
    Camino c;
    // March is due 10/04/2026 and is paid on 03/08/2026, so interest and a fine are proposed.
    c.mes = 3;                   // due 10/04/2026
    c.hoy = QDate(2026, 8, 3);
    c.pago = QDate(2026, 8, 3);  // paid today, late
    c.multa = "500";
    c.volver = true;
    const QString pdf = data.path() + "/tarde.pdf";
    recorrer(c, pdf);
    // A first visit of the payment detail, left with "Volver", changes nothing of the second.
    EXPECT_EQ(visto.detalles, 2);
    // The grid of the first visit, which was left with "Volver", must match the grid of the second
    // visit.
    EXPECT_EQ(visto.grillaAntes, visto.grilla);

    // The proposed fine of four digits is taken as it stands (no warning at
    // the first "Calcular"); the part paid now leaves the rest of the fine owed.
    EXPECT_EQ(visto.multaPropuesta.size(), 4);
    // Each visit shows one "Informacion" window after the partial fine, and both are recorded in
    // `visto.otras`.
    EXPECT_EQ(visto.ventanas, QStringList({"Busqueda", "Pagos", "GenerarDDJJ", "DetallePago", "Informacion",
                                           "DetallePago", "Informacion", "frmPrinter", "dlgPdf"}));
    ASSERT_EQ(visto.otras.size(), 2);
    for (int i : {0, 1}) {
        // Interest and contributions are paid in full: the warning names the fine, not them.
        EXPECT_TRUE(visto.otras[i].contains("cancela los intereses y aportes, pero no la totalidad de la multa"))
            << visto.otras[i].toStdString();
    }

    // What the payment detail showed, row by row: owed, paid now, left.
    const double interes = importe(visto.grilla, "Intereses Compensatorios", 1);
    const double multa = importe(visto.grilla, "Incumplimientos formales (multas)", 1);
    const double multaPagada = importe(visto.grilla, "Incumplimientos formales (multas)", 2);
    const double total = importe(visto.grilla, "Total", 1);
    const double totalPagado = importe(visto.grilla, "Total", 2);
    EXPECT_DOUBLE_EQ(importe(visto.grillaDato, "Intereses Compensatorios", 1), interes);
    EXPECT_DOUBLE_EQ(importe(visto.grilla, "Intereses Compensatorios", 2), interes);
    EXPECT_EQ(QString::number(multa), visto.multaPropuesta);
    EXPECT_DOUBLE_EQ(multaPagada, 500);
    // Owed total: contributions 2800 plus interest plus the whole fine. The paid total uses 500
    // instead of the fine.
    EXPECT_NEAR(total, 2800 + interes + multa, 0.001);
    EXPECT_NEAR(totalPagado, 2800 + interes + 500, 0.001);

    // The interest is the contributions times the rise of the daily index
    // from the due date to the payment date.
    const double desde = db().scalar("SELECT qt_indice FROM Indice WHERE nu_dia = 10 AND cd_mes = 4 AND nu_anio = 2026")->toDouble();
    const double hasta = db().scalar("SELECT qt_indice FROM Indice WHERE nu_dia = 3 AND cd_mes = 8 AND nu_anio = 2026")->toDouble();
    EXPECT_NEAR(interes, roundHalfAway((hasta - desde) * 2800, 2), 0.001);
    EXPECT_GT(interes, 0);

    ASSERT_EQ(count("DDJJ"), 1);
    const Row dj = fila("SELECT * FROM DDJJ");
    EXPECT_EQ(dj.text("ds_estado"), "A");
    EXPECT_EQ(dj.date("dt_p"), c.pago);
    const Row b = fila("SELECT * FROM Boleta WHERE id = ?", {visto.idBoleta});
    EXPECT_NEAR(b.number("qt_di"), interes, 0.001);
    EXPECT_NEAR(b.number("Qt_I_Ap"), interes, 0.001);
    EXPECT_NEAR(b.number("qt_dm"), multa, 0.001);
    EXPECT_NEAR(b.number("qt_m_ap"), multaPagada, 0.001);
    // The voucher's paid total plus its paid fine equals the grid's paid total.
    EXPECT_NEAR(b.number("qt_Total_Ap") + b.number("qt_m_ap"), totalPagado, 0.001);

    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString texto = textoPdf(pdf);
    const auto a = [](double x) { return report::amountText(x); };
    EXPECT_TRUE(texto.contains("FUERA DE TERMINO")) << texto.toStdString();
    // The interest line reads owed, paid, then left, which is 0,00 because it is paid in full.
    EXPECT_TRUE(texto.contains("Intereses " + a(interes) + " " + a(interes) + " 0,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Multa " + a(multa) + " " + a(multaPagada) + " " + a(multa - multaPagada)));
    EXPECT_TRUE(texto.contains("TOTAL " + a(total) + " " + a(totalPagado) + " " + a(total - totalPagado)));
    EXPECT_TRUE(texto.contains("TOTAL A PAGAR") && texto.contains("$ " + a(totalPagado)));
    EXPECT_EQ(barraPdf(pdf), b.text("BarraNoCod"));
}

TEST_F(RoadTest, ASecondPaymentOfThePeriodCarriesTheFirstOne)
{
    prefijo = "road_c_";
    Camino c;
    c.mes = 3;
    c.hoy = QDate(2026, 8, 3);
    c.pago = QDate(2026, 8, 3);
    c.multa = "500";
    // The first road of the period, paid late with 500 of the fine, must end confirmed before the
    // second road starts.
    recorrer(c, data.path() + "/primero.pdf");
    ASSERT_EQ(count("DDJJ"), 1);
    ASSERT_EQ(fila("SELECT ds_estado FROM DDJJ").text("ds_estado"), "A");

    // A week later the rest of the fine, part of it again.
    c.hoy = QDate(2026, 8, 10);
    c.pago = QDate(2026, 8, 10);
    c.multa = "500";
    const QString pdf = data.path() + "/segundo.pdf";
    recorrer(c, pdf);
    // A single visit with a partial fine, so one "Informacion" appears.
    EXPECT_EQ(visto.ventanas,
              QStringList({"Busqueda", "Pagos", "GenerarDDJJ", "DetallePago", "Informacion", "frmPrinter", "dlgPdf"}));
    // Only the rest of the fine is owed; the data come from the confirmed row.
    EXPECT_EQ(visto.grilla.value(2), " | Intereses Compensatorios | 0,00 | 0,00 | 0,00");
    EXPECT_EQ(visto.grilla.value(3), " | Aporte Personal | 0,00 | 0,00 | 0,00");
    // The confirmed row carries the period: 1000 of the fine is still owed, 500 is paid now, and
    // 500 is left.
    EXPECT_EQ(visto.grilla.value(5), " | Incumplimientos formales (multas) | 1000,00 | 500,00 | 500,00");
    EXPECT_EQ(visto.filasPagos.value(1).section(" | ", 1, 1), "03/08/2026");
    EXPECT_EQ(visto.filasPagos.value(1).section(" | ", 11), "CONFIRMADA");
    EXPECT_EQ(visto.filasPagos.value(2).section(" | ", 1, 1), "10/08/2026");
    EXPECT_EQ(visto.filasPagos.value(2).section(" | ", 11), "GENERADA");
    ASSERT_EQ(count("DDJJ"), 2);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM DDJJ WHERE ds_estado = 'A'")->toInt(), 2);
    const Row b = fila("SELECT * FROM Boleta WHERE id = ?", {visto.idBoleta});
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains("Multa 1.000,00 500,00 500,00")) << texto.toStdString();
    // The voucher lists the earlier payment of the period with its date and amount.
    EXPECT_TRUE(texto.contains("PAGOS ANTERIORES DEL PERÍODO Fecha de pago Importe 03/08/2026 2961,00"))
        << texto.toStdString();
    EXPECT_EQ(barraPdf(pdf), b.text("BarraNoCod"));

    // The last part settles the fine: nothing is left and nothing is warned.
    c.hoy = c.pago = QDate(2026, 8, 17);
    // With no amount typed, the proposed fine of 500 stands and settles the rest, so no warning
    // window opens.
    c.multa.clear();
    recorrer(c, data.path() + "/tercero.pdf");
    EXPECT_EQ(visto.ventanas, QStringList({"Busqueda", "Pagos", "GenerarDDJJ", "DetallePago", "frmPrinter", "dlgPdf"}));
    EXPECT_EQ(visto.multa, "500");
    EXPECT_EQ(visto.grilla.value(6), " | Total | 500,00 | 500,00 | 0,00");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM DDJJ WHERE ds_estado = 'A'")->toInt(), 3);
    // The fines recorded by the three rows add up to 1500.
    EXPECT_EQ(db().scalar("SELECT sum(qt_multa) FROM DDJJ")->toDouble(), 1500);
    EXPECT_TRUE(textoPdf(data.path() + "/tercero.pdf").contains("03/08/2026 2961,00 10/08/2026"))
        << textoPdf(data.path() + "/tercero.pdf").toStdString();
}

TEST_F(RoadTest, TheMonthsMoratoriumInstalmentIsPaidAndPrintedWithTheDeclaration)
{
    prefijo = "road_d_";
    // Adhered to moratorium plan 17 since January: July is instalment 7.
    db().exec("INSERT INTO Plan (nu_unidad, cd_plan, nu_cuotas) VALUES (?, 17, 60)", {unidad});
    db().exec("INSERT INTO Moratoria (nu_unidad, cd_plan, cuota_desde, cuota_hasta, cuota_porcentaje, fec_adhesion, "
              "promedio_cargos, cd_estado_establec) VALUES (?, 17, 1, 60, 10, '2026-01-15', 4, 1)",
              {unidad});
    Camino c;
    c.pdfCuota = data.path() + "/cuota.pdf";
    const QString pdf = data.path() + "/ddjj.pdf";
    recorrer(c, pdf);
    EXPECT_EQ(visto.ventanas, QStringList({"Busqueda", "Pagos", "GenerarDDJJ", "DetallePago", "frmPrinter", "dlgPdf",
                                           "frmPrinter", "dlgPdf"}));
    EXPECT_TRUE(visto.otras.isEmpty()) << visto.otras.join("\n").toStdString();
    // (12 + 2 posts) x 20000 x 0.28 x 10 %, proposed in full and paid with the declaration.
    EXPECT_EQ(visto.pesosCuota, "7840,00");
    EXPECT_EQ(visto.grilla.value(7), " | Total Cuota 7/60 | 7840,00 | 7840,00 | 0,00");
    EXPECT_EQ(visto.grilla.value(8), " | Total | 10640,00 | 10640,00 | 0,00");

    ASSERT_EQ(count("DDJJ"), 1);
    EXPECT_EQ(fila("SELECT ds_estado FROM DDJJ").text("ds_estado"), "A");
    ASSERT_EQ(count("BoletaPlan"), 1);
    const Row bp = fila("SELECT * FROM BoletaPlan");
    EXPECT_EQ(bp.integer("Id_Boleta_Plan"), visto.idBoletaPlan);
    // The instalment's payment waits in "G" for its own confirmation, linked both ways.
    ASSERT_EQ(count("Pago"), 1);
    // The instalment's payment row has state "G", and the declaration row points to it through
    // "id_pago_plan".
    const Row pago = fila("SELECT * FROM Pago");
    EXPECT_EQ(pago.text("ds_estado"), "G");
    EXPECT_EQ(pago.integer("nu_cuota"), 7);
    EXPECT_DOUBLE_EQ(pago.number("qt_pago"), 7840);
    EXPECT_EQ(pago.integer("id_boleta"), visto.idBoletaPlan);
    const Row dj = fila("SELECT * FROM DDJJ");
    EXPECT_EQ(dj.integer("id_pago_plan"), pago.integer("id_pago"));
    EXPECT_EQ(dj.integer("id_boleta"), visto.idBoleta);

    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains("TOTAL 2.800,00 2.800,00 0,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Plan de pagos del establecimiento RESOLUCION")) << texto.toStdString();
    const Row b = fila("SELECT * FROM Boleta WHERE id = ?", {visto.idBoleta});
    EXPECT_EQ(barraPdf(pdf), b.text("BarraNoCod"));
    const QString textoCuota = textoPdf(c.pdfCuota);
    EXPECT_TRUE(textoCuota.contains("Cuota (capital) 7.840,00 7.840,00 0,00")) << textoCuota.toStdString();
    EXPECT_TRUE(textoCuota.contains("TOTAL A PAGAR") && textoCuota.contains("$ 7.840,00"));
    // The instalment voucher's bar code must match the BoletaPlan row, not the declaration's
    // Boleta.
    EXPECT_EQ(barraPdf(c.pdfCuota), bp.text("BarraNoCod"));
}

TEST_F(RoadTest, ARectifyingDeclarationPaysTheDifference)
{
    prefijo = "road_e_";
    Camino c;
    recorrer(c, data.path() + "/original.pdf");
    ASSERT_EQ(count("DDJJ"), 1);

    // One more post and more remunerations, declared before the due date.
    c.tipo = 1;
    // The second road is a rectification, paid before the due date, so no interest or fine arises.
    c.hoy = c.pago = QDate(2026, 8, 7);
    c.cargos = "13";
    c.remun = "11000";
    c.personal = "1760";
    c.patronal = "1320";
    const QString pdf = data.path() + "/rectificativa.pdf";
    recorrer(c, pdf);
    EXPECT_EQ(visto.ventanas, QStringList({"Busqueda", "Pagos", "GenerarDDJJ", "DetallePago", "frmPrinter", "dlgPdf"}));
    EXPECT_TRUE(visto.otras.isEmpty()) << visto.otras.join("\n").toStdString();
    // The new contributions less what the original paid.
    EXPECT_EQ(visto.grilla.value(6), " | Total | 280,00 | 280,00 | 0,00");
    // Row 2 is the rectification, and its field 5 names which rectification it is.
    EXPECT_EQ(visto.filasPagos.value(2).section(" | ", 5, 5), "RECTIFICATIVA 1");
    ASSERT_EQ(count("DDJJ"), 2);
    const Row dj = fila("SELECT * FROM DDJJ WHERE id_boleta = ?", {visto.idBoleta});
    EXPECT_EQ(dj.integer("tp_dj"), 1);
    EXPECT_EQ(dj.text("ds_estado"), "A");
    EXPECT_DOUBLE_EQ(dj.number("qt_total"), 280);
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains("JULIO 2026 RECTIFICATIVA 1")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Fecha de pago Importe 05/08/2026 2800,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("TOTAL A PAGAR") && texto.contains("$ 280,00"));
    EXPECT_EQ(barraPdf(pdf), fila("SELECT BarraNoCod FROM Boleta WHERE id = ?", {visto.idBoleta}).text("BarraNoCod"));
}

TEST_F(RoadTest, ARowLeftUnconfirmedBlocksTheNextDeclarationOfThePeriod)
{
    prefijo = "road_f_";
    Camino c;
    c.confirmar = false;
    recorrer(c, data.path() + "/primero.pdf");
    // No row was marked, so the declaration stays in state "I".
    ASSERT_EQ(fila("SELECT ds_estado FROM DDJJ").text("ds_estado"), "I");

    // The next day the user starts the period again and is stopped at the
    // declarations window; the row is confirmed there.
    c.hoy = c.pago = QDate(2026, 8, 6);
    c.confirmar = true;
    recorrer(c, data.path() + "/segundo.pdf");
    // The road stops at the declarations window: no entry window opens while the period has an
    // unconfirmed row.
    EXPECT_EQ(visto.ventanas, QStringList({"Busqueda", "Pagos"}));
    ASSERT_EQ(visto.mensajes.size(), 1);
    EXPECT_TRUE(visto.mensajes[0].contains("necesita confirmar la ultima o eliminarla")) << visto.mensajes[0].toStdString();
    EXPECT_EQ(visto.filasPagos.value(1).section(" | ", 11), "GENERADA");
    // Still one row, and it is confirmed by the marking of this second road.
    EXPECT_EQ(count("DDJJ"), 1);
    EXPECT_EQ(fila("SELECT ds_estado FROM DDJJ").text("ds_estado"), "A");
}

TEST_F(RoadTest, AFourMonthlyFineFromTheMenuToTheConfirmedVoucher)
{
    prefijo = "road_m_";
    Camino c;
    // Period data 16 is reached by the month loop of the "Pagos" step. The fines-only windows open
    // instead of the declaration ones.
    c.mes = 16;                  // second four-monthly period of 2025, due 30/09/2025
    c.anio = 2025;
    c.cargos = "12";             // 11-30 posts from 2019: 5000
    c.multa = "1500";            // part of it now
    c.cheque = true;
    const QString pdf = data.path() + "/multa.pdf";
    recorrer(c, pdf);

    EXPECT_EQ(visto.ventanas, QStringList({"Busqueda", "Pagos", "GenerarDDJJM", "DetallePagoM", "frmPrinter", "dlgPdf"}));
    EXPECT_TRUE(visto.otras.isEmpty()) << visto.otras.join("\n").toStdString();
    EXPECT_TRUE(visto.mensajes.isEmpty()) << visto.mensajes.join("\n").toStdString();
    EXPECT_EQ(visto.multaPropuesta, "5000,00");
    // This grid keeps a label in its first cell and a "$ " before each amount: 5000 owed, 1500
    // paid, 3500 left.
    EXPECT_EQ(visto.grilla.value(4), "Incumplimientos Formales | $ 5000,00 | $ 1500,00 | $ 3500,00");
    EXPECT_EQ(visto.grillaDato.value(6), " | Total incumplimiento formal | 5000,00");
    EXPECT_EQ(visto.filasConfirmadas.value(1).section(" | ", 11), "CONFIRMADA");

    ASSERT_EQ(count("DDJJ"), 1);
    const Row dj = fila("SELECT * FROM DDJJ");
    EXPECT_EQ(dj.text("ds_estado"), "A");
    EXPECT_EQ(dj.integer("id_boleta"), visto.idBoleta);
    EXPECT_EQ(dj.integer("cd_mes"), 16);
    EXPECT_DOUBLE_EQ(dj.number("qt_total"), 1500);
    EXPECT_DOUBLE_EQ(dj.number("qt_total_multa"), 5000);
    EXPECT_EQ(dj.integer("qt_cargos_doc"), 12);
    ASSERT_EQ(count("Boleta"), 1);
    const Row b = fila("SELECT * FROM Boleta WHERE id = ?", {visto.idBoleta});
    // What is left of the fine is stored on the voucher: 5000 - 1500 = 3500.
    EXPECT_DOUBLE_EQ(b.number("qt_sm"), 3500);
    EXPECT_EQ(b.text("Ds_Banco"), "BANCO DEL SUR");

    ASSERT_TRUE(visto.pdfGuardado);
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains("Declaración jurada de multa por incumplimientos formales")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2DO CUATRIMESTRE 2025"));
    EXPECT_TRUE(texto.contains("INCUMP. FORMALES"));
    EXPECT_TRUE(texto.contains("Multa 5.000,00 1.500,00 3.500,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Medio de pago Banco emisor Cheque Nº CHEQUE BANCO DEL SUR 004512")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("$ 1.500,00"));
    EXPECT_EQ(barraPdf(pdf), b.text("BarraNoCod"));
}

TEST_F(RoadTest, ASubsidisedFolderFineFromTheMenuToTheConfirmedVoucher)
{
    prefijo = "road_n_";
    Camino c;
    c.mes = 22;                  // the subsidised folder of 2025, due 31/03/2026
    c.anio = 2025;
    // The posts box is the only count typed. The stored row keeps it as subsidised posts and 0
    // other posts.
    c.cargos = "4";              // 1-10 subsidised posts from 2019: 2500, paid whole
    const QString pdf = data.path() + "/carpeta.pdf";
    recorrer(c, pdf);

    EXPECT_EQ(visto.ventanas, QStringList({"Busqueda", "Pagos", "GenerarDDJJM", "DetallePagoM", "frmPrinter", "dlgPdf"}));
    EXPECT_TRUE(visto.otras.isEmpty()) << visto.otras.join("\n").toStdString();
    EXPECT_TRUE(visto.mensajes.isEmpty()) << visto.mensajes.join("\n").toStdString();
    EXPECT_EQ(visto.pesos, "2500,00");   // as proposed, untouched
    ASSERT_EQ(count("DDJJ"), 1);
    const Row dj = fila("SELECT * FROM DDJJ");
    EXPECT_EQ(dj.text("ds_estado"), "A");
    EXPECT_EQ(dj.integer("qt_cargos_doc_subv"), 4);
    EXPECT_EQ(dj.integer("qt_cargos_doc"), 0);
    const Row b = fila("SELECT * FROM Boleta WHERE id = ?", {visto.idBoleta});
    EXPECT_DOUBLE_EQ(b.number("qt_m_ap"), 2500);
    // The proposed 2500 is paid whole, so nothing is left on the voucher.
    EXPECT_DOUBLE_EQ(b.number("qt_sm"), 0);
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains("Declaración jurada de multa por incumplimientos formales")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CARPETA SUBVENCIONADA 2025")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Multa 2.500,00 2.500,00 0,00")) << texto.toStdString();
    EXPECT_EQ(barraPdf(pdf), b.text("BarraNoCod"));
}

// The roads of a plan's instalments: from "C&rear Plan de Pago" through the
// school search and the plan list ("Pagos >>") to the instalments window,
// then to a printed voucher or a stored payment.  The plan is written as the
// creation window writes it: plan 5, twelve instalments of 1000,50, the
// first due 20/01/2026.
const QString kSinPagos = "ATENCIÓN: La Unidad Aportante no posee ningún pago asociado a dicha cuota/anticipo.";

class RoadPagoPlanTest : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        // The plan's instalments are judged against 03/08/2026, so instalment 4, due 20/04/2026,
        // is already late.
        Clock::set(QDate(2026, 8, 3));
        ValoresPlan v;
        v.cdPlan = 5;
        v.clase = 1;
        v.dsPlan = "Compromiso de Pago";
        v.cantCuota = "12";
        v.valorCuota = "1000,50";
        v.fechaVCuo1[0] = "20";
        v.fechaVCuo1[1] = "01";
        v.fechaVCuo1[2] = "2026";
        // The plan is recorded before any road runs, so the plan list shows it as its one plan
        // row.
        GrabarPlan(unidad, v, {});
    }

    // Walks from the menu to the instalments window of plan 5, where `enPagos` acts; back out with "Volver".
    void aLosPagos(const std::function<void(QDialog*)>& enPagos)
    {
        // Like `recorrer`, but entered through "Crear_Plan". It does not set the clock, which
        // SetUp has fixed.
        visto = Visto{};
        for (int i = 0; i < 40; ++i)
            MessageService::queueWindow([this](QDialog* d) { return despachar(d); });
        pasos["Busqueda"] = [&](QDialog* d) {
            activar(d);
            QTest::mouseClick(hijo<QRadioButton>(d, "TipoConsulta(1)"), Qt::LeftButton);
            hijo<QLineEdit>(d, "DatoText")->setFocus();
            teclear("DatoText", "4321");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // the school's plans
            QTest::mouseClick(hijo<QPushButton>(d, "SalirButton"), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        pasos["planes"] = [&](QDialog* d) {
            activar(d);
            auto* g = hijo<QTableWidget>(d, "grillaplan");
            // Header row plus plan 5. The click on cell (1, 2) selects the plan before "Pagos"
            // opens its instalments window.
            EXPECT_EQ(g->rowCount(), 2);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 2)).center());
            QTest::mouseClick(hijo<QPushButton>(d, "Pagos"), Qt::LeftButton);
            activar(d);
            QTest::mouseClick(hijo<QPushButton>(d, "SALIR"), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        pasos["pagosCuota"] = [&](QDialog* d) {
            activar(d);
            EXPECT_EQ(hijo<QLabel>(d, "NombreText")->text(), "COLEGIO NUESTRA SENORA");
            EXPECT_EQ(hijo<QLabel>(d, "plan")->text().trimmed(), "Compromiso de Pago");
            enPagos(d);
            QTest::mouseClick(hijo<QPushButton>(d, "SALIR"), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        pasoGuardarPdf();
        menu = std::make_unique<MenuPrincipal>();
        menu->show();
        activar(menu.get());
        QAction* crear = menu->findChild<QAction*>("Crear_Plan");
        ASSERT_NE(crear, nullptr);
        EXPECT_EQ(crear->text(), "C&rear Plan de Pago");
        crear->trigger();
        // Question boxes are left out, so only informative and warning texts are compared.
        for (const auto& m : MessageService::shown())
            if (m.icon != MsgIcon::Question)
                visto.mensajes << m.text;
        MessageService::clear();
        // The steps capture the caller's locals, so they are dropped before `aLosPagos` returns.
        pasos.clear();
    }

    // Chooses the instalment in the window's list as a user does.
    static void elegirCuota(QDialog* d, const char* lista, const QString& texto)
    {
        auto* c = hijo<QComboBox>(d, lista);
        c->setFocus();
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        // `setCurrentIndex` does not emit `activated`, so it is emitted by hand, as a user's pick
        // would emit it.
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

    // The printer window: every sheet looked at and saved as base1.pdf, base2.pdf, ...
    void pasoImprimirHojas(const QString& base)
    {
        // `base` is captured by value because the step runs after this call has returned.
        pasos["frmPrinter"] = [this, base](QDialog* d) {
            activar(d);
            EXPECT_FALSE(d->parentWidget() && d->parentWidget()->isEnabled());
            auto* lista = hijo<QListWidget>(d, "List1");
            for (int i = 0; i < lista->count(); ++i) {
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                                  lista->visualItemRect(lista->item(i)).center());
                QTest::mouseClick(hijo<QToolButton>(d, "Command1"), Qt::LeftButton);
                // Each sheet is saved to its own file, for example "cheque1.pdf" and
                // "cheque2.pdf". That is why the cheque road shows two "dlgPdf" windows.
                destino = base + QString::number(i + 1) + ".pdf";
                QTest::mouseClick(hijo<QToolButton>(d, "cmdPdf"), Qt::LeftButton);
            }
            QTest::mouseClick(hijo<QToolButton>(d, "Command3"), Qt::LeftButton);
            return int(QDialog::Accepted);
        };
    }
};

TEST_F(RoadPagoPlanTest, ALateInstalmentFromTheMenuToItsPrintedVoucherAndConfirmedPayment)
{
    prefijo = "road_pp_";
    const QString base = data.path() + "/cuota";
    QStringList grillaAntes, grillaDespues;
    QString propuesto;
    pasoImprimirHojas(base);
    aLosPagos([&](QDialog* d) {
        elegirCuota(d, "Cuota", "4");   // due 20/04/2026
        // Instalment 4 falls due 20/04/2026, three months after the first due date of 20/01/2026.
        EXPECT_EQ(hijo<QLineEdit>(d, "TextFechaVen")->text(), "20/04/2026");
        grillaAntes = celdas(hijo<QTableWidget>(d, "GrillaPagos"));
        pasos["AltaPago"] = [&](QDialog* a) {
            auto* w = qobject_cast<AltaPago*>(a);
            EXPECT_NE(w, nullptr);
            if (!w)
                return int(QDialog::Rejected);
            activar(w);
            foto(w, "alta_pago");
            w->FechaPago[0]->setFocus();
            QTest::keyClicks(w->FechaPago[0], "05");
            QTest::keyClicks(w->FechaPago[1], "08");
            teclear("FechaPago(2)", "2026");
            EXPECT_EQ(foco(), "Aceptar");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // "Siguiente >>"
            return int(QDialog::Rejected);
        };
        pasos["DetallePagoPlan"] = [&](QDialog* p) {
            auto* w = qobject_cast<DetallePagoPlan*>(p);
            EXPECT_NE(w, nullptr);
            if (!w)
                return int(QDialog::Rejected);
            activar(w);
            propuesto = w->pesos->text();
            // Cash, the whole debt proposed: Enter through the list and the amount.
            w->cmb_medio->setFocus();
            QTest::keyClick(w->cmb_medio, Qt::Key_Return);
            QTest::keyClick(w->pesos, Qt::Key_Return);
            QTest::keyClick(w->calcular, Qt::Key_Return);
            foto(w, "detalle_pago_plan");
            QTest::mouseClick(w->GenerarBoleta, Qt::LeftButton);
            foto(w, "detalle_pago_plan_emitido");
            QTest::mouseClick(w->Salir, Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(hijo<QPushButton>(d, "agregar"), Qt::LeftButton);
        activar(d);
        auto* g = hijo<QTableWidget>(d, "GrillaPagos");
        EXPECT_EQ(g->rowCount(), 2);
        foto(d, "pagos_cuota");
        // The new payment is confirmed: the row chosen, "Confirmar", "Sí".
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 1)).center());
        MessageService::queueAnswer(MsgAnswer::Yes);
        QTest::mouseClick(hijo<QPushButton>(d, "Confirmar"), Qt::LeftButton);
        grillaDespues = celdas(g);
    });

    EXPECT_EQ(visto.ventanas,
              QStringList({"Busqueda", "planes", "pagosCuota", "AltaPago", "DetallePagoPlan", "frmPrinter", "dlgPdf"}));
    // The first message comes while the instalment has no payment yet, the second when it is
    // confirmed.
    EXPECT_EQ(visto.mensajes.join("\n"), kSinPagos + "\nEl Pago fue confirmado correctamente. ");
    EXPECT_TRUE(visto.otras.isEmpty()) << visto.otras.join("\n").toStdString();
    ASSERT_EQ(count("Pago"), 1);
    const Row p = fila("SELECT * FROM Pago");
    const Row b = fila("SELECT * FROM BoletaPlan");
    EXPECT_EQ(p.integer("nu_unidad"), unidad);
    EXPECT_EQ(p.integer("cd_plan"), 5);
    EXPECT_EQ(p.integer("nu_cuota"), 4);
    EXPECT_EQ(p.date("dt_pago"), QDate(2026, 8, 5));
    EXPECT_EQ(p.text("ds_estado"), "C");
    EXPECT_EQ(p.integer("id_boleta"), b.integer("Id_Boleta_Plan"));
    // The whole debt: the instalment and its interest from the due date.
    const double interes = p.number("qt_interes");
    EXPECT_GT(interes, 0);
    EXPECT_DOUBLE_EQ(p.number("qt_pago"), 1000.50 + interes);
    // The proposal is formatted with a decimal comma, so for example 1000.50 + 12.34 must read
    // "1012,84".
    EXPECT_EQ(propuesto, QString::number(1000.50 + interes, 'f', 2).replace('.', ','));
    EXPECT_DOUBLE_EQ(b.number("qt_pago_int"), interes);
    EXPECT_EQ(grillaAntes.size(), 1);   // the header row only
    ASSERT_EQ(grillaDespues.size(), 2);
    EXPECT_TRUE(grillaDespues[1].contains("CONFIRMADA")) << grillaDespues[1].toStdString();
    EXPECT_TRUE(grillaDespues[1].contains("05/08/2026")) << grillaDespues[1].toStdString();

    ASSERT_TRUE(visto.pdfGuardado);
    const QString texto = textoPdf(base + "1.pdf");
    EXPECT_TRUE(texto.contains("COLEGIO NUESTRA SENORA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("FUERA DE TERMINO")) << texto.toStdString();
    // The amount is accepted either in the report's amount format or as plain text with a decimal
    // comma.
    EXPECT_TRUE(texto.contains(report::amountText(1000.50 + interes)) ||
                texto.contains(QString::number(1000.50 + interes, 'f', 2).replace('.', ',')))
        << texto.toStdString();
    EXPECT_EQ(barraPdf(base + "1.pdf"), b.text("BarraNoCod"));
}

TEST_F(RoadPagoPlanTest, TwoPostDatedChequesFromTheMenuToTheirPrintedVouchers)
{
    prefijo = "road_pq_";
    const QString base = data.path() + "/cheque";
    QStringList elegidas;
    pasoImprimirHojas(base);
    aLosPagos([&](QDialog* d) {
        pasos["AltaPagoChequesPosdatados"] = [&](QDialog* a) {
            activar(a);
            for (const char* cuota : {"Cuota 9", "Cuota 10"}) {
                elegirCuota(a, "cmbCuota", cuota);
                hijo<QLineEdit>(a, "txt_ds_banco")->setFocus();
                // The bank stays from the cheque before.
                teclear("txt_ds_banco", QString(cuota) == "Cuota 9" ? "banco del sur" : "");
                // "Cuota 9" from position 6 gives 9, so the cheques are numbered 709 and 710.
                teclear("txt_cd_cheque", QString::number(QString(cuota).mid(6).toInt() + 700));
                EXPECT_EQ(foco(), "cmdAgregar");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            elegidas = celdas(hijo<QTableWidget>(a, "GrillaPagos"));
            foto(a, "cheques_eleccion");
            QTest::mouseClick(hijo<QPushButton>(a, "Aceptar"), Qt::LeftButton);   // "Siguiente >>"
            activar(a);
            QTest::mouseClick(hijo<QPushButton>(a, "Salir"), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        pasos["DetallePagoPlanChequesPosdatados"] = [&](QDialog* c) {
            auto* w = qobject_cast<DetallePagoPlanChequesPosdatados*>(c);
            EXPECT_NE(w, nullptr);
            if (!w)
                return int(QDialog::Rejected);
            activar(w);
            QTest::mouseClick(w->calcular, Qt::LeftButton);
            foto(w, "cheques_boletas");
            QTest::mouseClick(w->GenerarBoleta, Qt::LeftButton);
            QTest::mouseClick(w->CB_Salir, Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        pasos["InformacionSiNo"] = [&](QDialog* q) {
            QStringList textos;
            for (QLabel* l : q->findChildren<QLabel*>())
                textos << l->text();
            EXPECT_TRUE(textos.join(" ").contains("Desea realmente generar comprobantes de pago de Cheques Diferidos ?"))
                << textos.join(" ").toStdString();
            // 1 is what this window's step returns for the yes answer.
            return 1;   // "Sí"
        };
        QTest::mouseClick(hijo<QPushButton>(d, "pagoChequePostDatado"), Qt::LeftButton);
    });

    EXPECT_EQ(visto.ventanas, QStringList({"Busqueda", "planes", "pagosCuota", "AltaPagoChequesPosdatados",
                                           "DetallePagoPlanChequesPosdatados", "InformacionSiNo", "frmPrinter",
                                           "dlgPdf", "dlgPdf"}));
    EXPECT_TRUE(visto.otras.isEmpty()) << visto.otras.join("\n").toStdString();
    // Header row plus the two chosen instalments.
    ASSERT_EQ(elegidas.size(), 3);
    // Due the 18th (the 20th is a Sunday), to the bank by the month's end.
    EXPECT_EQ(elegidas[1], " | 9 | 18/09/2026 | 30/09/2026 | 1000,50 | BANCO DEL SUR | 709 | CHEQUE DE PAGO DIFERIDO LEY 24.452");
    EXPECT_TRUE(visto.mensajes.isEmpty()) << visto.mensajes.join("\n").toStdString();
    const Rows pagos = db().select("SELECT * FROM Pago ORDER BY nu_cuota");
    const Rows boletas = db().select("SELECT * FROM BoletaPlan ORDER BY Id_Boleta_Plan");
    ASSERT_EQ(pagos.size(), 2u);
    ASSERT_EQ(boletas.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pagos[i].integer("nu_cuota"), 9 + i);
        EXPECT_EQ(pagos[i].text("ds_estado"), "C");
        // Both payments are stored with the cheque's full amount of 1000.50 and state "C".
        EXPECT_EQ(pagos[i].integer("cd_pago"), 2);
        EXPECT_DOUBLE_EQ(pagos[i].number("qt_pago"), 1000.50);
        EXPECT_EQ(pagos[i].integer("id_boleta"), boletas[i].integer("Id_Boleta_Plan"));
        EXPECT_EQ(boletas[i].text("Ds_Banco"), "BANCO DEL SUR");
        const QString pdf = base + QString::number(i + 1) + ".pdf";
        const QString texto = textoPdf(pdf);
        EXPECT_TRUE(texto.contains("EN TERMINO")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(report::amountText(1000.50)) || texto.contains("1000,50")) << texto.toStdString();
        EXPECT_EQ(barraPdf(pdf), boletas[i].text("BarraNoCod"));
    }
}

TEST_F(RoadPagoPlanTest, AManualPaymentFromTheMenuToItsStoredRow)
{
    prefijo = "road_pm_";
    QStringList grilla;
    aLosPagos([&](QDialog* d) {
        // Instalment 2 falls due 20/02/2026 and is paid on 18/02/2026, before its due date.
        elegirCuota(d, "Cuota", "2");   // due 20/02/2026
        pasos["AltaPagoManual"] = [&](QDialog* a) {
            auto* w = qobject_cast<AltaPagoManual*>(a);
            EXPECT_NE(w, nullptr);
            if (!w)
                return int(QDialog::Rejected);
            activar(w);
            EXPECT_EQ(w->TextFechaVen->text(), "20/02/2026");
            w->FechaPago[0]->setFocus();
            QTest::keyClicks(w->FechaPago[0], "18");
            QTest::keyClicks(w->FechaPago[1], "02");
            teclear("FechaPago(2)", "2026");
            EXPECT_EQ(foco(), "cmb_medio");
            QTest::keyClick(w->cmb_medio, Qt::Key_Return);   // "EFECTIVO"
            teclear("pesos", "1000,5");
            foto(w, "pago_manual");
            EXPECT_EQ(foco(), "Aceptar");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The dialog's own result is passed back, so the instalments window sees it as the
            // window closed it.
            return w->result();
        };
        QTest::mouseClick(hijo<QPushButton>(d, "PagoManual"), Qt::LeftButton);
        activar(d);
        grilla = celdas(hijo<QTableWidget>(d, "GrillaPagos"));
    });

    EXPECT_EQ(visto.ventanas, QStringList({"Busqueda", "planes", "pagosCuota", "AltaPagoManual"}));
    EXPECT_EQ(visto.mensajes.join("\n"), kSinPagos + "\nSe ha realizado el alta de un pago manual");
    ASSERT_EQ(count("Pago"), 1);
    // A manual payment stores its payment row without generating any voucher.
    EXPECT_EQ(count("BoletaPlan"), 0);
    const Row p = fila("SELECT * FROM Pago");
    EXPECT_EQ(p.integer("nu_unidad"), unidad);
    EXPECT_EQ(p.integer("cd_plan"), 5);
    EXPECT_EQ(p.integer("nu_cuota"), 2);
    EXPECT_EQ(p.date("dt_pago"), QDate(2026, 2, 18));
    EXPECT_DOUBLE_EQ(p.number("qt_pago"), 1000.50);
    EXPECT_EQ(p.text("ds_estado"), "C");
    ASSERT_EQ(grilla.size(), 2);
    EXPECT_TRUE(grilla[1].contains("18/02/2026") && grilla[1].contains("CONFIRMADA")) << grilla[1].toStdString();
}

}  // namespace
}  // namespace torven::test
