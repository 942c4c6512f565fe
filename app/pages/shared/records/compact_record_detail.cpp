/*
 * Gives record screens a white background and read access to their current state and tabs. Until
 * `hold` is called, the state reads as an empty string and the tab controller as null.
 */
#include "pages/shared/records/compact_record_detail.h"

#include "common_widgets/layout/box_layouts.h"

#include <QPainter>
#include <QVBoxLayout>

CompactRecordDetail::CompactRecordDetail(const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
}

QString CompactRecordDetail::bodyState() const
{
    return m_parts ? m_parts->state : QString();
}

TabController* CompactRecordDetail::tabController() const
{
    return m_parts ? m_parts->tabs.data() : nullptr;
}

void CompactRecordDetail::hold(Parts& parts, std::function<void(bool force)> rebuild)
{
    // Only the address is stored, so the subclass must keep `parts` alive and in place while the
    // accessors can be called.
    m_parts = &parts;
    parts.layout = box::column(this, { 0, 0, 0, 0 }, 0);
    parts.bodyHost.attach(this, parts.layout, std::move(rebuild));
}

void CompactRecordDetail::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}
