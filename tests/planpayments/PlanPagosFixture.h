#pragma once
// A school chosen in the search (its template loaded as the plan road loads
// it), row writers for its plans, ranges and instalment payments, and
// stand-ins for the payment windows that record what they were handed.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "../planmodel/PlanRows.h"
#include "../registry/SchoolFixture.h"
#include "TestSupport.h"
#include "Ventanas.h"
#include "computation/declaracionjurada.h"
#include "planmodel/plan.h"
#include "registry/UnidadAportanteDao.h"
#include "shell/ProgramState.h"
#include "shell/WindowRegistry.h"

namespace torven::test {

// What a payment window stand-in was handed.
struct Entrega {
    QString clave;
    ProgramState::PedidoPagoPlan pedido;
};

class PlanPagosTest : public DataTest {
public:  // the case tables call the row writers
    qint32 unidad = 0;
    std::vector<Entrega> entregas;

    void SetUp() override
    {
        DataTest::SetUp();
        WindowRegistry::clear();
        Clock::set(QDate(2022, 6, 15));
        unidad = insertarEscuela();
        ProgramState& st = state();
        st.nuUnidadActual = unidad;
        st.ddjjBase = std::make_shared<declaracionjurada>();
        CargarEnUnidad(*st.ddjjBase->GetUnidad(), unidad, ReglasCarga::Declaracion);
        st.ddjjActual = st.ddjjBase->Clonar();
        for (const char* clave : {"AltaPago", "AltaPagoManual", "DetallePagoPlanChequesPosdatados"})
            WindowRegistry::set(QString::fromLatin1(clave), [this, clave](const QString&) {
                entregas.push_back({QString::fromLatin1(clave), state().pedidoPagoPlan});
                if (alAbrir)
                    alAbrir(QString::fromLatin1(clave));
            });
    }

    void TearDown() override
    {
        WindowRegistry::clear();
        state().pedidoPagoPlan = {};
        state().ddjjActual.reset();
        state().ddjjBase.reset();
        DataTest::TearDown();
    }

    // Runs inside a stand-in (e.g. to record the rows a payment window writes).
    std::function<void(const QString&)> alAbrir;

    void plan(int cd, int cuotas, double qtCuota, const QDate& vpc = QDate(2022, 3, 20))
    {
        insertPlan(unidad, cd, cuotas, qtCuota, vpc);
    }
    void convenio(int cd, int nuMin, int nuMax, double qt) { insertConvenio(unidad, cd, nuMin, nuMax, qt); }

    // A payment with its voucher (as the payment windows write them); returns the payment key.
    qint64 pago(int cd, int cuota, const QDate& fecha, double importe, const QString& estado = "G",
                double saInteres = 0, double saCuota = 0, int medio = 1)
    {
        const qint64 bp = db().insert(
            "INSERT INTO BoletaPlan (ds_Nombre, nu_unidad, cd_plan, nu_cuota) VALUES ('X', ?, ?, ?)",
            {unidad, cd, cuota});
        return db().insert("INSERT INTO Pago (nu_unidad, cd_plan, nu_cuota, dt_pago, qt_pago, qt_sa_interes, "
                           "qt_sa_cuota, ds_estado, cd_pago, id_boleta) VALUES (?,?,?,?,?,?,?,?,?,?)",
                           {unidad, cd, cuota, dbDate(fecha), importe, saInteres, saCuota, estado, medio, bp});
    }

    // Chooses the list entry of that text as a user does.
    static void elegir(QWidget* w, const char* combo, const QString& texto)
    {
        auto* c = hijo<QComboBox>(w, combo);
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

    static QStringList lineas(QWidget* w, const char* combo)
    {
        QStringList t;
        auto* c = hijo<QComboBox>(w, combo);
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i) + "=" + c->itemData(i).toString();
        return t;
    }

    static QStringList fila(QTableWidget* g, int r)
    {
        QStringList t;
        for (int j = 0; j < g->columnCount(); ++j)
            t << (g->item(r, j) ? g->item(r, j)->text() : QString());
        return t;
    }

    // Clicks a cell of the grid as a user does.
    static void clicFila(QTableWidget* g, int r, int col = 1)
    {
        g->scrollToItem(g->item(r, col));
        const QRect rect = g->visualItemRect(g->item(r, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

}  // namespace torven::test
