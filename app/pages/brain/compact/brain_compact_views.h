#pragma once

// The pieces the phone-width Brain tabs are built from, and the tabs
// themselves: each is given the brain controller and holds no data of its
// own (the texts live in the controller, so they survive a tab switch).

#include "utils/design_tokens.h"

#include <QPushButton>
#include <QString>

#include <functional>

class BrainController;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class TextEditingController;

namespace brain_compact {

// A white bordered card with a padded column.
QWidget* sectionCard(QWidget* parent);
// A scrolling column on the page's grey; the column comes back in `column`.
QScrollArea* scrollColumn(QWidget* parent, QVBoxLayout** column);
// "Select Agent" and the chosen agent; a tap opens the list of agents.
QWidget* agentPicker(BrainController* c, QWidget* parent);
// A tab's page: its scrolling column with the agent picker and the tab's card
// (and the card's column) below it.
struct TabPage {
    QWidget* page;
    QVBoxLayout* column;
    QWidget* card;
    QVBoxLayout* cardColumn;
};
TabPage tabPage(const QString& name, const QString& cardName, BrainController* c, QWidget* parent);

QWidget* icpTab(BrainController* c, QWidget* parent);
QWidget* onboardTab(BrainController* c, QWidget* parent);
QWidget* identityTab(BrainController* c, QWidget* parent);
QWidget* knowledgeTab(BrainController* c, QWidget* parent);
QWidget* conversationTab(BrainController* c, QWidget* parent);
QWidget* leadPlanTab(BrainController* c, QWidget* parent);
// "Targeting Rules": the stop keywords as chips, with "AI Suggest".
QWidget* targetingRulesCard(BrainController* c, QWidget* parent);

} // namespace brain_compact

// The small blue-outlined pill with the AI mark: with an action it runs
// it; else it shows the stage's preview in a sheet, the fixed template
// filled locally when a template source is given (its text at the tap),
// otherwise the AI service's preview, asked for on the tap.
class BrainPreviewButton : public QPushButton {
    Q_OBJECT
public:
    BrainPreviewButton(const QString& label, const QString& stage, TextEditingController* templateSource,
        std::function<void()> action, QWidget* parent = nullptr);
    void setTemplateSource(TextEditingController* source) { m_template = source; }

private:
    void handleTap();
    void showPreview();

    QString m_stage;
    TextEditingController* m_template;
    std::function<void()> m_action;
};
