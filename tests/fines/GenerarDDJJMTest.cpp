// The fines-only entry window driven through its boxes: what it shows for
// each mode, each refusal with its text and the box it sends the user to,
// and what "Siguiente >>" hands to the fines payment detail.

#include <QLabel>
#include <QPushButton>

#include "MultasFixture.h"
#include "fines/GenerarDDJJM.h"

namespace torven::test {
namespace {

// This is a valid entry: paid 05/08/2026, 12 posts, filed 04/08/2026. Each date is split into day,
// month and year for boxes (0), (1) and (2), and each test changes only the parts it needs.
struct Entrada {
    QString pago[3] = {"05", "08", "2026"};
    QString cargos = "12";
    QString pres[3] = {"04", "08", "2026"};
};

// What the fines payment detail received.
struct Recibido {
    int veces = 0;
    ProgramState::PedidoDetalleMulta pedido;
    double multaTotal = 0;
    double multaAdeudada = 0;
    qint16 cargos = 0, cargosSubv = 0;
    QDate pago, presentacion, vencimiento;
};

class GenerarDDJJMTest : public MultasTest {
protected:
    void TearDown() override
    {
        // The window is destroyed before the base fixture tears down.
        w.reset();
        MultasTest::TearDown();
    }

    void abrir(const QString& modo)
    {
        w = std::make_unique<GenerarDDJJM>(modo);
        activar(w.get());
        // Waiting for the focus to reach the payment day makes every test start from that box. If
        // the focus never arrives, the test stops.
        ASSERT_TRUE(QTest::qWaitFor([&] { return foco() == "FechaPago(0)"; }));
    }

