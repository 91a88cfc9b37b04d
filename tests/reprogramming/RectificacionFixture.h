#pragma once
// A school with plans written by the plan creation's own writer, and the
// rectification window opened on one of them.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>

#include <QRegularExpression>

#include "../plans/PlanesFixture.h"
#include "planmodel/BoletaPagoCuotaMoratoria.h"
#include "planmodel/PlanDao.h"
#include "planmodel/plan.h"
#include "planpayments/GrabacionPagoPlan.h"
#include "planpayments/pagosCuota.h"
#include "plans/GrabacionPlan.h"
#include "reprogramming/ReprogramarPlan.h"

namespace torven::test {

class RectificacionTest : public PlanesTest {
public:
    // The plan writers, open to the cases' own writer functions.
    using PlanesTest::unidad;

protected:
    void SetUp() override
    {
        PlanesTest::SetUp();
        Clock::set(QDate(2023, 3, 10));
    }
    void TearDown() override
    {
        w.reset();
        PlanesTest::TearDown();
    }

public:
    // A plan as the creation window writes it: dates "dd/mm/yyyy".
    static ValoresPlan valores(int cd, const QString& cuotas, const QString& valor, const QString& vencimiento = {},
                               const QString& adhesion = {})
    {
        ValoresPlan v;
        v.cdPlan = cd;
        v.clase = GetClasePlan(static_cast<qint16>(cd));
        v.cantCuota = cuotas;
        v.valorCuota = valor;
        const QStringList f = vencimiento.split('/'), a = adhesion.split('/');
        for (int i = 0; i < 3; ++i) {
            v.fechaVCuo1[i] = f.value(i);
            v.fechaAd[i] = a.value(i);
        }
        return v;
    }
    // A moratorium adhesion: one range 1..hasta at `pct` (cash when pct is "CONTADO").
    ValoresPlan moratoriaPlan(int cd, const QString& cuotas, int hasta, const QString& pct, const QString& valor = "0")
    {
        ValoresPlan v = valores(cd, cuotas, valor, "20/04/2021", "15/03/2021");
        v.contado = pct == "CONTADO";
        v.porcentaje = pct;
        v.cuotaDesde = "1";
        v.cuotaHasta = QString::number(hasta);
        v.cargosPromedio = "12";
        v.estadoEstablec = 2;
        return v;
    }
    void grabar(const ValoresPlan& v, const std::vector<RangoAuxiliar>& rangos = {}) { GrabarPlan(unidad, v, rangos); }

    // Instalments of plan `cd` paid with post-dated cheques of 1000 each, as
    // the cheque window records them: a voucher and a confirmed payment each.
    void pagarConCheques(int cd, const QList<int>& cuotas)
    {
        state().codigoVersion = 1;
        QList<std::shared_ptr<cuotaPlan>> cheques;
        for (int n : cuotas) {
            auto c = std::make_shared<cuotaPlan>();
            c->SetNuCuota(static_cast<qint16>(n));
            c->SetImporte(1000);
            c->SetFechaVencimiento(QDate(2023, 1, 20).addMonths(n));
            c->SetFechaPago(QDate(2023, 1, 25).addMonths(n));
            c->SetBanco("BANCO PROVINCIA");
            c->SetNuCheque(QString::number(5000 + n));
            c->SetMedioPago("2");
            cheques << c;
        }
        GrabarChequesDiferidos(*state().ddjjActual, cd, NombrePlan(cd), cheques);
    }
    // A payment of instalment `cuota` whose voucher was generated and is not
    // yet confirmed, as the payment-detail window records it.
    void generarPago(int cd, int cuota)
    {
        DatosBoletaPlan b;
        b.nuUnidad = unidad;
        b.cdPlan = cd;
        b.dsPlan = NombrePlan(cd);
        b.nuCuota = cuota;
        b.dtVencimiento = QDate(2023, 3, 20);
        b.qtCuota = b.pagoCuota = b.qtPago = 1000;
        b.dsPago = "EN TERMINO";
        b.dtPago = Clock::today();
        b.medioPago = 1;
        FilaPago f;
        f.nuUnidad = unidad;
        f.cdPlan = cd;
        f.dtPago = Clock::today();
        f.qtPago = 1000;
        f.estado = "G";
        f.nuCuota = cuota;
        f.cdPago = 1;
        f.idBoleta = GrabarBoletaPlan(b);
        InsertarPago(f);
    }
    // The rows of the plans, their payments and vouchers, to compare before and after.
    QStringList filasConPagos()
    {
        return volcado().filter(QRegularExpression("^(Plan|Convenio|Moratoria|Pago|BoletaPlan):"));
    }
    // What the instalments window ("Pagos >>") of plan `cd` shows: for each
    // line of its list, the line and the states of the payments it lists.
    QStringList pagosEnLaVentana(int cd)
    {
        pagosCuota p;
        p.cargar(cd, NombrePlan(cd));
        activar(&p);
        auto* lista = hijo<QComboBox>(&p, "Cuota");
        auto* grilla = hijo<QTableWidget>(&p, "GrillaPagos");
        QStringList v;
        for (int i = 0; i < lista->count(); ++i) {
            lista->setCurrentIndex(i);
            emit lista->activated(i);
            QStringList estados;
            for (int r = 1; r < grilla->rowCount(); ++r)
                if (grilla->item(r, 5))
                    estados << grilla->item(r, 5)->text();
            v << lista->itemText(i) + (estados.isEmpty() ? QString() : " " + estados.join(","));
        }
        p.hide();
        return v;
    }

protected:

    ReprogramarPlan* abrir(int cd, bool reprogramar = false)
    {
        w = std::make_unique<ReprogramarPlan>();
        w->cargar(cd, reprogramar);
        activar(w.get());
        return w.get();
    }

    QLineEdit* caja(const char* n) { return hijo<QLineEdit>(w.get(), n); }
    QCheckBox* casilla(const char* n) { return hijo<QCheckBox>(w.get(), n); }
    QWidget* control(const char* n) { return hijo<QWidget>(w.get(), n); }
    QString texto(const char* n) { return caja(n)->text(); }
    QString fecha(const char* base)
    {
        QStringList p;
        for (int i = 0; i < 3; ++i)
            p << caja(QString("%1(%2)").arg(base).arg(i).toLatin1().constData())->text();
        return p.join("/");
    }
    QString foco() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // Types into a box (giving it the focus first), then presses Enter when asked.
    void teclear(const char* n, const QString& t, bool enter = false)
    {
        QLineEdit* e = caja(n);
        e->setFocus();
        e->selectAll();
        if (t.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, t);
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Leaves the focused box with Tab.
    void salir() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    QStringList grillaMoratoria() { return celdas(hijo<QTableWidget>(w.get(), "msflex_moratoria_var")); }
    QStringList auxiliar()
    {
        QStringList v;
        for (const RangoAuxiliar& r : AuxiliarConvenio::Listar())
            v << QString("%1-%2 %3").arg(r.nuMin).arg(r.nuMax).arg(r.qtCuota);
        return v;
    }

    std::unique_ptr<ReprogramarPlan> w;
};

}  // namespace torven::test
