#pragma once

// Parts of the LinkedIn desktop pages: the drop-down of the settings
// toolbar (value and label are the entry's text) and the header's pill of
// connected accounts.

#include "models/linkedin/linkedin_agent_model.h"

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include <functional>

class DtMenu;
struct DtCardLook;
struct LinkedinLeadModel;

// The white card of the LinkedIn desktop pages: a grey border, rounded 12.
DtCardLook linkedinCardLook();

// Opens the CRM contact made from a LinkedIn lead on the shell's page stack
// (titled with its name, "Contact" without one); a lead that was never
// imported says so instead.
void openLinkedinContactProfile(const LinkedinLeadModel& lead);

// An item of the LinkedIn drop-downs.
struct LinkedinDropdownItem {
    QString value;
    QString label;
};

class LinkedinDropdown : public QAbstractButton {
    Q_OBJECT
public:
    LinkedinDropdown(const QStringList& entries, int width, QWidget* parent = nullptr);

    void setCurrent(const QString& label);
    QString current() const { return text(); }
    const QList<LinkedinDropdownItem>& items() const { return m_items; }
    DtMenu* menu() const { return m_menu; }
    std::function<void(const QString& value)> onChosen;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void openMenu();

    QList<LinkedinDropdownItem> m_items;
    DtMenu* m_menu = nullptr;
};

// The first five agents' avatars, overlapping, and "+N" for the rest; one
// tap target. Nothing (no space) without agents.
class LinkedinAccountsPill : public QAbstractButton {
    Q_OBJECT
public:
    explicit LinkedinAccountsPill(QWidget* parent = nullptr);
    void setAgents(const QList<LinkedinAccountModel>& agents);
    int shownAvatars() const { return m_shown; }
    QString overflowText() const { return m_overflow; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_shown = 0;
    QString m_overflow;
};