    static QString foco()
    {
        // When no widget has the focus, the name reads as empty, which no case expects.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    QLineEdit* caja(const QString& nombre) { return hijo<QLineEdit>(w.get(), nombre.toLatin1().constData()); }

    void escribir(const QString& nombre, const QString& texto)
    {
        // Read-only boxes are left alone, so a post count locked from an earlier declaration keeps
        // its value.
        QLineEdit* e = caja(nombre);
        if (e->isReadOnly())
            return;
        // The box is cleared and then typed key by key, so its filters see real input.
        e->clear();
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
    }

    void llenar(const Entrada& e)
    {
        // All six date parts and the posts are rewritten every time, so a case never inherits text
        // from the previous case.
        for (int i = 0; i < 3; ++i) {
            escribir(QStringLiteral("FechaPago(%1)").arg(i), e.pago[i]);
            escribir(QStringLiteral("FechaPres(%1)").arg(i), e.pres[i]);
        }
        escribir("CantCargDoc", e.cargos);
    }

    // Enter in the box; the message it gave ("" for none).
    QString enter(const QString& nombre)
    {
        MessageService::clear();
        // Return in the box is what runs its check and moves the focus.
        caja(nombre)->setFocus();
        QTest::keyClick(caja(nombre), Qt::Key_Return);
        return MessageService::shown().empty() ? QString() : MessageService::lastText();
    }

    // "Siguiente >>" with a stand-in payment detail that records what it got
    // and hands back `emitido` / `ir`.
    QString siguiente(bool emitido = false, bool ir = false)
    {
        MessageService::clear();
        WindowRegistry::set("DetallePagoM", [this, emitido, ir](const QString&) {
            ProgramState& st = state();
            ++recibido.veces;
            recibido.pedido = st.pedidoDetalleMulta;
            recibido.multaTotal = st.multaTotal;
            recibido.multaAdeudada = st.multaAdeudada;
            recibido.cargos = st.ddjjActual->getCargos();
            recibido.cargosSubv = st.ddjjActual->getCargosSubvencionados();
            recibido.pago = st.ddjjActual->GetFechaPago();
            recibido.presentacion = st.ddjjActual->getFechaPresentacion();
            recibido.vencimiento = st.ddjjActual->GetFechaVencimiento();
            st.pedidoDetalleMulta.emitido = emitido;
            st.pedidoDetalleMulta.irADeclaraciones = ir;
        });
        w->activateWindow();
        // The "Siguiente >>" button has the object name Aceptar.
        clic(w.get(), "Aceptar");
        return MessageService::shown().empty() ? QString() : MessageService::lastText();
    }

    std::unique_ptr<GenerarDDJJM> w;
    Recibido recibido;
};

TEST_F(GenerarDDJJMTest, EachModeNamesItsFineAndItsPosts)
{
    periodo(16, 2025);
    abrir("msc");
    EXPECT_EQ(w->windowTitle(), "  TORVEN - Alta de multas para multas semestrales/cuatrimestrales");
    EXPECT_EQ(hijo<QLabel>(w.get(), "lbl_clase_de_cargos")->text(), "Cantidad de cargos docentes no subvencionados ");
    EXPECT_EQ(hijo<QLabel>(w.get(), "AnyMesObligText")->text(), "2DO CUATRIMESTRE / 2025");
    EXPECT_EQ(hijo<QLabel>(w.get(), "lblTipoDecla")->text(), "ORIGINAL");
    EXPECT_EQ(hijo<QLabel>(w.get(), "NombreText")->text(), "ESCUELA SAN MARTIN");
    EXPECT_EQ(hijo<QLabel>(w.get(), "NroKormadelText")->text(), "1234");
    EXPECT_FALSE(caja("CantCargDoc")->isReadOnly());
    EXPECT_EQ(caja("CantCargDoc")->text(), "");

    w.reset();
    // Code 22 with type 1 shows the folder labels and the rectifying type.
    periodo(22, 2025, 1);
    abrir("cs");
    EXPECT_EQ(w->windowTitle(), "  TORVEN - Alta de multas para carpeta subvencionada");
    EXPECT_EQ(hijo<QLabel>(w.get(), "lbl_clase_de_cargos")->text(), "Cantidad de cargos docentes subvencionados ");
    EXPECT_EQ(hijo<QLabel>(w.get(), "lblTipoDecla")->text(), "RECTIFICATIVA 1");
}

TEST_F(GenerarDDJJMTest, TheEarliestConfirmedDeclarationOfTheTypeGivesThePostsOfTheMode)
{
    // Written as each mode writes them: non-subsidised posts for the
    // four-monthly fine, subsidised posts for the folder.
    pagoAnterior(16, 2025, 0, 100, 5000, 14, QDate(2026, 1, 5));
    pagoAnterior(16, 2025, 0, 100, 5000, 20, QDate(2026, 2, 5));
    pagoAnterior(22, 2025, 0, 100, 2500, 6, QDate(2026, 4, 5));
    periodo(16, 2025);
    abrir("msc");
    // The count comes from the January row with 14 posts, not the later one with 20, and the box
    // is locked.
    EXPECT_EQ(caja("CantCargDoc")->text(), "14");
    EXPECT_TRUE(caja("CantCargDoc")->isReadOnly());
    w.reset();
    periodo(22, 2025);
    abrir("cs");
    // The folder takes the 6 from the code 22 row, not the posts of the four-monthly fine.
    EXPECT_EQ(caja("CantCargDoc")->text(), "6");
    EXPECT_TRUE(caja("CantCargDoc")->isReadOnly());
    // Another type has no confirmed row of its own: the box is open.
    w.reset();
    periodo(22, 2025, 1);
    abrir("cs");
    EXPECT_EQ(caja("CantCargDoc")->text(), "");
    EXPECT_FALSE(caja("CantCargDoc")->isReadOnly());
}

TEST_F(GenerarDDJJMTest, EnterChecksEachBoxAndSaysWhereToCorrect)
{
    periodo(16, 2025);
    abrir("msc");
    struct Caso {
        const char* caja;
        Entrada entrada;
        const char* mensaje;
        const char* foco;
    };
    Entrada sinDia;
    sinDia.pago[0] = "";
    Entrada anioCorto;
    anioCorto.pago[2] = "202";
    Entrada ayer;
    ayer.pago[0] = "02";
    Entrada sinCargos;
    sinCargos.cargos = "";
    Entrada presInvalida;
    presInvalida.pres[0] = "31";
    presInvalida.pres[1] = "02";
    Entrada antesDelMes;
    antesDelMes.pago[1] = "01";
    antesDelMes.pago[2] = "2025";
    // The cases run in order on one window, and each refills every box first. A wrong date sends
    // the focus to its day box, while a missing part keeps the focus in its own box. A valid
    // payment date moves on to the posts, and a valid filing date moves on to "Siguiente >>".
    const Caso casos[] = {
        {"FechaPago(0)", sinDia, "ERROR: Ingrese el dato de la fecha de pago.", "FechaPago(0)"},
        {"FechaPago(2)", anioCorto, "ERROR: Ingrese el año de la fecha de pago con cuatro dígitos.", "FechaPago(2)"},
        {"FechaPago(2)", ayer, "ERROR: La Fecha de pago debe ser mayor o igual a la fecha actual.", "FechaPago(0)"},
        {"FechaPago(2)", antesDelMes, "ERROR: La fecha de pago es menor a la fecha correspondiente a la obligación.",
         "FechaPago(0)"},
        {"CantCargDoc", sinCargos, "ERROR: Ingrese la cantidad de docentes no subvencionados.", "CantCargDoc"},
        {"FechaPres(2)", presInvalida, "ERROR: La fecha de Presentación es incorrecta.", "FechaPres(0)"},
        {"FechaPago(2)", Entrada{}, "", "CantCargDoc"},
        {"FechaPres(2)", Entrada{}, "", "Aceptar"},
    };
    for (const Caso& c : casos) {
        llenar(c.entrada);
        EXPECT_EQ(enter(c.caja), QString::fromUtf8(c.mensaje)) << c.caja;
        EXPECT_EQ(foco(), c.foco) << c.mensaje;
    }
    // Enter alone never opens the payment detail, not even after the last box is valid.
    EXPECT_EQ(recibido.veces, 0);
}

TEST_F(GenerarDDJJMTest, SiguienteRefusesWhatCannotBeDeclaredBeforeHandingAnythingOver)
{
    struct Caso {
        int codigo, anio;
        Entrada entrada;
        const char* mensaje;
        const char* foco;
        MsgIcon icono;
    };
    Entrada ayer;
    ayer.pago[0] = "01";
    Entrada sinPres;
    sinPres.pres[0] = sinPres.pres[1] = sinPres.pres[2] = "";
    Entrada sinCargos;
    sinCargos.cargos = "";
    // Each case opens a fresh window on its own period. The posts message here is worded
    // differently from the one Enter gives.
    const Caso casos[] = {
        // The date is refused on Enter in its year and by "Siguiente >>" too.
        {16, 2025, ayer, "ERROR: La Fecha de pago debe ser mayor o igual a la fecha actual.", "FechaPago(0)",
         MsgIcon::Exclamation},
        {16, 2025, sinPres, "ERROR: La fecha de Presentación es incorrecta.", "FechaPres(0)", MsgIcon::Exclamation},
        {16, 2025, sinCargos, "ERROR: Ingrese la cantidad de cargos docentes no subvencionados.", "CantCargDoc",
         MsgIcon::Exclamation},
        // The third four-monthly period of 2026 is due on 31/03/2027.
        {17, 2026, Entrada{},
         "Atención: La multa debe generarse después del vencimiento de la entrega de la información "
         "cuatrimestral/semestral, siendo la misma 31/3/2027",
         "FechaPago(0)", MsgIcon::Critical},
    };
    for (const Caso& c : casos) {
        periodo(c.codigo, c.anio);
        abrir("msc");
        llenar(c.entrada);
        caja("FechaPago(0)")->setFocus();
        EXPECT_EQ(siguiente(), QString::fromUtf8(c.mensaje));
        // The deadline refusal is Critical, and the focus is checked only for the Exclamation
        // cases.
        EXPECT_EQ(MessageService::shown().back().icon, c.icono) << c.mensaje;
        if (c.icono == MsgIcon::Exclamation) {
            EXPECT_EQ(foco(), c.foco) << c.mensaje;
        }
        EXPECT_EQ(recibido.veces, 0) << c.mensaje;
        // A refusal keeps the entry open.
        EXPECT_TRUE(w->isVisible());
        w.reset();
    }
}

TEST_F(GenerarDDJJMTest, ThePaymentDetailShowsThePaymentDateDayMonthYearAsTyped)
{
    pagoAnterior(16, 2025, 0, 1500, 0, 12, QDate(2026, 1, 5));
    periodo(16, 2025);
    abrir("msc");
    Entrada corta;
    corta.pago[0] = "5";   // one digit, taken with Enter
    corta.pago[1] = "8";
    llenar(corta);
    EXPECT_EQ(siguiente(true), QString());
    ASSERT_EQ(recibido.veces, 1);
    EXPECT_EQ(recibido.pago, QDate(2026, 8, 5));
    // The text handed on has the one-digit day and month padded to two digits.
    EXPECT_EQ(recibido.pedido.fechaPagoTexto, "05/08/2026");
}

TEST_F(GenerarDDJJMTest, SiguienteHandsTheFineOwedAndTheEntryToThePaymentDetail)
{
    pagoAnterior(16, 2025, 0, 1500, 0, 12, QDate(2026, 1, 5));
    periodo(16, 2025);
    abrir("msc");
    llenar(Entrada{});
    EXPECT_EQ(siguiente(true), QString());
    ASSERT_EQ(recibido.veces, 1);
    // 12 posts in 2025: 5000, less the 1500 already paid.
    EXPECT_FALSE(recibido.pedido.conSaldo);
    EXPECT_DOUBLE_EQ(recibido.pedido.totalAdeudado, 3500);
    EXPECT_DOUBLE_EQ(recibido.multaTotal, 3500);
    EXPECT_DOUBLE_EQ(recibido.multaAdeudada, 3500);
    EXPECT_EQ(recibido.pedido.fechaPagoTexto, "05/08/2026");
    EXPECT_EQ(recibido.cargos, 12);
    EXPECT_EQ(recibido.cargosSubv, 0);
    EXPECT_EQ(recibido.pago, QDate(2026, 8, 5));
    EXPECT_EQ(recibido.presentacion, QDate(2026, 8, 4));
    EXPECT_EQ(recibido.vencimiento, QDate(2025, 9, 30));
    // A voucher was issued: no second one from this entry.
    EXPECT_FALSE(hijo<QPushButton>(w.get(), "Aceptar")->isEnabled());
    EXPECT_TRUE(w->isVisible());
    siguiente();
    EXPECT_EQ(recibido.veces, 1);
}

TEST_F(GenerarDDJJMTest, TheFolderModeHandsTheSubsidisedPostsAndLeavingClosesTheEntry)
{
    periodo(22, 2025);
    abrir("cs");
    Entrada e;
    e.cargos = "003";   // stored as 3
    llenar(e);
    siguiente(false, true);
    ASSERT_EQ(recibido.veces, 1);
    EXPECT_DOUBLE_EQ(recibido.pedido.totalAdeudado, 2500);
    EXPECT_DOUBLE_EQ(recibido.multaTotal, 2500);
    // In folder mode the count goes only to the subsidised posts.
    EXPECT_EQ(recibido.cargos, 0);
    EXPECT_EQ(recibido.cargosSubv, 3);
    EXPECT_FALSE(w->isVisible());   // "Ir a ' DDJJ y Pagos'" closed both windows
}

TEST_F(GenerarDDJJMTest, ARectifyingDeclarationShowsThePostsItsFineWasTakenFrom)
{
    pagoAnterior(16, 2025, 0, 7500, 7500, 35, QDate(2026, 1, 5));
    pagoAnterior(16, 2025, 1, 500, 5000, 35, QDate(2026, 2, 5));
    periodo(16, 2025, 1);
    abrir("msc");
    EXPECT_EQ(caja("CantCargDoc")->text(), "35");   // locked by the confirmed rectifying row
    llenar(Entrada{});
    siguiente();
    ASSERT_EQ(recibido.veces, 1);
    // The fine total handed on is 7500. With 7500 + 500 = 8000 already paid, the amount owed stops
    // at 0 instead of −500.
    EXPECT_DOUBLE_EQ(recibido.multaTotal, 7500);
    EXPECT_DOUBLE_EQ(recibido.pedido.totalAdeudado, 0);   // 8000 paid
    EXPECT_EQ(recibido.cargos, 35);
}

// Pictures of both modes at the two common screen sizes, for a visual
// check; run with TORVEN_PICTURES=<folder> to write them.
TEST_F(GenerarDDJJMTest, Picture)
{
    // Without the variable set the test is skipped, so normal runs write no files.
    const QString carpeta = qEnvironmentVariable("TORVEN_PICTURES");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    // Code 16 uses the four-monthly mode and code 22 the folder mode, each shown at both sizes
    // with the focus on the filing day.
    for (const auto& [codigo, modo] : {std::pair{16, QStringLiteral("msc")}, std::pair{22, QStringLiteral("cs")}}) {
        periodo(codigo, 2025);
        abrir(modo);
        llenar(Entrada{});
        caja("FechaPres(0)")->setFocus();
        for (const QSize& t : {QSize(1366, 768), QSize(1920, 1080)}) {
            w->resize(t);
            QApplication::processEvents();
            w->grab().save(QStringLiteral("%1/generarddjjm_%2_%3.png").arg(carpeta, modo).arg(t.width()));
        }
        w.reset();
    }
}

}  // namespace
}  // namespace torven::test
