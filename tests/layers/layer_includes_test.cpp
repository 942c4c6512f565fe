// The layers of app/ point one way: pages → controllers → services →
// models/utils → core, with the kit (common_widgets/) used by pages and
// knowing no controller, service or page. These tests read every source
// file's includes and fail on an include that points the wrong way.
// Inside pages/ the features are leaves: a feature includes pages/shared/,
// pages/shell/ and a few listed one-way pairs (each no more often than it
// does now), and a shared piece includes no feature.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <map>
#include <optional>
#include <set>

#ifndef KESTRUM_APP_SOURCE_DIR
#error "KESTRUM_APP_SOURCE_DIR names the app/ folder to check"
#endif
#ifndef KESTRUM_QT_WIDGETS_DIR
#error "KESTRUM_QT_WIDGETS_DIR names the folder of the Qt Widgets headers"
#endif

namespace {

// The order of the names carries no meaning: nothing compares two layers by rank, and mayInclude()
// spells out each pair. The kit and the controllers stand side by side, so neither may include the
// other.
enum class Layer { core, lower, service, controller, kit, page, composition };

// Serves the failure messages alone; no rule depends on these texts. One name can cover several
// folders, as "models/utils" does for utils/, models/ and common_model/.
const char* layerName(Layer l)
{
    switch (l) {
    case Layer::core:
        return "core";
    case Layer::lower:
        return "models/utils";
    case Layer::service:
        return "service";
    case Layer::controller:
        return "controller";
    case Layer::kit:
        return "kit";
    case Layer::page:
        return "page";
    case Layer::composition:
        return "routes/bindings/root";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point here when a layer is added.
    return "?";
}

// The layer of a path relative to app/ ("controller/home_controller.h");
// a file at the top of app/ is the composition root. Nothing for a folder
// no layer claims.
std::optional<Layer> layerOf(const QString& relativePath)
{
    // Keys are whole top-level folder names, matched exactly, and the map is built once on first
    // use. Two folders that share a layer may include each other freely, because mayInclude() sees
    // only the layer: pages/ and splash/ are one such pair, models/ and utils/ another.
    static const std::map<QString, Layer> kFolders {
        { QStringLiteral("core"), Layer::core },
        { QStringLiteral("utils"), Layer::lower },
        { QStringLiteral("models"), Layer::lower },
        { QStringLiteral("common_model"), Layer::lower },
        { QStringLiteral("service"), Layer::service },
        { QStringLiteral("controller"), Layer::controller },
        { QStringLiteral("common_widgets"), Layer::kit },
        { QStringLiteral("pages"), Layer::page },
        { QStringLiteral("splash"), Layer::page },
        { QStringLiteral("routes"), Layer::composition },
        { QStringLiteral("bindings"), Layer::composition },
    };
    // For "controller/home_controller.h" the slash is at 10, so the key looked up below is
    // "controller"; deeper folders play no part. "my_app.h" has no slash and counts as
    // composition. An empty path has none either, so callers must sort out unresolved includes
    // before they ask.
    const qsizetype slash = relativePath.indexOf(u'/');
    if (slash < 0)
        return Layer::composition;
    const auto it = kFolders.find(relativePath.left(slash));
    // An unknown folder is reported as nothing rather than given a default layer. The include
    // check skips such paths, and everyFolderOfAppBelongsToALayer is what turns a new, unlisted
    // folder into a failure.
    if (it == kFolders.end())
        return std::nullopt;
    return it->second;
}

// What each layer may include besides itself. Pages reach services only
// through their controllers; the kit knows no controller, service or page.
bool mayInclude(Layer from, Layer to)
{
    // Has to come before the switch, whose cases list other layers only: core would otherwise be
    // refused its own headers.
    if (from == to)
        return true;
    // Each case lists direct includes; permission is not passed along. A page may include a
    // controller and a controller a service, yet page to service stays false, since the page case
    // does not name it.
    switch (from) {
    case Layer::core:
        return false;
    case Layer::lower:
        return to == Layer::core;
    case Layer::service:
        return to == Layer::core || to == Layer::lower;
    case Layer::controller:
        return to == Layer::core || to == Layer::lower || to == Layer::service;
    case Layer::kit:
        return to == Layer::core || to == Layer::lower;
    case Layer::page:
        return to == Layer::core || to == Layer::lower || to == Layer::controller || to == Layer::kit;
    case Layer::composition:
        return true;
    }
    return false;
}

// One include line as found in a source. The same struct carries quoted and angle-bracket
// includes, and which of the two it holds depends on the function that filled the list.
struct Include {
    QString file; // relative to app/
    int line = 0;
    QString target; // as written
};

// The common base for every walk and lookup in app/. Cleaning drops a trailing slash and "." or
// ".." parts. The macro must expand to a string literal, because QStringLiteral works on literals
// only.
QString appDir()
{
    return QDir::cleanPath(QStringLiteral(KESTRUM_APP_SOURCE_DIR));
}

// Walks app/ and returns its quoted includes in the order the files are met. Paths are appended to
// `files`, which must not be null and is not cleared first; callers use its size to tell a rule
// that holds from a folder that was not found. Preprocessor conditions are not evaluated, so an
// include in any #if branch counts.
QList<Include> projectIncludes(QStringList* files)
{
    // The '#' must be the first thing on the line after spaces, so "// #include" does not match,
    // while "#  include" does. Group 1 is the path between the quotes. The raw string needs its
    // own delimiter because the pattern itself holds a bracket followed by a quote, which would
    // end a plain one.
    static const QRegularExpression kInclude(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    const QDir root(appDir());
    QList<Include> out;
    QDirIterator it(
        root.path(), { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = root.relativeFilePath(path);
        // Skipped before the path is recorded, so assets neither add includes nor help reach the
        // minimum file count the tests ask for.
        if (rel.startsWith(QLatin1String("assets/")))
            continue;
        files->append(rel);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&f);
        int n = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // Counted before the match, so the first line of a file is 1, as editors show it.
            ++n;
            const auto m = kInclude.match(line);
            if (m.hasMatch())
                out.append({ rel, n, m.captured(1) });
        }
    }
    return out;
}

// The include resolved against app/; empty when it names no file there
// (a generated .moc, a header of another target).
QString resolvedInApp(const Include& inc)
{
    // First reading: the path is written from app/, as in "models/paged_response.h". When a file
    // exists under both readings, this one wins.
    const QDir root(appDir());
    if (QFileInfo::exists(root.filePath(inc.target)))
        return QDir::cleanPath(inc.target);
    // Second reading: relative to the including file. From "pages/contacts/a.cpp", "../shared/b.h"
    // becomes "pages/contacts/../shared/b.h" and is cleaned to "pages/shared/b.h". Without the
    // cleaning pageFolderOf() would take "contacts" as the target's folder. For a file at the top
    // of app/ the path is ".", and cleaning removes that too.
    const QString beside = QFileInfo(inc.file).path() + u'/' + inc.target;
    if (QFileInfo::exists(root.filePath(beside)))
        return QDir::cleanPath(beside);
    return {};
}

// The <...> includes of every file under app/<folder>/.
QList<Include> systemIncludesUnder(const QString& folder)
{
    // Differs from the quoted pattern in its brackets alone; group 1 is the name between them,
    // such as "QWidget" or "boost/json.hpp".
    static const QRegularExpression kInclude(QStringLiteral(R"re(^\s*#\s*include\s*<([^>]+)>)re"));
    const QDir root(appDir());
    QList<Include> out;
    // A folder that does not exist gives no files and so an empty list, not an error. The caller
    // has to check that enough was found before it trusts an empty result.
    QDirIterator it(root.filePath(folder), { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&f);
        int n = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++n;
            const auto m = kInclude.match(line);
            if (m.hasMatch())
                out.append({ root.relativeFilePath(path), n, m.captured(1) });
        }
    }
    return out;
}

// True for a header of the Qt Widgets module: <QtWidgets/...>, <QtWidgets>,
// or a name the module's include folder holds (<QWidget>, <qlabel.h>).
bool isWidgetsHeader(const QString& target)
{
    static const QDir widgets(QStringLiteral(KESTRUM_QT_WIDGETS_DIR));
    // Names with the module prefix are settled here, because the lookup below turns away anything
    // with a slash.
    if (target == u"QtWidgets" || target.startsWith(QLatin1String("QtWidgets/")))
        return true;
    // Only bare names are looked up in the module's folder, so "boost/json.hpp" is refused without
    // touching the disk. The answer comes from the installed headers, not from a list kept here,
    // so new widget classes need no change.
    return !target.contains(u'/') && QFileInfo::exists(widgets.filePath(target));
}

} // namespace

