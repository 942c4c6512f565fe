#pragma once

// The bodies of a desktop record profile, one shown at a time in the page's
// stacked layout: a waiting body and a not-found body, each made the first
// time it is needed, and the record's body, built anew (hidden, inside the
// page) only when the record it shows changes.

#include <QStackedLayout>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace profile {

// The name of the body `stack` shows: the one paired with it in `names`
// (bodies not made yet are passed over), else `otherwise`.
QString shownBodyName(const QStackedLayout* stack, std::initializer_list<std::pair<const QWidget*, QString>> names,
    const QString& otherwise);

// Shows `body`, made by `make` and added to `stack` the first time.
template <class Make> void showMade(QStackedLayout* stack, QWidget*& body, Make make)
{
    if (!body) {
        body = make();
        stack->addWidget(body);
    }
    stack->setCurrentWidget(body);
}

// Takes `body` out of `stack` (it is deleted later), puts the one `make`
// builds in its place and shows it.
template <class Make> void replaceBody(QStackedLayout* stack, QWidget*& body, Make make)
{
    if (body) {
        stack->removeWidget(body);
        body->deleteLater();
    }
    body = make();
    stack->addWidget(body);
    stack->setCurrentWidget(body);
}

// Shows the body of `record`: the one shown when `shown` is the same record,
// else the one `build(record)` makes in its place.
template <class Record, class Build>
void showRecord(QStackedLayout* stack, QWidget*& body, std::optional<Record>& shown, const Record& record, Build build)
{
    if (body && shown && *shown == record) {
        stack->setCurrentWidget(body);
        return;
    }
    shown = record;
    replaceBody(stack, body, [&] { return build(record); });
}

// Selects `tab` on the record body's tab strip and its tab bodies (both
// absent until the record is shown).
template <class Tab, class Strip, class Bodies> void selectTab(Tab& current, Tab tab, Strip* strip, Bodies* bodies)
{
    if (tab == current)
        return;
    current = tab;
    if (strip)
        strip->setSelectedIndex(int(tab));
    if (bodies)
        bodies->setCurrentIndex(int(tab));
}

// The bodies of a profile that waits for its record, then shows it or
// says it is not there: `stack` is the page's layout.
template <class Record> struct RecordBodies {
    QStackedLayout* stack = nullptr;
    QWidget* content = nullptr; // the record's
    QWidget* loading = nullptr;
    QWidget* notFound = nullptr;
    // The record `content` shows.
    std::optional<Record> shown;

    // Shows `own`'s body, made again by `build` when the record changed;
    // without a record, the body `makeLoading` makes while `waiting`, else
    // the one of `makeNotFound` (each made the first time).
    template <class MakeLoading, class MakeNotFound, class Build>
    void show(const Record* own, bool waiting, MakeLoading makeLoading, MakeNotFound makeNotFound, Build build)
    {
        if (!own) {
            shown.reset();
            if (waiting)
                showMade(stack, loading, makeLoading);
            else
                showMade(stack, notFound, makeNotFound);
            return;
        }
        showRecord(stack, content, shown, *own, build);
    }

    // "profile", "notFound" or "loading".
    QString state() const
    {
        return shownBodyName(stack,
            { { content, QStringLiteral("profile") }, { notFound, QStringLiteral("notFound") } },
            QStringLiteral("loading"));
    }
};

// A body with `parts` one under another, centred across and down.
QWidget* centredBody(const QString& objectName, std::initializer_list<QWidget*> parts, QWidget* parent = nullptr);
// The centred spinner of a profile whose record is on its way.
QWidget* spinnerBody(const QString& objectName, QWidget* parent = nullptr);
// The centred "Loading…" of a profile whose record is on its way.
QWidget* loadingTextBody(const QString& objectName, QWidget* parent = nullptr);
// The centred picture `icon` (of `iconPx`) over `text`, for a record that
// is not there.
QWidget* notFoundBody(
    const QString& objectName, const QString& icon, int iconPx, const QString& text, QWidget* parent = nullptr);
// The centred body of a record that could not be loaded (the server not
// reached, a refusal): the reason ("profileLoadFailureText", plain text)
// over "Retry" ("profileLoadFailureRetry"), which runs `retry`. A record the
// server does not have is `notFoundBody`'s.
QWidget* loadFailureBody(const QString& objectName, std::function<void()> retry, QWidget* parent = nullptr);
// Puts `reason` into a `loadFailureBody`.
void setLoadFailureReason(QWidget* body, const QString& reason);

} // namespace profile
