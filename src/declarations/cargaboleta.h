#pragma once
// Recording a payment made outside the system, or a credit balance.

#include <QDialog>

namespace torven {

class cargaboleta : public QDialog {
    Q_OBJECT
public:
    explicit cargaboleta(QWidget* parent = nullptr);
    ~cargaboleta() override;

    // Shows the window for the current declaration; returns when it closes.
    static void ShowWith();
};

}  // namespace torven
