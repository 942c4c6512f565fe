// The start-up order the linker lays the program's library out in, as
// scripts/startup-order writes it from two profiles of real starts.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Profiles {
    QTemporaryDir dir;

    QString write(const QString& name, const QByteArray& text) const
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }

    // The script's order from the symbols (nm's lines) and the two starts'
    // profiles: the lines after its heading and the blank line under it.
    QStringList order(const QByteArray& symbols, const QByteArray& signIn, const QByteArray& signedIn) const
    {
        QProcess script;
        script.start(QStringLiteral(KESTRUM_SOURCE_DIR "/scripts/startup-order"),
            { QStringLiteral("--from"), write(QStringLiteral("symbols"), symbols),
                write(QStringLiteral("sign-in.out"), signIn), write(QStringLiteral("signed-in.out"), signedIn) });
        EXPECT_TRUE(script.waitForFinished(60000));
        EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        const QString text = QString::fromUtf8(script.readAllStandardOutput());
        EXPECT_TRUE(text.startsWith(u'#')) << text.toStdString();
        const qsizetype body = text.indexOf(u"\n\n");
        EXPECT_GE(body, 0) << text.toStdString();
        return text.mid(body + 2).split(u'\n', Qt::SkipEmptyParts);
    }
};

// The library's symbols: code (t, T, W), data (d, r) and one it only uses (U).
const QByteArray kSymbols = "0000000000001000 T _ZN14AuthController5startEv\n"
                            "0000000000001100 t _ZN12_GLOBAL__N_15splitEv\n"
                            "0000000000001200 W _ZN4core2RxIbE3setEb\n"
                            "0000000000001300 T _ZN5Shell5buildEv\n"
                            "0000000000001400 t _GLOBAL__sub_I_unity_0_cxx.cxx\n"
                            "0000000000001500 T _ZN5Shell5paintEv\n"
                            "0000000000002000 d _ZN14AuthController16staticMetaObjectE\n"
                            "0000000000003000 r _ZL16qt_resource_data\n"
                            "                 U _ZN7QWidget4showEv\n";

} // namespace

TEST(StartupOrderTest, listsTheLibrarysCodeThatRanTheSignInStartsFirstEachPartSorted)
{
    Profiles profiles;
    // Callgrind's lines as it writes them: objects, files, functions that ran
    // (fn=) and that were called (cfn=), a function seen in a second context
    // marked '2, and the costs between them.
    const QByteArray signIn = "ob=???\n"
                              "fn=_GLOBAL__sub_I_unity_0_cxx.cxx\n"
                              "0 12\n"
                              "ob=/build/lib/libkestrum_program.so\n"
                              "fl=???\n"
                              "fn=_ZN4core2RxIbE3setEb\n"
                              "0 4\n"
                              "cob=/usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6\n"
                              "cfn=_ZN7QWidget4showEv\n"
                              "calls=1 0\n"
                              "0 300\n"
                              "fn=_ZN14AuthController5startEv'2\n"
                              "cfn=_ZN12_GLOBAL__N_15splitEv\n"
                              "calls=2 0\n"
                              "0 8\n"
                              "fn=_ZN14AuthController5startEv\n"
                              "0 1\n"
                              "fn=0x0000000000001600\n"
                              "0 1\n"
                              "fn=_ZN14AuthController16staticMetaObjectE\n"
                              "0 1\n";
    const QByteArray signedIn = "ob=/build/lib/libkestrum_program.so\n"
                                "fn=_ZN5Shell5paintEv\n"
                                "0 5\n"
                                "fn=_ZN4core2RxIbE3setEb\n"
                                "0 2\n"
                                "cfn=_ZN5Shell5buildEv\n"
                                "calls=1 0\n"
                                "0 40\n";

    EXPECT_EQ(profiles.order(kSymbols, signIn, signedIn),
        QStringList({ QStringLiteral("_GLOBAL__sub_I_unity_0_cxx.cxx"), QStringLiteral("_ZN12_GLOBAL__N_15splitEv"),
            QStringLiteral("_ZN14AuthController5startEv"), QStringLiteral("_ZN4core2RxIbE3setEb"),
            QStringLiteral("# Those a signed-in start runs besides."), QStringLiteral("_ZN5Shell5buildEv"),
            QStringLiteral("_ZN5Shell5paintEv") }));
}

// A start that ran none of the library's code lists nothing of its own, in
// either place.
TEST(StartupOrderTest, aStartThatRanNoneOfTheLibrarysCodeListsNothingOfItsOwn)
{
    Profiles profiles;
    const QByteArray none = "ob=/usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6\nfn=_ZN7QWidget4showEv\n0 1\n";
    const QByteArray some = "ob=/build/lib/libkestrum_program.so\nfn=_ZN5Shell5paintEv\n0 5\n";
    EXPECT_EQ(profiles.order(kSymbols, none, some),
        QStringList(
            { QStringLiteral("# Those a signed-in start runs besides."), QStringLiteral("_ZN5Shell5paintEv") }));
    EXPECT_EQ(profiles.order(kSymbols, "", some),
        QStringList(
            { QStringLiteral("# Those a signed-in start runs besides."), QStringLiteral("_ZN5Shell5paintEv") }));
    EXPECT_EQ(profiles.order(kSymbols, some, none), QStringList({ QStringLiteral("_ZN5Shell5paintEv") }));
    EXPECT_EQ(profiles.order(kSymbols, "", ""), QStringList());
}
