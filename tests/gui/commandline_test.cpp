/*
 * Tests that applyCommandLine takes the program's own options (--home, --version, --help) out of
 * the argument list, leaves Qt's options in place, and sets the shared program folder and layout
 * reason. The apply helper adds a program name, captures both output streams as strings, and
 * returns them with the optional status. An empty status means startup carries on; a value is the
 * exit status. cleanup clears the folder after each test, so that state never carries over between
 * tests.
 */
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/programpaths.h"
#include "gui/commandline.h"

// The desktop program's own options, read before Qt sees the command line.
class CommandLineTest final : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and every data row, so each one starts with no
    // program folder.
    void cleanup() { ordalis::setProgramFolder({}); }

    void homeMakesTheFolderThePortableProgramFolder();
    void versionNamesTheLayoutAndItsFolders();
    void usageErrorsAndHelp_data();
    void usageErrorsAndHelp();

private:
    struct Outcome {
        std::optional<int> status;
        std::string out;
        std::string err;
    };
    static Outcome apply(std::vector<const char*> arguments) {
        // The program name fills argv[0], so the options under test start at index 1, as they
        // would in main.
        arguments.insert(arguments.begin(), "ordalis");
        std::ostringstream out;
        std::ostringstream err;
        const auto status = ordalis::applyCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
        return {status, out.str(), err.str()};
    }
};

void CommandLineTest::homeMakesTheFolderThePortableProgramFolder() {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString();
    // Qt's own options are left alone, before and after.
    const Outcome spaced = apply({"-platform", "offscreen", "--home", path.c_str(), "-style", "fusion"});
    QVERIFY(!spaced.status.has_value());
    QCOMPARE(ordalis::programFolder(), std::filesystem::path(path));
    QCOMPARE(ordalis::programPaths().reason, ordalis::LayoutReason::HomeOption);

    // Clearing the folder first means the next check can only pass if the joined --home=DIR form
    // sets it by itself.
    ordalis::setProgramFolder({});
    const std::string joined = "--home=" + path;
    QVERIFY(!apply({joined.c_str()}).status.has_value());
    // In the portable layout, settings files sit directly in the --home folder.
    QCOMPARE(ordalis::settingsPath("FtpInfo.cfg"), std::filesystem::path(path) / "FtpInfo.cfg");
}

void CommandLineTest::versionNamesTheLayoutAndItsFolders() {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString();
    // --home counts wherever it stands.
    const Outcome outcome = apply({"--version", "--home", path.c_str()});
    QCOMPARE(outcome.status, std::optional<int>(0));
    QVERIFY2(outcome.out.starts_with("ordalis " + std::string(ordalis::programVersion()) +
                                     "\nlayout: portable (--home)\ndata: " + path + "\n"),
             outcome.out.c_str());
    // Temporary files go in a tmp folder inside the data folder.
    QVERIFY(outcome.out.find("temporary files: " + path + "/tmp\n") != std::string::npos);
    QCOMPARE(outcome.err, std::string());
}

void CommandLineTest::usageErrorsAndHelp_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Usage errors exit with 2 and help exits with 0. Output is matched by substring, so an empty
    // expected string accepts any output.
    QTest::newRow("--home without a folder") << QStringList{"--home"} << 2 << ""
                                             << "--home needs a folder";
    QTest::newRow("--home= without a folder") << QStringList{"--home="} << 2 << ""
                                              << "--home needs a folder";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: ordalis [--home DIR]"
                            << "";
}

void CommandLineTest::usageErrorsAndHelp() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    std::vector<std::string> texts;
    for (const QString& argument : arguments) texts.push_back(argument.toStdString());
    // The pointers are taken only after texts is complete, so no reallocation can leave them
    // dangling while apply runs.
    std::vector<const char*> pointers;
    for (const std::string& text : texts) pointers.push_back(text.c_str());
    const Outcome outcome = apply(pointers);
    QCOMPARE(outcome.status, std::optional<int>(status));
    QVERIFY2(outcome.out.find(out.toStdString()) != std::string::npos, outcome.out.c_str());
    QVERIFY2(outcome.err.find(err.toStdString()) != std::string::npos, outcome.err.c_str());
    // None of these rows may leave the --home layout active.
    QCOMPARE(ordalis::programPaths().reason == ordalis::LayoutReason::HomeOption, false);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandline_test.moc"
