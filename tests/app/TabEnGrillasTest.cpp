// The keyboard in every window with a grid, each window opened as the
// program opens it: the focus starts on the control the user acts on first;
// Tab and Shift+Tab leave the grid for the next and previous control without
// moving its current row (a grid without one puts it on its first row); the
// arrow keys move the row; Enter in the grid does what it always did.  Where
// a button acts on the chosen row, the row the cursor shows is the one it
// acts on.
#include <QCheckBox>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <optional>

#include "../reprogramming/RectificacionFixture.h"
#include "declarations/Pagos.h"
#include "maintenance/Visualizar_Actualizaciones.h"
#include "planpayments/AltaPagoChequesPosdatados.h"
#include "planpayments/pagosCuota.h"
#include "plans/AltaPlan.h"
#include "plans/VerConvenio.h"
#include "plans/planes.h"
#include "registry/Busqueda.h"
#include "vouchers/MostrarBoletas.h"
#include "vouchers/MostrarBoletasPlanes.h"
#include "vouchers/MostrarBoletasTasa.h"

using namespace torven;
using namespace torven::test;

namespace {

QString enfocado()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("(nada)");
}

// Presses a key on the control that has the focus, as the keyboard does.
void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), k, m);
}

class TabEnGrillas : public RectificacionTest {
protected:
    void SetUp() override
    {
        RectificacionTest::SetUp();
        WindowRegistry::set("mode:PP", [this](const QString&) { abiertas.push_back(state().nuUnidadActual); });
        WindowRegistry::set("AltaPlan", [this](const QString&) { abiertas.push_back(-1); });
    }
    void TearDown() override
    {
        state().nuUnidadActual = unidad;
        RectificacionTest::TearDown();
    }

    // A voucher of a plan instalment of the school (KORMADEL 1234).
    static qint64 boletaPlan(int cuota)
    {
        return torven::db().insert("INSERT INTO BoletaPlan (nu_Kormadel, dt_pago, ds_plan, nu_cuota, qt_pago) "
                                   "VALUES (1234, '2022-06-10', 'PLAN', ?, 100)",
                                   {cuota});
    }
    // Types a cheque instalment into the post-dated cheque window and adds it.
    static void agregarCheque(QDialog* d, const QString& cuota)
    {
        auto* c = hijo<QComboBox>(d, "cmbCuota");
        c->setCurrentIndex(c->findText(cuota));
        emit c->activated(c->currentIndex());
        hijo<QLineEdit>(d, "txt_ds_banco")->setText("NACION");
        hijo<QLineEdit>(d, "txt_cd_cheque")->setText("1234");
        clic(d, "cmdAgregar");
    }

    std::vector<qint32> abiertas;   // the windows the stand-ins were asked to open
};

