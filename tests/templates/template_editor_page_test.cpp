// The template editor on the e-mail template form in the shell, as a user
// writes, saves and reopens a body: keys go wherever the keyboard is, never
// straight to the text field.

#include "../shell_nav/shell_nav_fixture.h"
#include "../support/screen_support.h"

#include "bindings/template_binding.h"
#include "common_widgets/template_rich_text_editor/template_rich_text_editor.h"
#include "controller/templates/template_controller.h"
#include "models/template/template_model.h"
#include "pages/templates/compact/add_template_screens.h"
#include "utils/json.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

// Plays one long session on the e-mail template form: openForm() fills the shared
// TemplateController and brings up the page, then clicks and keys write a subject and a styled
// body. The text and HTML are checked in the editor, in the request the save sends, and again
// after the stored body is opened for editing. Keys go to whatever widget has focus, so a step
// that loses the focus spoils the text that follows. Steps that open or close a dialog or page
// must be waited for.
class TemplateEditorPageTest : public ShellNavTest {
protected:
    static TemplateController* ctrl()
    {
        // Called before find() so that the controller is there to be found, whichever page is
        // open.
        TemplateBinding::dependencies();
        return core::find<TemplateController>();
    }
    static AddTemplateScreen* form()
    {
        // Null when another page is current; the test uses this to see that the form has closed
        // after the save.
        return qobject_cast<AddTemplateScreen*>(core::Navigator::instance().currentPage());
    }

    // The e-mail form: a new template as the create page's Next opens it,
    // a stored one as the list's edit action does.
    AddTemplateScreen* openForm(const Template& t)
    {
        // Id 0 means a template not stored yet. Any other id takes the edit path, which opens the
        // page without a navigation call here.
        if (t.id == 0) {
            // Must come before the name and type are set, because it empties the form they go
            // into.
            ctrl()->clearTemplateForm();
            ctrl()->templateName = t.templateName;
            ctrl()->templateType = t.templateType;
            ctrl()->editingTemplateId = std::nullopt;
            core::Navigator::instance().to(QStringLiteral("/add-email-template"));
        } else {
            ctrl()->editTemplate(t);
        }
        flushEvents();
        AddTemplateScreen* page = form();
        // EXPECT does not leave the helper, so a null page is stepped around below and returned
        // for the caller's ASSERT.
        EXPECT_TRUE(page);
        if (page)
            testing_support::waitUntilStill(window.get());
        return page;
    }
};

TEST_F(TemplateEditorPageTest, theToolbarKeepsTheCaretAndWhatWasTypedComesBackAfterASave)
{
    openShell(kMasterAdmin);
    window->resize(1200, 700);
    Template draft;
    draft.templateName = QStringLiteral("Styled agenda");
    draft.templateType = QStringLiteral("EMAIL");
    AddTemplateScreen* page = openForm(draft);
    ASSERT_TRUE(page);

    click(page->subjectEditor()->textEdit()->viewport());
    testing_support::typeIntoFocus(QStringLiteral("Agenda"));
    TemplateRichTextEditor* body = page->bodyEditor();
    click(body->textEdit()->viewport());
    using Tool = TemplateRichTextEditor::Tool;
    // Presses a toolbar button and checks at once that the body kept the keyboard, naming the tool
    // that lost it.
    const auto tool = [&](Tool t) {
        click(body->toolButton(t));
        EXPECT_TRUE(body->textEdit()->hasFocus()) << int(t);
    };
    testing_support::typeIntoFocus(QStringLiteral("Hello "));
    tool(Tool::Bold);
    testing_support::typeIntoFocus(QStringLiteral("team"));
    tool(Tool::Bold);
    testing_support::typeIntoFocus(QStringLiteral(", the plan:"));
    // The line already has text, so the button starts a new one with the marker for item 1.
    tool(Tool::Numbered);
    testing_support::typeIntoFocus(QStringLiteral("Plain "));
    tool(Tool::Bold);
    testing_support::typeIntoFocus(QStringLiteral("bold"));
    tool(Tool::Bold);
    tool(Tool::Italic);
    testing_support::typeIntoFocus(QStringLiteral(" slanted"));
    tool(Tool::Italic);
    // Return inside the list writes the next marker, so Second becomes item 2.
    testing_support::pressKey(Qt::Key_Return);
    testing_support::typeIntoFocus(QStringLiteral("Second"));
    // The list is switched off first; otherwise the next Return would write a marker for item 3.
    tool(Tool::Numbered);
    testing_support::pressKey(Qt::Key_Return);
    testing_support::pressKey(Qt::Key_Return);
    testing_support::typeIntoFocus(QStringLiteral("See "));

    click(body->toolButton(Tool::Link));
    auto* field = overlay->findChild<QLineEdit*>(QStringLiteral("templateLinkField"));
    ASSERT_TRUE(field);
    // The dialog takes the keyboard only after a while, and an address typed too early would land
    // in the body.
    ASSERT_TRUE(spinUntil([&] { return field->hasFocus(); }));
    testing_support::typeIntoFocus(QStringLiteral("https://harborpine.example/plan"));
    click(overlay->findChild<QWidget*>(QStringLiteral("templateLinkOk")));
    // Both the dialog's end and the returned focus are needed before typing on.
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr; }));
    ASSERT_TRUE(spinUntil([&] { return body->textEdit()->hasFocus(); }));
    testing_support::typeIntoFocus(QStringLiteral(" today."));

    // Markers are real characters in the plain text but become list items in the HTML. Of the two
    // newlines after Second, the first is taken up by the end of the list and the second is
    // written as a line break.
    const QString typed = QStringLiteral(
        "Hello team, the plan:\n1. Plain bold slanted\n2. Second\n\nSee https://harborpine.example/plan today.");
    EXPECT_EQ(body->plainText(), typed);
    const QString html = body->htmlContent();
    EXPECT_EQ(html.toStdString(),
        "Hello <strong>team</strong>, the plan:<ol><li>Plain <strong>bold</strong><em> slanted</em></li>"
        "<li>Second</li></ol><br>See <a href=\"https://harborpine.example/plan\">https://harborpine.example/plan</a>"
        " today.");
    testing_support::saveScreenshot(window.get(), QStringLiteral("template_editor_styled"));

    click(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return form() == nullptr; }));
    const auto saved = server().lastRequest("/templates/", "POST");
    ASSERT_TRUE(saved);
    const std::optional<json::Object> sent = json::parseObject(QByteArray::fromStdString(saved->body));
    ASSERT_TRUE(sent);
    const QString stored = json::toQString(sent->at("template_body").as_string());
    EXPECT_EQ(stored, html);

    // Reopened, the editor shows what was typed and writes the same HTML.
    Template reopened = draft;
    reopened.id = 1; // as stored: only the form's content matters here
    reopened.templateBody = stored;
    reopened.templateSubject = QStringLiteral("Agenda");
    // The id is now 1, so the form is filled by editTemplate() from the stored HTML and not from
    // what was typed.
    page = openForm(reopened);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->bodyEditor()->plainText(), typed);
    EXPECT_EQ(page->bodyEditor()->htmlContent(), html);
    testing_support::saveScreenshot(window.get(), QStringLiteral("template_editor_reopened"));
}

} // namespace