TEST(LayerRules, theQtWidgetsHeadersAreKnownByName)
{
    // Without this folder each bare name would count as no widget header: the second loop would
    // pass for nothing, and the first would fail without giving the cause.
    ASSERT_TRUE(QDir(QStringLiteral(KESTRUM_QT_WIDGETS_DIR)).exists()) << KESTRUM_QT_WIDGETS_DIR;
    for (const char* header :
        { "QWidget", "QLabel", "QDialog", "QApplication", "QScrollBar", "QtWidgets/QWidget", "QtWidgets", "qwidget.h" })
        EXPECT_TRUE(isWidgetsHeader(QString::fromLatin1(header))) << header;
    // Near misses on purpose: QGuiApplication and QColor look like widget names but belong to
    // another Qt module, and the last two are not Qt headers.
    for (const char* header : { "QObject", "QPointer", "QTimer", "QCoroTask", "QGuiApplication", "QColor", "QList",
             "functional", "boost/json.hpp" })
        EXPECT_FALSE(isWidgetsHeader(QString::fromLatin1(header))) << header;
}

TEST(LayerIncludes, noControllerIncludesAQtWidgetsHeader)
{
    const QList<Include> includes = systemIncludesUnder(QStringLiteral("controller"));
    // The minimum is on includes, not files, so it also catches a pattern that no longer matches
    // anything.
    ASSERT_GT(includes.size(), 100) << "app/controller/ was not found under " << appDir().toStdString();
    QStringList wrong;
    for (const Include& inc : includes)
        if (isWidgetsHeader(inc.target))
            wrong << QStringLiteral("app/%1:%2 includes <%3>").arg(inc.file).arg(inc.line).arg(inc.target);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " widget headers in controller/ (widgets belong to pages or the kit):\n"
                                 << wrong.join(u'\n').toStdString();
}

