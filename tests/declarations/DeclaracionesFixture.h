#pragma once
// A school chosen in the search (its template loaded as the declaration
// road loads it) and helpers that write its declaration, voucher and plan
// rows straight into the data files.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TestSupport.h"
#include "Ventanas.h"
#include "computation/declaracionjurada.h"
#include "registry/UnidadAportanteDao.h"
#include "shell/ProgramState.h"
#include "shell/WindowRegistry.h"
#include "../registry/SchoolFixture.h"

namespace torven::test {

struct FilaDecl {
    int mes = 3;
    int anio = 2021;
    int tp = 0;
    QString estado = "A";
    QDate dtP{2021, 4, 5};
    double qtTotal = 100;
    QVariant qtSaf = 0.0;
    QVariant dtSaf;  // a date or an ISO text; invalid stores Null
    int idPlan = 0;
    qint64 idPagoPlan = 0;
    double remun = 1000;
    int cargos = 5;
    double personal = 160;
    double patronal = 120;
};

class DeclaracionesTest : public DataTest {
protected:
    qint32 unidad = 0;

    void SetUp() override
    {
        DataTest::SetUp();
        WindowRegistry::clear();
        unidad = insertarEscuela();
        ProgramState& st = state();
        st.nuUnidadActual = unidad;
        st.ddjjBase = std::make_shared<declaracionjurada>();
        CargarEnUnidad(*st.ddjjBase->GetUnidad(), unidad, ReglasCarga::Declaracion);
        st.ddjjActual = st.ddjjBase->Clonar();
    }

    void TearDown() override
    {
        WindowRegistry::clear();
        DataTest::TearDown();
    }

    qint64 declaracion(const FilaDecl& f)
    {
        QVariant dtSaf = f.dtSaf;
        if (dtSaf.typeId() == QMetaType::QDate)
            dtSaf = dbDate(dtSaf.toDate());
        return db().insert(
            "INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, cd_moneda, dt_p, qt_total, qt_saf, "
            "dt_saf, id_plan, id_pago_plan, qt_rem_doc, qt_cargos_doc, aporte_pers, contrib_pat) "
            "VALUES (?,?,?,?,?,1,?,?,?,?,?,?,?,?,?,?)",
            {unidad, f.mes, f.anio, f.tp, f.estado, dbDate(f.dtP), f.qtTotal, f.qtSaf,
             dtSaf.isValid() ? dtSaf : QVariant(QMetaType(QMetaType::QString)), f.idPlan, f.idPagoPlan, f.remun,
             f.cargos, f.personal, f.patronal});
    }

    void boleta(qint64 id) { db().exec("INSERT INTO Boleta (id, ds_Nombre) VALUES (?, 'X')", {id}); }

    // An instalment payment with its voucher; returns the payment key.
    qint64 pagoCuota(int plan, const QString& estado = "G")
    {
        const qint64 bp = db().insert("INSERT INTO BoletaPlan (ds_Nombre) VALUES ('X')");
        return db().insert(
            "INSERT INTO Pago (nu_unidad, cd_plan, nu_cuota, dt_pago, qt_pago, ds_estado, id_boleta) "
            "VALUES (?,?,1,'2021-04-05',10,?,?)",
            {unidad, plan, estado, bp});
    }
};

}  // namespace torven::test
