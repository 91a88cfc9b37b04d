// The roads of rectification and reprogramming, walked as a user walks
// them: the main menu's "Crear Plan de Pago", the school search, the
// school's plan list, "Rectificar >>" or "Reprogramar >>", the plan changed
// and "Confirmar"; then the list shows the new values and the plan's rows
// are those the rewrite gives.  Also "Confirmar" refused or failing: the
// window stays open with what the user typed and nothing is written.
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>
#include <map>

#include "RectificacionFixture.h"
#include "app/MenuPrincipal.h"
#include "app/Wiring.h"
#include "shell/WindowRegistry.h"

namespace torven::test {
namespace {

class RectificacionRoadTest : public RectificacionTest {
protected:
    void SetUp() override
    {
        RectificacionTest::SetUp();
        WindowRegistry::clear();
        registerWindows();
    }
    void TearDown() override
    {
        WindowRegistry::clear();
        RectificacionTest::TearDown();
    }

    // From the menu to the plan list of school 1234: `enLista` works in the
    // list and returns its rows as shown after the work; `enPagos` works in
    // the instalments window when the list opens it ("Pagos >>").
    QStringList caminar(const std::function<void(QDialog*)>& enLista,
                        const std::function<void(ReprogramarPlan*)>& enVentana,
                        const std::function<void(QDialog*)>& enPagos = {})
    {
        QStringList listado;
        std::map<QString, std::function<int(QDialog*)>> pasos;
        pasos["Busqueda"] = [&](QDialog* d) {
            activar(d);
            QTest::mouseClick(hijo<QRadioButton>(d, "TipoConsulta(1)"), Qt::LeftButton);
            auto* dato = hijo<QLineEdit>(d, "DatoText");
            dato->setFocus();
            QTest::keyClicks(dato, "1234");
            QTest::keyClick(dato, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // the school's plans
            clic(d, "SalirButton");
            return int(QDialog::Rejected);
        };
        pasos["planes"] = [&](QDialog* d) {
            activar(d);
            enLista(d);
            listado = celdas(hijo<QTableWidget>(d, "grillaplan"));
            clic(d, "SALIR");
            return int(QDialog::Rejected);
        };
        pasos["ReprogramarPlan"] = [&](QDialog* d) {
            activar(d);
            enVentana(qobject_cast<ReprogramarPlan*>(d));
            return d->result();
        };
        if (enPagos)
            pasos["pagosCuota"] = [&](QDialog* d) {
                activar(d);
                enPagos(d);
                clic(d, "SALIR");
                return int(QDialog::Rejected);
            };
        for (int i = 0; i < (enPagos ? 4 : 3); ++i)
            MessageService::queueWindow([&](QDialog* d) {
                ventanas << d->objectName();
                const auto it = pasos.find(d->objectName());
                return it != pasos.end() ? it->second(d) : int(QDialog::Rejected);
            });
        MenuPrincipal menu;
        menu.show();
        activar(&menu);
        QAction* crear = menu.findChild<QAction*>("Crear_Plan");
        EXPECT_NE(crear, nullptr);
        if (crear)
            crear->trigger();
        menu.hide();
        return listado;
    }
    // Types into a box of the rectification window and leaves it with Enter.
    static void escribir(QWidget* d, const char* n, const QString& t)
    {
        auto* e = hijo<QLineEdit>(d, n);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Return);
    }
    static QString fila(const QStringList& listado, int cd)
    {
        for (const QString& f : listado)
            if (f.endsWith(" | " + QString::number(cd)))
                return f;
        return {};
    }
    QStringList avisos()
    {
        QStringList l;
        for (const auto& m : MessageService::shown())
            l << m.text;
        return l;
    }

