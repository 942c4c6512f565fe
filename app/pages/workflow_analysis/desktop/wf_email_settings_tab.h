#pragma once

// The e-mail settings sub-tab: the send window (switch, start, end, time
// zone), the random delay between e-mails, their previews and "Save Email
// Settings". The form fills from the definition, also when it arrives
// after the tab opened, unless the user has typed; Save is disabled until
// a definition and the analytics' workflow id are held.

#include "core/lifetime.h"

#include <QWidget>

class WorkflowAnalysisController;
class WfSettingsField;
class DtLabelledButton;
class QCheckBox;
class QLabel;

class WfEmailSettingsTab : public QWidget {
    Q_OBJECT
public:
    explicit WfEmailSettingsTab(WorkflowAnalysisController* controller, QWidget* parent = nullptr);

    QCheckBox* activeSwitch() const { return m_active; }
    WfSettingsField* startField() const { return m_start; }
    WfSettingsField* endField() const { return m_end; }
    WfSettingsField* zoneField() const { return m_zone; }
    WfSettingsField* minField() const { return m_min; }
    WfSettingsField* maxField() const { return m_max; }
    QLabel* windowPreview() const { return m_window; }
    QLabel* delayPreviewLabel() const { return m_delay; }
    DtLabelledButton* saveButton() const { return m_save; }

private:
    void loadFromDetail();
    void redraw();
    void save();

    WorkflowAnalysisController* m_c;
    bool m_edited = false;
    bool m_filled = false;
    QCheckBox* m_active = nullptr;
    QWidget* m_activeRow = nullptr;
    WfSettingsField* m_start = nullptr;
    WfSettingsField* m_end = nullptr;
    WfSettingsField* m_zone = nullptr;
    WfSettingsField* m_min = nullptr;
    WfSettingsField* m_max = nullptr;
    QLabel* m_window = nullptr;
    QLabel* m_delay = nullptr;
    DtLabelledButton* m_save = nullptr;
    core::Lifetime m_lifetime { this };
};
