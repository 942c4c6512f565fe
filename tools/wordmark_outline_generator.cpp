// Writes the wordmark of the product logo as SVG path data: "Kestrum" in
// Poppins Bold and "CRM" in Poppins Medium, 24 px, on the baseline at
// (58, 33) of the 230 x 48 logo. The logos carry these outlines instead of
// text, so they draw in Poppins on every machine, whatever fonts it has.
//
// Usage: QT_QPA_PLATFORM=offscreen wordmark_outline_generator <Poppins_700Bold.ttf> <Poppins_500Medium.ttf>
// Prints two lines: the path of "Kestrum", then the path of "CRM".
// Build: g++ -std=c++20 -fPIC wordmark_outline_generator.cpp $(pkg-config --cflags --libs Qt6Gui)

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>

#include <cstdio>

namespace {

QString number(double v)
{
    QString s = QString::number(v, 'f', 2);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s;
}

QString svgPathData(const QPainterPath& path)
{
    QString out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            out += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::LineToElement:
            out += QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element to = path.elementAt(i + 2);
            out += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                       .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(to.x), number(to.y));
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return out;
}

QFont poppins(const QString& file, int weight)
{
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    QFont font(families.value(0, QStringLiteral("Poppins")));
    font.setPixelSize(24);
    font.setWeight(QFont::Weight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Poppins_700Bold.ttf> <Poppins_500Medium.ttf>\n", argv[0]);
        return 2;
    }
    const QFont bold = poppins(QString::fromLocal8Bit(argv[1]), 700);
    const QFont medium = poppins(QString::fromLocal8Bit(argv[2]), 500);
    QPainterPath name;
    name.addText(58, 33, bold, QStringLiteral("Kestrum"));
    const double after = 58 + QFontMetricsF(bold).horizontalAdvance(QStringLiteral("Kestrum"));
    QPainterPath crm;
    crm.addText(after, 33, medium, QStringLiteral("CRM"));
    std::printf("%s\n%s\n", qPrintable(svgPathData(name)), qPrintable(svgPathData(crm)));
    return 0;
}
