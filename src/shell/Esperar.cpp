/*
 * Pauses without freezing the windows, processing events until the deadline.
 */
#include "shell/Esperar.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace torven {

void Esperar(float segundos)
{
    if (segundos <= 0)
        return;
    QDeadlineTimer deadline(qint64(double(segundos) * 1000.0));
    while (!deadline.hasExpired()) {
        // Each pass handles events for at most 50 ms and then sleeps up to 10 ms, so the wait does
        // not spin the processor.
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(qMin<qint64>(deadline.remainingTime(), 50)));
        QThread::msleep(qMin<qint64>(qMax<qint64>(deadline.remainingTime(), 0), 10));
    }
}

}  // namespace torven