TEST(LayerRules, eachArrowIsAllowedOrRefusedAsTheLayersSay)
{
    // The paths are plain text for layerOf() and need not exist on disk, so the table stays valid
    // when a file is moved or removed.
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        { "pages/contacts/contacts_screen_desktop.cpp", "controller/home_controller.h", true },
        { "pages/contacts/contacts_screen_desktop.cpp", "common_widgets/desktop/dt_table_view.h", true },
        { "pages/contacts/contact_filter_drawer.cpp", "service/api_service.h", false },
        { "splash/splash_screen.cpp", "service/api_path.h", false },
        { "pages/shell/home_tabs.cpp", "routes/app_pages.h", false },
        { "controller/home_controller.h", "service/contact_service.h", true },
        { "controller/home_controller.h", "pages/shell/home_screen.h", false },
        { "controller/add_contact_controller.cpp", "common_widgets/form/app_form.h", false },
        { "service/api_service.cpp", "controller/auth_controller.h", false },
        { "service/self_updater.cpp", "common_widgets/overlay/overlay_host.h", false },
        { "service/api_service.cpp", "utils/json.h", true },
        { "utils/methods.cpp", "common_widgets/bottom_sheet/custom_bottom_sheet.h", false },
        { "utils/contact_export_helper.cpp", "service/api_service.h", false },
        { "models/contact/contact_model.cpp", "utils/json.h", true },
        { "models/contact/contact_model.cpp", "service/api_response.h", false },
        { "core/observable.cpp", "utils/log.h", false },
        { "common_widgets/bottom_sheet/create_list_bottom_sheet.cpp", "controller/home_controller.h", false },
        { "common_widgets/common_all_node_state/common_all_node_state.cpp", "pages/dev/display_gallery.h", false },
        { "common_widgets/desktop/dt_table_view.cpp", "service/api_service.h", false },
        { "common_widgets/desktop/dt_table_view.cpp", "models/paged_response.h", true },
        { "common_widgets/desktop/dt_table_view.cpp", "core/observable.h", true },
        { "routes/app_pages.cpp", "pages/shell/home_screen.h", true },
        { "bindings/home_binding.cpp", "service/api_service.h", true },
        { "my_app.cpp", "routes/app_pages.h", true },
    };
    for (const auto& c : cases) {
        const auto from = layerOf(QString::fromLatin1(c.from));
        const auto to = layerOf(QString::fromLatin1(c.to));
        // Both optionals are dereferenced on the next line, so an unknown folder in the table must
        // stop the test here.
        ASSERT_TRUE(from && to) << c.from << " -> " << c.to;
        EXPECT_EQ(mayInclude(*from, *to), c.allowed) << c.from << " -> " << c.to;
    }
}

