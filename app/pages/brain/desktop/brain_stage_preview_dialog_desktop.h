#pragma once

// The stage preview dialog: a stage's sample message from the AI service
// (asked once per stage and agent, served from the controller's cache
// after), or the fixed opening template filled with sample values locally.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class BrainController;
class DtOverlayRoute;
class QWidget;

DtOverlayRoute* showBrainStagePreviewDialog(BrainController* c, const QString& stage, const QString& title);
DtOverlayRoute* showBrainTemplatePreviewDialog(const QString& templateText);
// The bodies the dialog and the phone's sheets show: the stage's preview
// following the controller (a wait, the text, or "No preview available."),
// and the template filled with the sample values with its variables.
QWidget* brainStagePreviewBody(BrainController* c, const QString& stage, QWidget* parent);
QWidget* brainTemplatePreviewBody(const QString& templateText, QWidget* parent);

namespace brain_template {
// The sample values, in their order of substitution.
const QList<QPair<QString, QString>>& samples();
// The names of `{{name}}` variables in order of first appearance, once each.
QStringList variables(const QString& text);
// Every `{{key}}` of the sample table replaced by its value.
QString filled(const QString& text);
} // namespace brain_template
