#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "app/Startup.h"
#include "state/Globals.h"
#include "ui/Instances.h"

int main(int argc, char* argv[]) {
    // "--version" answers before any window or database is touched (the build starts the program
    // so after linking it, to see that it loads).
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("davrelon %d.%d.%d\n", DAVRELON_VERSION_MAJOR, DAVRELON_VERSION_MINOR,
                    DAVRELON_VERSION_PATCH);
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KORVAN"));
    QApplication::setApplicationName(QStringLiteral("DAVRELON"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(DAVRELON_VERSION_MAJOR)
                                            .arg(DAVRELON_VERSION_MINOR)
                                            .arg(DAVRELON_VERSION_PATCH));

    modTemp::LoadProgramFonts();
    const modTemp::StartResult started = modTemp::Main();

    int loopStatus = 0;
    if (!state::globals().programEnded) {
        bool anyWindow = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            anyWindow = anyWindow || w->isVisible();
        }
        if (anyWindow) {
            loopStatus = QApplication::exec();
        }
    }
    ui::Instances::unloadAll();
    state::resetGlobals();
    // A start-up that failed ends with a status of its own, also after EXIT of the splash.
    return modTemp::exitStatus(started, loopStatus);
}
