#pragma once
// The entry window of a new monthly declaration.

#include <QDialog>

namespace torven {

class moratoria;

class GenerarDDJJ : public QDialog {
    Q_OBJECT
public:
    explicit GenerarDDJJ(QWidget* parent = nullptr);
    ~GenerarDDJJ() override;

    // Fills the window for the current declaration and the school's
    // adhesion and shows it; returns when it closes.
    static void abrirForm(const moratoria& mor);
};

}  // namespace torven