    QStringList ventanas;
};

TEST_F(RectificacionRoadTest, RectifyingAPlanFromTheMenuShowsItsNewValuesInTheList)
{
    grabar(valores(2, "10", "500", "17/05/2002"));
    grabar(valores(1, "12", "0", "20/05/2021"), {{0, 1, 12, 1500}});
    const QStringList listado = caminar(
        [](QDialog* lista) {
            elegirFila(hijo<QTableWidget>(lista, "grillaplan"), 1);
            clic(lista, "Rectificar");
        },
        [](ReprogramarPlan* w) {
            ASSERT_NE(w, nullptr);
            escribir(w, "cantCuota", "12");
            escribir(w, "valorCuota", "650,5");
            clic(w, "Confirmar");
        });
    EXPECT_EQ(ventanas, QStringList({"Busqueda", "planes", "ReprogramarPlan"}));
    EXPECT_EQ(avisos(), QStringList({" El Plan fue rectificado correctamente. "}));
    EXPECT_EQ(fila(listado, 2), " | Resolucion 2 - Cuota Fija | 12 | 650,50 | 17/05/2002 |  | 2");
    EXPECT_EQ(filasPlan(), QStringList({"Plan 2 12 650.5 2002-05-17 Null", "Plan 1 12 0 2021-05-20 Null",
                                        "Convenio 1 1-12 1500"}));
    EXPECT_TRUE(AuxiliarConvenio::Listar().empty());
}

TEST_F(RectificacionRoadTest, ReprogrammingAMoratoriumFromTheMenuAppendsItsRange)
{
    grabar(moratoriaPlan(17, "12", 12, "20"));
    const QStringList listado = caminar(
        [](QDialog* lista) {
            elegirFila(hijo<QTableWidget>(lista, "grillaplan"), 1);
            clic(lista, "Reprogramar");
        },
        [](ReprogramarPlan* w) {
            ASSERT_NE(w, nullptr);
            escribir(w, "cantCuota", "36");
            escribir(w, "msk_porcentaje", "30");
            escribir(w, "FechaReprog(0)", "16");
            escribir(w, "FechaReprog(1)", "03");
            escribir(w, "FechaReprog(2)", "2021");
            clic(w, "cmd_agrega_cuota");
            clic(w, "Confirmar");
        });
    EXPECT_EQ(ventanas, QStringList({"Busqueda", "planes", "ReprogramarPlan"}));
    EXPECT_EQ(avisos(), QStringList({" El Plan fue reprogramado correctamente. "}));
    EXPECT_EQ(fila(listado, 17), " | Resolucion 07/2011 | 36 | 0,00 | 20/04/2021 |  | 17");
    EXPECT_EQ(filasPlan(), QStringList({"Plan 17 36 0 2021-04-20 Null", "Moratoria 17 1-12 20 2021-03-15 12 2",
                                        "Moratoria 17 13-36 30 2021-03-15 12 2 R2021-03-16"}));
}

TEST_F(RectificacionRoadTest, RectifyingAMoratoriumTypedKeyByKeyHasNoDeadEnd)
{
    grabar(moratoriaPlan(17, "12", 12, "20"));
    QStringList focos;
    // Keys go where the focus is; a window that leaves no box with the focus
    // is a dead end for a user of the keyboard.
    const auto conFoco = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(nadie)");
    };
    const auto teclas = [](const QString& t) {
        if (QApplication::focusWidget())
            QTest::keyClicks(QApplication::focusWidget(), t);
    };
    const auto enter = [&] {
        if (QApplication::focusWidget())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        focos << conFoco();
    };
    caminar(
        [](QDialog* lista) {
            elegirFila(hijo<QTableWidget>(lista, "grillaplan"), 1);
            clic(lista, "Rectificar");
        },
        [&](ReprogramarPlan* w) {
            ASSERT_NE(w, nullptr);
            auto* cantidad = hijo<QLineEdit>(w, "cantCuota");
            cantidad->setFocus();
            cantidad->selectAll();
            teclas("24");
            enter();   // to the average posts
            enter();   // to the situation
            enter();   // to the percentage
            hijo<QLineEdit>(w, "msk_porcentaje")->selectAll();
            teclas("2");
            focos << conFoco();   // one digit stays in the box
            teclas("5");
            enter();   // to "Rectificar"
            enter();   // the range applied
            // The last range now 1 to 24 at 25 % (the grid shows the percentage in its own form).
            const QStringList rango =
                celdas(hijo<QTableWidget>(w, "msflex_moratoria_var")).value(1).split(QStringLiteral(" | "));
            ASSERT_GE(rango.size(), 4);
            EXPECT_EQ(rango.mid(1, 2), QStringList({"1", "24"}));
            EXPECT_DOUBLE_EQ(QString(rango[3]).replace(',', '.').toDouble(), 25);
            if (QApplication::focusWidget())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // "Confirmar"
        });
    EXPECT_EQ(focos, QStringList({"cargosPromedio", "cmbEstadoEstablecimiento", "msk_porcentaje", "msk_porcentaje",
                                  "cmd_agrega_cuota", "Confirmar"}));
    EXPECT_EQ(avisos(), QStringList({" El Plan fue rectificado correctamente. "}));
    EXPECT_EQ(filasPlan(), QStringList({"Plan 17 24 0 2021-04-20 Null", "Moratoria 17 1-24 25 2021-03-15 12 2"}));
}

TEST_F(RectificacionRoadTest, ACountBelowAnInstalmentPaidByChequeIsRefusedAndPagosStillListsEveryPayment)
{
    // A "Compromiso de Pago" of 3 instalments, all 3 paid with post-dated cheques.
    grabar(valores(5, "3", "1000", "20/01/2023"));
    pagarConCheques(5, {1, 2, 3});
    const QStringList antes = filasConPagos();
    QStringList rechazo, lineas, pagosDeLaTercera;
    caminar(
        [](QDialog* lista) {
            elegirFila(hijo<QTableWidget>(lista, "grillaplan"), 1);
            clic(lista, "Rectificar");
            clic(lista, "Pagos");
        },
        [&](ReprogramarPlan* w) {
            ASSERT_NE(w, nullptr);
            escribir(w, "cantCuota", "2");
            clic(w, "Confirmar");
            rechazo = avisos();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(hijo<QLineEdit>(w, "cantCuota")->text(), "2");
            EXPECT_EQ(filasConPagos(), antes);
            // One more instalment keeps every paid one.
            escribir(w, "cantCuota", "4");
            clic(w, "Confirmar");
        },
        [&](QDialog* pagos) {
            auto* cuota = hijo<QComboBox>(pagos, "Cuota");
            for (int i = 0; i < cuota->count(); ++i)
                lineas << cuota->itemText(i);
            cuota->setCurrentIndex(cuota->findText("3"));
            emit cuota->activated(cuota->currentIndex());
            const QStringList filas = celdas(hijo<QTableWidget>(pagos, "GrillaPagos"));
            for (const QString& f : filas.mid(1))
                pagosDeLaTercera << f.split(" | ").mid(1, 2).join(" ") + " " + f.split(" | ").value(5);
        });
    EXPECT_EQ(ventanas, QStringList({"Busqueda", "planes", "ReprogramarPlan", "pagosCuota"}));
    EXPECT_EQ(rechazo, QStringList({TextosCantidad::PagosSuperiores, TextosCantidad::PagosSuperiores}));
    EXPECT_EQ(avisos().mid(2), QStringList({" El Plan fue rectificado correctamente. "}));
    EXPECT_EQ(lineas, QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(pagosDeLaTercera, QStringList({"25/04/2023 1000,00 CONFIRMADA"}));
}

TEST_F(RectificacionRoadTest, ARefusedOrFailedConfirmationKeepsTheWindowOpenAndWritesNothing)
{
    grabar(valores(1, "12", "0", "20/05/2021"), {{0, 1, 12, 1500}});
    const QStringList antes = volcado();
    ReprogramarPlan* w = abrir(1);
    // A count the ranges do not reach.
    escribir(w, "cantCuota", "24");
    MessageService::clear();
    clic(w, "Confirmar");
    EXPECT_EQ(avisos(), QStringList({"ERROR: Verifique que exista un Rango con Máximo igual a la Cantidad de Cuotas. "}));
    EXPECT_EQ(foco(), "EditarConv");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(texto("cantCuota"), "24");
    // The database refuses the rewrite: told in the user's words, nothing changed.
    escribir(w, "cantCuota", "12");
    MessageService::clear();
    db().exec("CREATE TRIGGER niega BEFORE DELETE ON Convenio BEGIN SELECT RAISE(ABORT, 'convenio bloqueado'); END");
    clic(w, "Confirmar");
    db().exec("DROP TRIGGER niega");
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_TRUE(MessageService::shown()[0].text.contains("(error 1811 del motor de datos).")) << avisos().join("").toStdString();
    EXPECT_TRUE(w->isVisible());
    QStringList ahora = volcado();
    EXPECT_EQ(ahora.filter("AuxiliarConvenio").size(), 1);   // the editor's list is kept for the next try
    EXPECT_EQ(ahora.filter(QRegularExpression("^(Plan|Convenio|Moratoria)")),
              antes.filter(QRegularExpression("^(Plan|Convenio|Moratoria)")));
    // Corrected and confirmed again.
    MessageService::clear();
    clic(w, "Confirmar");
    EXPECT_EQ(avisos(), QStringList({" El Plan fue rectificado correctamente. "}));
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace torven::test
