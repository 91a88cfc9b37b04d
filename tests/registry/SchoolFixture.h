#pragma once
// Schools for the registry tests, written straight into the data files.

#include <QDialog>
#include <QLabel>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "platform/MessageService.h"

#include "platform/Database.h"

namespace torven::test {

// Inserts a school: a complete urban school with a registry number, changed
// by `cambios` (column -> value; an invalid QVariant stores Null).  Returns
// its unit number.
inline qint32 insertarEscuela(const QVariantMap& cambios = {})
{
    QVariantMap v = {{"nu_Kormadel", 1234},
                     {"nu_Prov_Vem", QVariant()},
                     {"ds_Nombre", "ESCUELA SAN MARTIN"},
                     {"ds_Mail", "escuela@mail.com"},
                     {"cd_Niv_Ens", 2},
                     {"nu_Expediente", "000012-0000345/06"},
                     {"dt_Caratulacion", "2010-03-05"},
                     {"cd_Dist_Esc", 1},
                     {"DS_CLASIFICACION", "URBANA"},
                     {"NU_RURAL", QVariant()},
                     {"NU_RESOLUCION", QVariant()},
                     {"ds_Calle", "SAN MARTIN"},
                     {"nu_Numero", 100},
                     {"sn_Medio", 0},
                     {"ds_Entre1", "A"},
                     {"ds_Entre2", "B"},
                     {"cd_Localidad", 1},
                     {"ds_Postal", "1000"},
                     {"cd_Partido", 2},
                     {"cd_Area1", "011"},
                     {"cd_Area2", QVariant()},
                     {"nu_Numero_Tel1", "44445555"},
                     {"nu_Numero_Tel2", QVariant()},
                     {"sn_fax1", 0},
                     {"sn_fax2", 0}};
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        v[it.key()] = it.value();
    QStringList cols, marks;
    QVariantList vals;
    for (auto it = v.begin(); it != v.end(); ++it) {
        cols << it.key();
        marks << "?";
        vals << (it.value().isValid() ? it.value() : QVariant(QMetaType(QMetaType::QString)));
    }
    return qint32(db().insert("INSERT INTO UnidadAportante (" + cols.join(",") + ") VALUES (" + marks.join(",") + ")",
                              vals));
}

// One voucher row in each of the three voucher tables.
inline void insertarBoletas(const QVariant& kormadel, const QVariant& provisorio)
{
    const QVariant k = kormadel.isValid() ? kormadel : QVariant(QMetaType(QMetaType::Int));
    const QVariant p = provisorio.isValid() ? provisorio : QVariant(QMetaType(QMetaType::QString));
    for (const char* t : {"Boleta", "BoletaPlan", "BoletaTasa"})
        db().exec(QStringLiteral("INSERT INTO %1 (nu_Kormadel, nu_Prov_Vem) VALUES (?, ?)").arg(t), {k, p});
}

// Reads the text of the next information windows (label "Leyenda") into the
// list and closes each one; `veces` windows are expected at most.
inline std::shared_ptr<QStringList> leerInformacion(int veces = 1)
{
    auto textos = std::make_shared<QStringList>();
    for (int i = 0; i < veces; ++i)
        MessageService::queueWindow([textos](QDialog* d) {
            if (d->objectName() == QLatin1String("Informacion"))
                if (auto* l = d->findChild<QLabel*>("Leyenda"))
                    *textos << l->text();
            return int(QDialog::Accepted);
        });
    return textos;
}

}  // namespace torven::test
