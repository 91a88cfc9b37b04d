#pragma once
// The copies dialog: asks how many copies to print (one digit, "2" at first)
// and whether to print at all.  ShowMe packs both answers in one number: the
// copies times ten, plus 1 for "Aceptar" or 0 for "Cancelar" (21, 20, 91;
// an empty box gives 1 or 0).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torven {

class ImpresoraSiNo : public QDialog {
    Q_OBJECT
public:
    static int ShowMe(QWidget* parent = nullptr);

    explicit ImpresoraSiNo(QWidget* parent = nullptr);
    int resultado() const;   // the packed answer once a button was pressed

    QLineEdit* numero;
    QPushButton* Aceptar;
    QPushButton* Cancelar;

protected:
    void reject() override;   // Esc answers as "Cancelar"

private:
    QLabel* Leyenda;
    QString resultado_;
};

}  // namespace torven
