#pragma once
// The about box: the program's and the institute's names and the version
// and date of the installed data (the row of table Version).

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace torven {

class AcercaDe : public QDialog {
public:
    explicit AcercaDe(QWidget* parent = nullptr);
    // Shows a new about box modally.
    static void ShowMe(QWidget* parent = nullptr);

    QLabel* msg[5];
    QPushButton* Command1;

protected:
    void paintEvent(QPaintEvent* ev) override;
    bool event(QEvent* ev) override;

private:
    void cargarVersion();
    QPixmap fondo_;
};

}  // namespace torven
