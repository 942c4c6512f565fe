// The kit (common_widgets/) shows what its caller hands it and knows no
// feature: besides the layers' rule (no page, controller or service), it
// includes no feature's records (models/<feature>/) and no feature folder of
// utils/ (utils/ keeps its generic helpers flat). A widget that needs a
// feature's record belongs to that feature's pages, or takes plain values.
// And the kit's folders build on one another one way: no two of them
// include each other, directly or through others.

#include "app_source_lines.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace kit_includes {

// The subfolders of models/ that hold no feature's records, with why.
const std::map<QString, const char*>& genericModelFolders()
{
    static const std::map<QString, const char*> folders {
        // The names of the user-editable option lists: every record form's
        // option chip hands one to the option editor.
        { QStringLiteral("enums"), "the option lists' names, shared by every record form" },
    };
    return folders;
}

bool underAny(const QString& path, std::initializer_list<const char*> folders)
{
    for (const char* f : folders)
        if (path.startsWith(QLatin1String(f)))
            return true;
    return false;
}

// Why `target` (a path below app/) may not be included by a kit file, or
// nothing when it may.
QString refusal(const QString& from, const QString& target)
{
    if (!from.startsWith(QLatin1String("common_widgets/")))
        return {};
    if (underAny(target, { "pages/", "splash/", "controller/", "service/", "routes/", "bindings/" }))
        return QStringLiteral("a page, controller or service");
    const QStringList parts = target.split(u'/');
    if (parts.size() > 2 && parts.first() == u"models" && !genericModelFolders().count(parts.at(1)))
        return QStringLiteral("the records of the feature %1").arg(parts.at(1));
    if (parts.size() > 2 && parts.first() == u"utils")
        return QStringLiteral("a feature folder of utils/ (%1)").arg(parts.at(1));
    if (parts.size() == 1)
        return QStringLiteral("the composition root");
    return {};
}

// The kit folder of a path: the first folder under common_widgets/, "." for
// a file at its top; nothing outside the kit.
QString kitFolder(const QString& path)
{
    const QStringList parts = path.split(u'/');
    if (parts.first() != u"common_widgets")
        return {};
    return parts.size() > 2 ? parts.at(1) : QStringLiteral(".");
}

using Graph = std::map<QString, std::set<QString>>;

