#pragma once

// "Add Note" (/add-note-page): a plain-text note about one contact, linked
// to contacts, leads, deals, team members and partners picked in the paged
// picker, saved through the route's AddNoteController.

#include <QWidget>

#include <memory>

class AddNoteController;

class AddNotePage : public QWidget {
    Q_OBJECT
public:
    AddNotePage(AddNoteController* controller, qint64 contactId, QWidget* parent = nullptr);
    ~AddNotePage() override;

    // Reads `contactId` from the route's arguments (0 without it) and the
    // route's controller.
    static AddNotePage* fromRoute();

    qint64 contactId() const;
    // A chip's text: the group label, " : " and the name, cut to ten
    // characters and "..." when longer.
    static QString chipText(const QString& group, const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