TEST(LayerIncludes, everyFolderOfAppBelongsToALayer)
{
    const QDir root(appDir());
    ASSERT_TRUE(root.exists()) << appDir().toStdString();
    // Looks at the first level only, since a subfolder takes the layer of the top folder it is in.
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder == QLatin1String("assets"))
            continue;
        // The made-up file name is needed: layerOf("core") has no slash and would answer
        // composition for any folder at all, so the check could not fail.
        EXPECT_TRUE(layerOf(folder + QStringLiteral("/x.h")).has_value())
            << "app/" << folder.toStdString() << "/ belongs to no layer: add it to layerOf()";
    }
}

TEST(LayerIncludes, noFileIncludesAHeaderOfALayerAboveItsOwn)
{
    QStringList files;
    const QList<Include> includes = projectIncludes(&files);
    ASSERT_GT(files.size(), 100) << "app/ was not found at " << appDir().toStdString();
    QStringList wrong;
    int checked = 0;
    for (const Include& inc : includes) {
        const QString target = resolvedInApp(inc);
        // An include that names no file of app/ has to go before layerOf() sees it. An empty path
        // would come back as composition, and a generated .moc would then be reported as a
        // wrong-way include.
        if (target.isEmpty())
            continue;
        const auto from = layerOf(inc.file);
        const auto to = layerOf(target);
        // A target outside app/ that does exist, such as "../lib/x.h", resolves to a path whose
        // first folder is "..", which has no layer, and is left out of the check.
        if (!from || !to)
            continue;
        ++checked;
        if (!mayInclude(*from, *to))
            wrong << QStringLiteral("app/%1:%2 (%3) includes %4 (%5)")
                         .arg(inc.file)
                         .arg(inc.line)
                         .arg(QString::fromLatin1(layerName(*from)), target, QString::fromLatin1(layerName(*to)));
    }
    // Counts the includes that were really judged. If resolving or matching broke, `wrong` would
    // be empty and the rule would seem to hold; this makes that case fail.
    EXPECT_GT(checked, 500);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " wrong-way includes:\n" << wrong.join(u'\n').toStdString();
}

namespace {

// The folder of pages/ a file is in ("contacts" for
// pages/contacts/compact/contact_screen.h); nothing outside pages/<folder>/.
std::optional<QString> pageFolderOf(const QString& relativePath)
{
    const QStringList parts = relativePath.split(u'/');
    // Three parts are needed: pages, the folder and a file. "pages/README.md" has two and gives
    // nothing. An empty path splits into one empty part and gives nothing as well, so callers may
    // pass an unresolved include straight in.
    if (parts.size() < 3 || parts.front() != u"pages")
        return std::nullopt;
    return parts.at(1);
}

// The one-way pairs of page folders a feature may include besides shared/
// and shell/, each with its reason and the includes it may carry at the
// most: a piece that one more file of the pair needs moves into
// pages/shared/ rather than raise the number. "*" stands for every folder;
// the galleries' pair has no ceiling.
struct PagePair {
    // An entry opens the way from `from` to `to` and says nothing of the way back. "*" has a
    // meaning in `to` only.
    const char* from;
    const char* to;
    // Printed when eachListedPairPointsOneWay fails.
    const char* why;
    // Negative means no ceiling, and an entry that leaves it out gets that; 0 would permit the
    // pair and yet allow it no include.
    int most = -1;
};
// pageFolderMayInclude() reads this table for the permission and
// noListedPairCarriesMoreIncludesThanItsCeiling reads it for the number, so a new entry takes
// effect in both.
const PagePair kPagePairs[] = {
    { "master_contacts", "contacts", "the master list shows its rows with the contacts' table, tile and filters", 4 },
    { "master_companies", "companies", "the master list shows its rows with the companies' table, tabs and profile",
        4 },
    { "dev", "*", "the developer galleries open the screens of every feature" },
};

// Whether a file of pages/<from>/ may include one of pages/<to>/: its own
// folder; shared/ and shell/ from a feature; a listed pair. A shared piece
// includes no feature; it may open a page on the shell's stack, so the
// shell includes no shared piece and no feature.
bool pageFolderMayInclude(const QString& from, const QString& to)
{
    // Comes first so that shared/ and shell/ may include their own files; the refusal further down
    // would otherwise catch them.
    if (from == to)
        return true;
    // The first entry that fits decides. From "dev" to "linkedin" the third fits through "*"; from
    // "contacts" to "master_contacts" none does, since the pair is listed the other way round.
    for (const PagePair& pair : kPagePairs)
        if (from == QLatin1String(pair.from) && (to == QLatin1String(pair.to) || qstrcmp(pair.to, "*") == 0))
            return true;
    // Must stay above the refusal of shared/ below: a shared piece may include the shell, and in
    // the other order it could not.
    if (to == u"shell")
        return true;
    // This is also what keeps the shell out of shared/; without it the last line would let that
    // include through.
    if (from == u"shared" || from == u"shell")
        return false;
    // What is left is a feature with no listed pair: "leads" to "shared" is allowed, "contacts" to
    // "deals" is not.
    return to == u"shared";
}

// The includes between two folders of pages/ that the rule refuses: those
// from pages/shared/ when `fromShared`, else those from the other folders.
QStringList refusedPageIncludes(bool fromShared)
{
    // Filled because projectIncludes() asks for it; the count is not used here.
    QStringList files;
    QStringList wrong;
    for (const Include& inc : projectIncludes(&files)) {
        const QString target = resolvedInApp(inc);
        const auto from = pageFolderOf(inc.file);
        const auto to = pageFolderOf(target);
        // The last part picks the half that was asked for. With true it keeps files of shared/,
        // with false those of every other page folder, the shell included, so the two calls
        // together judge each include between page folders once.
        if (!from || !to || (*from == u"shared") != fromShared)
            continue;
        if (!pageFolderMayInclude(*from, *to))
            wrong << QStringLiteral("app/%1:%2 includes %3").arg(inc.file).arg(inc.line).arg(target);
    }
    return wrong;
}

} // namespace

