/*
 * Shows the school windows' information message and sets a widget's colours for the field being
 * edited or for the others. Both colour helpers ignore a null widget and change only the Base and
 * Text palette roles.
 */
#include "registry/RegistryHelpers.h"

#include "platform/MessageService.h"

namespace torven::registro {

void MostrarInformacion(const QString& texto)
{
    MessageService::show(texto, kTitle, MsgIcon::Information);
}

}  // namespace torven::registro

#include <QWidget>

namespace torven::registro {

void ColorFoco(QWidget* w)
{
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(0, 128, 0));
    p.setColor(QPalette::Text, Qt::white);
    w->setPalette(p);
}

void ColorNormal(QWidget* w)
{
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, QColor(0, 0, 128));
    w->setPalette(p);
}

}  // namespace torven::registro
