#pragma once
// Fines-only declarations: a sworn statement whose only concept is the fine
// for late filing of the four-monthly information (month codes 15-17, from
// 2002), the six-monthly information (20-21, 1993-2001) or the
// subsidised-teacher folder (22, from 1996).
//
// Here: the fine of a code, year and number of teaching posts (tables
// MultaSC, MultasSC and the "S" rows of MULTAS100), the amount still owed
// given the rows of the same school and period, and the declaration row
// written when the voucher is issued.  The year and code rules live with
// the other month-code rules (shell/CodigosMes.h).
//
// The loaders read the period's rows and compute; they touch no window.
// What they give back says how the fines payment detail is filled, what
// they set of the fines state (state().multaTotal, state().multaAdeudada)
// and what they change in the entry window (AplicarDetalleMulta applies the
// state and the hand-over; the entry window applies its own part).
//
// The owed amount is never below 0, and no branch reads a fine from a row
// that is not there (see the loaders).

#include <QtGlobal>
#include <optional>

namespace torven {

class declaracionjurada;

// The fine in whole pesos of a four- or six-monthly or subsidised-folder
// period: the table and regime follow from the code and the year, the
// posts pick the row; 0 outside every rule and when no row holds the posts.
//   15-17: 2002-2018 MultaSC regime 2; 2019 on MULTAS100 "S"
//   20:    1993-1997 MultaSC regime 1; 1998-2001 regime 2
//   21:    1993-1996 MultaSC regime 1; 1997-2001 regime 2
//   22:    1996 MultaSC regime 1; 1997-2018 regime 2; 2019 on MULTAS100 "S"
qint32 MultaPorCodigo(int codigo, int anio, int cargos);

// The fine of the first payment of a subsidised-folder declaration: as
// MultaPorCodigo for code 22, except 1996, which reads MultasSC regime 1.
// The code is not used.
qint32 MultaCarpetaSubvencionada(int codigo, int anio, int cargos);

// What a loader computed.
struct DetalleMulta {
    // How the payment detail is filled: with the amount check while it fills
    // (cargarDetallePagoMConSaldo) or without (cargarDetallePagoM).
    bool conSaldo = false;
    double totalAdeudado = 0;   // the fine owed now
    double pago = 0;            // the other amount handed over (the fine, or the payment)
    bool primera = true;        // with conSaldo: the whole owed amount is proposed
    double multaTotal = 0;      // the declaration's total fine
    std::optional<double> multaAdeudada;   // set only by the branches that set it
    // What changes in the entry window: its date boxes and its posts box
    // are enabled, and the posts box gets the posts of the earlier
    // declaration the fine was taken from.
    bool habilitarFechas = false;
    bool habilitarCargos = false;
    std::optional<qint64> cargos;
};

// Mode "msc" (codes 15-17, 20-21).  `cargos` are the posts typed.  A
// rectifying declaration (tipo above 0) goes to CargarDetalleMultaAnterior.
// First payment of the period's fine (no fined confirmed row): the table
// fine less every confirmed payment, not below 0.  Otherwise the earliest
// fined confirmed original declaration's fine (of any type when no original
// carries one) less the confirmed original payments, not below 0.
DetalleMulta CargarDetalleMulta(int tipo, int codigo, int anio, qint32 unidad, int cargos);

// A rectifying declaration of either mode.  Without a fined confirmed row of
// its own type: the larger of the table fine and the latest fine recorded
// in the period (none recorded: the table fine), less every payment of the
// period.  With one: its posts give the table fine, the larger of that and
// the row's recorded fine, less every payment of the period.  Never below 0.
DetalleMulta CargarDetalleMultaAnterior(qint32 unidad, int codigo, int anio, int tipo, int cargos);

// Mode "cs" (code 22).  First payment: the subsidised-folder fine (payments
// are not subtracted).  Otherwise the fine of the highest type that carries
// one, less the confirmed payments, not below 0.
DetalleMulta CargarDetalleCarpetaSubvencionada(int tipo, int codigo, int anio, qint32 unidad, int cargos);

// Sets the fines state (multaTotal, and multaAdeudada where the loader set
// it) and the hand-over to the payment detail (state().pedidoDetalleMulta,
// whose payment-date text and results are left to the caller).
void AplicarDetalleMulta(const DetalleMulta& d);

double GetMultaTotal();
void SetMultaTotal(double multa);

// Appends the declaration row of a fines-only payment (state "I", pesos)
// for school `nuUnidad`, the period, type, posts, due, payment and
// presentation dates of `dj`, the amount paid now as total and fine paid,
// and the total fine (sn_multa set when it is above 0).  Returns its key.
// Throws DbError.
qint64 GrabarDDJJMulta(const declaracionjurada& dj, qint32 nuUnidad, double pagado, double multaTotal);

}  // namespace torven