TEST(PageFolderRules, eachArrowBetweenPageFoldersIsAllowedOrRefusedAsTheFeaturesSay)
{
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        { "pages/contacts/contacts_screen_desktop.cpp", "pages/contacts/profile/contact_profile_screen_desktop.h",
            true },
        { "pages/leads/compact/lead_tabs.cpp", "pages/shared/records/compact_log_rows.h", true },
        { "pages/deals/deals_screen_desktop.cpp", "pages/shell/contact_page_links.h", true },
        { "pages/leads/compact/lead_tabs.cpp", "pages/contacts/compact/contact_profile_tabs.h", false },
        { "pages/contacts/compact/contact_profile_tabs.cpp", "pages/deals/compact/add_deal_screen.h", false },
        { "pages/team_performance/team_performance_screen_desktop.cpp", "pages/dashboard/dashboard_sections.h", false },
        { "pages/linkedin/linkedin_stat_screen_desktop.cpp", "pages/dev/linkedin_gallery.h", false },
        { "pages/master_contacts/master_contacts_screen.cpp", "pages/contacts/compact/contact_list_tile.h", true },
        { "pages/contacts/contacts_screen_desktop.cpp", "pages/master_contacts/master_contacts_screen.h", false },
        { "pages/master_companies/master_company_screen.cpp", "pages/companies/compact/company_tab_contents.h", true },
        { "pages/master_companies/master_company_screen.cpp", "pages/shared/companies/company_list_card.h", true },
        { "pages/partners/compact/partners_screen.cpp", "pages/shared/members/common_business_list.h", true },
        { "pages/partners/compact/partners_screen.cpp", "pages/business/compact/business_screen.h", false },
        { "pages/business/compact/business_screen.cpp", "pages/partners/compact/partners_screen.h", false },
        { "pages/dashboard/dashboard_sections.cpp", "pages/task/task_edit_screen_desktop.h", false },
        { "pages/task/tasks_screen_desktop.cpp", "pages/dashboard/dashboard_sections.h", false },
        { "pages/dev/linkedin_gallery.cpp", "pages/linkedin/linkedin_connect_page.h", true },
        { "pages/shared/records/record_workspace.h", "pages/shared/saved_lists/saved_lists_tab.h", true },
        { "pages/shared/records/record_workspace.h", "pages/saved_lists/saved_lists_tab.h", false },
        { "pages/shared/records/compact_record_screen.cpp", "pages/contacts/compact/contact_action_buttons.h", false },
        { "pages/shared/profile/record_picker_drawers.cpp", "pages/shell/desktop_nav_controller.h", true },
        { "pages/shared/member_form_fields.h", "pages/dev/gallery_support.h", false },
        { "pages/shell/home_tabs.cpp", "pages/shell/pending_screens.h", true },
        { "pages/shell/home_tabs.cpp", "pages/placeholder/pending_screens.h", false },
        { "pages/shell/desktop_sidebar.cpp", "pages/shared/records/compact_record_parts.h", false },
        { "pages/shell/desktop_sidebar.cpp", "pages/contacts/contacts_screen_desktop.h", false },
    };
    for (const auto& c : cases) {
        const auto from = pageFolderOf(QString::fromLatin1(c.from));
        const auto to = pageFolderOf(QString::fromLatin1(c.to));
        // Guards the dereferences below: a row whose path lacks a folder under pages/ ends the
        // test with its text.
        ASSERT_TRUE(from && to) << c.from << " -> " << c.to;
        EXPECT_EQ(pageFolderMayInclude(*from, *to), c.allowed) << c.from << " -> " << c.to;
    }
    // Paths that lie in no page folder, one outside pages/ and one directly in it, must give
    // nothing, or the page rules would be applied to them.
    EXPECT_FALSE(pageFolderOf(QStringLiteral("splash/splash_screen.h")));
    EXPECT_FALSE(pageFolderOf(QStringLiteral("pages/README.md")));
}

