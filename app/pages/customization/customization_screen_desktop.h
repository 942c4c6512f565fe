#pragma once

// The customization home of the desktop shell: the option lists as module
// cards in their four sections, filtered by the search bar; a card opens
// its list's page on the shell's page stack. Only administrators reach it.

#include <QWidget>

class CustomizationController;
class DtSearchBar;
class QVBoxLayout;
class TextEditingController;

class CustomizationScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit CustomizationScreenDesktop(QWidget* parent = nullptr);
    ~CustomizationScreenDesktop() override;

    DtSearchBar* searchBar() const { return m_search; }
    // The module card of `label` in the section `section`; nullptr when not shown.
    QWidget* moduleCard(const QString& section, const QString& label) const;

private:
    void rebuild();

    CustomizationController* m_ctrl = nullptr;
    DtSearchBar* m_search = nullptr;
    QWidget* m_sections = nullptr;
    QVBoxLayout* m_sectionColumn = nullptr;
    TextEditingController* m_text = nullptr;
};

// The page that stands in for the customization pages for a user whose role
// may not customise.
QWidget* customizationRefusedPage(QWidget* parent = nullptr);
