#pragma once

// The ICP editor's dialogs: the firmographic requirements and the persona
// of the ICP page, and the three ways of drafting an ICP from the ICP tab's
// "Create ICP" menu (the AI from a description, a built-in template, a
// questionnaire). The drafting dialogs open the draft in the ICP page.
//
// Each dialog works on copies and writes to the page's editor only from its
// primary button; a request answered after its dialog closed opens nothing.

#include "models/brain/user_icp_model.h"
#include "utils/design_tokens.h"

#include <QString>
#include <QStringList>

#include <optional>

class BrainController;
class DtOverlayRoute;
class IcpDetailDesktopController;

DtOverlayRoute* showBrainFirmographicDialog(IcpDetailDesktopController* c);
DtOverlayRoute* showBrainPersonaDialog(
    IcpDetailDesktopController* c, std::optional<IcpPersona> existing = std::nullopt, std::optional<int> index = {});
DtOverlayRoute* showBrainAiGenerateDialog(BrainController* c);
DtOverlayRoute* showBrainTemplateDialog();
DtOverlayRoute* showBrainQuestionnaireDialog(BrainController* c);

namespace brain_firmographic {
// The initial text of a bound: 0 empty, whole numbers without decimals.
QString revenueText(double millions);
QString employeesText(qint64 count);
// Save-time reading: any number, a whole number; 0 for anything else.
double parseRevenue(const QString& text);
qint64 parseEmployees(const QString& text);
} // namespace brain_firmographic

namespace brain_persona {
// The six roles, in the order the dialog offers them.
const QStringList& roles();
// The persona the dialog hands back; `nowMs` makes a new id "p-<ms>".
IcpPersona build(const QString& name, const QString& titles, const QString& description, const QString& valueProp,
    const QStringList& roles, const std::optional<IcpPersona>& existing, qint64 nowMs);
// Toggles `role`: removed when present, else appended.
QStringList toggled(QStringList roles, const QString& role);
} // namespace brain_persona

struct BrainIcpTemplate {
    QString name;
    QString description;
    QString icon;
    tokens::Colour accent;
    QStringList industries;
};
const QList<BrainIcpTemplate>& brainIcpTemplates();
UserIcpModel brainIcpTemplateToDraft(const BrainIcpTemplate& t);

namespace brain_questionnaire {
// The twelve common industries offered as chips.
const QStringList& industries();
// An answer: a text or a list of chosen options.
struct Answer {
    QString text;
    QStringList chosen;
    bool isList = false;
};
bool isAnswered(const IcpQuestionnaireQuestion& q, const std::optional<Answer>& a);
// Every question, answered or not: `id`, `question`, `answer`.
json::Array answersBody(const QList<IcpQuestionnaireQuestion>& questions, const QMap<QString, Answer>& answers);
} // namespace brain_questionnaire
