// A rectification never takes from the instalments window ("Pagos >>") the
// instalment, or the down payment, that a generated or confirmed payment is
// recorded under: a count below a paid instalment (also with the
// convenio's ranges cut with it), the down payment dropped by unticking
// "Anticipo" or by ticking "Contado", a plan turned cash with instalments
// paid.  Such a rectification is refused with its message on leaving the
// count and again by "Confirmar", whatever was changed first; nothing is
// written and the window stays open with what was typed.  One that keeps
// every paid instalment is rectified, and the instalments window still
// lists each payment under its line.
#include "RectificacionFixture.h"

using namespace torven;
using namespace torven::test;

namespace {

class PagosSinCuotaTest : public RectificacionTest {
protected:
    void SetUp() override
    {
        RectificacionTest::SetUp();
        setIndice(QDate(2016, 4, 15), 1.5);   // the class-4 plans' adhesion date
    }

public:  // the case table drives the window through them
    using RectificacionTest::teclear;
    using RectificacionTest::w;

    // A plan of 24 instalments (of 500; code 6: of 150) with a down payment of 800.
    void conAnticipo(int cd, const QString& vencimiento, const QString& adhesion = {})
    {
        ValoresPlan v = valores(cd, "24", cd == 6 ? "150" : "500", vencimiento, adhesion);
        v.anticipo = true;
        v.textAnticipo = "800";
        grabar(v);
    }
    void tildar(const char* nombre) { QTest::mouseClick(casilla(nombre), Qt::LeftButton, {}, QPoint(5, 5)); }
    void cuenta(const QString& n)
    {
        teclear("cantCuota", n);
        salir();
    }
    void vencimiento(const QString& d, const QString& m, const QString& a)
    {
        teclear("FechaVCuo1(0)", d);
        teclear("FechaVCuo1(1)", m);
        teclear("FechaVCuo1(2)", a);
    }
    // "Editar" on a range of the convenio's grid, its last instalment typed, "Rectificar".
    void rango(int fila, const QString& max)
    {
        elegirFila(hijo<QTableWidget>(w.get(), "cuotasdb"), fila);
        clic(w.get(), "EditarConv");
        teclear("max", max);
        clic(w.get(), "rectificarConv");
    }
};

const QString kSuperior = TextosCantidad::PagosSuperiores;
const QString kAnticipo = TextoAnticipoPagado;
const QString kRectificado = " El Plan fue rectificado correctamente. ";

TEST_F(PagosSinCuotaTest, NoRectificationTakesAPaidInstalmentFromTheInstalmentsWindow)
{
    using T = PagosSinCuotaTest;
    struct Caso {
        const char* caso;
        int cd;
        std::function<void(T&)> plan;       // the plan and its payments
        std::function<void(T&)> usuario;    // what the user does before "Confirmar"
        QStringList mensajes;               // every message from the opening on
        QStringList pagos;                  // rectified: the instalments window afterwards
    };
    const auto tresPagadas = [](int cd) {
        return [cd](T& t) {
            t.grabar(valores(cd, "3", "1000", "20/01/2023"));
            t.pagarConCheques(cd, {1, 2, 3});
        };
    };
    const auto convenio = [](T& t) {
        t.grabar(valores(1, "3", "0", "20/01/2023"), {{0, 1, 2, 1000}, {0, 3, 3, 1000}});
        t.pagarConCheques(1, {1, 2, 3});
    };
    const auto planC = [](T& t) {
        t.grabar(valores(22, "24", "3500", "20/04/2021", "15/03/2021"));
        t.pagarConCheques(22, {10});
        t.generarPago(22, 20);
    };
    const auto moratoria = [](T& t) {
        t.grabar(t.moratoriaPlan(18, "24", 24, "20"));
        t.pagarConCheques(18, {5, 13});
    };
    const auto claseCuatro = [](const QList<int>& pagadas) {
        return [pagadas](T& t) {
            t.conAnticipo(33, "20/05/2016", "15/04/2016");
            t.pagarConCheques(33, pagadas);
        };
    };
    const auto seis = [](const QList<int>& pagadas) {
        return [pagadas](T& t) {
            t.conAnticipo(6, "20/05/2021");
            t.pagarConCheques(6, pagadas);
        };
    };
    // Class 4: "Anticipo" unticked, 6 instalments of 500 falling due at the
    // end of the adhesion month.
    const auto sinAnticipo = [](T& t) {
        t.tildar("Anticipo");
        t.cuenta("6");
        t.teclear("valorCuota", "500");
        t.vencimiento("30", "04", "2016");
    };
    // Class 4: "Contado" ticked, 9000 at once; the adhesion year entered
    // again proposes the due date.
    const auto contadoClaseCuatro = [](T& t) {
        t.tildar("Contado");
        t.teclear("TextAnticipo", "9000");
        t.teclear("FechaAd(2)", "2016", true);
    };
    const auto contadoSeis = [](T& t) {
        t.tildar("Contado");
        t.teclear("TextAnticipo", "9000");
    };

    const Caso casos[] = {
        {"class 1 (code 5): a count below a paid instalment", 5, tresPagadas(5), [](T& t) { t.cuenta("2"); },
         {kSuperior, kSuperior}, {}},
        {"class 1 (code 5): a count that keeps them", 5, tresPagadas(5), [](T& t) { t.cuenta("4"); }, {kRectificado},
         {"1 CONFIRMADA", "2 CONFIRMADA", "3 CONFIRMADA", "4"}},
        {"class 1 (code 23): a count below a paid instalment", 23, tresPagadas(23), [](T& t) { t.cuenta("2"); },
         {kSuperior, kSuperior}, {}},
        {"class 1 (code 23): the same count, another value", 23, tresPagadas(23),
         [](T& t) { t.teclear("valorCuota", "1200"); }, {kRectificado},
         {"1 CONFIRMADA", "2 CONFIRMADA", "3 CONFIRMADA"}},
        {"class 2 (code 2): a count below a paid instalment", 2, tresPagadas(2), [](T& t) { t.cuenta("2"); },
         {kSuperior, kSuperior}, {}},
        {"class 2 (code 2): a count that keeps them", 2, tresPagadas(2), [](T& t) { t.cuenta("5"); }, {kRectificado},
         {"1 CONFIRMADA", "2 CONFIRMADA", "3 CONFIRMADA", "4", "5"}},
        {"code 1: the count and the convenio's ranges cut below a paid instalment", 1, convenio,
         [](T& t) {
             t.cuenta("2");
             elegirFila(hijo<QTableWidget>(t.w.get(), "cuotasdb"), 1);
             clic(t.w.get(), "eliminarConv");
         },
         {kSuperior, TextosConvenio::Eliminado, kSuperior}, {}},
        {"code 1: the count and the ranges carried one instalment further", 1, convenio,
         [](T& t) {
             t.cuenta("4");
             t.rango(1, "4");
         },
         {TextosConvenio::Rectificado, kRectificado}, {"1 CONFIRMADA", "2 CONFIRMADA", "3 CONFIRMADA", "4"}},
        {"code 22: a count below a generated payment above 12", 22, planC, [](T& t) { t.cuenta("15"); },
         {kSuperior, kSuperior}, {}},
        {"code 22: a count equal to the paid instalment above 12", 22, planC, [](T& t) { t.cuenta("20"); },
         {kRectificado}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10 CONFIRMADA", "11", "12", "13", "14", "15",
                          "16", "17", "18", "19", "20 GENERADA"}},
        {"moratorium (code 18): a count below a paid instalment above 12", 18, moratoria,
         [](T& t) {
             t.cuenta("12");
             clic(t.w.get(), "cmd_agrega_cuota");
         },
         {kSuperior, kSuperior}, {}},
        {"moratorium (code 18): a count equal to the paid instalment above 12", 18, moratoria,
         [](T& t) {
             t.cuenta("13");
             clic(t.w.get(), "cmd_agrega_cuota");
         },
         {kRectificado}, {"1", "2", "3", "4", "5 CONFIRMADA", "6", "7", "8", "9", "10", "11", "12", "13 CONFIRMADA"}},
        {"class 4: a paid down payment dropped by unticking \"Anticipo\"", 33, claseCuatro({0, 1}), sinAnticipo,
         {kAnticipo, kAnticipo}, {}},
        {"class 4: \"Anticipo\" unticked, the down payment unpaid", 33, claseCuatro({1}), sinAnticipo, {kRectificado},
         {"1 CONFIRMADA", "2", "3", "4", "5", "6"}},
        {"class 4: a paid down payment dropped by ticking \"Contado\"", 33, claseCuatro({0, 1}), contadoClaseCuatro,
         {kAnticipo}, {}},
        // The count of 1 refused on leaving the box stays in it.
        {"class 4: a paid down payment dropped by a count of 1", 33, claseCuatro({0, 1}),
         [](T& t) { t.cuenta("1"); }, {kAnticipo, kAnticipo}, {}},
        {"code 6 turned cash with an instalment paid", 6, seis({0, 1}), contadoSeis, {kSuperior}, {}},
        {"code 6 turned cash, only the down payment paid", 6, seis({0}), contadoSeis, {kRectificado},
         {"Anticipo/Contado CONFIRMADA"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        w.reset();
        for (const char* tabla : {"Plan", "Convenio", "Moratoria", "Pago", "BoletaPlan", "AuxiliarConvenio"})
            db().exec(QString("DELETE FROM %1").arg(tabla));
        c.plan(*this);
        const QStringList antes = filasConPagos();
        abrir(c.cd);
        MessageService::clear();
        c.usuario(*this);
        clic(w.get(), "Confirmar");
        EXPECT_EQ(textos().join(" / "), c.mensajes.join(" / "));
        if (c.mensajes.last() != kRectificado) {
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(filasConPagos().join("\n"), antes.join("\n"));
            continue;
        }
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(pagosEnLaVentana(c.cd).join(" | "), c.pagos.join(" | "));
    }
}

// A count of 1 on a class-4 plan makes it cash and takes its down payment
// away: with the down payment paid, leaving the box refuses it before
// "Contado" is ticked or the amount emptied; the typed count stays.
// Unpaid, the plan turns cash as before.
TEST_F(PagosSinCuotaTest, ACountOfOneDoesNotDropAPaidDownPaymentOfAClassFourPlan)
{
    for (const bool pagado : {true, false}) {
        SCOPED_TRACE(pagado ? "down payment paid" : "down payment unpaid");
        w.reset();
        for (const char* tabla : {"Plan", "Convenio", "Pago", "BoletaPlan"})
            db().exec(QString("DELETE FROM %1").arg(tabla));
        conAnticipo(33, "20/05/2016", "15/04/2016");
        pagarConCheques(33, pagado ? QList<int>{0} : QList<int>{1});
        const QStringList antes = filasConPagos();
        abrir(33);
        MessageService::clear();
        cuenta("1");
        EXPECT_EQ(textos(), pagado ? QStringList{kAnticipo} : QStringList{});
        EXPECT_EQ(casilla("Contado")->isChecked(), !pagado);
        EXPECT_EQ(casilla("Anticipo")->isChecked(), pagado);
        EXPECT_EQ(texto("TextAnticipo"), pagado ? "800,00" : "");
        EXPECT_EQ(texto("cantCuota"), "1");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(filasConPagos(), antes);
    }
}

// A check of "Confirmar" that cannot read what it looks at (here the
// plan's payments) shows why and writes nothing: the window stays open.
TEST_F(PagosSinCuotaTest, ACheckThatCannotReadThePaymentsWritesNothing)
{
    grabar(valores(5, "3", "1000", "20/01/2023"));
    pagarConCheques(5, {1, 2, 3});
    const QStringList antes = filasConPagos();
    abrir(5);
    cuenta("4");
    MessageService::clear();
    db().exec("ALTER TABLE Pago RENAME TO PagoAparte");
    clic(w.get(), "Confirmar");
    db().exec("ALTER TABLE PagoAparte RENAME TO Pago");
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos().front().contains("No se pudieron usar los archivos de datos de la carpeta"))
        << textos().front().toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(filasConPagos().join("\n"), antes.join("\n"));
}

}  // namespace
