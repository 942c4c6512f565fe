#pragma once

// The e-mail agent's AI templates: the Templates tab, the template details
// page ("/email-ai-template-preview"), the preview sheet with sample values
// and the edit page ("/email-ai-template-edit"). The pages are opened with
// the template's id and show the template as the controller held it then.

#include <QList>
#include <QString>
#include <QStringList>

class EmailMainController;
class QWidget;

QWidget* createEmailTemplatesTab(EmailMainController* controller, QWidget* parent);
QWidget* createEmailAiTemplatePreviewScreen(EmailMainController* controller, qint64 templateId);
QWidget* createEmailAiTemplateEditScreen(EmailMainController* controller, qint64 templateId);
void showEmailAiTemplatePreviewSheet(EmailMainController* controller, qint64 templateId);

// Every "{{name}}" of `text` (ASCII letters, digits and "_"), each once, in
// order of first appearance.
QStringList emailExtractVariables(const QString& text);
