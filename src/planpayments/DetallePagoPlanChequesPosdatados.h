#pragma once
// The vouchers of plan instalments paid with post-dated cheques ("Cheques
// Diferidos"): the window shows the school, the plan, how many instalments
// and their value, lists each instalment's detail ("calcular"), and after a
// question issues one voucher and one confirmed payment per instalment, all
// in one transaction, then prints them.  A further press only prints again.

#include <QDialog>
#include <memory>

#include "planpayments/ChequesPosdatados.h"
#include "planpayments/VentanasPagoPlan.h"

class QLabel;
class QTableWidget;
class QToolButton;

namespace torven {

class cuotaPlan;

class DetallePagoPlanChequesPosdatados : public QDialog {
    Q_OBJECT
public:
    static void abrir(qint32 cdPlan, const QString& dsPlan, const QList<std::shared_ptr<cuotaPlan>>& pagosCuota);

    DetallePagoPlanChequesPosdatados(qint32 cdPlan, const QString& dsPlan,
                                     const QList<std::shared_ptr<cuotaPlan>>& pagosCuota, QWidget* parent = nullptr);
    ~DetallePagoPlanChequesPosdatados() override;

    void InitGrillaDato();
    void DetalleGrillaDato();
    QString ArmarCodigoDeBarra(const declaracionjurada& dec, const cuotaPlan& cuota_plan) const;

    void calcular_Click();
    void GenerarBoleta_Click();

    const ChequesPosdatados& cheques() const { return cheques_; }

    EncabezadoPago encabezado;
    QLabel *DatoPlan, *DatoCuotas, *DatoValorCuota, *lbl_detalle;
    QTableWidget *GrillaDato, *Grilla;
    QToolButton *calcular, *GenerarBoleta, *CB_Salir;

private:
    void ArmarGrillaDetalle();

    ChequesPosdatados cheques_;
};

}  // namespace torven
