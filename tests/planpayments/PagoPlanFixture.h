#pragma once
// A school with a KORMADEL number chosen in the school search, its current
// declaration, plans of its own and the daily indices the tests need, for
// the tests of the instalment payment windows.

#include <QAbstractButton>
#include <QDate>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "../planmodel/PlanRows.h"
#include "../registry/SchoolFixture.h"
#include "TestSupport.h"
#include "TextoDelUsuario.h"
#include "platform/DiscoConFallas.h"
#include "platform/report/Printers.h"
#include "vouchers/frmPrinter.h"
#include "computation/declaracionjurada.h"
#include "planmodel/plan.h"
#include "registry/UnidadAportanteDao.h"
#include "shell/ProgramState.h"

namespace torven::test {

class PagoPlanTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        Clock::set(hoy);
        unidad = insertarEscuela({{"nu_Kormadel", 123}, {"ds_Nombre", "COLEGIO SAN JOSE"}});
        elegirEscuela(unidad);
        state().codigoVersion = 1;
    }
    void TearDown() override
    {
        state().ddjjActual.reset();
        state().nuUnidadActual = 0;
        state().pedidoPagoPlan = {};
        DataTest::TearDown();
    }

    // The school as the school search leaves it chosen.
    void elegirEscuela(qint32 nu)
    {
        auto d = std::make_shared<declaracionjurada>();
        d->SetUnidad(CargarUnidadAportante(nu));
        state().ddjjActual = d;
        state().nuUnidadActual = nu;
    }

    // An instalment of plan `cd` as the instalments window hands it over.
    std::shared_ptr<PagoPlan> cuota(int cd, int nu, double importe, const QDate& vence, double saldoCuota,
                                    double saldoInteres = 0, const QDate& ultimo = QDate(1899, 12, 30))
    {
        auto p = std::make_shared<PagoPlan>();
        p->GetPlan()->setCdPlan(cd);
        p->GetPlan()->SetDsPlan(db().scalar("SELECT ds_plan FROM TA_Plan WHERE cd_plan = ?", {cd})->toString());
        p->GetPlan()->setNuCuotas(12);
        p->GetPlan()->setNuUnidad(unidad);
        p->SetNuCuota(static_cast<qint16>(nu));
        p->SetImporteCuota(importe);
        p->SetVencimiento(vence);
        p->SetSaldoCuota(saldoCuota);
        p->SetSaldoInteres(saldoInteres);
        p->SetUltimoPago(ultimo);
        return p;
    }

    // Handles the next printer window: reads its sheets' keys into `hojas`
    // and, with a `base`, prints each sheet into base1.pdf, base2.pdf, ...
    static void imprimirHojas(QList<qint64>& hojas, const QString& base)
    {
        MessageService::queueWindow([&hojas, base](QDialog* d) {
            auto* p = qobject_cast<frmPrinter*>(d);
            EXPECT_NE(p, nullptr) << d->objectName().toStdString();
            if (!p)
                return int(QDialog::Rejected);
            auto* lista = p->findChild<QListWidget*>("List1");
            for (int i = 0; i < lista->count(); ++i) {
                hojas << lista->item(i)->data(Qt::UserRole).toLongLong();
                EXPECT_EQ(lista->item(i)->text(), QString("Hoja %1").arg(i + 1));
                if (base.isEmpty())
                    continue;
                lista->setCurrentRow(i);
                report::Printers::redirectToPdf(base + QString::number(i + 1) + ".pdf");
                EXPECT_TRUE(p->Command1_Click());
                EXPECT_TRUE(p->cmdImprimir_Click());
            }
            return int(QDialog::Accepted);
        });
    }

    Row fila(const QString& sql, const QVariantList& v = {}) { return *db().first(sql, v); }

    // Presses `generar` while the disk fails the commit over both files
    // after it took effect (`tomoEfecto`) or before it, and checks what the
    // user gets: told the vouchers were saved and given the printing window,
    // "Calcular" off and a second press writing nothing more; or told that
    // nothing was saved, "Calcular" on to try again.  Both files then hold
    // `filas` vouchers and payments, or none; the next case starts from none.
    void generarConDiscoQueFalla(bool tomoEfecto, QAbstractButton* generar, QWidget* calcular, int filas)
    {
        DiscoConFallas disco;
        bool impresas = false;
        MessageService::queueWindow([&](QDialog* d) {
            impresas = d->objectName() == "frmPrinter";
            return int(QDialog::Accepted);
        });
        disco.armar(tomoEfecto ? FallaDisco::SincronizarTrasBorrarDiario : FallaDisco::BorrarDiario);
        QTest::mouseClick(generar, Qt::LeftButton);
        EXPECT_TRUE(disco.fallo());
        ASSERT_EQ(MessageService::shown().size(), 1u);
        const QString t = MessageService::lastText();
        EXPECT_TRUE(t.startsWith(tomoEfecto ? "ATENCION: Los datos se grabaron, pero el disco informó un error"
                                            : "ERROR: No se pudieron grabar los comprobantes; no se grabó ningún dato."))
            << t.toStdString();
        // What the disk answered, in the user's words: the data folder named,
        // no statement, no library's English.
        const QString porque = t.split("\r\n").last();
        EXPECT_EQ(porque, "Falló el disco de la carpeta " + QDir::toNativeSeparators(dir.path()) +
                              ": no se pudo leer o escribir en él.")
            << t.toStdString();
        EXPECT_TRUE(esTextoDelUsuario(t)) << t.toStdString();
        EXPECT_EQ(impresas, tomoEfecto);
        EXPECT_EQ(calcular->isEnabled(), !tomoEfecto);
        if (tomoEfecto) {
            MessageService::queueWindow([](QDialog*) { return int(QDialog::Accepted); });
            QTest::mouseClick(generar, Qt::LeftButton);
        }
        db().open(dir.path());
        EXPECT_EQ(count("BoletaPlan"), tomoEfecto ? filas : 0);
        EXPECT_EQ(count("Pago"), tomoEfecto ? filas : 0);
        Transaction tx(db());
        db().exec("DELETE FROM BoletaPlan");
        db().exec("DELETE FROM Pago");
        tx.commit();
    }

    QDate hoy{2024, 6, 10};
    qint32 unidad = 0;
};

}  // namespace torven::test
