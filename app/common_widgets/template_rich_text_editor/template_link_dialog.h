#pragma once

// The editor's "Insert Link" dialog: one address field, "Remove" and "OK".
// An address whose scheme is not http, https or mailto is refused with a
// message under the field and the dialog stays open.

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

struct TemplateLinkChoice {
    QString link; // empty: no link (Remove, or OK on an empty field)
};

// Nothing when the dialog was dismissed (or there is no overlay host).
QCoro::Task<std::optional<TemplateLinkChoice>> askTemplateLink(QString current);
