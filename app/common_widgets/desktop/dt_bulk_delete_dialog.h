#pragma once

// The one confirmation before deleting several records at once. It names
// the kind of record in the singular for exactly one and in the plural
// otherwise (also for none), and completes with true only when the user
// pressed "Delete"; "Cancel", Escape and a tap outside give false, and so
// does a window without an overlay host (nothing is asked, nothing deleted).

#include <QWidget>

#include <QCoroTask>

class DtOverlayRoute;

struct DtBulkDeleteTexts {
    QString title;
    QString message;
};

DtBulkDeleteTexts dtBulkDeleteTexts(int count, const QString& pluralLabel, const QString& singularLabel);

QCoro::Task<bool> dtConfirmBulkDelete(QWidget* context, int count, QString pluralLabel, QString singularLabel);

class DtBulkDeleteDialog : public QWidget {
    Q_OBJECT
public:
    // Opens the dialog; the route closes with true for "Delete".
    static DtOverlayRoute* open(int count, const QString& pluralLabel, const QString& singularLabel);
    static DtBulkDeleteDialog* of(DtOverlayRoute* route);

    QWidget* cancelButton() const { return m_cancel; }
    QWidget* deleteButton() const { return m_delete; }
    QString title() const { return m_texts.title; }
    QString message() const { return m_texts.message; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    explicit DtBulkDeleteDialog(DtBulkDeleteTexts texts);

    DtBulkDeleteTexts m_texts;
    QWidget* m_cancel = nullptr;
    QWidget* m_delete = nullptr;
};
