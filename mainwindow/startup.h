#pragma once

namespace pictures {
class PictureStore;
}

/** Starts, on worker threads, the work the first frame waits for: decoding the world picture
 *  into pictures, the store the window will show it from, and loading the system's font
 *  configuration. Call it first thing in main, before the application object exists;
 *  everything still works when it is not called. */
void startEarlyWork(pictures::PictureStore &pictures);

class QIcon;

/** The application-wide settings of the program: its title (the task-bar name and the caption of
 *  every error box), the style, the font and the id of its desktop menu entry. Call after making
 *  the QApplication. */
void setUpApplication();

/** The program's own icon, in the sizes of the desktop's icon theme. */
QIcon programIcon();
