#include "common/fehler.h"
#include "config/einstellungen.h"
#include "config/orte.h"
#include "shell/main_view.h"
#include "shell/splash.h"
#include "sicherung/sicherung.h"
#include "ui/meldungen.h"
#include "ui/uebersetzung.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

constexpr const char *keine_anzeige
    = "Zensomat braucht eine grafische Oberfläche, es wurde aber keine Anzeige gefunden.\n"
      "Bitte das Programm in einer Desktop-Sitzung starten.\n";

// Without a display Qt would abort with an English message; say it plainly.
bool anzeige_vorhanden()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// A display that is named but cannot be reached ends in a fatal message from
// the platform plugin while the application is being created.
void beim_start_fatal(QtMsgType typ, const QMessageLogContext &, const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (typ == QtFatalMsg) {
        std::fputs(keine_anzeige, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    using namespace zensomat;
    // Past the file-size limit a write then fails with an error that the
    // program reports, and the journal's cut-back runs, instead of the
    // signal ending the program amid a write.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (!anzeige_vorhanden()) {
        std::fputs(keine_anzeige, stderr);
        return 1;
    }
    const QtMessageHandler vorher = qInstallMessageHandler(beim_start_fatal);
    QApplication app(argc, argv);
    qInstallMessageHandler(vorher);
    lade_qt_uebersetzung();
    // Ties the windows to the menu entry, whose icon a Wayland desktop shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.kreidora.zensomat"));

    // Creates the application folder and, on the first start, config.ini.
    APP_CONFIG = load_app_config();
    // A restore cut short after its point of no return is completed before
    // any file is read, so the data is all old or all new.
    QString unvollendet;
    try {
        if (vollende_wiederherstellung(CONFIG_DIR()))
            APP_CONFIG = load_app_config();
    } catch (const Fehler &fehler) {
        unvollendet = fehler.text();
    }

    QMainWindow root;
    root.hide();
    const QIcon symbol(LOGO_PATH());
    if (!symbol.availableSizes().isEmpty())
        QApplication::setWindowIcon(symbol);

    splash_screen(&root, [&root, unvollendet] {
        start_app(&root);
        if (!unvollendet.isEmpty())
            zeige_fehler(&root,
                u"Eine unterbrochene Wiederherstellung ließ sich nicht abschließen: %1\n\n"
                "Bitte „Sicherung wiederherstellen…“ noch einmal ausführen."_s.arg(unvollendet));
    });
    return app.exec();
}