TEST(PageFolderRules, eachListedPairPointsOneWay)
{
    for (const PagePair& pair : kPagePairs) {
        // "*" is a mark, not a folder name, so it has no way back to ask about.
        if (qstrcmp(pair.to, "*") == 0)
            continue;
        // Asks for the reverse arrow: as "master_contacts" may include "contacts", "contacts" to
        // "master_contacts" has to be refused. Adding the opposite entry to the table fails here.
        EXPECT_FALSE(pageFolderMayInclude(QString::fromLatin1(pair.to), QString::fromLatin1(pair.from)))
            << pair.from << " -> " << pair.to << " (" << pair.why << ") is listed both ways";
    }
}

TEST(LayerIncludes, noFeatureIncludesAnotherFeatureOutsideTheListedPairs)
{
    // False takes in the shell's files too, so an include from the shell into a feature or into
    // shared/ is reported by this test.
    const QStringList wrong = refusedPageIncludes(false);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " includes between page folders (a piece two features use belongs in "
                                    "pages/shared/; a one-way pair that makes sense goes into kPagePairs):\n"
                                 << wrong.join(u'\n').toStdString();
}

TEST(LayerIncludes, noListedPairCarriesMoreIncludesThanItsCeiling)
{
    QStringList files;
    const QList<Include> includes = projectIncludes(&files);
    for (const PagePair& pair : kPagePairs) {
        // Has to skip these pairs, as no count is at most -1.
        if (pair.most < 0)
            continue;
        QStringList carried;
        for (const Include& inc : includes) {
            const auto from = pageFolderOf(inc.file);
            // Counted by the resolved path, so an include written relative to its file counts like
            // one written from app/. The message shows it as written.
            const auto to = pageFolderOf(resolvedInApp(inc));
            if (from && to && *from == QLatin1String(pair.from) && *to == QLatin1String(pair.to))
                carried << QStringLiteral("app/%1:%2 includes %3").arg(inc.file).arg(inc.line).arg(inc.target);
        }
        // Each include line counts, so one file with two headers of the other folder adds two.
        // With a ceiling of 4, four pass and a fifth fails, and the message lists them all.
        EXPECT_LE(carried.size(), pair.most)
            << pair.from << " -> " << pair.to << " carries " << carried.size() << " includes, at most " << pair.most
            << " (what both folders need belongs in pages/shared/):\n"
            << carried.join(u'\n').toStdString();
    }
}

TEST(LayerIncludes, noSharedPieceIncludesAFeature)
{
    // True limits the list to files of pages/shared/. Their includes of shared/ itself and of the
    // shell are allowed, so what remains points into some other page folder.
    const QStringList wrong = refusedPageIncludes(true);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " includes from pages/shared/ into a feature (what it needs of the feature "
                                    "moves into pages/shared/ too):\n"
                                 << wrong.join(u'\n').toStdString();
}
