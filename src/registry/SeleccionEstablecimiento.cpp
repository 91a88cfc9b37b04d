/*
 * Hands a school picked in the search on to the window of its mode. It renews the template, loads
 * the school into the template's school object by the rules the mode needs, and checks the contact
 * data for the declaration, plan and fee modes. Then it opens the window registered under
 * "mode:<mode>". The voucher modes skip both loading and checks; M and B skip only the checks.
 */
#include "registry/SeleccionEstablecimiento.h"

#include <QDebug>

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "registry/UnidadAportanteDao.h"
#include "registry/unidadAportante.h"
#include "shell/Dialogs.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "shell/WindowRegistry.h"

namespace torven {

namespace {

bool abrir(const QString& modo, const QString& arg)
{
    // A mode with no registered window logs a warning and opens nothing, so the caller gets false.
    const QString key = QStringLiteral("mode:") + modo;
    if (!WindowRegistry::has(key)) {
        qWarning() << "No hay ventana registrada para" << key;
        return false;
    }
    return WindowRegistry::open(key, arg);
}

// The contact checks of the declaration, plan and fee roads.
bool contactoValido(const CDOMICILIO& dom)
{
    if (!EsEmailValido(dom.getmail())) {
        Informacion::Mostrar(QStringLiteral(
            "Atención: El e-mail de contacto indicado para la unidad aportante es incorrecto o no fue especificado. "
            "Para corregir el inconveniente, acceda a la opcion de 'Modificacion de establecimientos'."));
        return false;
    }
    // Area and number are joined after trimming, so a telephone counts when either part holds
    // text: area "011" with an empty number counts.
    const bool tel1 = !(dom.getarea1().trimmed() + dom.getTelefono1().trimmed()).isEmpty();
    const bool tel2 = !(dom.getarea2().trimmed() + dom.getTelefono2().trimmed()).isEmpty();
    if (!tel1 && !tel2) {
        Informacion::Mostrar(
            QStringLiteral("Atención: Indique al menos un telefono de contacto para la unidad aportante."));
        return false;
    }
    return true;
}

}  // namespace

bool SeleccionarEstablecimiento(const QString& modo)
{
    ProgramState& st = state();
    const std::shared_ptr<unidadAportante> escuela = st.plantilla.nueva();

    static const QStringList modos = {"DJ", "PP", "TA", "M", "B", "BOL", "BP", "BT"};
    if (!modos.contains(modo))
        return false;

    if (modo == "BOL" || modo == "BP" || modo == "BT")
        return abrir(modo, QString::number(st.nuUnidadActual));

    try {
        CargarEnUnidad(*escuela, st.nuUnidadActual,
                       modo == "DJ" ? ReglasCarga::Declaracion : ReglasCarga::Simple);
    } catch (const std::exception& e) {
        MessageService::error(QString::fromUtf8(e.what()));
        return false;
    }

    if (modo == "M" || modo == "B")
        return abrir(modo, modo);

    if (!contactoValido(*escuela->GetDomicilio()))
        return false;

    // The clone is taken after loading and checking, so it shares the school object just filled.
    if (modo == "PP" || modo == "TA")
        st.plantilla.clonar();
    return abrir(modo, modo == "TA" ? QString() : modo);
}

}  // namespace torven
