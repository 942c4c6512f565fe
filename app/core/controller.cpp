#include "core/controller.h"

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
    QTimer::singleShot(0, this, [this, alive = m_lifetime.guard()] {
        if (alive)
            onReady();
    });
}

void Controller::close()
{
    if (m_closed)
        return;
    m_closed = true;
    onClose();
    m_lifetime.cut();
}

} // namespace core
