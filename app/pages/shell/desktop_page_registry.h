#pragma once

// The pages of the shell's page stack, by their screen class name: the
// section pages that the sidebar and the user menu open as the root, and
// the detail and edit pages opened on top. A feature registers its page
// here with its binding; until it does, the page is a placeholder naming
// the screen to come.
//
// The binding is how a page gets its controllers: it runs just before the
// page is built, with the new page as the locator's owner, so what it
// registers is closed and deleted when the page leaves the stack. A page
// that can be open more than once registers its controllers under
// `pageTag()`, which its builder hands to the page.
//
// Section pages are constant: opening one that is already in the page stack
// gives that same page object, so it keeps its state.

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace desktoppages {

// `argument` is the one value a page takes (the workflow id, the contact a new
// deal is for); empty for the others. `parent` is the widget the page stack
// shows its pages in (null where there is none): the page is made as its
// child.
using PageFactory = std::function<QWidget*(const QString& argument, QWidget* parent)>;
// Runs before every opening (the feature's binding).
using Prepare = std::function<void()>;

// While a page's binding and builder run: a tag of that page's own.
QString pageTag();

// `ahead`: the binding also runs before the page's first opening, once the
// home is built (`prepareAhead`), so that the lists it asks for are held
// when the page opens.
void registerPage(const QString& screenName, PageFactory factory, Prepare prepare = {}, bool ahead = false);
bool isRegistered(const QString& screenName);

// Runs the binding of each page registered `ahead` that is not in the page
// stack, under an owner of its own. The page's next opening takes over what
// it made, which then goes with the page; what no opening took goes with
// `holder`.
void prepareAhead(QObject* holder);

// Prepares, then returns the page already in the page stack, or a new one.
QWidget* constantPage(const QString& screenName, const QString& title);
// Prepares, then returns a new page made for `argument`.
QWidget* freshPage(const QString& screenName, const QString& argument, const QString& title);

// The screen name a page of this catalogue was made for ("" for others).
QString screenNameOf(const QWidget* page);
// The argument a page of this catalogue was made for ("" for none).
QString argumentOf(const QWidget* page);

} // namespace desktoppages
