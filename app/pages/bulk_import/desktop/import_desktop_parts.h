#pragma once

// What every desktop import page shares: the shell's page stack and the one
// import controller (made and kept for the run when none is registered), the
// hoverable import card of the landings and the titled card of Map & Preview.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class BulkImportController;
class DesktopNavController;
class QLabel;
class QVBoxLayout;

namespace import_desktop {

// The shell's page stack; null when no shell runs.
DesktopNavController* nav();
// The registered import controller, else a new one registered for the run.
BulkImportController* ctrl();
// Pushes `page` on the stack; without one the page is discarded.
void push(QWidget* page, const QString& title);
void pop();

// A white card with an icon, a title and a description; a click anywhere runs its action.
// Hovered it has a blue border and a light shadow.
class ImportCard : public QWidget {
    Q_OBJECT
public:
    ImportCard(const QString& icon, const QString& title, const QString& description, std::function<void()> onTap,
        QWidget* parent = nullptr);
    bool isHovered() const { return m_hovered; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    std::function<void()> m_onTap;
    bool m_hovered = false;
};

// A white card with a bold title, a grey description and a body under them.
class TitledCard : public QWidget {
    Q_OBJECT
public:
    TitledCard(const QString& title, const QString& description, QWidget* parent = nullptr);
    QVBoxLayout* body() const { return m_body; }
    QLabel* descriptionLabel() const { return m_description; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_description = nullptr;
    QVBoxLayout* m_body = nullptr;
};

// Opens a Google Sheet link in the browser, only as https on the sheets' host; false otherwise.
bool openSheetLink(const QString& link);

// The example spreadsheet of the upload steps; the EXAMPLE_IMPORT_SHEET_URL setting replaces it.
QString exampleSheetUrl();

// "dd/MM/yyyy, HH:mm:ss" in local time of an ISO date-time; "—" for none; a text that is no time as it is.
QString dateTimeText(const QString& iso);

// Paints the light grey page background.
void paintPageBackground(QWidget* page);

} // namespace import_desktop
