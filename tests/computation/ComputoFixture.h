#pragma once
// A small world for the computation tests: one school (unit 7, district 3,
// region II), the obligation of month 3 of 2021 due on 10/04/2021, and a
// daily index of the difference series that grows 0.001 a day, so that the
// coefficient of a period of n days is n / 1000.

#include <optional>

#include "TestSupport.h"
#include "computation/declaracionjurada.h"

namespace torven::test {

struct FilaDDJJ {
    int tp = 0;
    QString estado = "A";
    QDate dt_p{};
    double qt_total = 0;
    double qt_saf = 0;
    double qt_multa = 0;
    double qt_total_multa = 0;
    int moneda = 1;
    std::optional<QDate> dt_saf = std::nullopt;
    std::optional<QDate> dt_p_doc = std::nullopt;
    int cd_mes = 3;
    int nu_anio = 2021;
    qint32 nu_unidad = 7;
};

class ComputoTest : public DataTest {
protected:
    static constexpr qint32 kUnidad = 7;
    const QDate kVenc{2021, 4, 10};

    void SetUp() override
    {
        DataTest::SetUp();
        db().exec("INSERT INTO UnidadAportante (nu_unidad, ds_Nombre, cd_Dist_Esc) VALUES (7, 'ESCUELA', 3)");
        db().exec("DELETE FROM VencObligNorm WHERE nu_anio = 2021 AND cd_mes = 3");
        db().exec("INSERT INTO VencObligNorm (cd_mes, nu_anio, dt_v) VALUES (3, 2021, '2021-04-10')");
        db().exec("DELETE FROM Indice WHERE nu_anio >= 2020");
        Transaction tx(db());
        for (QDate d(2021, 1, 1); d <= QDate(2021, 12, 31); d = d.addDays(1))
            indice(d, 1 + 0.001 * static_cast<double>(QDate(2021, 1, 1).daysTo(d)));
        tx.commit();
    }

    void indice(const QDate& d, double v)
    {
        db().exec("DELETE FROM Indice WHERE nu_dia=? AND cd_mes=? AND nu_anio=?", {d.day(), d.month(), d.year()});
        db().exec("INSERT INTO Indice (nu_dia, cd_mes, nu_anio, qt_indice) VALUES (?,?,?,?)",
                  {d.day(), d.month(), d.year(), v});
    }

    qint64 fila(const FilaDDJJ& f)
    {
        return db().insert(
            "INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, cd_moneda, dt_p, qt_total, qt_saf, "
            "qt_multa, qt_total_multa, dt_saf, dt_p_doc, dt_v) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {f.nu_unidad, f.cd_mes, f.nu_anio, f.tp, f.estado, f.moneda, dbDate(f.dt_p), f.qt_total, f.qt_saf,
             f.qt_multa, f.qt_total_multa, f.dt_saf ? dbDate(*f.dt_saf) : QVariant(),
             f.dt_p_doc ? dbDate(*f.dt_p_doc) : QVariant(), dbDate(kVenc)});
    }

    // The declaration of month 3 of 2021 of the school, with contributions
    // 160 and 120 (remunerations 1000).
    std::shared_ptr<declaracionjurada> dj(int tipo = 0)
    {
        auto d = std::make_shared<declaracionjurada>();
        d->GetUnidad()->SetNroUnidad(kUnidad);
        d->setmes(3);
        d->setanio(2021);
        d->SetNroTipoDeclaracion(static_cast<quint8>(tipo));
        d->SetFechaVencimiento(kVenc);
        d->SetImporte(1000);
        d->setAportePersonal(160);
        d->setAportePatronal(120);
        d->setCargos(12);
        return d;
    }
};

}  // namespace torven::test
