/*
 * An about dialog of fixed 304x203 size that paints a background picture under five caption labels
 * and an Aceptar button, or a dark blue gradient when the picture is missing. The constructor
 * builds the labels and then cargarVersion appends the version code and the last update date from
 * table Version to the last two labels. A database error is reported, and the dialog still shows
 * with its bare captions. ShowMe builds one on the stack and runs it modally, and every activation
 * centres it on screen again.
 */
#include "app/AcercaDe.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "shell/Dialogs.h"

namespace torven {

AcercaDe::AcercaDe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AcercaDe"));
    setWindowTitle(QStringLiteral("TORVEN"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(304, 203);
    // A missing or unreadable file leaves fondo_ null, and paintEvent then draws the gradient. The
    // picture is drawn at its own size from (0,0), so only its top-left 304x203 pixels show.
    fondo_.load(QDir(programFolder()).filePath(QStringLiteral("Logos/Blue-1280x720.jpg")));

    const QString captions[5] = {
        QStringLiteral("Sistema de Declaraciones Juradas"),
        QStringLiteral("y Pago de Aportes TORVEN"),
        QStringLiteral("Instituto Provincial VEM"),
        QStringLiteral("Versión del sistema"),
        QStringLiteral("Ultima actualización"),
    };
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    // Top of each label; each is 18 high and spans the width less 16 pixels on each side, which is
    // 272 pixels.
    const int tops[5] = {14, 34, 62, 110, 132};
    for (int i = 0; i < 5; ++i) {
        msg[i] = new QLabel(captions[i], this);
        msg[i]->setObjectName(QStringLiteral("msg(%1)").arg(i));
        msg[i]->setFont(f);
        // Without this the label would paint its own background over the picture that paintEvent
        // draws.
        msg[i]->setAttribute(Qt::WA_TranslucentBackground);
        QPalette p = msg[i]->palette();
        // Light text on the dark blue, legible as the dark text on the light
        // grey of the other windows.
        p.setColor(QPalette::WindowText, i < 3 ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0));
        msg[i]->setPalette(p);
        msg[i]->setGeometry(16, tops[i], width() - 32, 18);
    }
    Command1 = new QPushButton(QStringLiteral("Aceptar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    // Anchored to the bottom-right corner: x = 304 - 104 = 200 and y = 203 - 38 = 165, which
    // leaves 16 pixels on the right and 12 at the bottom.
    Command1->setGeometry(width() - 104, height() - 38, 88, 26);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    try {
        cargarVersion();
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
}

void AcercaDe::cargarVersion()
{
    // The version row of the voucher file; without it the labels keep their captions.
    const auto r = db().first(QStringLiteral("SELECT * FROM Version"));
    if (!r)
        return;
    // The caption gains " : " and the code, for example "Versión del sistema : " followed by
    // ver_codext.
    msg[3]->setText(msg[3]->text() + QStringLiteral(" : ") + r->text(QStringLiteral("ver_codext")));
    const QDate d = r->date(QStringLiteral("ver_fechaUltAct"));
    // Day and month are not zero-padded, so the third day shows as 3. An invalid or null date
    // leaves nothing after the colon.
    const QString fecha = d.isValid() ? QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year()) : QString();
    msg[4]->setText(msg[4]->text() + QStringLiteral(" : ") + fecha);
}

void AcercaDe::ShowMe(QWidget* parent)
{
    // The dialog lives on the stack and is destroyed as soon as the modal run returns.
    AcercaDe w(parent);
    MessageService::execModal(&w);
}

bool AcercaDe::event(QEvent* ev)
{
    // Centred each time it becomes the active window.
    if (ev->type() == QEvent::WindowActivate)
        CentrarEnPantalla(this);
    return QDialog::event(ev);
}

void AcercaDe::paintEvent(QPaintEvent* ev)
{
    QPainter p(this);
    if (!fondo_.isNull()) {
        // Drawn first so that the base painting and the translucent labels go over it.
        p.drawPixmap(0, 0, fondo_);
    } else {
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x10, 0x20, 0x50));
        g.setColorAt(1, QColor(0x05, 0x0A, 0x25));
        p.fillRect(rect(), g);
    }
    QDialog::paintEvent(ev);
}

}  // namespace torven