// The groups of two or more folders that reach one another (Tarjan).
QList<QStringList> cycles(const Graph& graph)
{
    std::map<QString, int> index, low;
    QStringList stack;
    std::set<QString> onStack;
    QList<QStringList> out;
    int next = 0;
    std::function<void(const QString&)> visit = [&](const QString& v) {
        index[v] = low[v] = next++;
        stack << v;
        onStack.insert(v);
        const auto it = graph.find(v);
        if (it != graph.end())
            for (const QString& w : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        if (low[v] == index[v]) {
            QStringList group;
            QString w;
            do {
                w = stack.takeLast();
                onStack.erase(w);
                group << w;
            } while (w != v);
            if (group.size() > 1) {
                group.sort();
                out << group;
            }
        }
    };
    for (const auto& [v, _] : graph)
        if (!index.count(v))
            visit(v);
    return out;
}

struct Include {
    QString file;
    int line = 0;
    QString target; // resolved below app/
};

// Every include of a kit file that names a file of app/.
QList<Include> kitIncludes(int* files)
{
    static const QRegularExpression kInclude(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    const QDir root = app_source_lines::root();
    QList<Include> out;
    *files = app_source_lines::forEach(
        [](const QString& rel) { return !rel.startsWith(QLatin1String("common_widgets/")); },
        [&](const QString& rel, int n, const QString& line) {
            const auto m = kInclude.match(line);
            if (!m.hasMatch())
                return;
            QString target = QDir::cleanPath(m.captured(1));
            if (!QFileInfo::exists(root.filePath(target))) {
                target = QDir::cleanPath(QFileInfo(rel).path() + u'/' + m.captured(1));
                if (!QFileInfo::exists(root.filePath(target)))
                    return;
            }
            out.append({ rel, n, target });
        });
    return out;
}

} // namespace kit_includes

TEST(KitIncludeRules, eachArrowIsAllowedOrRefusedAsTheKitRuleSays)
{
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        { "common_widgets/desktop/dt_table_view.cpp", "models/contact/contact_model.h", false },
        { "common_widgets/profile/profile_widgets.h", "models/linkedin/linkedin_agent_model.h", false },
        { "common_widgets/shimmers/shimmer.cpp", "models/workflow/workflow_node_type.h", false },
        { "common_widgets/priority_dropdown/priority_dropdown.h", "models/enums/customization_sub_category.h", true },
        { "common_widgets/desktop/dt_record_table_model.h", "models/paged_response.h", true },
        { "common_widgets/desktop/dt_table_view.cpp", "utils/design_tokens.h", true },
        { "common_widgets/desktop/dt_table_view.cpp", "utils/invoices/invoice_colours.h", false },
        { "common_widgets/desktop/dt_table_view.cpp", "core/observable.h", true },
        { "common_widgets/workspace/dt_workspace_page.cpp", "common_widgets/desktop/dt_table_view.h", true },
        { "common_widgets/desktop/dt_table_view.cpp", "pages/shared/linkedin/linkedin_widgets.h", false },
        { "common_widgets/desktop/dt_table_view.cpp", "controller/list/record_list.h", false },
        { "common_widgets/desktop/dt_table_view.cpp", "service/api_service.h", false },
        { "common_widgets/desktop/dt_table_view.cpp", "my_app.h", false },
        { "pages/linkedin/linkedin_settings_tab.cpp", "models/linkedin/linkedin_agent_model.h", true },
        { "controller/linkedin/agent_controller.h", "models/linkedin/linkedin_agent_model.h", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit_includes::refusal(QString::fromLatin1(c.from), QString::fromLatin1(c.to)).isEmpty(), c.allowed)
            << c.from << " -> " << c.to;
}

TEST(KitIncludeRules, foldersThatReachOneAnotherAreFoundAsOneGroup)
{
    const kit_includes::Graph oneWay {
        { "workspace", { "desktop", "shimmers" } },
        { "desktop", { "desktop_base", "shimmers" } },
        { "shimmers", { "desktop_base" } },
    };
    EXPECT_TRUE(kit_includes::cycles(oneWay).isEmpty());
    const kit_includes::Graph throughAThird {
        { "workspace", { "desktop" } },
        { "desktop", { "shimmers" } },
        { "shimmers", { "workspace" } },
        { "icons", {} },
    };
    const QList<QStringList> found = kit_includes::cycles(throughAThird);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first(), (QStringList { "desktop", "shimmers", "workspace" }));
}

TEST(KitIncludes, theKitIncludesNoFeatureRecordsAndNoFeatureHelpers)
{
    int files = 0;
    const QList<kit_includes::Include> includes = kit_includes::kitIncludes(&files);
    ASSERT_GT(files, 100) << "app/common_widgets/ was not found under "
                          << app_source_lines::root().path().toStdString();
    QStringList wrong;
    for (const auto& inc : includes) {
        const QString why = kit_includes::refusal(inc.file, inc.target);
        if (!why.isEmpty())
            wrong << QStringLiteral("app/%1:%2 includes %3 (%4)").arg(inc.file).arg(inc.line).arg(inc.target, why);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " kit includes of a feature (move the widget to the feature's pages, or hand "
                                    "it plain values):\n"
                                 << wrong.join(u'\n').toStdString();
}

TEST(KitIncludes, noTwoKitFoldersIncludeEachOther)
{
    int files = 0;
    kit_includes::Graph graph;
    std::map<std::pair<QString, QString>, QString> example;
    for (const auto& inc : kit_includes::kitIncludes(&files)) {
        const QString from = kit_includes::kitFolder(inc.file);
        const QString to = kit_includes::kitFolder(inc.target);
        if (to.isEmpty() || from == to)
            continue;
        graph[from].insert(to);
        example.emplace(std::pair { from, to }, QStringLiteral("app/%1:%2").arg(inc.file).arg(inc.line));
    }
    ASSERT_GT(files, 100);
    QStringList wrong;
    for (const QStringList& group : kit_includes::cycles(graph)) {
        QStringList arrows;
        for (const QString& a : group)
            for (const QString& b : group)
                if (graph[a].count(b))
                    arrows << QStringLiteral("  %1 -> %2 (%3)").arg(a, b, example[{ a, b }]);
        wrong << QStringLiteral("%1:\n%2").arg(group.join(QStringLiteral(", ")), arrows.join(u'\n'));
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " groups of kit folders that include one another (move the part both need "
                                    "to a folder below them):\n"
                                 << wrong.join(u'\n').toStdString();
}