TEST_F(TabEnGrillas, TabLeavesEveryGridAndTheArrowsMoveItsRow)
{
    struct Caso {
        const char* ventana;
        std::function<void()> datos;
        std::function<void()> abrir;                   // as the program opens the window
        std::function<void(QDialog*)> llenar;          // what the user does to fill the grid
        const char* primerFoco;
        const char* grilla;
        const char* antes;                             // the controls before and after the grid
        const char* despues;
        const char* trasEnter;                         // the focus after Enter in the grid; null: the window closed
        std::function<int(QDialog*)> elegida = {};     // the row the window has chosen, where it keeps one
        int primeraFila = 0;                           // the first row the cursor may stand on (below the headings)
        std::function<void(QDialog*)> previo = {};     // what the user did in the window before the first focus
    };
    const auto llenarAltaPlan = [](QDialog* d) {
        elegirPlan(d, 1);
        hijo<QLineEdit>(d, "cantCuota")->setFocus();
        escribir("24");
        tecla(Qt::Key_Return);
        for (const auto& [min, max, valor] : {std::tuple{"1", "12", "1500"}, std::tuple{"13", "24", "1800"}}) {
            hijo<QLineEdit>(d, "min")->setText(min);
            hijo<QLineEdit>(d, "max")->setText(max);
            hijo<QLineEdit>(d, "valorcuotaconv")->setText(valor);
            clic(d, "agregarConv");
        }
    };
    const auto elegirCuota = [](QDialog* d) {
        auto* c = hijo<QComboBox>(d, "Cuota");
        c->setCurrentIndex(c->findText("3"));
        emit c->activated(c->currentIndex());
    };
    qint32 otra = 0;   // the second school of the search
    const std::vector<Caso> casos = {
        {"Pagos",
         [this] {
             FilaDecl f;
             declaracion(f);
             f.tp = 1;
             declaracion(f);
         },
         [] { Pagos::ShowWith("DJ"); },
         [](QDialog* d) {
             hijo<QComboBox>(d, "TipoDecJur")->setCurrentIndex(0);
             auto* mes = hijo<QComboBox>(d, "Mes");
             mes->setCurrentIndex(mes->findData(3));
             hijo<QLineEdit>(d, "AnioOblig")->setText("2021");
             clic(d, "Consultar");
             // The deleting and confirming buttons slide in below the grid.
             EXPECT_TRUE(QTest::qWaitFor([d] { return hijo<QWidget>(d, "cmd_Suprimir")->isVisible(); }));
         },
         "TipoDecJur", "grillacto", "Salir", "cmd_Suprimir", "grillacto"},
        {"planes",
         [this] {
             grabar(valores(2, "6", "300", "20/05/2021"));
             grabar(valores(3, "12", "200", "20/05/2021"));
         },
         [] { planes::ShowWith("PP"); }, [](QDialog*) {}, "grillaplan", "grillaplan", "SALIR", "convenio",
         "grillaplan"},
        {"VerConvenio",
         [this] { grabar(valores(1, "24", "0", "20/05/2021"), {{0, 1, 12, 1500}, {0, 13, 24, 1234.5}}); },
         [] { VerConvenio::ShowWith("1"); }, [](QDialog*) {}, "cuotasdb", "cuotasdb", "SALIR", "Data_cuota(0)",
         "cuotasdb"},
        {"AltaPlan", [] {}, [] { AltaPlan::ShowMe(); }, llenarAltaPlan, "desplan", "cuotasdb", "eliminarConv", "Alta",
         "cuotasdb"},
        // "Sí" to another plan after a cash plan: the window as a fresh opening.
        {"AltaPlan", [] {}, [] { AltaPlan::ShowMe(); }, llenarAltaPlan, "desplan", "cuotasdb", "eliminarConv", "Alta",
         "cuotasdb", {}, 0,
         [](QDialog* d) {
             elegirPlan(d, 6);
             QTest::mouseClick(hijo<QCheckBox>(d, "Contado"), Qt::LeftButton);
             escribir("25000");
             tecla(Qt::Key_Return);
             MessageService::queueAnswer(MsgAnswer::Yes);   // " Desea cargar otro plan? "
             tecla(Qt::Key_Return);                         // "Confirmar"
             EXPECT_EQ(MessageService::lastText(), " Desea cargar otro plan? ");
         }},
        // The count left with Enter first, as the user does.
        {"ReprogramarPlan", [] {}, [] { ReprogramarPlan::ShowWith(1); }, [](QDialog*) { tecla(Qt::Key_Return); },
         "cantCuota", "cuotasdb", "eliminarConv", "Confirmar", "cuotasdb"},
        {"pagosCuota",
         [this] {
             insertPago(unidad, 2, 3, QDate(2022, 5, 2), 50, "G");
             insertPago(unidad, 2, 3, QDate(2022, 5, 3), 60, "G");
         },
         [] { pagosCuota::abrir(2, "PLAN"); }, elegirCuota, "Cuota", "GrillaPagos", "Cuota", "Confirmar",
         "GrillaPagos"},
        {"AltaPagoChequesPosdatados", [] {}, [] { AltaPagoChequesPosdatados::abrir(2); },
         [](QDialog* d) {
             agregarCheque(d, "Cuota 1");
             agregarCheque(d, "Cuota 2");
         },
         "cmbCuota", "GrillaPagos", "cmdQuitar", "Salir", "GrillaPagos"},
        {"MostrarBoletasPlanes",
         [] {
             boletaPlan(1);
             boletaPlan(2);
         },
         [this] { MostrarBoletasPlanes::ShowWith(unidad); }, [](QDialog*) {}, "MSFlex_Boletas", "MSFlex_Boletas",
         "cmdPrintDDJJ", "cmdVolver", "MSFlex_Boletas",
         [](QDialog* d) { return static_cast<VentanaBoletas*>(d)->filaElegida(); }, 1},
        {"Visualizar_Actualizaciones", [] {}, [] { Visualizar_Actualizaciones::abrirForm(); }, [](QDialog*) {},
         "tabData", "grilla_indices", "tabData", "cmd_cerrar", nullptr},
        // Last: moving in its grid chooses another school.
        {"Busqueda",
         [&otra] { otra = insertarEscuela({{"nu_Kormadel", 1300}, {"ds_Nombre", "ESCUELA SANTA ANA"}}); },
         [] { Busqueda::ShowWith("PP"); },
         [](QDialog* d) {
             QTest::mouseClick(hijo<QRadioButton>(d, "TipoConsulta(0)"), Qt::LeftButton);
             clic(d, "ejecutarConsultaButton");
         },
         "DatoText", "kelmoradb", "SalirButton", "TipoConsulta(0)", "kelmoradb",
         [](QDialog* d) {
             const auto filas = hijo<QTableWidget>(d, "kelmoradb")->selectionModel()->selectedRows();
             return filas.size() == 1 ? filas.front().row() : -1;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.ventana << (c.previo ? ", after what the user did first" : ""));
        c.datos();
        MessageService::clear();
        bool abierta = false;
        MessageService::queueWindow([&](QDialog* d) {
            abierta = true;
            EXPECT_EQ(d->objectName(), c.ventana);
            if (c.previo)
                c.previo(d);
            EXPECT_EQ(enfocado(), c.primerFoco);
            c.llenar(d);
            auto* g = hijo<QTableWidget>(d, c.grilla);
            QWidget* antes = hijo<QWidget>(d, c.antes);
            QWidget* despues = hijo<QWidget>(d, c.despues);
            if (!g || !antes || !despues)
                return int(QDialog::Rejected);
            EXPECT_GE(g->rowCount(), 2);
            const int elegidaAntes = c.elegida ? c.elegida(d) : 0;
            // Shift+Tab and Tab, through the grid and back.
            despues->setFocus(Qt::TabFocusReason);
            const int antesDeEntrar = g->currentRow();
            tecla(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), g) << enfocado().toStdString();
            // A grid without a current row puts its cursor on the first one.
            const int fila = g->currentRow();
            EXPECT_EQ(fila, antesDeEntrar >= 0 ? antesDeEntrar : c.primeraFila);
            const int elegida = c.elegida ? c.elegida(d) : 0;
            if (c.elegida && antesDeEntrar >= 0) {
                EXPECT_EQ(elegida, elegidaAntes) << "Shift+Tab into the grid";
            }
            const auto sinCambio = [&](const char* paso) {
                EXPECT_EQ(g->currentRow(), fila) << paso;
                if (c.elegida) {
                    EXPECT_EQ(c.elegida(d), elegida) << paso;
                }
            };
            tecla(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), antes) << enfocado().toStdString();
            sinCambio("Shift+Tab out of the grid");
            tecla(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), g) << enfocado().toStdString();
            sinCambio("Tab into the grid");
            tecla(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), despues) << enfocado().toStdString();
            sinCambio("Tab out of the grid");
            // The arrow keys move the row (down, or up from the last row).
            g->setFocus(Qt::TabFocusReason);
            const int paso = fila + 1 < g->rowCount() ? 1 : -1;
            tecla(paso > 0 ? Qt::Key_Down : Qt::Key_Up);
            EXPECT_EQ(g->currentRow(), fila + paso);
            if (c.elegida) {
                EXPECT_EQ(c.elegida(d), fila + paso);
            }
            tecla(paso > 0 ? Qt::Key_Up : Qt::Key_Down);
            EXPECT_EQ(g->currentRow(), fila);
            // Enter in the grid.
            tecla(Qt::Key_Return);
            if (c.trasEnter) {
                EXPECT_EQ(enfocado(), c.trasEnter);
            } else {
                EXPECT_FALSE(d->isVisible());
            }
            return int(QDialog::Rejected);
        });
        c.abrir();
        EXPECT_TRUE(abierta);
    }
    // The arrow keys in the search's grid chose the other school and back, as a click does.
    EXPECT_EQ(abiertas, std::vector<qint32>({otra, unidad}));
}

