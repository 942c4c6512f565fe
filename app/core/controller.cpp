#include "core/controller.h"

#include <QPointer>
#include <QTimer>

namespace core {

Controller::Controller(QObject* parent)
    : QObject(parent)
{
}

Controller::~Controller() = default;

void Controller::start()
{
    if (m_started)
        return;
    m_started = true;
    onInit();
    QPointer<Controller> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && !self->m_closed)
            self->onReady();
    });
}

void Controller::close()
{
    if (m_closed)
        return;
    m_closed = true;
    onClose();
}

} // namespace core
