#pragma once

// A collapsible section of the desktop sidebar: an upper-case header with a
// chevron and the section's entries below it. Every section starts expanded;
// a click on the header toggles it (the entries fade in and out). The
// expanded state lives only in the view. A section none of whose entries is
// shown shows nothing at all, not even its header.

#include <QWidget>

class RotatingChevron;
class QVBoxLayout;

class SidebarSection : public QWidget {
    Q_OBJECT
public:
    // Loads the font the section headers paint with.
    static void prepareFonts();
    SidebarSection(QString title, bool initiallyExpanded = true, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void addEntry(QWidget* entry);
    QList<QWidget*> entries() const { return m_entries; }
    QWidget* header() const { return m_header; }
    QWidget* body() const { return m_body; }

    bool isExpanded() const { return m_isExpanded; }
    void toggle();
    // Hides the whole section when none of its entries is to be shown.
    void refreshVisibility();

private:
    QString m_title;
    bool m_isExpanded;
    QWidget* m_header;
    RotatingChevron* m_chevron;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    QList<QWidget*> m_entries;
};