// With no plan, "Agregar >>" has the focus and "Volver" is a Tab away.
TEST_F(TabEnGrillas, PlanListWithoutPlansIsWorkedByKeyboard)
{
    for (const Qt::Key boton : {Qt::Key_Tab, Qt::Key_Return}) {
        MessageService::queueWindow([boton](QDialog* d) {
            EXPECT_EQ(enfocado(), "agregar");
            if (boton == Qt::Key_Return) {
                tecla(Qt::Key_Return);   // opens the plan creation
                EXPECT_TRUE(d->isVisible());
                return int(QDialog::Rejected);
            }
            for (int i = 0; i < 10 && enfocado() != "SALIR"; ++i)
                tecla(Qt::Key_Tab);
            EXPECT_EQ(enfocado(), "SALIR");
            tecla(Qt::Key_Return);
            EXPECT_FALSE(d->isVisible());
            return int(QDialog::Rejected);
        });
        planes::ShowWith("PP");
    }
    EXPECT_EQ(abiertas, std::vector<qint32>({-1}));
}

// The buttons that act on the chosen row act on the row the arrow keys moved to.
TEST_F(TabEnGrillas, ButtonsActOnTheRowTheArrowsMovedTo)
{
    grabar(valores(2, "6", "300", "20/05/2021"));
    const qint64 primero = insertPago(unidad, 2, 3, QDate(2022, 5, 2), 50, "G");
    const qint64 segundo = insertPago(unidad, 2, 3, QDate(2022, 5, 3), 60, "G");
    const auto estado = [this](qint64 id) {
        return db().scalar("SELECT ds_estado FROM Pago WHERE id_pago = ?", {id})->toString();
    };
    // "Confirmar" of an instalment's payments: the second payment, moved to with Down.
    MessageService::queueWindow([](QDialog* d) {
        auto* c = hijo<QComboBox>(d, "Cuota");
        c->setFocus();
        c->setCurrentIndex(c->findText("3"));
        emit c->activated(c->currentIndex());
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_Down);
        MessageService::queueAnswer(MsgAnswer::Yes);
        clic(d, "Confirmar");
        return int(QDialog::Rejected);
    });
    pagosCuota::abrir(2, "PLAN");
    EXPECT_EQ(estado(primero), "G");
    EXPECT_EQ(estado(segundo), "C");

    // "Eliminar" of the post-dated cheques: instalment 1, moved to with Up.
    QStringList quedan;
    MessageService::queueWindow([&quedan](QDialog* d) {
        agregarCheque(d, "Cuota 1");
        agregarCheque(d, "Cuota 2");
        auto* g = hijo<QTableWidget>(d, "GrillaPagos");
        g->setFocus(Qt::TabFocusReason);
        tecla(Qt::Key_Up);
        clic(d, "cmdQuitar");
        for (int r = 1; r < g->rowCount(); ++r)
            quedan << g->item(r, 1)->text();
        return int(QDialog::Rejected);
    });
    AltaPagoChequesPosdatados::abrir(2);
    EXPECT_EQ(quedan, QStringList({"2"}));

    // The voucher list: the voucher moved to is the one reprinted.
    boletaPlan(1);
    const qint64 nueva = db().insert("INSERT INTO BoletaPlan (nu_Kormadel, dt_pago, ds_plan, nu_cuota, qt_pago) "
                                     "VALUES (1234, '2022-07-10', 'PLAN', 2, 100)");
    qint32 elegida = 0;
    MessageService::queueWindow([&elegida](QDialog* d) {
        tecla(Qt::Key_Down);   // the newest voucher
        elegida = static_cast<VentanaBoletas*>(d)->claveElegida();
        EXPECT_TRUE(hijo<QWidget>(d, "cmdPrintDDJJ")->isEnabled());
        return int(QDialog::Rejected);
    });
    MostrarBoletasPlanes::ShowWith(unidad);
    EXPECT_EQ(elegida, nueva);
}

