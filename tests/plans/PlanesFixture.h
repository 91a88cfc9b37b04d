#pragma once
// A school chosen in the search in mode "PP" (its template cloned into the
// current declaration) with helpers that write its plan rows the way the
// program stores them, and that read rows back.

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>

#include "../declarations/DeclaracionesFixture.h"
#include "../planmodel/PlanRows.h"

namespace torven::test {

// Types as a user does: each key goes to the control that has the focus
// then (a full day box hands on to the month).
inline void escribir(const QString& texto)
{
    for (const QChar ch : texto)
        if (QApplication::focusWidget())
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
}

// Picks plan `cd` in the plan list of the creation window.
inline void elegirPlan(QWidget* w, int cd)
{
    auto* c = w->findChild<QComboBox*>(QStringLiteral("desplan"));
    ASSERT_NE(c, nullptr);
    c->setFocus();
    c->setCurrentIndex(c->findData(cd));
    emit c->activated(c->currentIndex());
}

class PlanesTest : public DeclaracionesTest {
protected:
    // A Plan row; an invalid vpc stores Null.
    void plan(int cd, int cuotas, double valor, const QDate& vpc = QDate(2021, 5, 20), qint32 escuela = 0,
              bool eliminado = false)
    {
        db().exec("INSERT INTO Plan (nu_unidad, cd_plan, nu_cuotas, qt_cuota, dt_vpc, sn_eliminado) "
                  "VALUES (?,?,?,?,?,?)",
                  {escuela ? escuela : unidad, cd, cuotas, valor, dbDate(vpc), dbBool(eliminado)});
    }
    void convenio(int cd, int desde, int hasta, double valor, qint32 escuela = 0)
    {
        insertConvenio(escuela ? escuela : unidad, cd, desde, hasta, valor);
    }
    void moratoria(int cd, int desde, int hasta, double porcentaje, qint32 escuela = 0)
    {
        insertRango(escuela ? escuela : unidad, cd, desde, hasta, porcentaje, QDate(2021, 3, 15));
    }
    // A payment of the plan with its voucher in the voucher file.
    void pagoConBoleta(int cd, qint32 escuela = 0)
    {
        const qint32 u = escuela ? escuela : unidad;
        const qint64 bp = db().insert("INSERT INTO BoletaPlan (ds_Nombre, nu_unidad, cd_plan) VALUES ('X',?,?)",
                                      {u, cd});
        db().exec("INSERT INTO Pago (nu_unidad, cd_plan, nu_cuota, dt_pago, qt_pago, ds_estado, id_boleta) "
                  "VALUES (?,?,1,'2021-04-05',10,'C',?)",
                  {u, cd, bp});
    }
    qint64 filas(const QString& tabla, int cd, qint32 escuela = 0)
    {
        return db().scalar("SELECT count(*) FROM " + tabla + " WHERE cd_plan = ? AND nu_unidad = ?",
                           {cd, escuela ? escuela : unidad})
            ->toLongLong();
    }
    // Every row of the plan tables of both files, as text, to compare before and after.
    QStringList volcado()
    {
        QStringList v;
        for (const char* t : {"Plan", "Convenio", "Moratoria", "Pago", "BoletaPlan", "AuxiliarConvenio"})
            for (const Row& r : db().select(QString("SELECT * FROM %1 ORDER BY rowid").arg(t))) {
                QStringList c;
                for (int i = 0; i < r.count(); ++i)
                    c << r.value(i).toString();
                v << QString(t) + ": " + c.join(",");
            }
        return v;
    }

    // The rows of Plan, Convenio and Moratoria, one line each, to compare
    // with the rows a writer should leave.
    QStringList filasPlan()
    {
        QStringList v;
        for (const Row& r : db().select("SELECT * FROM Plan ORDER BY rowid"))
            v << QString("Plan %1 %2 %3 %4 %5")
                     .arg(r.integer("cd_plan")).arg(r.integer("nu_cuotas")).arg(r.number("qt_cuota"))
                     .arg(r.isNull("dt_vpc") ? "Null" : r.text("dt_vpc"))
                     .arg(r.isNull("dt_adhesion") ? "Null" : r.text("dt_adhesion"));
        for (const Row& r : db().select("SELECT * FROM Convenio ORDER BY id_convenio"))
            v << QString("Convenio %1 %2-%3 %4").arg(r.integer("cd_plan")).arg(r.integer("nu_min"))
                     .arg(r.integer("nu_max")).arg(r.number("qt_cuota"));
        for (const Row& r : db().select("SELECT * FROM Moratoria ORDER BY id_rango"))
            v << QString("Moratoria %1 %2-%3 %4 %5 %6 %7%8").arg(r.integer("cd_plan")).arg(r.integer("cuota_desde"))
                     .arg(r.integer("cuota_hasta")).arg(r.number("cuota_porcentaje")).arg(r.text("fec_adhesion"))
                     .arg(r.integer("promedio_cargos")).arg(r.integer("cd_estado_establec"))
                     .arg(r.isNull("fec_reprogramacion") ? QString() : " R" + r.text("fec_reprogramacion"));
        return v;
    }

    // The cells of a grid, row by row, joined by " | ".
    static QStringList celdas(QTableWidget* g)
    {
        QStringList filas;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList f;
            for (int c = 0; c < g->columnCount(); ++c)
                f << (g->item(r, c) ? g->item(r, c)->text() : QString());
            filas << f.join(" | ");
        }
        return filas;
    }

    // Makes `fila` of the grid the current row as a click does.
    static void elegirFila(QTableWidget* g, int fila)
    {
        const QRect celda = g->visualRect(g->model()->index(fila, 2));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
    }
};

}  // namespace torven::test
