// What the program sets up before its window: the work started on worker threads at the top of
// main, and the application-wide title, style and font.
#include "startup.h"

#include "pictures.h"

#include <QApplication>
#include <QFont>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

// Loading the font configuration takes longer than building the rest of the window; on a worker
// it overlaps the start of the application, and Qt then finds it loaded. fontconfig makes its
// default configuration once even when two threads ask for it at the same moment.
struct FontConfigLoader
{
    std::thread thread;
    ~FontConfigLoader()
    {
        if (thread.joinable())
            thread.join();
    }
};

} // namespace

void startEarlyWork()
{
    pictures::startWorldDecode();
    static FontConfigLoader fonts;
    if (!fonts.thread.joinable())
        fonts.thread = std::thread([] { FcInit(); });
}

void setUpApplication()
{
    QApplication::setApplicationName("Map of Halvenna [by Quillon]");
    QApplication::setStyle("Fusion");
    QApplication::setFont(QFont("Liberation Sans", 8));
}