// The row the cursor shows is the row the buttons act on, step by step: in
// the voucher lists the first Down (or Tab into the list) reaches the first
// voucher and no heading is ever the cursor's row; after "Eliminar" of the
// post-dated cheques the cursor shows no row until the user moves to one.
TEST_F(TabEnGrillas, TheCursorShowsTheRowTheButtonsActOn)
{
    struct Paso {
        const char* que;
        std::function<void(QDialog*)> hacer;
        int fila;   // the cursor's row then (-1: none)
    };
    struct Caso {
        const char* ventana;
        std::function<void()> abrir;
        std::function<void(QDialog*)> llenar;
        const char* grilla;
        std::vector<Paso> pasos;
        std::function<int(QDialog*)> elegida;   // the row the buttons act on (0: none)
        std::optional<QStringList> quedan = {};   // the instalments left in the grid at the end
    };
    const auto teclaEn = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](QDialog*) { tecla(k, m); };
    };
    const auto boton = [](const char* nombre) { return [nombre](QDialog* d) { clic(d, nombre); }; };
    const auto titulos = [](QDialog* d) {
        auto* g = hijo<QTableWidget>(d, "MSFlex_Boletas");
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, 2)).center());
    };
    const auto boletaElegida = [](QDialog* d) { return static_cast<VentanaBoletas*>(d)->filaElegida(); };
    grabar(valores(2, "6", "300", "20/05/2021"));
    // Each list holds two vouchers of the school.
    for (const char* fecha : {"2022-06-10", "2022-07-10"}) {
        const qint64 id = db().insert("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, dt_p, qt_total) "
                                      "VALUES (?, 5, 2022, 0, 'A', ?, 100)",
                                      {unidad, fecha});
        db().exec("INSERT INTO Boleta (id, nu_Kormadel, Cd_medio_pago) VALUES (?, 1234, 1)", {id});
        db().exec("INSERT INTO BoletaPlan (nu_Kormadel, dt_pago, ds_plan, nu_cuota, qt_pago) "
                  "VALUES (1234, ?, 'PLAN', 1, 100)",
                  {fecha});
        db().exec("INSERT INTO BoletaTasa (nu_Kormadel, dt_pago, qt_pago) VALUES (1234, ?, 100)", {fecha});
    }
    const auto nada = [](QDialog*) {};
    const std::vector<Paso> primerAbajo = {{"opened", nada, -1},
                                           {"Down", teclaEn(Qt::Key_Down), 1},
                                           {"Up", teclaEn(Qt::Key_Up), 1},
                                           {"Down", teclaEn(Qt::Key_Down), 2},
                                           {"Ctrl+Home", teclaEn(Qt::Key_Home, Qt::ControlModifier), 1},
                                           {"a click on the headings", titulos, 1}};
    const std::vector<Paso> tabAdentro = {{"opened", nada, -1},
                                          {"Tab out", teclaEn(Qt::Key_Tab), -1},
                                          {"Tab back in", teclaEn(Qt::Key_Tab), 1},
                                          {"PageUp", teclaEn(Qt::Key_PageUp), 1}};
    const std::vector<Caso> casos = {
        {"MostrarBoletas", [this] { MostrarBoletas::ShowWith(unidad); }, [](QDialog*) {}, "MSFlex_Boletas", primerAbajo,
         boletaElegida},
        {"MostrarBoletasPlanes", [this] { MostrarBoletasPlanes::ShowWith(unidad); }, [](QDialog*) {}, "MSFlex_Boletas",
         primerAbajo, boletaElegida},
        {"MostrarBoletasTasa", [this] { MostrarBoletasTasa::ShowWith(unidad); }, [](QDialog*) {}, "MSFlex_Boletas",
         tabAdentro, boletaElegida},
        {"AltaPagoChequesPosdatados", [] { AltaPagoChequesPosdatados::abrir(2); },
         [](QDialog* d) {
             for (const char* cuota : {"Cuota 1", "Cuota 2", "Cuota 3"})
                 agregarCheque(d, cuota);
             hijo<QTableWidget>(d, "GrillaPagos")->setFocus(Qt::TabFocusReason);
         },
         "GrillaPagos",
         {{"Up", teclaEn(Qt::Key_Up), 2},
          {"Eliminar", boton("cmdQuitar"), -1},
          {"Eliminar again", boton("cmdQuitar"), -1},
          {"Tab from \"Eliminar\" into the grid", teclaEn(Qt::Key_Tab), 1},
          {"Eliminar", boton("cmdQuitar"), -1}},
         [](QDialog* d) { return static_cast<AltaPagoChequesPosdatados*>(d)->filaElegida(); }, QStringList({"3"})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        MessageService::clear();
        bool abierta = false;
        MessageService::queueWindow([&](QDialog* d) {
            abierta = true;
            c.llenar(d);
            auto* g = hijo<QTableWidget>(d, c.grilla);
            for (const Paso& p : c.pasos) {
                SCOPED_TRACE(p.que);
                p.hacer(d);
                EXPECT_EQ(g->currentRow(), p.fila);
                EXPECT_EQ(c.elegida(d), std::max(p.fila, 0));
            }
            if (c.quedan) {
                QStringList cuotas;
                for (int r = 1; r < g->rowCount(); ++r)
                    cuotas << g->item(r, 1)->text();
                EXPECT_EQ(cuotas, *c.quedan);
            }
            return int(QDialog::Rejected);
        });
        c.abrir();
        EXPECT_TRUE(abierta);
    }
}

}  // namespace
