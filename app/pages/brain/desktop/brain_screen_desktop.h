#pragma once

// The Brain page of the desktop shell: the header with the agent picker,
// the strip of six tabs (ICP, Onboarding, Identity, Knowledge, Conversation,
// Lead Plan) inside one white card, the selected tab's content, and the
// floating "Save Configuration" button on the tabs 1 to 4. Conversation and
// Lead Plan fetch when they are selected; nothing is fetched at start.

#include "core/lifetime.h"

#include <QWidget>

class BrainController;
class DtTabStrip;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class BrainScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit BrainScreenDesktop(BrainController* controller, QWidget* parent = nullptr);

    int tabIndex() const { return m_index; }
    DtTabStrip* tabStrip() const { return m_strip; }
    QPushButton* saveButton() const { return m_save; }
    QWidget* tabContent() const { return m_content; }
    QScrollArea* scrollArea() const { return m_scroll; }
    void selectTab(int index);

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void showTab();
    void refreshBadges();
    void placeSave();
    void showSave();

    BrainController* m_c;
    int m_index = 0;
    DtTabStrip* m_strip = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_bottomSpace = nullptr;
    QPushButton* m_save = nullptr;
    core::Lifetime m_lifetime { this };
};

// The tab contents, each looking up nothing: they are given the controller.
QWidget* createBrainIcpTabDesktop(BrainController* c, QWidget* parent);
QWidget* createBrainOnboardingTabDesktop(BrainController* c, QWidget* parent);
QWidget* createBrainIdentityTabDesktop(BrainController* c, QWidget* parent);
QWidget* createBrainKnowledgeTabDesktop(BrainController* c, QWidget* parent);
QWidget* createBrainConversationTabDesktop(BrainController* c, QWidget* parent);
QWidget* createBrainLeadPlanTabDesktop(BrainController* c, QWidget* parent);
// The knowledge cards stacked for the phone-width tab: the sections (none
// shown without sections), documents and links.
QWidget* createBrainKnowledgeCards(BrainController* c, QWidget* parent);
