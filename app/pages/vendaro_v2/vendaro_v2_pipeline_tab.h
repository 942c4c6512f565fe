#pragma once

// The agent screen's Pipeline tab: the mails, contacts or companies of the
// agent with their pipeline status, searched, narrowed by status chips and
// the shared date window, 20 more at a time.

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

class QWidget;
class VendaroV2Controller;

struct VendaroPill {
    QString label;
    QColor color;
};

// The status chips of a type ("email", "contact", "company"; empty: mails).
QList<QPair<QString, QString>> vendaroPipelineStatuses(const QString& type);
VendaroPill vendaroContactPill(const QString& bucket);
VendaroPill vendaroCompanyPill(const QString& bucket);
VendaroPill vendaroEmailPill(const QString& status);
// Up to two initials of a name split at spaces; "?" when none.
QString vendaroInitials(const QString& name);

QWidget* createVendaroV2PipelineTab(VendaroV2Controller* controller, QWidget* parent);
