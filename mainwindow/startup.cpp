// What the program sets up before its window: the work started on worker threads at the top of
// main, and the application-wide title, style, font, desktop id and icon.
#include "startup.h"

#include "config.h"
#include "pictures.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <thread>

namespace {

// Loading the font configuration (parsing the system's fontconfig files) is the largest single
// piece of work before the first frame; on a worker it overlaps the making of the application.
// fontconfig takes no lock while it loads: a second thread that asks before the first is done
// loads the whole configuration again and throws one copy away. So the window waits for the
// worker before anything of Qt looks for a font (setUpApplication), instead of racing it.
// The worker is the one that then decodes the world: the fonts come first, since the window needs
// them sooner than the picture, and on two processors the window and that worker never compete.
struct FontConfigLoader
{
    std::thread thread;        // only when there is no world decode to go ahead of
    std::atomic<int> state{0}; // 0 not started, 1 loading, 2 loaded
    void wait()
    {
        int s;
        while ((s = state.load(std::memory_order_acquire)) == 1)
            state.wait(s, std::memory_order_acquire);
    }
    ~FontConfigLoader()
    {
        if (thread.joinable())
            thread.join();
    }
};

FontConfigLoader &fontConfig()
{
    static FontConfigLoader loader;
    return loader;
}

void loadFontConfig()
{
    FcInit();
    fontConfig().state.store(2, std::memory_order_release);
    fontConfig().state.notify_all();
}

// The lower-case hex of a value's bytes in memory order, each byte's low digit first: the form of
// the numbers in the keys QPixmap::load files its pictures under in QPixmapCache.
template <typename T> QString keyHex(T value)
{
    static constexpr char digits[] = "0123456789abcdef";
    const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
    QString s;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        s.append(QLatin1Char(digits[bytes[i] & 0xf])).append(QLatin1Char(digits[bytes[i] >> 4]));
    return s;
}

// Fusion draws every group box's frame from a 485-byte PNG in Qt's resources, loaded with
// QPixmap(path) on the first paint. That load detects the format, and the detection first loads
// every image-format plugin installed (gif, ico and jpeg here, a dozen on some desktops) to ask
// each whether it wants a PNG: about 2 ms of the first frame, for nothing. Read here with the
// format named and detection off, the picture stays in Qt's own PNG reader, and it goes into the
// pixmap cache under the key QPixmap::load looks for: "qt_pixmap", the path, then the modification
// time, the size and the pixmap type (0, a pixmap) in keyHex form. The pixels are the ones
// QPixmap::load makes from the same image. Should a Qt build file its pictures under another key,
// the style reads the picture itself as before, and only this small read is spent.
void prepareGroupBoxFrame()
{
    const QString path =
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return;
    const QFileInfo info(path);
    QPixmapCache::insert(QLatin1String("qt_pixmap") + info.absoluteFilePath() +
                             keyHex<uint>(uint(info.lastModified().toSecsSinceEpoch())) +
                             keyHex<quint64>(quint64(info.size())) + keyHex<uint>(0),
                         QPixmap::fromImage(std::move(image)));
}

} // namespace

void startEarlyWork(pictures::PictureStore &pictures)
{
    FontConfigLoader &fonts = fontConfig();
    if (fonts.state.load() != 0)
        return;
    fonts.state.store(1);
    if (!pictures.startWorldDecode(loadFontConfig))
        fonts.thread = std::thread(loadFontConfig);
}

void setUpApplication()
{
    // Needs no font, so it fills part of the wait for the font configuration.
    prepareGroupBoxFrame();
    fontConfig().wait();
    QApplication::setApplicationName("Map of Halvenna [by Quillon]");
    QApplication::setStyle("Fusion");
    QApplication::setFont(QFont("Liberation Sans", 8));
    // The desktop matches the window to its menu entry (and so to the entry's icon) by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(HALVENNA_APP_ID));
}

namespace {

// The program's icon, read from its files only when someone wants its pixels. Reading the three
// PNGs costs more than building half the window, and a window that only carries the icon (the
// offscreen platform, a desktop that takes the icon from the menu entry) never asks for them.
// The sizes are known without reading; everything else goes to the icon read in full.
class ProgramIconEngine : public QIconEngine
{
public:
    static constexpr int sizes[] = {HALVENNA_ICON_SIZES};

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return loaded().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return loaded().availableSizes(mode, state);
        QList<QSize> result;
        for (const int s : sizes)
            result.append(QSize(s, s));
        return result;
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("HalvennaProgramIcon"); }
    QIconEngine *clone() const override { return new ProgramIconEngine; }

private:
    const QIcon &loaded()
    {
        if (icon_.isNull())
            for (const int s : sizes)
                icon_.addFile(QStringLiteral(":/icon/%1x%1/apps/" HALVENNA_APP_ID ".png").arg(s));
        return icon_;
    }

    QIcon icon_;
};

} // namespace

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}
